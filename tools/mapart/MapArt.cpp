// Draws the map's pictures from the palette in data/style.
// Usage: mapart <palette.lua> <media folder>
//
//   intro_bk.jpg       800 x 600, behind the typed story: a parchment glowing in the dark.
//   cavemap.jpg        512 x 512, drawn at 574 x 574: the valley round the cave on a map.
//   new1.png           512 x 512: the cave mouth seen from outside, open (transparent) in the
//                      middle, where the cave scene behind it shows.
//   cav_new_left.png,  512 x 512 each: the left and right rock walls of the mouth; the flight
//   cav_new_right.png  cuts them into vertical strips (nearest strip at the outer edge).
//   map_door.png       512 x 512: the door (0, 0, 300, 500), the four crystals in their sockets
//                      (320, 48 y per crystal, 48 x 48), the empty socket (320, 200, 368, 248),
//                      the lock halves (400, 200, 448, 296) and (448, 200, 496, 296).
//   map_frame.png      800 x 600: the map round the doorway (250, 50, 550, 550), which is clear.
//   map_fx.png         128 x 32: a soft glow (0, 0, 32, 32), a sparkle (32, 0, 64, 32), a
//                      speck (64, 0, 96, 32), a ring (96, 0, 128, 32).

#include "../skinart/Draw.h"
#include "ToolCanvas.h"
#include "ToolImage.h"
#include "ToolStyle.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

using namespace toolart;

namespace
{

void Fill(cairo_t* cr, double x, double y, double w, double h, const Rgba& top, const Rgba& low)
{
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, w, h);
    FillVertical(cr, y, y + h, top, low);
    cairo_new_path(cr);
}

// A ragged rock outline between two x values, from top to bottom, filled toward edgeX.
void RockWall(cairo_t* cr, double edgeX, double innerX, unsigned seed, const Rgba& top, const Rgba& low)
{
    Sequence s{seed};
    cairo_new_path(cr);
    cairo_move_to(cr, edgeX, 0);
    for (int y = 0; y <= 512; y += 32)
    {
        const double bulge = std::sin(y / 512.0 * kPi) * 40.0;
        const double dir = innerX > edgeX ? 1.0 : -1.0;
        cairo_line_to(cr, innerX + dir * (bulge + s.Next() * 18.0), y);
    }
    cairo_line_to(cr, edgeX, 512);
    cairo_close_path(cr);
    FillVertical(cr, 0, 512, top, low);
    cairo_new_path(cr);
}

void DrawIntroBackdrop()
{
    Canvas c(800, 600);
    cairo_t* cr = c.cr;
    Fill(cr, 0, 0, 800, 600, Shade(P("SkyTop"), -0.4), P("Ink"));
    Glow(cr, 400, 300, 420, WithAlpha(P("GoldDeep"), 0.45));
    SoftShadow(cr, 80, 70, 640, 460, 28, 16, P("Shadow"));
    RoundedRect(cr, 80, 70, 640, 460, 28);
    FillVertical(cr, 70, 530, P("Panel"), P("PanelShade"));
    SetColour(cr, P("GoldDeep"));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    RoundedRect(cr, 96, 86, 608, 428, 20);
    SetColour(cr, WithAlpha(P("Gold"), 0.7));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // A darker band under the text so the light lettering reads.
    RoundedRect(cr, 120, 110, 560, 380, 16);
    SetColour(cr, WithAlpha(P("Ink"), 0.78));
    cairo_fill(cr);
    Sequence s{23u};
    for (int i = 0; i < 40; ++i)
        Sparkle(cr, 130 + s.Next() * 540, 120 + s.Next() * 360, 3 + s.Next() * 6,
                WithAlpha(P("GoldLight"), 0.25 + s.Next() * 0.3));
    c.Jpeg("intro_bk.jpg");
}

void DrawCaveMap()
{
    Canvas c(512, 512);
    cairo_t* cr = c.cr;
    Fill(cr, 0, 0, 512, 512, P("PanelShade"), Shade(P("GoldDeep"), -0.1));
    Sequence s{5u};
    // Hills and woods in ink, a river, and the cave's rock in the middle.
    for (int i = 0; i < 70; ++i)
    {
        const double x = s.Next() * 512;
        const double y = s.Next() * 512;
        Circle(cr, x, y, 6 + s.Next() * 10);
        SetColour(cr, WithAlpha(P("AccentDeep"), 0.35));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 380);
    cairo_curve_to(cr, 140, 300, 260, 470, 512, 360);
    SetColour(cr, WithAlpha(P("Accent"), 0.7));
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    Circle(cr, 256, 236, 150);
    FillVertical(cr, 86, 386, Shade(P("Disabled"), -0.2), Shade(P("Ink"), 0.2));
    Circle(cr, 256, 236, 150);
    SetColour(cr, P("Ink"));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    for (int edge = 0; edge < 2; ++edge)
    {
        RoundedRect(cr, 10 + edge * 6, 10 + edge * 6, 492 - edge * 12, 492 - edge * 12, 12);
        SetColour(cr, P(edge == 0 ? "GoldDeep" : "Gold"));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    c.Jpeg("cavemap.jpg");
}

void DrawCaveMouth()
{
    Canvas c(512, 512);
    cairo_t* cr = c.cr;
    Fill(cr, 0, 0, 512, 512, Shade(P("Disabled"), -0.3), Shade(P("Ink"), 0.1));
    // The mouth is open: the cave scene drawn behind the picture shows through it, framed by a
    // dark rim. It ends above the picture's foot, so that at the flight's scale (1.7 x 1.4 about
    // the screen's centre) the opening stays inside the game area the cave scene covers.
    cairo_new_path(cr);
    cairo_move_to(cr, 108, 472);
    cairo_curve_to(cr, 108, 134, 404, 134, 404, 472);
    cairo_close_path(cr);
    SetColour(cr, P("Ink"));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 120, 460);
    cairo_curve_to(cr, 120, 150, 392, 150, 392, 460);
    cairo_close_path(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    c.Png("new1.png");
}

void DrawCaveHalves()
{
    {
        Canvas c(512, 512);
        cairo_t* cr = c.cr;
        RockWall(cr, 0, 420, 31u, Shade(P("Disabled"), -0.2), Shade(P("Ink"), 0.15));
        for (int x = 110; x < 512; x += 140)
            Glow(cr, x, 256, 50, WithAlpha(P("AccentLight"), 0.12));
        c.Png("cav_new_left.png");
    }
    {
        Canvas c(512, 512);
        cairo_t* cr = c.cr;
        RockWall(cr, 512, 92, 37u, Shade(P("Disabled"), -0.2), Shade(P("Ink"), 0.15));
        for (int x = 400; x > 0; x -= 140)
            Glow(cr, x, 256, 50, WithAlpha(P("AccentLight"), 0.12));
        c.Png("cav_new_right.png");
    }
}

void DrawDoor()
{
    Canvas c(512, 512);
    cairo_t* cr = c.cr;
    // The door: a tall slab of stone with a golden frame.
    RoundedRect(cr, 4, 4, 292, 492, 24);
    FillVertical(cr, 4, 496, Shade(P("Disabled"), -0.15), Shade(P("Ink"), 0.25));
    SetColour(cr, P("GoldDeep"));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    Gloss(cr, 4, 4, 292, 492, 24, 0.25);
    // The four socket rings round the lock.
    const double sockets[4][2] = {{64, 244}, {150, 144}, {236, 244}, {150, 344}};
    for (const auto& s : sockets)
    {
        Circle(cr, s[0], s[1], 30);
        SetColour(cr, P("Gold"));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
    // Crystals, one colour each.
    const char* colours[4] = {"Accent", "GoldLight", "AccentLight", "Gold"};
    for (int i = 0; i < 4; ++i)
    {
        Glow(cr, 344, 24 + i * 48, 24, WithAlpha(P("TextLight"), 0.5));
        Gem(cr, 344, 24 + i * 48, 18, P(colours[i]));
    }
    // The empty socket: a dark hollow.
    Circle(cr, 344, 224, 20);
    SetColour(cr, P("Ink"));
    cairo_fill(cr);
    // The lock halves, each a half disc that turns about its inner edge.
    for (int half = 0; half < 2; ++half)
    {
        const double x = 400 + half * 48;
        cairo_new_path(cr);
        if (half == 0)
            cairo_arc(cr, x + 48, 248, 44, kPi / 2, 3 * kPi / 2);
        else
            cairo_arc(cr, x, 248, 44, -kPi / 2, kPi / 2);
        cairo_close_path(cr);
        FillVertical(cr, 204, 292, P("GoldLight"), P("GoldDeep"));
    }
    c.Png("map_door.png");
}

// The map over the whole game area, with the doorway (250, 50, 550, 550) cut out: the door is
// drawn behind it and slides up out of sight, uncovering the cave's own map.
void DrawMapFrame()
{
    Canvas c(800, 600);
    cairo_t* cr = c.cr;
    Fill(cr, 0, 0, 800, 600, P("PanelShade"), Shade(P("GoldDeep"), -0.05));
    Sequence s{41u};
    for (int i = 0; i < 120; ++i)
    {
        const double x = s.Next() * 800;
        const double y = s.Next() * 600;
        Circle(cr, x, y, 5 + s.Next() * 12);
        SetColour(cr, WithAlpha(P("AccentDeep"), 0.3 + s.Next() * 0.2));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 470);
    cairo_curve_to(cr, 120, 380, 200, 560, 250, 500);
    cairo_move_to(cr, 550, 420);
    cairo_curve_to(cr, 640, 360, 700, 520, 800, 440);
    SetColour(cr, WithAlpha(P("Accent"), 0.7));
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    // The rock round the doorway, then the doorway itself cut clear.
    RoundedRect(cr, 226, 26, 348, 540, 40);
    FillVertical(cr, 26, 566, Shade(P("Disabled"), -0.1), Shade(P("Ink"), 0.3));
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    RoundedRect(cr, 250, 50, 300, 500, 24);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    RoundedRect(cr, 250, 50, 300, 500, 24);
    SetColour(cr, P("Ink"));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    for (int edge = 0; edge < 2; ++edge)
    {
        RoundedRect(cr, 8 + edge * 6, 8 + edge * 6, 784 - edge * 12, 584 - edge * 12, 14);
        SetColour(cr, P(edge == 0 ? "GoldDeep" : "Gold"));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    c.Png("map_frame.png");
}

void DrawEffects()
{
    Canvas c(128, 32);
    cairo_t* cr = c.cr;
    Glow(cr, 16, 16, 16, P("TextLight"));
    Sparkle(cr, 48, 16, 14, P("TextLight"));
    Circle(cr, 80, 16, 4);
    SetColour(cr, P("TextLight"));
    cairo_fill(cr);
    Circle(cr, 112, 16, 12);
    SetColour(cr, P("TextLight"));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    c.Png("map_fx.png");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: mapart <palette.lua> <media folder>\n");
        return 2;
    }
    ToolStyle style;
    if (!style.Load(argv[1]))
        return 1;
    gStyle = &style;
    gMedia = argv[2];
    DrawIntroBackdrop();
    DrawCaveMap();
    DrawCaveMouth();
    DrawCaveHalves();
    DrawDoor();
    DrawMapFrame();
    DrawEffects();
    return gOk ? 0 : 1;
}
