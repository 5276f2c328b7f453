// Draws the cave location's pictures from the palette in data/style.
// Usage: caveart <palette.lua> <media folder>
//
// Screen places (game units) that cave_bk.lua and cave_bk_ex.lua rely on:
//   the door's arch       centre (400, 280), radius 120, sides down to the floor at y 460
//   the six torches       (150, 390), (185, 260), (290, 185), (510, 185), (615, 260), (650, 390)
//   the waterfall         x 40 to 140, from the lip at y 40 down into the pool at (95, 500)
//   the book              top-left (336, 320), 128 x 128, on the lectern at (304, 410)
//
//   cave_bk.jpg       800 x 600  the cave: rock walls, the arched alcove, the floor, the torches'
//                                 sconces, the cleft of the waterfall with its pool, wall crystals
//   cave_water.png    96 x 256   the falling water, tiling from bottom to top (scrolled)
//   cave_crest.png    128 x 48   the water pouring over the lip (a waving mesh)
//   cave_glow.png     256 x 64   four 64 x 64 frames of a torch's flickering glow
//   cave_stone.png    800 x 220  the foreground rocks round the pool and on the right
//   cave_ceiling.png  800 x 170  the stalactites that the rising light shows
//   cave_shadow.png   340 x 340  the darkness round an unlit torch, deepest at the sconce and
//                                 fading out wide, so the six overlap into one dim wall
//   cave_door.png     240 x 300  the door in the alcove
//   cave_pillars.png  352 x 320  the two pillars and their lintel
//   cave_lectern.png  192 x 96   the lectern the book lies on
//   book01 .. book31  128 x 128  the book: closed (01), the cover opens (02 to 07), pages turn
//                                 (08 to 21), the light grows (22 to 30, 31 as 30)
//   cave_bigbook.png  711 x 753  the open book of the last frame, drawn large; at 1.5 times its
//                                 size its two dark pages fill the screen, spine at x 400
//   cave_medal.png    128 x 128  the closing medal

#include "ToolCanvas.h"
#include "ToolPaint.h"
#include "ToolScene.h"
#include "ToolSceneShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

using namespace toolart;

namespace
{

// The cave's stone: the night colours of the palette pushed towards grey.
Rgba Stone(double light)
{
    return Shade(Mix(P("SkyLow"), P("Disabled"), 0.35), light);
}

// An irregular lump round (cx, cy): an ellipse whose radius wobbles.
void Lump(cairo_t* cr, Sequence& seq, double cx, double cy, double rx, double ry)
{
    const int n = 14;
    double wobble[n];
    for (double& w : wobble)
        w = 0.82 + 0.3 * seq.Next();
    cairo_new_path(cr);
    for (int i = 0; i <= n; ++i)
    {
        const double a = 2 * kPi * i / n;
        const double r = wobble[i % n];
        const double x = cx + std::cos(a) * rx * r;
        const double y = cy + std::sin(a) * ry * r;
        PathPoint(cr, i == 0, x, y);
    }
    cairo_close_path(cr);
}

// A boulder lit from the top left, with a gloss and a few moss patches.
void Boulder(cairo_t* cr, Sequence& seq, double cx, double cy, double rx, double ry, double light)
{
    Lump(cr, seq, cx, cy, rx, ry);
    FillVertical(cr, cy - ry, cy + ry, Stone(light + 0.15), Stone(light - 0.45));
    Outline(cr, 3);
    Ellipse(cr, cx - rx * 0.25, cy - ry * 0.45, rx * 0.45, ry * 0.2);
    SetColour(cr, WithAlpha(kWhite, 0.12));
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i)
    {
        const double mx = cx + (seq.Next() - 0.5) * rx;
        const double my = cy - ry * (0.3 + 0.4 * seq.Next());
        Lump(cr, seq, mx, my, rx * 0.18, ry * 0.08);
        SetColour(cr, WithAlpha(Shade(P("AccentDeep"), -0.2), 0.7));
        cairo_fill(cr);
    }
}

// Writes one pixel of a surface (straight colour, stored premultiplied).
void PutPixel(cairo_surface_t* s, int x, int y, double r, double g, double b, double a)
{
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    auto clamp = [](double v) { return v < 0 ? 0.0 : (v > 1 ? 1.0 : v); };
    a = clamp(a);
    const auto byte = [](double v) { return static_cast<std::uint32_t>(v * 255.0 + 0.5); };
    const std::uint32_t px =
        byte(a) << 24 | byte(clamp(r) * a) << 16 | byte(clamp(g) * a) << 8 | byte(clamp(b) * a);
    *reinterpret_cast<std::uint32_t*>(data + y * stride + x * 4) = px;
}

// The arch of the alcove and the door: straight sides from the floor up to the centre, then a
// half circle.
void ArchPath(cairo_t* cr, double cx, double cy, double r, double floorY)
{
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r, floorY);
    cairo_line_to(cr, cx - r, cy);
    cairo_arc(cr, cx, cy, r, kPi, 2 * kPi);
    cairo_line_to(cr, cx + r, floorY);
    cairo_close_path(cr);
}

const double kTorches[6][2] = {{150, 390}, {185, 260}, {290, 185}, {510, 185}, {615, 260}, {650, 390}};

void DrawBackdrop()
{
    Canvas c(800, 600);
    cairo_t* cr = c.cr;
    Sequence seq{0xCA7E};

    // The walls: lighter round the alcove, dark towards the edges.
    {
        cairo_rectangle(cr, 0, 0, 800, 600);
        FillRadial(cr, 400, 300, 40, 400, 300, 520, {{0, Stone(-0.25)}, {1, Shade(P("SkyTop"), -0.55)}});
    }
    // Stone lumps in the walls, and cracks.
    for (int i = 0; i < 320; ++i)
    {
        const double x = seq.Next() * 800;
        const double y = seq.Next() * 470;
        const double r = 10 + 26 * seq.Next();
        Lump(cr, seq, x, y, r, r * (0.5 + 0.3 * seq.Next()));
        SetColour(cr, WithAlpha(seq.Next() < 0.5 ? Shade(P("SkyLow"), 0.2) : P("Shadow"), 0.16));
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, 2);
    for (int i = 0; i < 26; ++i)
    {
        double x = seq.Next() * 800;
        double y = seq.Next() * 420;
        cairo_move_to(cr, x, y);
        for (int k = 0; k < 5; ++k)
        {
            x += (seq.Next() - 0.5) * 40;
            y += 10 + 16 * seq.Next();
            cairo_line_to(cr, x, y);
        }
        SetColour(cr, WithAlpha(P("Ink"), 0.55));
        cairo_stroke(cr);
    }

    // The floor: flagstones running towards the alcove.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 470);
    cairo_curve_to(cr, 200, 452, 600, 452, 800, 470);
    cairo_line_to(cr, 800, 600);
    cairo_line_to(cr, 0, 600);
    cairo_close_path(cr);
    FillVertical(cr, 452, 600, Stone(-0.2), Stone(-0.65));
    cairo_new_path(cr);
    SetColour(cr, WithAlpha(P("Ink"), 0.6));
    cairo_set_line_width(cr, 2);
    for (int i = -6; i <= 6; ++i)
    {
        cairo_move_to(cr, 400 + i * 40, 460);
        cairo_line_to(cr, 400 + i * 150, 600);
    }
    for (double y : {490.0, 525.0, 565.0})
    {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, 800, y);
    }
    cairo_stroke(cr);
    // A pale path of light in front of the alcove.
    {
        cairo_rectangle(cr, 150, 455, 500, 145);
        FillRadial(cr, 400, 470, 10, 400, 470, 220,
                   {{0, WithAlpha(P("GoldLight"), 0.25)}, {1, WithAlpha(P("GoldLight"), 0)}});
    }

    // The alcove: a ring of arch stones round a deep recess with a faint glow at its foot.
    ArchPath(cr, 400, 280, 138, 462);
    FillVertical(cr, 140, 462, Stone(-0.05), Stone(-0.4));
    Outline(cr, 4);
    ArchPath(cr, 400, 280, 122, 462);
    FillVertical(cr, 158, 462, Shade(P("SkyTop"), -0.6), Shade(P("SkyLow"), -0.4));
    Outline(cr, 3);
    Glow(cr, 400, 430, 110, WithAlpha(P("Gold"), 0.35));
    SetColour(cr, P("Ink"));
    cairo_set_line_width(cr, 3);
    for (int i = 0; i <= 8; ++i)
    {
        const double a = kPi + kPi * i / 8;
        cairo_move_to(cr, 400 + std::cos(a) * 122, 280 + std::sin(a) * 122);
        cairo_line_to(cr, 400 + std::cos(a) * 138, 280 + std::sin(a) * 138);
    }
    for (double y : {320.0, 370.0, 420.0})
        for (double x : {262.0, 522.0})
        {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + 16, y);
        }
    cairo_stroke(cr);
    // The keystone with a gold gem.
    cairo_rectangle(cr, 386, 132, 28, 30);
    FillVertical(cr, 132, 162, Stone(0.2), Stone(-0.2));
    Outline(cr, 2);
    Circle(cr, 400, 146, 7);
    FillVertical(cr, 139, 153, P("GoldLight"), P("GoldDeep"));
    Outline(cr, 1.5);

    // The cleft of the waterfall, with its pool.
    cairo_new_path(cr);
    cairo_move_to(cr, 34, 30);
    for (int i = 0; i <= 8; ++i)
        cairo_line_to(cr, 30 + 8 * seq.Next(), 30 + i * 55);
    cairo_line_to(cr, 150, 470);
    for (int i = 8; i >= 0; --i)
        cairo_line_to(cr, 144 + 8 * seq.Next(), 30 + i * 55);
    cairo_close_path(cr);
    FillVertical(cr, 30, 470, Shade(P("AccentDeep"), -0.75), Shade(P("SkyTop"), -0.3));
    Outline(cr, 3);
    Ellipse(cr, 95, 505, 120, 36);
    FillVertical(cr, 469, 541, P("AccentDeep"), Shade(P("AccentDeep"), -0.6));
    Outline(cr, 3);
    Glow(cr, 95, 500, 90, WithAlpha(P("AccentLight"), 0.3));

    // Crystals growing out of the right wall.
    for (int i = 0; i < 7; ++i)
    {
        const double x = 700 + seq.Next() * 80;
        const double y = 200 + seq.Next() * 190;
        const double h = 30 + seq.Next() * 40;
        const double lean = (seq.Next() - 0.5) * 0.8;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, lean);
        cairo_new_path(cr);
        Polygon(cr, {{-9, 0}, {-7, -h}, {0, -h - 12}, {7, -h}, {9, 0}});
        FillVertical(cr, -h - 12, 0, P("AccentLight"), P("AccentDeep"));
        Outline(cr, 2);
        cairo_restore(cr);
        Glow(cr, x, y - h * 0.6, h, WithAlpha(P("Accent"), 0.18));
    }

    // The torches' sconces: an iron bracket and a bowl of cold coals under each fire.
    for (const auto& t : kTorches)
    {
        const double x = t[0];
        const double y = t[1];
        cairo_new_path(cr);
        Polygon(cr, {{x - 4, y + 6}, {x - 3, y + 40}, {x + 3, y + 40}, {x + 4, y + 6}});
        FillVertical(cr, y, y + 40, Shade(P("Disabled"), -0.5), Shade(P("Ink"), -0.2));
        Outline(cr, 1.5);
        cairo_new_path(cr);
        cairo_move_to(cr, x - 20, y);
        cairo_curve_to(cr, x - 16, y + 16, x + 16, y + 16, x + 20, y);
        cairo_close_path(cr);
        FillVertical(cr, y, y + 14, P("GoldDeep"), Shade(P("GoldDeep"), -0.6));
        Outline(cr, 2);
        Ellipse(cr, x, y, 18, 4);
        SetColour(cr, Shade(P("Ink"), -0.3));
        cairo_fill(cr);
    }

    // Darker corners.
    {
        cairo_rectangle(cr, 0, 0, 800, 600);
        FillRadial(cr, 400, 320, 250, 400, 320, 560, {{0, Rgba{0, 0, 0, 0}}, {1, Rgba{0, 0, 0, 0.55}}});
    }
    c.Jpeg("cave_bk.jpg");
}

// Streaks of water that repeat every 256 rows, so the picture tiles as it scrolls.
void DrawWater()
{
    Canvas c(96, 256);
    cairo_surface_flush(c.surface);
    for (int x = 0; x < 96; ++x)
    {
        const double u = (x + 0.5) / 96.0;
        const double edge = std::sin(kPi * u);
        const double streak = 0.5 + 0.5 * std::sin(u * 37.0) * std::cos(u * 11.0);
        const double phase = std::fmod(u * 97.0, 2 * kPi);
        for (int y = 0; y < 256; ++y)
        {
            const double v = 2 * kPi * y / 256.0;
            const double ripple = 0.5 + 0.25 * std::sin(v * 3 + phase) + 0.25 * std::sin(v * 7 - phase * 2);
            const double light = 0.55 + 0.45 * streak * ripple;
            PutPixel(c.surface, x, y, 0.55 + 0.4 * light, 0.8 + 0.2 * light, 1.0,
                     edge * (0.35 + 0.5 * streak * ripple + 0.15 * light));
        }
    }
    cairo_surface_mark_dirty(c.surface);
    c.Png("cave_water.png");
}

void DrawCrest()
{
    Canvas c(128, 48);
    cairo_surface_flush(c.surface);
    for (int x = 0; x < 128; ++x)
    {
        const double u = (x + 0.5) / 128.0;
        const double edge = std::sin(kPi * u);
        for (int y = 0; y < 48; ++y)
        {
            const double w = (y + 0.5) / 48.0;
            const double foam = 0.5 + 0.5 * std::sin(u * 41 + w * 9) * std::sin(u * 13 - w * 5);
            const double a = edge * (w < 0.3 ? w / 0.3 : 1.0) * (0.55 + 0.45 * foam);
            PutPixel(c.surface, x, y, 0.75 + 0.25 * foam, 0.92, 1.0, a);
        }
    }
    cairo_surface_mark_dirty(c.surface);
    c.Png("cave_crest.png");
}

void DrawGlow()
{
    Canvas c(256, 64);
    const double sizes[4] = {26, 30, 24, 29};
    const double shifts[4] = {0, 2, -2, 1};
    for (int i = 0; i < 4; ++i)
    {
        const double cx = 64.0 * i + 32 + shifts[i];
        Glow(c.cr, cx, 33, sizes[i], WithAlpha(P("Gold"), 0.75));
        Glow(c.cr, cx, 30, sizes[i] * 0.5, WithAlpha(P("GoldLight"), 0.6));
    }
    c.Png("cave_glow.png");
}

void DrawStone()
{
    Canvas c(800, 220);
    Sequence seq{0x57010E};
    // Round the pool on the left, and a heap on the right. Back ones first.
    const double left[][4] = {
        {20, 150, 60, 48}, {210, 160, 50, 42}, {-10, 190, 80, 50}, {120, 200, 70, 36}, {250, 205, 60, 30}};
    const double right[][4] = {
        {760, 120, 60, 80}, {620, 175, 70, 45}, {720, 190, 90, 50}, {560, 205, 60, 28}};
    for (const auto& b : left)
        Boulder(c.cr, seq, b[0], b[1], b[2], b[3], -0.2);
    for (const auto& b : right)
        Boulder(c.cr, seq, b[0], b[1], b[2], b[3], -0.25);
    c.Png("cave_stone.png");
}

void DrawCeiling()
{
    Canvas c(800, 170);
    cairo_t* cr = c.cr;
    Sequence seq{0xCE11};
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, 110);
    double x = 0;
    while (x < 800)
    {
        const double w = 24 + seq.Next() * 30;
        // Longer near the sides, short over the alcove.
        const double side = std::fabs(x + w / 2 - 400) / 400;
        const double base = 30 + 60 * side;
        const double tip = base + 20 + seq.Next() * 60 * (0.4 + side);
        cairo_line_to(cr, x + w * 0.3, base);
        cairo_line_to(cr, x + w * 0.5, std::min(tip, 168.0));
        cairo_line_to(cr, x + w * 0.7, base);
        x += w;
    }
    cairo_line_to(cr, 800, 110);
    cairo_line_to(cr, 800, 0);
    cairo_close_path(cr);
    FillVertical(cr, 0, 170, Stone(-0.55), Stone(-0.05));
    Outline(cr, 3);
    // Wet glints on the tips, each taking its radius, y and x from the sequence in that order.
    for (int i = 0; i < 40; ++i)
    {
        const double r = 4 + seq.Next() * 5;
        const double gy = 20 + seq.Next() * 90;
        const double gx = seq.Next() * 800;
        Glow(cr, gx, gy, r, WithAlpha(P("AccentLight"), 0.5));
    }
    c.Png("cave_ceiling.png");
}

void DrawShadow()
{
    Canvas c(340, 340);
    cairo_rectangle(c.cr, 0, 0, 340, 340);
    FillRadial(c.cr, 170, 170, 0, 170, 170, 170,
               {{0, Rgba{0, 0, 0, 0.86}},
                {0.35, Rgba{0, 0, 0, 0.7}},
                {0.7, Rgba{0, 0, 0, 0.3}},
                {1, Rgba{0, 0, 0, 0}}});
    c.Png("cave_shadow.png");
}

void DrawDoor()
{
    Canvas c(240, 300);
    cairo_t* cr = c.cr;
    ArchPath(cr, 120, 120, 118, 300);
    FillVertical(cr, 0, 300, Stone(0.05), Stone(-0.45));
    Outline(cr, 4);
    // Planks of stone, bands of gold.
    cairo_save(cr);
    ArchPath(cr, 120, 120, 118, 300);
    cairo_clip(cr);
    SetColour(cr, WithAlpha(P("Ink"), 0.7));
    cairo_set_line_width(cr, 2);
    for (int i = 1; i < 5; ++i)
    {
        cairo_move_to(cr, 2 + 47.2 * i, 0);
        cairo_line_to(cr, 2 + 47.2 * i, 300);
    }
    cairo_stroke(cr);
    for (double y : {70.0, 250.0})
    {
        cairo_rectangle(cr, 0, y, 240, 16);
        FillVertical(cr, y, y + 16, P("GoldLight"), P("GoldDeep"));
        Outline(cr, 2);
    }
    cairo_restore(cr);
    // The emblem: a ring with four sockets round a gem.
    Circle(cr, 120, 160, 44);
    FillVertical(cr, 116, 204, P("GoldLight"), P("GoldDeep"));
    Outline(cr, 3);
    Circle(cr, 120, 160, 32);
    FillVertical(cr, 128, 192, Stone(-0.2), Stone(-0.6));
    Outline(cr, 2);
    for (int k = 0; k < 4; ++k)
    {
        const double a = kPi / 2 * k;
        Circle(cr, 120 + std::cos(a) * 38, 160 + std::sin(a) * 38, 6);
        SetColour(cr, Shade(P("Accent"), 0.2));
        cairo_fill_preserve(cr);
        Outline(cr, 1.5);
    }
    Glow(cr, 120, 160, 26, WithAlpha(P("AccentLight"), 0.7));
    Circle(cr, 120, 160, 10);
    FillVertical(cr, 150, 170, P("AccentLight"), P("AccentDeep"));
    Outline(cr, 2);
    c.Png("cave_door.png");
}

void Column(cairo_t* cr, double x, double w, double top, double bottom)
{
    cairo_rectangle(cr, x, top, w, bottom - top);
    FillLinearKeep(cr, x, 0, x + w, 0, {{0, Stone(0.35)}, {0.4, Stone(0.05)}, {1, Stone(-0.55)}});
    Outline(cr, 3);
    SetColour(cr, WithAlpha(P("Ink"), 0.5));
    cairo_set_line_width(cr, 2);
    for (int i = 1; i < 4; ++i)
    {
        cairo_move_to(cr, x + w * i / 4, top + 4);
        cairo_line_to(cr, x + w * i / 4, bottom - 4);
    }
    cairo_stroke(cr);
    for (double y : {top - 14, bottom - 16})
    {
        cairo_rectangle(cr, x - 8, y, w + 16, 16);
        FillVertical(cr, y, y + 16, P("GoldLight"), P("GoldDeep"));
        Outline(cr, 2);
    }
}

void DrawPillars()
{
    Canvas c(352, 320);
    cairo_t* cr = c.cr;
    Column(cr, 12, 56, 62, 318);
    Column(cr, 284, 56, 62, 318);
    // The lintel with its runes alight.
    cairo_rectangle(cr, 2, 10, 348, 38);
    FillVertical(cr, 10, 48, Stone(0.25), Stone(-0.35));
    Outline(cr, 3);
    for (int i = 0; i < 9; ++i)
    {
        const double x = 60 + i * 29;
        Glow(cr, x, 29, 12, WithAlpha(P("AccentLight"), 0.6));
        SetColour(cr, P("AccentLight"));
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, x - 5, 22);
        cairo_line_to(cr, x, 36);
        cairo_line_to(cr, x + 5, 22);
        cairo_stroke(cr);
    }
    c.Png("cave_pillars.png");
}

void DrawLectern()
{
    Canvas c(192, 96);
    cairo_t* cr = c.cr;
    // The stem, then the slab whose front lip the book rests behind.
    cairo_new_path(cr);
    Polygon(cr, {{70, 40}, {78, 92}, {114, 92}, {122, 40}});
    FillVertical(cr, 40, 92, Stone(0.1), Stone(-0.5));
    Outline(cr, 3);
    cairo_new_path(cr);
    Polygon(cr, {{8, 30}, {184, 30}, {176, 46}, {16, 46}});
    FillVertical(cr, 30, 46, P("GoldLight"), P("GoldDeep"));
    Outline(cr, 2.5);
    c.Png("cave_lectern.png");
}

// The book in the unit square: cover opening from 0 (closed) to 1 (open), a page in flight (0 to
// 1, none below 0) and the light of its pages (0 to 1). Pages that shine fully carry the gold
// frames that the typed text stands in; dimmer ones carry lines of script.
void Book(cairo_t* cr, double w, double h, double open, double turn, double light)
{
    cairo_save(cr);
    cairo_scale(cr, w, h);
    const double y0 = 0.14;
    const double y1 = 0.86;
    const Rgba leather = Shade(P("SkyLow"), -0.15);
    const Rgba page0 = Shade(P("SkyTop"), 0.05);
    const Rgba page1 = Shade(P("SkyLow"), -0.25);
    const double line = 1.0 / std::max(w, h);

    auto pagePath = [&](double xa, double xb)
    {
        cairo_new_path(cr);
        cairo_move_to(cr, xa, y0 + 0.02);
        cairo_curve_to(cr, (2 * xa + xb) / 3, y0 - 0.01, (xa + 2 * xb) / 3, y0 - 0.01, xb, y0 + 0.02);
        cairo_line_to(cr, xb, y1);
        cairo_curve_to(cr, (xa + 2 * xb) / 3, y1 - 0.02, (2 * xa + xb) / 3, y1 - 0.02, xa, y1);
        cairo_close_path(cr);
    };
    auto fillPage = [&](double xa, double xb, double shade)
    {
        pagePath(xa, xb);
        FillLinearKeep(
            cr, 0.5, 0, xb, 0,
            {{0, Shade(page1, -0.3 + shade)}, {0.25, Shade(page0, shade)}, {1, Shade(page1, shade)}});
        Outline(cr, 3 * line);
    };
    auto pageDress = [&](double xa, double xb)
    {
        const double l = std::min(xa, xb);
        const double r = std::max(xa, xb);
        if (light >= 1.0)
        {
            cairo_rectangle(cr, l + (r - l) * 0.1, 0.255, (r - l) * 0.8, 0.49);
            Stroke(cr, WithAlpha(P("Gold"), 0.8), 3 * line);
            cairo_rectangle(cr, l + (r - l) * 0.12, 0.265, (r - l) * 0.76, 0.47);
            Stroke(cr, WithAlpha(P("GoldDeep"), 0.6), 1.5 * line);
            return;
        }
        SetColour(cr, WithAlpha(P("GoldLight"), 0.35 + 0.5 * light));
        cairo_set_line_width(cr, 0.014);
        for (int i = 0; i < 9; ++i)
        {
            const double y = 0.24 + i * 0.06;
            cairo_move_to(cr, l + (r - l) * 0.15, y);
            cairo_line_to(cr, l + (r - l) * (0.8 - 0.12 * ((i * 5) % 3)), y);
        }
        cairo_stroke(cr);
    };

    // The cover under everything once it is open; the closed book shows only its right half.
    const double coverW = std::cos(kPi * std::min(open, 1.0)) * 0.48;
    if (open >= 0.5)
    {
        cairo_rectangle(cr, 0.5 + coverW - 0.005, y0 - 0.03, 0.5 - (0.5 + coverW) + 0.005, y1 - y0 + 0.06);
        cairo_rectangle(cr, 0.5, y0 - 0.03, 0.485, y1 - y0 + 0.06);
    }
    else
        cairo_rectangle(cr, 0.5, y0 - 0.03, 0.485, y1 - y0 + 0.06);
    FillVertical(cr, y0, y1, leather, Shade(leather, -0.5));
    Outline(cr, 3 * line);

    // The page block on the right, and on the left once the cover has turned.
    fillPage(0.5, 0.96, 0);
    if (open >= 0.5)
        fillPage(0.5, 0.5 + coverW * 0.96, -0.05);
    if (open >= 1.0)
    {
        pageDress(0.04, 0.5);
        pageDress(0.5, 0.96);
    }

    // A page in flight over the others.
    if (turn >= 0.0 && open >= 1.0)
    {
        const double pw = std::cos(kPi * turn) * 0.46;
        fillPage(0.5, 0.5 + pw, turn < 0.5 ? 0.1 : -0.1);
    }

    // The cover while it still lies on the right half, with its emblem.
    if (open < 0.5)
    {
        cairo_rectangle(cr, 0.5, y0 - 0.03, coverW + 0.005, y1 - y0 + 0.06);
        FillVertical(cr, y0, y1, Shade(leather, 0.1), Shade(leather, -0.45));
        Outline(cr, 3 * line);
        const double cx = 0.5 + coverW * 0.5;
        cairo_save(cr);
        cairo_translate(cr, cx, 0.5);
        cairo_scale(cr, std::max(coverW / 0.48, 0.05), 1.0);
        Circle(cr, 0, 0, 0.11);
        cairo_restore(cr);
        Stroke(cr, P("Gold"), 0.025);
        Glow(cr, cx, 0.5, 0.08, WithAlpha(P("AccentLight"), 0.8));
    }

    // The spine's shade and the pages' light.
    if (open >= 1.0)
    {
        cairo_rectangle(cr, 0.47, y0, 0.06, y1 - y0);
        FillLinear(cr, 0.47, 0, 0.53, 0,
                   {{0, Rgba{0, 0, 0, 0}}, {0.5, Rgba{0, 0, 0, 0.5}}, {1, Rgba{0, 0, 0, 0}}});
    }
    if (light > 0.0)
    {
        cairo_save(cr);
        cairo_scale(cr, 1.0, 0.8);
        Glow(cr, 0.5, 0.5 / 0.8, 0.3 + 0.3 * light, WithAlpha(P("GoldLight"), 0.35 * light));
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

void DrawBookFrames()
{
    for (int k = 0; k < 31; ++k)
    {
        double open = 1.0;
        double turn = -1.0;
        double light = 0.0;
        if (k <= 6)
            open = k / 6.0;
        else if (k <= 19)
        {
            // A page every four frames.
            turn = ((k - 7) % 4 + 0.5) / 4.0;
            light = 0.45 * (k - 7) / 12.0;
        }
        else if (k <= 21)
            light = k == 20 ? 0.45 : 0.6;
        else if (k <= 28)
        {
            turn = ((k - 22) % 3 + 0.5) / 3.0;
            light = 0.6 + 0.35 * (k - 22) / 6.0;
        }
        else
            light = 1.0;
        Canvas c(128, 128);
        Book(c.cr, 128, 128, open, turn, light);
        char name[16];
        std::snprintf(name, sizeof name, "book%02d.png", k + 1);
        c.Png(name);
    }
    Canvas big(711, 753);
    Book(big.cr, 711, 753, 1.0, -1.0, 1.0);
    big.Png("cave_bigbook.png");
}

void DrawMedal()
{
    Canvas c(128, 128);
    cairo_t* cr = c.cr;
    Glow(cr, 64, 64, 64, WithAlpha(P("GoldLight"), 0.6));
    Circle(cr, 64, 64, 50);
    FillVertical(cr, 14, 114, P("GoldLight"), P("GoldDeep"));
    Outline(cr, 4);
    Circle(cr, 64, 64, 38);
    Stroke(cr, P("GoldDeep"), 3);
    cairo_new_path(cr);
    for (int i = 0; i <= 10; ++i)
    {
        const double a = -kPi / 2 + kPi * i / 5;
        const double r = i % 2 == 0 ? 30 : 13;
        const double x = 64 + std::cos(a) * r;
        const double y = 64 + std::sin(a) * r;
        PathPoint(cr, i == 0, x, y);
    }
    cairo_close_path(cr);
    FillVertical(cr, 34, 94, P("TextLight"), P("Gold"));
    Outline(cr, 2.5);
    Ellipse(cr, 52, 36, 22, 9);
    SetColour(cr, WithAlpha(kWhite, 0.35));
    cairo_fill(cr);
    c.Png("cave_medal.png");
}

} // namespace

int main(int argc, char** argv)
{
    return RunScene(argc, argv, "caveart",
                    {DrawBackdrop, DrawWater, DrawCrest, DrawGlow, DrawStone, DrawCeiling, DrawShadow,
                     DrawDoor, DrawPillars, DrawLectern, DrawBookFrames, DrawMedal});
}
