// Draws the map's pictures from the palette in data/style.
// Usage: mapart <palette.lua> <media folder>
//
//   intro_bk.jpg       800 x 600, behind the typed story: the valley at night, the hill of the cave
//                      on the skyline, and a dark framed pane (120, 110, 680, 490) for the lines.
//   cavemap.jpg        512 x 512, drawn at (112, 13) 574 x 574: what the open doorway shows, the
//                      passage into the cave with its torches and a light far inside; only
//                      (123, 33, 391, 479) of it lies in the doorway.
//   new1.png           512 x 512: the hillside round the cave mouth seen from outside, open
//                      (transparent) in the middle, where the cave scene behind it shows.
//   cav_new_left.png,  512 x 512 each: the left and right rock walls of the mouth; the flight
//   cav_new_right.png  cuts them into vertical strips, one rock column each: left x 2-109 (far),
//                      110-254, 255-391, 395-511 (near); right x 403-511 (far), 255-402,
//                      134-248, 2-127 (near).
//   map_door.png       512 x 512: the door (0, 0, 300, 500), the four crystals in their sockets
//                      (320, 48 y per crystal, 48 x 48), the empty socket (320, 200, 368, 248),
//                      the lock halves (400, 200, 448, 296) and (448, 200, 496, 296).
//   map_frame.png      800 x 600: the hillside round the doorway (250, 50, 550, 550), which is
//                      clear: a carved portal in the cliff, a meadow, trees, the sun's sky.
//   map_parts.png      320 x 320: the map's moving layers: the grass tufts (0, 0, 128, 96) and
//                      (128, 0, 256, 96) whose tops wave, four hanging leaves (32 x 32 each from
//                      (0, 96), stalk at the top centre), the boughs (0, 128, 128, 208) and
//                      (128, 128, 256, 208) they hang from, four frames of a butterfly
//                      (32 x 32 each from (0, 224)) and two clouds (0, 256, 160, 320) and
//                      (160, 256, 320, 320).
//   map_fx.png         128 x 32: a soft glow (0, 0, 32, 32), a sparkle (32, 0, 64, 32), a
//                      speck (64, 0, 96, 32), a ring (96, 0, 128, 32).

#include "ToolCanvas.h"
#include "ToolDraw.h"
#include "ToolPaint.h"
#include "ToolScene.h"
#include "ToolSceneShapes.h"
#include "ToolStyle.h"

#include <cmath>

using namespace toolart;

namespace
{

// The hill's stone in daylight: a warm grey.
Rgba Rock(double light)
{
    return Shade(Mix(P("Disabled"), P("GoldDeep"), 0.22), light);
}

// Stone inside the cave: the night colours pushed towards grey.
Rgba CaveRock(double light)
{
    return Shade(Mix(P("SkyLow"), P("Disabled"), 0.4), light);
}

// Grass and leaves: the emerald figure colour leaning to the palette's teal.
Rgba Green(double light)
{
    return Shade(Mix(gStyle->FigureColour(4), P("AccentDeep"), 0.35), light);
}

void Fill(cairo_t* cr, double x, double y, double w, double h, const Rgba& top, const Rgba& low)
{
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, w, h);
    FillVertical(cr, y, y + h, top, low);
    cairo_new_path(cr);
}

// A closed outline round (cx, cy) whose radius wobbles: stones, bushes, clouds.
void Blob(cairo_t* cr, Sequence& s, double cx, double cy, double rx, double ry, double wobble)
{
    const int n = 12;
    double r[n];
    for (double& v : r)
        v = 1.0 - wobble + 2 * wobble * s.Next();
    cairo_new_path(cr);
    for (int i = 0; i < n; ++i)
    {
        const double a0 = 2 * kPi * i / n;
        const double a1 = 2 * kPi * (i + 1) / n;
        const double am = (a0 + a1) / 2;
        const double r0 = r[i];
        const double r1 = r[(i + 1) % n];
        if (i == 0)
            cairo_move_to(cr, cx + std::cos(a0) * rx * r0, cy + std::sin(a0) * ry * r0);
        const double rm = (r0 + r1) / 2 * 1.06;
        cairo_curve_to(cr, cx + std::cos(am) * rx * rm, cy + std::sin(am) * ry * rm,
                       cx + std::cos(am) * rx * rm, cy + std::sin(am) * ry * rm, cx + std::cos(a1) * rx * r1,
                       cy + std::sin(a1) * ry * r1);
    }
    cairo_close_path(cr);
}

// The current path filled with light falling from the top left: bright towards that corner of
// the box (x, y, w, h), dark towards the bottom right.
void FillLit(cairo_t* cr, double x, double y, double w, double h, const Rgba& lit, const Rgba& dark)
{
    FillRadialKeep(cr, x + w * 0.3, y + h * 0.25, 0, x + w * 0.3, y + h * 0.25, std::hypot(w, h) * 0.85,
                   {{0, lit}, {1, dark}});
}

// A stone lit from the top left with a gloss on its upper left and an ink outline.
void Stone(cairo_t* cr, Sequence& s, double cx, double cy, double rx, double ry, const Rgba& base,
           double line)
{
    Blob(cr, s, cx + rx * 0.12, cy + ry * 0.18, rx, ry, 0.1);
    SetColour(cr, WithAlpha(P("Shadow"), 0.3));
    cairo_fill(cr);
    Blob(cr, s, cx, cy, rx, ry, 0.12);
    FillLit(cr, cx - rx, cy - ry, rx * 2, ry * 2, Shade(base, 0.22), Shade(base, -0.35));
    if (line > 0)
        Outline(cr, line);
    cairo_new_path(cr);
    Ellipse(cr, cx - rx * 0.3, cy - ry * 0.42, rx * 0.42, ry * 0.2);
    SetColour(cr, WithAlpha(kWhite, 0.16));
    cairo_fill(cr);
}

// A round clump of leaves: a few overlapping lobes, lit from the top left, with glossy dabs.
void Bush(cairo_t* cr, Sequence& s, double cx, double cy, double r, const Rgba& base)
{
    const int lobes = 5;
    double lx[lobes], ly[lobes], lr[lobes];
    for (int i = 0; i < lobes; ++i)
    {
        const double a = kPi + kPi * i / (lobes - 1);
        lx[i] = cx + std::cos(a) * r * 0.55;
        ly[i] = cy + std::sin(a) * r * 0.45;
        lr[i] = r * (0.5 + 0.15 * s.Next());
    }
    // Shadow down and right, then the lobes, outlined as one shape.
    for (int i = 0; i < lobes; ++i)
    {
        Circle(cr, lx[i] + r * 0.12, ly[i] + r * 0.14, lr[i]);
        SetColour(cr, WithAlpha(P("Shadow"), 0.18));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    for (int i = 0; i < lobes; ++i)
    {
        cairo_new_sub_path(cr);
        cairo_arc(cr, lx[i], ly[i], lr[i], 0, 2 * kPi);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    SetColour(cr, P("Ink"));
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    FillLit(cr, cx - r, cy - r, r * 2, r * 1.4, Shade(base, 0.25), Shade(base, -0.45));
    cairo_new_path(cr);
    for (int i = 0; i < lobes; ++i)
    {
        Circle(cr, lx[i] - lr[i] * 0.3, ly[i] - lr[i] * 0.35, lr[i] * 0.35);
        SetColour(cr, WithAlpha(kWhite, 0.14));
        cairo_fill(cr);
    }
}

// A fluffy cloud: a row of puffs with a flat, shaded foot.
void Cloud(cairo_t* cr, Sequence& s, double cx, double cy, double w, double alpha)
{
    const int puffs = 4;
    cairo_new_path(cr);
    for (int i = 0; i < puffs; ++i)
    {
        const double t = (i + 0.5) / puffs;
        const double r = w * (0.16 + 0.08 * std::sin(t * kPi)) * (0.85 + 0.3 * s.Next());
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx - w / 2 + t * w, cy - r * 0.4, r, 0, 2 * kPi);
    }
    FillVertical(cr, cy - w * 0.3, cy + w * 0.1, WithAlpha(P("Panel"), alpha),
                 WithAlpha(Shade(P("PanelShade"), -0.05), alpha));
    cairo_new_path(cr);
}

// The top edge of a range of hills across the picture, filled down to its foot.
void Ridge(cairo_t* cr, Sequence& s, double baseY, double height, double foot, const Rgba& top,
           const Rgba& low)
{
    cairo_new_path(cr);
    cairo_move_to(cr, -10, foot);
    double y = baseY;
    for (int x = -10; x <= 810; x += 40)
    {
        const double phase = s.Next();
        const double scale = 0.7 + 0.3 * s.Next();
        const double ny = baseY - height * (0.5 + 0.5 * std::sin(x * 0.011 + phase)) * scale;
        cairo_curve_to(cr, x + 13, y, x + 27, ny, x + 40, ny);
        y = ny;
    }
    cairo_line_to(cr, 810, foot);
    cairo_close_path(cr);
    FillVertical(cr, baseY - height, foot, top, low);
    cairo_new_path(cr);
}

// A tree: a tapering trunk and a crown of leaf clumps.
void Tree(cairo_t* cr, Sequence& s, double x, double footY, double height)
{
    const double w = height * 0.09;
    cairo_new_path(cr);
    cairo_move_to(cr, x - w, footY);
    cairo_curve_to(cr, x - w * 0.5, footY - height * 0.3, x - w * 0.45, footY - height * 0.5, x - w * 0.3,
                   footY - height * 0.62);
    cairo_line_to(cr, x + w * 0.3, footY - height * 0.62);
    cairo_curve_to(cr, x + w * 0.45, footY - height * 0.5, x + w * 0.5, footY - height * 0.3, x + w, footY);
    cairo_close_path(cr);
    FillLit(cr, x - w, footY - height * 0.6, w * 2, height * 0.6, Shade(P("TextDark"), 0.25),
            Shade(P("TextDark"), -0.3));
    Outline(cr, 3);
    const double cy = footY - height * 0.72;
    const double r = height * 0.3;
    Bush(cr, s, x - r * 0.55, cy + r * 0.25, r * 0.8, Green(-0.12));
    Bush(cr, s, x + r * 0.6, cy + r * 0.2, r * 0.8, Green(-0.2));
    Bush(cr, s, x, cy - r * 0.2, r, Green(0.0));
}

// ---------------------------------------------------------------------------------------------
// The story's backdrop.

void Stars(cairo_t* cr, Sequence& s, int count, double x0, double y0, double w, double h)
{
    for (int i = 0; i < count; ++i)
    {
        const double x = x0 + s.Next() * w;
        const double y = y0 + s.Next() * h;
        const double big = s.Next();
        if (big > 0.9)
            Sparkle(cr, x, y, 5 + big * 4, WithAlpha(P("GoldLight"), 0.8));
        else
        {
            Circle(cr, x, y, 0.8 + big * 1.2);
            SetColour(cr, WithAlpha(P("TextLight"), 0.35 + big * 0.5));
            cairo_fill(cr);
        }
    }
}

void DrawIntroBackdrop()
{
    Canvas c(800, 600);
    cairo_t* cr = c.cr;
    Sequence s{23u};
    Fill(cr, 0, 0, 800, 600, Shade(P("SkyTop"), -0.3), P("SkyLow"));
    Stars(cr, s, 160, 0, 0, 800, 420);
    // The moon high on the left, the light's side.
    Glow(cr, 58, 50, 90, WithAlpha(P("GoldLight"), 0.35));
    Circle(cr, 58, 50, 24);
    FillVertical(cr, 26, 74, P("TextLight"), P("GoldLight"));
    cairo_save(cr);
    cairo_clip(cr);
    Circle(cr, 70, 43, 21);
    SetColour(cr, WithAlpha(P("SkyTop"), 0.35));
    cairo_fill(cr);
    cairo_restore(cr);
    // The valley: far hills, the hill of the cave with the faint glow of its door, near hills.
    Ridge(cr, s, 470, 90, 600, Shade(P("SkyLow"), -0.05), Shade(P("SkyTop"), 0.05));
    cairo_new_path(cr);
    cairo_move_to(cr, 220, 600);
    cairo_curve_to(cr, 300, 430, 340, 350, 400, 350);
    cairo_curve_to(cr, 460, 350, 500, 430, 580, 600);
    cairo_close_path(cr);
    FillVertical(cr, 350, 600, Shade(P("SkyLow"), -0.25), Shade(P("SkyTop"), -0.2));
    Glow(cr, 400, 520, 70, WithAlpha(P("Accent"), 0.5));
    Ridge(cr, s, 560, 50, 600, Shade(P("SkyTop"), -0.1), Shade(P("Ink"), -0.2));
    // The pane the story is typed on: a dark glass in a gold frame with round corners.
    SoftShadow(cr, 112, 102, 576, 396, 26, 14, P("Shadow"));
    RoundedRect(cr, 108, 98, 584, 404, 26);
    FillVertical(cr, 98, 502, P("GoldLight"), P("GoldDeep"));
    Outline(cr, 3);
    RoundedRect(cr, 120, 110, 560, 380, 18);
    FillVertical(cr, 110, 490, WithAlpha(Shade(P("SkyTop"), -0.2), 0.8),
                 WithAlpha(Shade(P("Ink"), -0.2), 0.88));
    Stroke(cr, P("GoldDeep"), 2);
    Gloss(cr, 108, 98, 584, 404, 26, 0.18);
    // Small crystals at the frame's corners and the middle of its top.
    const double marks[5][2] = {{114, 104}, {686, 104}, {114, 496}, {686, 496}, {400, 100}};
    for (const auto& m : marks)
    {
        Glow(cr, m[0], m[1], 18, WithAlpha(P("AccentLight"), 0.5));
        Gem(cr, m[0], m[1], 9, P("Accent"));
    }
    // Faint stardust in the pane.
    // Each mote takes its alpha, size, y and x from the sequence in that order.
    for (int i = 0; i < 30; ++i)
    {
        const double alpha = 0.12 + s.Next() * 0.15;
        const double size = 2 + s.Next() * 4;
        const double y = 130 + s.Next() * 340;
        const double x = 140 + s.Next() * 520;
        Sparkle(cr, x, y, size, WithAlpha(P("GoldLight"), alpha));
    }
    c.Jpeg("intro_bk.jpg");
}

// ---------------------------------------------------------------------------------------------
// What the open doorway shows: the passage into the cave.

void Torch(cairo_t* cr, double x, double y, double size)
{
    Glow(cr, x, y, size * 5, WithAlpha(P("Gold"), 0.45));
    cairo_new_path(cr);
    Polygon(cr, {{x - size * 0.5, y + size * 0.6},
                 {x + size * 0.5, y + size * 0.6},
                 {x + size * 0.2, y + size * 2.2},
                 {x - size * 0.2, y + size * 2.2}});
    SetColour(cr, Shade(P("TextDark"), -0.2));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y - size * 1.4);
    cairo_curve_to(cr, x + size * 0.8, y - size * 0.3, x + size * 0.6, y + size * 0.6, x, y + size * 0.6);
    cairo_curve_to(cr, x - size * 0.6, y + size * 0.6, x - size * 0.8, y - size * 0.3, x, y - size * 1.4);
    cairo_close_path(cr);
    FillVertical(cr, y - size * 1.4, y + size * 0.6, P("GoldLight"), P("Gold"));
    cairo_new_path(cr);
}

void DrawCaveMap()
{
    Canvas c(512, 512);
    cairo_t* cr = c.cr;
    Sequence s{5u};
    const double vx = 256;
    const double vy = 230;
    // The rock round the passage, darker towards the edges.
    {
        cairo_rectangle(cr, 0, 0, 512, 512);
        FillRadial(cr, vx, vy, 20, vx, vy, 420, {{0, CaveRock(0.05)}, {1, Shade(P("SkyTop"), -0.5)}});
    }
    // Rings of stone that step in towards the far end: each a rounded arch a little smaller.
    for (int ring = 0; ring < 7; ++ring)
    {
        const double t = ring / 7.0;
        const double w = 300 * (1 - t) + 40;
        const double h = 470 * (1 - t) + 60;
        const double x = vx - w / 2;
        const double y = vy - h * 0.46;
        RoundedRect(cr, x, y, w, h, w * 0.45);
        SetColour(cr, WithAlpha(CaveRock(-0.05 - t * 0.4), 0.85));
        cairo_set_line_width(cr, 16 * (1 - t) + 3);
        cairo_stroke_preserve(cr);
        Stroke(cr, WithAlpha(P("Ink"), 0.6), 2);
    }
    // The floor: steps going down into the cave, lit warm.
    for (int step = 0; step < 9; ++step)
    {
        const double t = step / 9.0;
        const double y0 = 480 - std::pow(t, 0.7) * 230;
        const double y1 = 480 - std::pow((step + 1) / 9.0, 0.7) * 230;
        const double half0 = 150 * (1 - t) + 20;
        const double half1 = 150 * (1 - (step + 1) / 9.0) + 20;
        cairo_new_path(cr);
        Polygon(cr, {{vx - half0, y0}, {vx + half0, y0}, {vx + half1, y1}, {vx - half1, y1}});
        FillVertical(cr, y1, y0, Rock(-0.15 - t * 0.5), Rock(-0.35 - t * 0.4));
        Stroke(cr, WithAlpha(P("Ink"), 0.7), 1.5);
    }
    // Torches on the walls, bigger near the doorway.
    const double torches[6][3] = {{150, 250, 9}, {362, 250, 9}, {190, 230, 6},
                                  {322, 230, 6}, {222, 220, 4}, {290, 220, 4}};
    for (const auto& t : torches)
        Torch(cr, t[0], t[1], t[2]);
    // The light far inside, where the crystals' place is.
    Glow(cr, vx, vy, 90, WithAlpha(P("AccentLight"), 0.75));
    Glow(cr, vx, vy, 30, WithAlpha(P("TextLight"), 0.9));
    // Each sparkle takes its alpha, size, y and x from the sequence in that order.
    for (int i = 0; i < 14; ++i)
    {
        const double alpha = 0.5 + s.Next() * 0.4;
        const double size = 3 + s.Next() * 5;
        const double y = vy + (s.Next() - 0.5) * 110;
        const double x = vx + (s.Next() - 0.5) * 120;
        Sparkle(cr, x, y, size, WithAlpha(P("AccentLight"), alpha));
    }
    c.Jpeg("cavemap.jpg");
}

// ---------------------------------------------------------------------------------------------
// The cave mouth and its walls for the flight.

void DrawCaveMouth()
{
    Canvas c(512, 512);
    cairo_t* cr = c.cr;
    Sequence s{11u};
    // The hillside: rock under a daylight sky edge at the top, grass at the foot.
    Fill(cr, 0, 0, 512, 512, Rock(0.05), Rock(-0.35));
    for (int i = 0; i < 46; ++i)
    {
        const double x = s.Next() * 512;
        const double y = s.Next() * 512;
        const double r = 26 + s.Next() * 40;
        Stone(cr, s, x, y, r, r * 0.75, Rock(-0.1 + s.Next() * 0.25), 2.5);
    }
    // Moss on the upper stones, grass along the foot.
    for (int i = 0; i < 26; ++i)
    {
        const double ry = 7 + s.Next() * 6;
        const double rx = 20 + s.Next() * 26;
        const double y = 10 + s.Next() * 140;
        const double x = s.Next() * 512;
        Blob(cr, s, x, y, rx, ry, 0.25);
        SetColour(cr, WithAlpha(Green(-0.1), 0.75));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 512);
    for (int x = 0; x <= 512; x += 8)
        cairo_line_to(cr, x, 468 - ((x / 8) % 2) * (10 + 12 * s.Next()));
    cairo_line_to(cr, 512, 512);
    cairo_close_path(cr);
    FillVertical(cr, 440, 512, Green(0.15), Green(-0.35));
    Outline(cr, 2);
    // The mouth: the opening keeps its place and size, so that at the flight's scale (1.7 x 1.4
    // about the screen's centre) it stays inside the game area the cave scene covers. Round it,
    // a rim of big stones, a dark band falling into the opening, and ivy hanging over it.
    for (int i = 0; i <= 12; ++i)
    {
        const double a = kPi + kPi * i / 12.0;
        const double x = 256 + std::cos(a) * 168;
        const double y = 340 + std::sin(a) * 220;
        Stone(cr, s, x, i == 0 || i == 12 ? 450 : y, 36, 30, Rock(0.15), 3);
    }
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < 3; ++k)
            Stone(cr, s, side == 0 ? 96 : 416, 330 + k * 52, 32, 28, Rock(0.1), 3);
    cairo_new_path(cr);
    cairo_move_to(cr, 108, 472);
    cairo_curve_to(cr, 108, 134, 404, 134, 404, 472);
    cairo_close_path(cr);
    SetColour(cr, P("Ink"));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 114, 466);
    cairo_curve_to(cr, 114, 142, 398, 142, 398, 466);
    cairo_close_path(cr);
    SetColour(cr, Shade(P("SkyTop"), -0.3));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 120, 460);
    cairo_curve_to(cr, 120, 150, 392, 150, 392, 460);
    cairo_close_path(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // Ivy hanging over the upper rim: strands of small pointed leaves.
    for (int i = 0; i < 9; ++i)
    {
        const double x = 150 + i * 26 + s.Next() * 10;
        const double len = 30 + s.Next() * (i == 0 || i == 8 ? 70 : 30);
        const double top = 196 - std::fabs(4 - i) * 9;
        cairo_new_path(cr);
        cairo_move_to(cr, x, top);
        cairo_curve_to(cr, x + 4, top + len * 0.3, x - 4, top + len * 0.7, x, top + len);
        Stroke(cr, Shade(P("TextDark"), 0.1), 1.5);
        for (double y = 4; y < len; y += 10)
        {
            const double side = (static_cast<int>(y / 10) % 2) ? 1.0 : -1.0;
            const double lx = x + side * 5;
            const double ly = top + y;
            cairo_new_path(cr);
            cairo_move_to(cr, lx - side * 4, ly - 2);
            cairo_curve_to(cr, lx + side * 2, ly - 7, lx + side * 7, ly - 1, lx + side * 5, ly + 6);
            cairo_curve_to(cr, lx, ly + 4, lx - side * 4, ly + 2, lx - side * 4, ly - 2);
            cairo_close_path(cr);
            FillLit(cr, lx - 6, ly - 7, 12, 13, Green(0.25 - y / len * 0.3), Green(-0.3));
            Outline(cr, 1);
        }
    }
    c.Png("new1.png");
}

// A cut crystal standing upright: a long hexagon with facets, lit from the top left.
void Crystal(cairo_t* cr, double cx, double cy, double h, const Rgba& c)
{
    const double w = h * 0.42;
    const double top = cy - h / 2;
    const double low = cy + h / 2;
    const double sx = cy - h * 0.22;
    const double sy = cy + h * 0.22;
    Glow(cr, cx, cy, h * 0.8, WithAlpha(Shade(c, 0.4), 0.55));
    cairo_new_path(cr);
    Polygon(cr, {{cx, top}, {cx + w, sx}, {cx + w, sy}, {cx, low}, {cx - w, sy}, {cx - w, sx}});
    FillLit(cr, cx - w, top, w * 2, h, Shade(c, 0.35), Shade(c, -0.45));
    Outline(cr, 2);
    // The left facets catch the light, the right ones lie in shade.
    cairo_new_path(cr);
    Polygon(cr, {{cx, top}, {cx - w, sx}, {cx - w, sy}, {cx - w * 0.3, cy}});
    SetColour(cr, WithAlpha(kWhite, 0.35));
    cairo_fill(cr);
    cairo_new_path(cr);
    Polygon(cr, {{cx, low}, {cx + w, sy}, {cx + w, sx}, {cx + w * 0.3, cy}});
    SetColour(cr, WithAlpha(P("Ink"), 0.25));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx, top);
    cairo_line_to(cr, cx + w * 0.3, cy);
    cairo_line_to(cr, cx, low);
    Stroke(cr, WithAlpha(kWhite, 0.3), 1);
    Sparkle(cr, cx - w * 0.4, top + h * 0.25, h * 0.3, WithAlpha(kWhite, 0.9));
}

// One rock column of a flight wall between x0 and x1 of its picture: a ragged silhouette,
// stones lit from the top left, moss and a glint of crystal; depth 0 is far, 1 is near.
void RockColumn(cairo_t* cr, Sequence& s, double x0, double x1, double depth)
{
    const double line = 1.5;
    const double w = x1 - x0;
    cairo_new_path(cr);
    cairo_move_to(cr, x0 + 3 + s.Next() * 4, 0);
    for (int y = 32; y <= 512; y += 32)
        cairo_line_to(cr, x0 + 2 + s.Next() * w * 0.07, y);
    for (int y = 512; y >= 0; y -= 32)
        cairo_line_to(cr, x1 - 2 - s.Next() * w * 0.07, y);
    cairo_close_path(cr);
    const Rgba base = Mix(CaveRock(-0.35), Rock(-0.05), depth);
    FillVertical(cr, 0, 512, Shade(base, 0.12), Shade(base, -0.3));
    cairo_save(cr);
    cairo_clip_preserve(cr);
    for (int i = 0; i < 22; ++i)
    {
        const double cx = x0 + s.Next() * w;
        const double cy = s.Next() * 512;
        const double r = w * (0.16 + s.Next() * 0.22);
        Stone(cr, s, cx, cy, r, r * 0.8, Shade(base, -0.05 + s.Next() * 0.2), line);
    }
    // Moss in the stones' upper joints, then a cluster of crystals glowing in the rock.
    for (int i = 0; i < 5; ++i)
    {
        const double y = s.Next() * 512;
        const double x = x0 + s.Next() * w;
        Blob(cr, s, x, y, w * 0.12, 4, 0.3);
        SetColour(cr, WithAlpha(Green(-0.35 + depth * 0.15), 0.55));
        cairo_fill(cr);
    }
    const double gy = 200 + s.Next() * 112;
    const double gx = x0 + w * (0.3 + s.Next() * 0.4);
    const double size = w * 0.12 + depth * 4;
    Glow(cr, gx, gy, size * 4, WithAlpha(P("AccentLight"), 0.4));
    for (int k = -1; k <= 1; ++k)
    {
        cairo_save(cr);
        cairo_translate(cr, gx + k * size * 0.7, gy + std::abs(k) * size * 0.3);
        cairo_rotate(cr, k * 0.45);
        Crystal(cr, 0, 0, size * (k == 0 ? 2.2 : 1.5), P("Accent"));
        cairo_restore(cr);
    }
    cairo_restore(cr);
    // Light from the mouth on the side that faces it.
    cairo_set_line_width(cr, 3);
    SetColour(cr, WithAlpha(P("GoldLight"), 0.15 + depth * 0.2));
    cairo_stroke_preserve(cr);
    Outline(cr, line);
}

// Fades a wall's columns out towards the picture's top and bottom, so that where the widened
// camera of the flight shows their ends they melt into the dark instead of ending in a cut.
void FadeEnds(cairo_t* cr)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 512);
    Stop(p, 0, WithAlpha(kWhite, 0));
    Stop(p, 0.2, kWhite);
    Stop(p, 0.8, kWhite);
    Stop(p, 1, WithAlpha(kWhite, 0));
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pattern_destroy(p);
}

void DrawCaveHalves()
{
    {
        Canvas c(512, 512);
        cairo_t* cr = c.cr;
        Sequence s{31u};
        const double cuts[5] = {2, 110, 255, 395, 512};
        for (int k = 0; k < 4; ++k)
            RockColumn(cr, s, cuts[k], cuts[k + 1] - 1, k / 3.0);
        FadeEnds(cr);
        c.Png("cav_new_left.png");
    }
    {
        Canvas c(512, 512);
        cairo_t* cr = c.cr;
        Sequence s{37u};
        // The near column at the left stands over the whole screen at the end of the flight.
        const double from[4] = {403, 255, 134, 0};
        const double to[4] = {512, 402, 248, 128};
        for (int k = 0; k < 4; ++k)
            RockColumn(cr, s, from[k], to[k], k / 3.0);
        FadeEnds(cr);
        c.Png("cav_new_right.png");
    }
}

// ---------------------------------------------------------------------------------------------
// The door and its crystals.

// A socket: a gold ring round a hollow in the stone, centred on (cx, cy).
void Socket(cairo_t* cr, double cx, double cy, double r)
{
    Circle(cr, cx + 2, cy + 3, r + 1);
    SetColour(cr, WithAlpha(P("Shadow"), 0.5));
    cairo_fill(cr);
    Circle(cr, cx, cy, r);
    FillVertical(cr, cy - r, cy + r, P("GoldLight"), P("GoldDeep"));
    Outline(cr, 2);
    Circle(cr, cx, cy, r - 6);
    FillVertical(cr, cy - r, cy + r, Shade(P("Ink"), -0.3), CaveRock(-0.3));
    Outline(cr, 1.5);
    // The hollow's lower right rim catches the light.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r - 8, 0.1, kPi * 0.6);
    Stroke(cr, WithAlpha(P("GoldLight"), 0.35), 2);
}

const double kSocketR = 22;

void DrawDoor()
{
    Canvas c(512, 512);
    cairo_t* cr = c.cr;
    Sequence s{17u};
    // The slab: dressed stone with a bevelled gold-trimmed edge, its bottom rim showing when the
    // door stands up in the doorway.
    RoundedRect(cr, 2, 2, 296, 496, 24);
    FillLit(cr, 2, 2, 296, 496, Rock(0.25), Rock(-0.3));
    Outline(cr, 4);
    RoundedRect(cr, 14, 14, 272, 472, 16);
    Stroke(cr, WithAlpha(P("Ink"), 0.35), 3);
    RoundedRect(cr, 16, 16, 268, 468, 15);
    Stroke(cr, WithAlpha(P("GoldLight"), 0.45), 1.5);
    // Courses of stone across the slab.
    for (int row = 1; row < 8; ++row)
    {
        const double y = 16 + row * 58.5;
        cairo_new_path(cr);
        cairo_move_to(cr, 18, y);
        cairo_line_to(cr, 282, y);
        Stroke(cr, WithAlpha(P("Ink"), 0.22), 2);
        cairo_move_to(cr, 18, y + 2);
        cairo_line_to(cr, 282, y + 2);
        Stroke(cr, WithAlpha(kWhite, 0.12), 1.5);
        const double joint = 40 + s.Next() * 60 + (row % 2) * 80;
        cairo_move_to(cr, joint, y - 58);
        cairo_line_to(cr, joint, y);
        SetColour(cr, WithAlpha(P("Ink"), 0.18));
        cairo_stroke(cr);
    }
    // The carved medallion joining the four sockets round the lock at (150, 244).
    const double mx = 150;
    const double my = 244;
    Circle(cr, mx + 3, my + 4, 112);
    SetColour(cr, WithAlpha(P("Shadow"), 0.35));
    cairo_fill(cr);
    Circle(cr, mx, my, 112);
    FillLit(cr, mx - 112, my - 112, 224, 224, Rock(0.15), Rock(-0.35));
    SetColour(cr, P("GoldDeep"));
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    SetColour(cr, P("Gold"));
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    Outline(cr, 1);
    Circle(cr, mx, my, 86);
    Stroke(cr, WithAlpha(P("Ink"), 0.3), 2);
    // Rays carved from the lock to each socket.
    for (int i = 0; i < 8; ++i)
    {
        const double a = i * kPi / 4;
        cairo_new_path(cr);
        cairo_move_to(cr, mx + std::cos(a) * 52, my + std::sin(a) * 52);
        cairo_line_to(cr, mx + std::cos(a) * (i % 2 ? 84 : 70), my + std::sin(a) * (i % 2 ? 84 : 70));
        Stroke(cr, WithAlpha(P("GoldDeep"), 0.7), i % 2 ? 2 : 4);
    }
    // The round plate the lock closes on.
    Circle(cr, mx, my, 50);
    FillVertical(cr, my - 50, my + 50, Rock(-0.2), Rock(-0.5));
    Outline(cr, 2);
    // A star carved in the plate, its cuts lit on the lower right edge.
    for (int pass = 0; pass < 2; ++pass)
    {
        cairo_new_path(cr);
        for (int i = 0; i < 8; ++i)
        {
            const double a = i * kPi / 4 - kPi / 2;
            const double r = i % 2 ? 14 : 36;
            const double x = mx + std::cos(a) * r + pass * 1.5;
            const double y = my + std::sin(a) * r + pass * 1.5;
            PathPoint(cr, i == 0, x, y);
        }
        cairo_close_path(cr);
        Stroke(cr, pass == 0 ? WithAlpha(P("Ink"), 0.45) : WithAlpha(P("GoldLight"), 0.25), 2);
    }
    Circle(cr, mx, my, 6);
    SetColour(cr, WithAlpha(P("Ink"), 0.4));
    cairo_fill(cr);
    // The four sockets, numbered left, up, right, down.
    const double sockets[4][2] = {{64, 244}, {150, 144}, {236, 244}, {150, 344}};
    for (const auto& k : sockets)
        Socket(cr, k[0], k[1], kSocketR);
    // Gold studs and a ring handle below.
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
        {
            const double x = 44 + i * 212;
            const double y = 64 + j * 380;
            Circle(cr, x, y, 8);
            FillVertical(cr, y - 8, y + 8, P("GoldLight"), P("GoldDeep"));
            Outline(cr, 1.5);
        }
    Circle(cr, 150, 430, 22);
    SetColour(cr, P("Ink"));
    cairo_set_line_width(cr, 8);
    cairo_stroke_preserve(cr);
    Stroke(cr, P("Gold"), 5);
    Gloss(cr, 2, 2, 296, 496, 24, 0.18);

    // The crystals in their sockets (48 x 48 each), one colour for each location they come from.
    const int figure[4] = {6, 5, 2, 4};
    for (int i = 0; i < 4; ++i)
    {
        Socket(cr, 344, 24 + i * 48, kSocketR);
        Crystal(cr, 344, 24 + i * 48, 34, gStyle->FigureColour(figure[i]));
    }
    // The empty socket.
    Socket(cr, 344, 224, kSocketR);
    // The lock: a gold disc with a keyhole, cut down the middle; each half turns about its own
    // centre.
    for (int half = 0; half < 2; ++half)
    {
        const double cx = 448;
        cairo_new_path(cr);
        if (half == 0)
            cairo_arc(cr, cx, 248, 44, kPi / 2, 3 * kPi / 2);
        else
            cairo_arc(cr, cx, 248, 44, -kPi / 2, kPi / 2);
        cairo_close_path(cr);
        FillLit(cr, cx - 44, 204, 88, 88, P("GoldLight"), P("GoldDeep"));
        Outline(cr, 2.5);
        cairo_new_path(cr);
        if (half == 0)
            cairo_arc(cr, cx, 248, 34, kPi / 2, 3 * kPi / 2);
        else
            cairo_arc(cr, cx, 248, 34, -kPi / 2, kPi / 2);
        Stroke(cr, WithAlpha(P("GoldDeep"), 0.8), 2);
    }
    // The keyhole across the cut.
    Circle(cr, 448, 238, 9);
    SetColour(cr, P("Ink"));
    cairo_fill(cr);
    cairo_new_path(cr);
    Polygon(cr, {{442, 242}, {454, 242}, {457, 268}, {439, 268}});
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 448, 204);
    cairo_line_to(cr, 448, 292);
    Stroke(cr, WithAlpha(P("Ink"), 0.8), 1.5);
    for (int half = 0; half < 2; ++half)
    {
        cairo_save(cr);
        cairo_rectangle(cr, 400 + half * 48, 200, 48, 96);
        cairo_clip(cr);
        cairo_new_path(cr);
        Ellipse(cr, 432, 222, 22, 10);
        SetColour(cr, WithAlpha(kWhite, 0.35));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    c.Png("map_door.png");
}

// ---------------------------------------------------------------------------------------------
// The map: the hillside with the carved portal round the doorway.

// The cliff the portal is cut into: from the meadow up past the top of the picture.
void CliffPath(cairo_t* cr, Sequence& s)
{
    cairo_new_path(cr);
    cairo_move_to(cr, 120, 560);
    const double left[6][2] = {{150, 470}, {140, 380}, {172, 290}, {168, 200}, {200, 110}, {214, 0}};
    const double right[6][2] = {{596, 0}, {612, 100}, {640, 190}, {632, 290}, {664, 380}, {680, 470}};
    for (const auto& p : left)
        cairo_line_to(cr, p[0] + s.Next() * 10, p[1]);
    for (const auto& p : right)
        cairo_line_to(cr, p[0] + s.Next() * 10, p[1]);
    cairo_line_to(cr, 700, 560);
    cairo_close_path(cr);
}

void DrawMapFrame()
{
    Canvas c(800, 600);
    cairo_t* cr = c.cr;
    Sequence s{41u};
    // A morning sky, the sun at the top left where the light comes from.
    Fill(cr, 0, 0, 800, 420, Mix(P("AccentLight"), P("PanelShade"), 0.35),
         Mix(P("GoldLight"), P("Panel"), 0.45));
    Glow(cr, 170, 70, 260, WithAlpha(P("GoldLight"), 0.6));
    Glow(cr, 170, 70, 60, WithAlpha(P("TextLight"), 0.9));
    // The two big clouds drift in map_bk.lua; a low one stays here.
    Cloud(cr, s, 680, 230, 110, 0.7);
    // Hills far and near, lavender to green.
    Ridge(cr, s, 330, 60, 600, Mix(P("PanelShade"), P("AccentLight"), 0.3),
          Mix(P("PanelShade"), P("Accent"), 0.4));
    Ridge(cr, s, 400, 50, 600, Green(0.15), Green(-0.15));
    // Trees on both sides of the cliff.
    Tree(cr, s, 62, 470, 230);
    Tree(cr, s, 742, 480, 250);
    Tree(cr, s, 150, 500, 150);
    // The cliff, lit from the top left, with its stones and ledges of moss.
    CliffPath(cr, s);
    cairo_save(cr);
    cairo_translate(cr, 10, 12);
    SetColour(cr, WithAlpha(P("Shadow"), 0.35));
    cairo_fill(cr);
    cairo_restore(cr);
    CliffPath(cr, s);
    FillLit(cr, 120, 0, 580, 560, Rock(0.2), Rock(-0.35));
    Outline(cr, 4);
    CliffPath(cr, s);
    cairo_save(cr);
    cairo_clip(cr);
    for (int i = 0; i < 60; ++i)
    {
        const double x = 140 + s.Next() * 540;
        const double y = s.Next() * 560;
        const double r = 18 + s.Next() * 30;
        Stone(cr, s, x, y, r, r * 0.7, Rock(-0.05 + s.Next() * 0.2), 2);
    }
    for (int i = 0; i < 14; ++i)
    {
        const double rx = 10 + s.Next() * 12;
        const double y = 20 + s.Next() * 480;
        const double x = 200 + s.Next() * 400;
        Blob(cr, s, x, y, rx, 5, 0.3);
        SetColour(cr, WithAlpha(Green(0.05), 0.85));
        cairo_fill_preserve(cr);
        Stroke(cr, WithAlpha(P("Ink"), 0.5), 1.5);
    }
    cairo_restore(cr);
    // The portal: dressed blocks round the doorway with a keystone, casting a soft shadow.
    SoftShadow(cr, 214, 20, 372, 548, 44, 14, P("Shadow"));
    RoundedRect(cr, 214, 16, 372, 550, 44);
    FillLit(cr, 214, 16, 372, 550, Mix(P("PanelShade"), P("GoldLight"), 0.35), Shade(Rock(0.05), -0.1));
    Outline(cr, 4);
    // Joints between the blocks.
    SetColour(cr, WithAlpha(P("Ink"), 0.45));
    cairo_set_line_width(cr, 2);
    for (double y = 110; y < 560; y += 76)
    {
        cairo_move_to(cr, 216, y);
        cairo_line_to(cr, 250, y);
        cairo_move_to(cr, 550, y + 38);
        cairo_line_to(cr, 584, y + 38);
    }
    cairo_stroke(cr);
    for (double x = 280; x < 540; x += 62)
    {
        if (x > 360 && x < 440)
            continue;
        cairo_move_to(cr, x, 18);
        cairo_line_to(cr, x, 50);
    }
    cairo_stroke(cr);
    Gloss(cr, 214, 16, 372, 550, 44, 0.2);
    // The keystone with a crystal sign.
    cairo_new_path(cr);
    Polygon(cr, {{362, 4}, {438, 4}, {428, 64}, {372, 64}});
    FillLit(cr, 362, 4, 76, 60, Mix(P("Panel"), P("GoldLight"), 0.4), Rock(-0.05));
    Outline(cr, 3);
    Glow(cr, 400, 30, 30, WithAlpha(P("AccentLight"), 0.6));
    Gem(cr, 400, 30, 13, P("Accent"));
    // The doorway cut clear, with its inner edge outlined and a soft shadow of the portal
    // falling in at the top and left.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    RoundedRect(cr, 250, 50, 300, 500, 24);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_save(cr);
    RoundedRect(cr, 250, 50, 300, 500, 24);
    cairo_clip(cr);
    for (int k = 0; k < 8; ++k)
    {
        RoundedRect(cr, 250 - 14 + k * 2.5, 50 - 14 + k * 2.5, 300 + 14, 500 + 14, 24 + k);
        Stroke(cr, WithAlpha(P("Shadow"), 0.06), 6);
    }
    cairo_restore(cr);
    RoundedRect(cr, 250, 50, 300, 500, 24);
    Outline(cr, 4);
    // The meadow in front, a stone threshold and a path of flat stones to the door.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 600);
    cairo_line_to(cr, 0, 500);
    cairo_curve_to(cr, 120, 480, 200, 540, 250, 550);
    cairo_line_to(cr, 550, 550);
    cairo_curve_to(cr, 620, 536, 700, 484, 800, 496);
    cairo_line_to(cr, 800, 600);
    cairo_close_path(cr);
    FillVertical(cr, 480, 600, Green(0.2), Green(-0.3));
    Outline(cr, 3);
    RoundedRect(cr, 236, 546, 328, 18, 8);
    FillVertical(cr, 546, 564, Mix(P("PanelShade"), P("GoldLight"), 0.3), Rock(-0.2));
    Outline(cr, 2.5);
    const double path[4][3] = {{400, 576, 52}, {372, 596, 44}, {436, 592, 30}, {310, 586, 22}};
    for (const auto& p : path)
        Stone(cr, s, p[0], p[1], p[2], p[2] * 0.28, Rock(0.05), 2);
    // Bushes at the cliff's foot, flowers in the grass.
    Bush(cr, s, 196, 520, 46, Green(0.05));
    Bush(cr, s, 604, 524, 50, Green(-0.05));
    Bush(cr, s, 30, 540, 40, Green(-0.1));
    for (int i = 0; i < 24; ++i)
    {
        const double x = s.Next() * 800;
        const double y = 540 + s.Next() * 56;
        if (x > 230 && x < 570)
            continue;
        const Rgba petal = gStyle->FigureColour(1 + static_cast<int>(s.Next() * 3));
        for (int k = 0; k < 5; ++k)
        {
            const double a = k * 2 * kPi / 5;
            Circle(cr, x + std::cos(a) * 3.5, y + std::sin(a) * 3.5, 2.8);
            SetColour(cr, petal);
            cairo_fill(cr);
        }
        Circle(cr, x, y, 2);
        SetColour(cr, P("GoldLight"));
        cairo_fill(cr);
    }
    // A gold frame round the whole map with round corners.
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, 800, 600);
    RoundedRect(cr, 8, 8, 784, 584, 18);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    SetColour(cr, P("Ink"));
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    RoundedRect(cr, 8, 8, 784, 584, 18);
    Stroke(cr, P("GoldDeep"), 6);
    RoundedRect(cr, 10, 10, 780, 580, 16);
    Stroke(cr, P("Gold"), 2);
    c.Png("map_frame.png");
}

// The map's moving layers: grass tufts, hanging leaves, their boughs, a butterfly.
void DrawMapParts()
{
    Canvas c(320, 320);
    cairo_t* cr = c.cr;
    Sequence s{53u};
    // Grass tufts, blades rising from the foot of their cell.
    for (int tuft = 0; tuft < 2; ++tuft)
    {
        const double x0 = tuft * 128;
        for (int i = 0; i < 13; ++i)
        {
            const double foot = x0 + 12 + i * 8.5;
            const double lean = (s.Next() - 0.5) * 30;
            const double h = 50 + s.Next() * 42;
            cairo_new_path(cr);
            cairo_move_to(cr, foot - 7, 96);
            cairo_curve_to(cr, foot - 5, 96 - h * 0.5, foot + lean * 0.5 - 2, 96 - h * 0.8, foot + lean,
                           96 - h);
            cairo_curve_to(cr, foot + lean * 0.4 + 3, 96 - h * 0.75, foot + 6, 96 - h * 0.5, foot + 7, 96);
            cairo_close_path(cr);
            FillVertical(cr, 96 - h, 96, Green(0.3 - (i % 3) * 0.1), Green(-0.35));
            Outline(cr, 1);
        }
    }
    // Hanging leaves, the stalk at the top centre of each 32 x 32 cell.
    for (int i = 0; i < 4; ++i)
    {
        const double cx = 16 + 32 * i;
        LeafPath(cr, cx, 97, 127, 11, 106, 9, 120);
        FillLit(cr, cx - 10, 97, 20, 30, Green(0.3 - i * 0.08), Green(-0.35));
        Outline(cr, 1.2);
        Midrib(cr, cx, 99, 123);
    }
    // The boughs: the left one reaching in from the top left corner, the right one its mirror.
    for (int side = 0; side < 2; ++side)
    {
        cairo_save(cr);
        MirrorSide(cr, side, 256);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 132);
        cairo_curve_to(cr, 40, 140, 80, 150, 124, 172);
        cairo_line_to(cr, 122, 178);
        cairo_curve_to(cr, 80, 162, 40, 156, 0, 154);
        cairo_close_path(cr);
        FillVertical(cr, 132, 178, Shade(P("TextDark"), 0.3), Shade(P("TextDark"), -0.2));
        Outline(cr, 2);
        cairo_new_path(cr);
        cairo_move_to(cr, 60, 150);
        cairo_curve_to(cr, 74, 170, 86, 186, 96, 204);
        SetColour(cr, P("Ink"));
        cairo_set_line_width(cr, 5);
        cairo_stroke_preserve(cr);
        Stroke(cr, Shade(P("TextDark"), 0.15), 2.5);
        cairo_restore(cr);
    }
    // A butterfly in four frames, its wings opening and closing.
    for (int f = 0; f < 4; ++f)
    {
        const double cx = 16 + f * 32;
        const double cy = 240;
        const double open = std::cos(f * kPi / 2) * 0.5 + 0.5;
        for (int side = -1; side <= 1; side += 2)
        {
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_scale(cr, side * (0.25 + 0.75 * open), 1);
            cairo_new_path(cr);
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, 6, -14, 14, -12, 13, -4);
            cairo_curve_to(cr, 12, 2, 8, 4, 0, 2);
            cairo_curve_to(cr, 8, 6, 10, 12, 4, 12);
            cairo_curve_to(cr, 1, 12, 0, 6, 0, 2);
            cairo_close_path(cr);
            cairo_restore(cr);
            FillVertical(cr, cy - 14, cy + 12, P("GoldLight"), P("Gold"));
            Outline(cr, 1);
        }
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy - 6);
        cairo_line_to(cr, cx, cy + 8);
        Outline(cr, 2);
    }
    // Two clouds that drift to and fro in the sky beside the cliff.
    Cloud(cr, s, 80, 296, 80, 0.85);
    Cloud(cr, s, 240, 296, 80, 0.8);
    c.Png("map_parts.png");
}

void DrawEffects()
{
    Canvas c(128, 32);
    cairo_t* cr = c.cr;
    // The glow: a soft round light, brightest at its centre.
    {
        Circle(cr, 16, 16, 16);
        FillRadial(cr, 16, 16, 0, 16, 16, 16,
                   {{0, kWhite},
                    {0.25, WithAlpha(kWhite, 0.7)},
                    {0.6, WithAlpha(kWhite, 0.22)},
                    {1, WithAlpha(kWhite, 0)}});
    }
    // The sparkle: a four-pointed star with thinner diagonal rays over a small glow.
    Glow(cr, 48, 16, 8, WithAlpha(P("TextLight"), 0.8));
    cairo_save(cr);
    cairo_translate(cr, 48, 16);
    cairo_rotate(cr, kPi / 4);
    Sparkle(cr, 0, 0, 9, WithAlpha(P("TextLight"), 0.6));
    cairo_restore(cr);
    Sparkle(cr, 48, 16, 15, P("TextLight"));
    // The speck: a small soft dot.
    Glow(cr, 80, 16, 6, P("TextLight"));
    Circle(cr, 80, 16, 2.2);
    SetColour(cr, P("TextLight"));
    cairo_fill(cr);
    // The ring: a soft-edged circle line.
    for (int k = 0; k < 3; ++k)
    {
        Circle(cr, 112, 16, 11.5);
        Stroke(cr, WithAlpha(P("TextLight"), k == 2 ? 1.0 : 0.3), 6 - k * 2);
    }
    c.Png("map_fx.png");
}

} // namespace

int main(int argc, char** argv)
{
    return RunScene(argc, argv, "mapart",
                    {DrawIntroBackdrop, DrawCaveMap, DrawCaveMouth, DrawCaveHalves, DrawDoor, DrawMapFrame,
                     DrawMapParts, DrawEffects});
}
