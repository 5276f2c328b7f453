// Draws the statue location's pictures from the palette in data/style.
// Usage: statueart <palette.lua> <media folder>
//
// The layouts are the ones statue_bk.lua, statue_bk_ex.lua and the statue_*.particle files
// describe:
//   statue_bk.jpg        800 x 600, the backdrop: a dusk sky over far hills and a ruined
//                        colonnade, a stone terrace with a round pool (centre 400, 480), the
//                        pedestal in it, the rock at x 372 to 428 down which the stream falls,
//                        and the two round sockets at x 90 and 710 (y 430) the pillars rise from.
//   statue_clouds.png    800 x 160, thin clouds with alpha; the picture repeats sideways.
//   statue_stream.png    64 x 256, falling water with alpha; it repeats downwards.
//   statue_pool.png      512 x 64, glints on the pool's water with alpha; it repeats sideways.
//   statue_reeds.png     512 x 192, two clumps of reeds with alpha, left (0, 0, 256, 192) and
//                        right (256, 0, 512, 192), for the waving mesh layers.
//   statue_leaves.png    512 x 160, four leaves of 32 x 32 at (0, 0) to (128, 32), stalk at
//                        the top centre of each; the left bough (0, 32, 256, 160), reaching
//                        in from the top-left corner, and the right one (256, 32, 512, 160).
//   statue_fireflies.png 512 x 128, four frames of 128 x 128: a swarm of glimmers.
//   statue_parts.png     1024 x 512, the sprites of statue_bk_ex.lua:
//                          the left pillar   (0, 0, 90, 320)
//                          the right pillar  (90, 0, 180, 320)
//                          the statue        (180, 0, 380, 360), hands at (45, 155), (155, 155)
//                          the left wing     (380, 0, 560, 260), shoulder at its right edge
//                                            (180, 60); the right wing is it mirrored
//   statue_fx.png        256 x 64, particle pictures in 64 x 64 cells, white so the particle
//                        files tint them: 0 a soft upright beam, 1 a drop, 2 a feather, 3 a
//                        puff of dust.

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

// Stone with light from the top left: a horizontal gradient across a shaft.
void FillStone(cairo_t* cr, double x0, double x1, const Rgba& c)
{
    const Rgba light = Shade(c, 0.35);
    const Rgba dark = Shade(c, -0.45);
    FillLinearKeep(cr, x0, 0, x1, 0, {{0, c}, {0.3, WithAlpha(light, c.a)}, {1, WithAlpha(dark, c.a)}});
}

// The far ruin: broken columns under an architrave, in silhouette.
void Colonnade(cairo_t* cr, const Rgba& c)
{
    const double xs[] = {150, 205, 260, 540, 595, 650};
    const double tops[] = {250, 236, 262, 244, 232, 270};
    for (int i = 0; i < 6; ++i)
    {
        cairo_rectangle(cr, xs[i] - 11, tops[i], 22, 360 - tops[i]);
        cairo_rectangle(cr, xs[i] - 15, tops[i] - 6, 30, 8);
    }
    // What is left of the architrave over the two middle columns of each side.
    cairo_rectangle(cr, 192, 222, 82, 12);
    cairo_rectangle(cr, 580, 218, 80, 12);
    SetColour(cr, c);
    cairo_fill(cr);
}

void Hills(cairo_t* cr, double baseY, double amplitude, unsigned seed, const Rgba& top, const Rgba& bottom)
{
    Sequence s{seed};
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 600);
    double y = baseY;
    cairo_line_to(cr, 0, y);
    for (int x = 0; x <= 800; x += 100)
    {
        const double ny = baseY - s.Next() * amplitude;
        cairo_curve_to(cr, x + 35, y, x + 65, ny, x + 100, ny);
        y = ny;
    }
    cairo_line_to(cr, 800, 600);
    cairo_close_path(cr);
    FillVertical(cr, baseY - amplitude, baseY + 60, top, bottom);
    cairo_new_path(cr);
}

void Tuft(cairo_t* cr, double x, double y, double h, const Rgba& c)
{
    cairo_new_path(cr);
    for (int k = -3; k <= 3; ++k)
    {
        cairo_move_to(cr, x + k * 2, y);
        cairo_curve_to(cr, x + k * 3, y - h * 0.5, x + k * 5, y - h * 0.8, x + k * 7,
                       y - h * (1 - std::abs(k) * 0.12));
    }
    Stroke(cr, c, 1.6);
}

void DrawBackdrop()
{
    Canvas c(800, 600);
    cairo_t* cr = c.cr;

    // Dusk: the night blue overhead warming to a rose and gold horizon.
    cairo_rectangle(cr, 0, 0, 800, 360);
    const Rgba top = Shade(P("SkyTop"), -0.1);
    const Rgba mid = P("SkyLow");
    const Rgba low = Mix(P("Gold"), P("Panel"), 0.4);
    FillLinear(cr, 0, 0, 0, 360, {{0, WithAlpha(top, 1)}, {0.55, WithAlpha(mid, 1)}, {1, WithAlpha(low, 1)}});

    // Stars in the upper sky, the evening star brightest.
    Sequence s{71};
    for (int i = 0; i < 90; ++i)
    {
        const double x = s.Next() * 800;
        const double spread = s.Next();
        const double y = spread * s.Next() * 220;
        Circle(cr, x, y, 0.6 + s.Next() * 1.1);
        SetColour(cr, WithAlpha(P("TextLight"), 0.35 + s.Next() * 0.6));
        cairo_fill(cr);
    }
    Glow(cr, 612, 96, 26, WithAlpha(P("GoldLight"), 0.8));
    Sparkle(cr, 612, 96, 14, P("TextLight"));

    // The low sun's glow behind the hills, then the hills in two distances.
    GlowEllipse(cr, 400, 330, 420, 120, WithAlpha(P("GoldLight"), 0.55));
    Hills(cr, 320, 50, 5, Mix(P("SkyLow"), P("PanelShade"), 0.35), Shade(P("SkyLow"), -0.1));
    Colonnade(cr, WithAlpha(Shade(P("SkyLow"), -0.35), 0.9));
    Hills(cr, 350, 30, 9, Shade(P("AccentDeep"), -0.35), Shade(P("AccentDeep"), -0.55));

    // The terrace: warm flagstones in perspective.
    cairo_rectangle(cr, 0, 360, 800, 240);
    FillVertical(cr, 360, 600, Shade(P("PanelShade"), -0.45), Shade(P("TextDark"), -0.15));
    cairo_new_path(cr);
    cairo_set_line_width(cr, 1.2);
    for (double y : {378.0, 400.0, 428.0, 462.0, 502.0, 548.0})
    {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, 800, y);
    }
    for (int k = -8; k <= 8; ++k)
    {
        cairo_move_to(cr, 400 + k * 40, 360);
        cairo_line_to(cr, 400 + k * 130, 600);
    }
    SetColour(cr, WithAlpha(P("Ink"), 0.35));
    cairo_stroke(cr);

    // Grass along the terrace's edge and between the stones at the sides.
    Sequence g{23};
    for (int i = 0; i < 70; ++i)
    {
        const double x = g.Next() * 800;
        if (x > 130 && x < 670 && i % 3 != 0)
            continue;
        const double y = 370 + g.Next() * 220;
        const double light = 0.1 + g.Next() * 0.3;
        const double size = 8 + g.Next() * 14;
        Tuft(cr, x, y, size, WithAlpha(Shade(P("AccentDeep"), light), 0.9));
    }

    // The sockets the pillars rise from.
    for (double x : {90.0, 710.0})
    {
        Ellipse(cr, x, 430, 62, 16);
        FillVertical(cr, 414, 446, Shade(P("PanelShade"), -0.2), Shade(P("Ink"), 0.2));
        cairo_new_path(cr);
        Ellipse(cr, x, 428, 48, 11);
        SetColour(cr, Shade(P("Ink"), -0.1));
        cairo_fill(cr);
        Ellipse(cr, x, 431, 62, 16);
        Stroke(cr, WithAlpha(P("Ink"), 0.8), 2);
    }

    // The rocks behind the pool down which the stream falls: a craggy mound of boulders, each
    // lit from the top left, with moss on their tops, and the dark wet channel in the middle.
    const Rgba rock = Shade(P("Disabled"), -0.4);
    struct Boulder
    {
        double cx, cy, rx, ry;
    } boulders[] = {{336, 420, 44, 30}, {464, 418, 46, 32}, {356, 372, 40, 40}, {446, 368, 42, 44},
                    {380, 330, 34, 30}, {424, 326, 36, 32}, {402, 304, 30, 20}, {400, 410, 60, 36}};
    for (const Boulder& b : boulders)
    {
        Ellipse(cr, b.cx, b.cy, b.rx, b.ry);
        FillStone(cr, b.cx - b.rx, b.cx + b.rx, Shade(rock, (b.cy - 380) * -0.002));
        Stroke(cr, WithAlpha(P("Ink"), 0.75), 2);
        // Moss on the boulder's crown.
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, b.cx, b.cy);
        cairo_scale(cr, b.rx, b.ry);
        cairo_arc(cr, 0, 0, 1, kPi * 1.15, kPi * 1.85);
        cairo_restore(cr);
        Stroke(cr, WithAlpha(Shade(P("AccentDeep"), 0.15), 0.8), 4);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 380, 300);
    cairo_curve_to(cr, 374, 340, 370, 400, 366, 450);
    cairo_line_to(cr, 434, 450);
    cairo_curve_to(cr, 430, 400, 426, 340, 420, 300);
    cairo_close_path(cr);
    FillVertical(cr, 300, 450, Shade(P("AccentDeep"), -0.55), Shade(P("Ink"), -0.05));
    cairo_new_path(cr);

    // The pool: its stone rim, then the water, deep in the middle, lit at the far edge.
    Ellipse(cr, 400, 482, 262, 78);
    FillVertical(cr, 404, 560, Shade(P("PanelShade"), -0.15), Shade(P("PanelShade"), -0.6));
    cairo_new_path(cr);
    Ellipse(cr, 400, 482, 262, 78);
    Stroke(cr, WithAlpha(P("Ink"), 0.7), 2.5);
    Ellipse(cr, 400, 486, 238, 64);
    const Rgba w0 = Shade(P("AccentDeep"), -0.45);
    const Rgba w1 = Shade(P("Accent"), -0.2);
    FillRadial(cr, 400, 470, 20, 400, 486, 240, {{0, WithAlpha(w0, 1)}, {1, WithAlpha(w1, 1)}});
    // The sky's gold mirrored in the water.
    GlowEllipse(cr, 400, 448, 150, 14, WithAlpha(P("GoldLight"), 0.35));
    // The pedestal in the middle of the pool.
    Ellipse(cr, 400, 462, 70, 16);
    FillVertical(cr, 446, 478, Shade(P("PanelShade"), -0.05), Shade(P("PanelShade"), -0.55));
    cairo_new_path(cr);
    Ellipse(cr, 400, 462, 70, 16);
    Stroke(cr, WithAlpha(P("Ink"), 0.7), 2);

    // A soft shade over the foreground corners, so the eye goes to the pool.
    cairo_rectangle(cr, 0, 360, 800, 240);
    FillRadial(cr, 400, 470, 200, 400, 470, 520, {{0, Rgba{0, 0, 0, 0}}, {1, WithAlpha(P("Ink"), 0.55)}});

    c.Jpeg("statue_bk.jpg");
}

void DrawClouds()
{
    Canvas c(800, 160);
    Sequence s{37};
    // Long thin streaks, each drawn again one picture width to the side, so the picture repeats.
    for (int i = 0; i < 16; ++i)
    {
        const double x = s.Next() * 800;
        const double y = 30 + s.Next() * 100;
        const double rx = 60 + s.Next() * 90;
        const double ry = 6 + s.Next() * 9;
        const Rgba tint = WithAlpha(Mix(P("PanelShade"), P("GoldLight"), s.Next() * 0.5), 0.35);
        for (double shift : {-800.0, 0.0, 800.0})
            GlowEllipse(c.cr, x + shift, y, rx, ry, tint);
    }
    c.Png("statue_clouds.png");
}

void DrawStream()
{
    Canvas c(64, 256);
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 8, 0, 48, 256);
    const Rgba edge = WithAlpha(P("AccentLight"), 0.15);
    const Rgba core = WithAlpha(Mix(P("AccentLight"), kWhite, 0.4), 0.65);
    FillLinear(cr, 8, 0, 56, 0,
               {{0, WithAlpha(edge, 0)},
                {0.3, core},
                {0.7, WithAlpha(core, core.a * 0.8)},
                {1, WithAlpha(edge, 0)}});
    // Streaks of foam; each is drawn again a picture height up and down, so it repeats.
    Sequence s{13};
    for (int i = 0; i < 26; ++i)
    {
        const double x = 14 + s.Next() * 36;
        const double y = s.Next() * 256;
        const double len = 20 + s.Next() * 50;
        for (double shift : {-256.0, 0.0, 256.0})
        {
            cairo_move_to(cr, x, y + shift);
            cairo_line_to(cr, x + 1, y + shift + len);
        }
        const double width = 1 + s.Next() * 2;
        const double alpha = 0.25 + s.Next() * 0.4;
        Stroke(cr, WithAlpha(kWhite, alpha), width);
    }
    c.Png("statue_stream.png");
}

void DrawPool()
{
    Canvas c(512, 64);
    Sequence s{19};
    for (int i = 0; i < 40; ++i)
    {
        const double x = s.Next() * 512;
        const double y = 8 + s.Next() * 48;
        const double rx = 10 + s.Next() * 26;
        for (double shift : {-512.0, 0.0, 512.0})
            GlowEllipse(c.cr, x + shift, y, rx, 2.2,
                        WithAlpha(Mix(P("AccentLight"), P("GoldLight"), s.Next()), 0.6));
    }
    c.Png("statue_pool.png");
}

// A clump of reeds rooted along the bottom edge of a 256 x 192 cell.
void Reeds(cairo_t* cr, double x0, unsigned seed)
{
    Sequence s{seed};
    for (int i = 0; i < 26; ++i)
    {
        const double x = x0 + 30 + s.Next() * 196;
        const double h = 90 + s.Next() * 95;
        const double lean = (s.Next() - 0.5) * 60;
        cairo_new_path(cr);
        cairo_move_to(cr, x - 3, 192);
        cairo_curve_to(cr, x - 2, 192 - h * 0.5, x + lean * 0.5, 192 - h * 0.8, x + lean, 192 - h);
        cairo_curve_to(cr, x + lean * 0.5 + 2, 192 - h * 0.8, x + 2, 192 - h * 0.5, x + 3, 192);
        cairo_close_path(cr);
        FillVertical(cr, 192 - h, 192, Shade(P("Accent"), -0.1 + s.Next() * 0.3),
                     Shade(P("AccentDeep"), -0.5));
        cairo_new_path(cr);
        // Some carry a seed head.
        if (i % 4 == 0)
        {
            Ellipse(cr, x + lean, 192 - h + 8, 3.5, 11);
            SetColour(cr, Shade(P("TextDark"), 0.2));
            cairo_fill(cr);
        }
    }
}

void DrawReeds()
{
    Canvas c(512, 192);
    Reeds(c.cr, 0, 41);
    Reeds(c.cr, 256, 43);
    c.Png("statue_reeds.png");
}

// A drooping twig from (x0, y0) to (x1, y1), thinning towards its tip.
void Twig(cairo_t* cr, double x0, double y0, double x1, double y1, double sag, double width)
{
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x0 + (x1 - x0) * 0.35, y0 + sag, x0 + (x1 - x0) * 0.7, y1 + sag * 0.4, x1, y1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Stroke(cr, Shade(P("TextDark"), -0.25), width);
}

void DrawLeaves()
{
    Canvas c(512, 160);
    cairo_t* cr = c.cr;
    const char* greens[] = {"Accent", "AccentDeep", "AccentLight", "Accent"};
    for (int i = 0; i < 4; ++i)
    {
        // A willow leaf hanging from its stalk at the top centre of its cell.
        const double cx = 16 + 32 * i;
        LeafPath(cr, cx, 1, 31, 7, 8, 6, 22);
        FillVertical(cr, 0, 32, Shade(P(greens[i]), 0.15), Shade(P(greens[i]), -0.4));
        Midrib(cr, cx, 2, 29);
    }
    // The boughs the leaves hang from, reaching in from the top corners: the left one in
    // (0, 32, 256, 160), the right one, its mirror, in (256, 32, 512, 160).
    for (int side = 0; side < 2; ++side)
    {
        cairo_save(cr);
        MirrorSide(cr, side, 512);
        Twig(cr, -4, 44, 250, 100, 40, 9);
        Twig(cr, 90, 72, 180, 140, 10, 3.5);
        Twig(cr, 160, 86, 236, 70, -6, 3);
        cairo_restore(cr);
    }
    c.Png("statue_leaves.png");
}

void DrawFireflies()
{
    Canvas c(512, 128);
    Sequence s{61};
    double xs[14];
    double ys[14];
    for (int i = 0; i < 14; ++i)
    {
        xs[i] = 12 + s.Next() * 104;
        ys[i] = 12 + s.Next() * 104;
    }
    // Each glimmer brightens and fades over the four frames, out of step with the others.
    for (int f = 0; f < 4; ++f)
        for (int i = 0; i < 14; ++i)
        {
            const double b = 0.5 + 0.5 * std::cos((f + i * 0.7) * kPi / 2);
            const double x = f * 128 + xs[i] + std::sin(f + i) * 3;
            Glow(c.cr, x, ys[i] + std::cos(f * 1.3 + i) * 3, 7, WithAlpha(P("GoldLight"), 0.15 + 0.75 * b));
        }
    c.Png("statue_fireflies.png");
}

// A fluted stone pillar 90 x 320 at x0, its crystal socket on top.
void Pillar(cairo_t* cr, double x0, const Rgba& stone)
{
    const double cx = x0 + 45;
    // Capital and base.
    cairo_new_path(cr);
    RoundedRect(cr, x0 + 6, 26, 78, 22, 6);
    FillStone(cr, x0 + 6, x0 + 84, stone);
    cairo_new_path(cr);
    RoundedRect(cr, x0 + 4, 292, 82, 26, 6);
    FillStone(cr, x0 + 4, x0 + 86, Shade(stone, -0.1));
    cairo_new_path(cr);
    // The shaft with its flutes.
    cairo_rectangle(cr, x0 + 16, 46, 58, 248);
    FillStone(cr, x0 + 16, x0 + 74, stone);
    cairo_new_path(cr);
    for (int k = 0; k < 5; ++k)
    {
        cairo_move_to(cr, x0 + 24 + k * 10.5, 52);
        cairo_line_to(cr, x0 + 24 + k * 10.5, 288);
    }
    Stroke(cr, WithAlpha(P("Ink"), 0.3), 2);
    // Carved runes glowing faintly.
    for (int k = 0; k < 4; ++k)
    {
        const double y = 90 + k * 52;
        cairo_new_path(cr);
        Polygon(cr, {{cx - 8, y}, {cx, y - 10}, {cx + 8, y}, {cx, y + 10}});
        Stroke(cr, WithAlpha(P("AccentLight"), 0.7), 2);
    }
    RoundedRect(cr, x0 + 6, 26, 78, 22, 6);
    RoundedRect(cr, x0 + 4, 292, 82, 26, 6);
    cairo_rectangle(cr, x0 + 16, 46, 58, 248);
    Stroke(cr, WithAlpha(P("Ink"), 0.8), 2);
    // The socket and its crystal.
    Gem(cr, cx, 16, 12, P("Accent"));
}

// The statue, 200 x 360 at x0: a robed figure with its hands held out before it.
void Statue(cairo_t* cr, double x0)
{
    const Rgba stone = Mix(P("Panel"), P("PanelShade"), 0.5);
    cairo_save(cr);
    cairo_translate(cr, x0, 0);
    // The robe, widening to the hem.
    cairo_new_path(cr);
    cairo_move_to(cr, 78, 86);
    cairo_curve_to(cr, 60, 150, 40, 260, 30, 352);
    cairo_line_to(cr, 170, 352);
    cairo_curve_to(cr, 160, 260, 140, 150, 122, 86);
    cairo_close_path(cr);
    FillStone(cr, 30, 170, stone);
    Stroke(cr, WithAlpha(P("Ink"), 0.8), 2);
    // Folds of the robe.
    for (int k = 0; k < 5; ++k)
    {
        const double x = 62 + k * 19;
        cairo_move_to(cr, 100 + (x - 100) * 0.3, 150);
        cairo_curve_to(cr, x, 220, x - 4, 290, x + (x - 100) * 0.4, 348);
    }
    Stroke(cr, WithAlpha(P("Ink"), 0.3), 1.5);
    // The arms reaching forward to the hands.
    for (int side : {-1, 1})
    {
        cairo_new_path(cr);
        cairo_move_to(cr, 100 + side * 20, 92);
        cairo_curve_to(cr, 100 + side * 48, 110, 100 + side * 58, 140, 100 + side * 55, 156);
        cairo_line_to(cr, 100 + side * 44, 162);
        cairo_curve_to(cr, 100 + side * 44, 140, 100 + side * 34, 122, 100 + side * 14, 114);
        cairo_close_path(cr);
        FillStone(cr, 40, 160, Shade(stone, 0.05));
        Stroke(cr, WithAlpha(P("Ink"), 0.8), 1.8);
        Circle(cr, 100 + side * 55, 155, 8);
        FillStone(cr, 100 + side * 55 - 8, 100 + side * 55 + 8, Shade(stone, 0.1));
        Stroke(cr, WithAlpha(P("Ink"), 0.8), 1.5);
    }
    // The head, veiled, and the neck.
    cairo_new_path(cr);
    cairo_rectangle(cr, 92, 70, 16, 20);
    FillStone(cr, 92, 108, stone);
    cairo_new_path(cr);
    Ellipse(cr, 100, 54, 20, 24);
    FillStone(cr, 80, 120, Shade(stone, 0.05));
    Stroke(cr, WithAlpha(P("Ink"), 0.8), 2);
    cairo_new_path(cr);
    cairo_move_to(cr, 78, 60);
    cairo_curve_to(cr, 76, 26, 124, 26, 122, 60);
    cairo_curve_to(cr, 128, 80, 126, 96, 132, 104);
    cairo_curve_to(cr, 110, 96, 90, 96, 68, 104);
    cairo_curve_to(cr, 74, 96, 72, 80, 78, 60);
    cairo_close_path(cr);
    FillStone(cr, 68, 132, Shade(stone, -0.1));
    Stroke(cr, WithAlpha(P("Ink"), 0.7), 1.5);
    // Closed eyes and a circlet with a gem.
    cairo_new_path(cr);
    cairo_arc(cr, 92, 56, 4, 0.2, kPi - 0.2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 108, 56, 4, 0.2, kPi - 0.2);
    Stroke(cr, WithAlpha(P("Ink"), 0.6), 1.2);
    Gem(cr, 100, 36, 5, P("Accent"));
    cairo_restore(cr);
}

// One feather from the shoulder (sx, sy) out along angle a: a long rounded vane with its quill.
void Feather(cairo_t* cr, double sx, double sy, double a, double length, double width, const Rgba& c)
{
    cairo_save(cr);
    cairo_translate(cr, sx, sy);
    cairo_rotate(cr, a);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, length * 0.3, -width * 0.6, length * 0.85, -width * 0.55, length, 0);
    cairo_curve_to(cr, length * 0.85, width * 0.5, length * 0.3, width * 0.45, 0, 0);
    cairo_close_path(cr);
    const Rgba light = Shade(c, 0.3);
    const Rgba dark = Shade(c, -0.3);
    FillLinearKeep(cr, 0, -width * 0.5, 0, width * 0.5, {{0, WithAlpha(light, 1)}, {1, WithAlpha(dark, 1)}});
    Stroke(cr, WithAlpha(P("Ink"), 0.55), 1.2);
    cairo_move_to(cr, 2, 0);
    cairo_line_to(cr, length * 0.92, 0);
    Stroke(cr, WithAlpha(P("Ink"), 0.25), 1);
    cairo_restore(cr);
}

// The left wing, 180 x 260 at x0: three rows of feathers fanning out to the left from the
// shoulder at its right edge (180, 60), the long ones at the back.
void Wing(cairo_t* cr, double x0)
{
    cairo_save(cr);
    cairo_translate(cr, x0, 0);
    const Rgba feather = Mix(P("Panel"), P("GoldLight"), 0.2);
    const int count = 9;
    for (int row = 0; row < 3; ++row)
    {
        const double scale = row == 0 ? 1.0 : (row == 1 ? 0.68 : 0.4);
        const double width = row == 0 ? 20 : (row == 1 ? 24 : 26);
        for (int k = 0; k < count; ++k)
        {
            const double f = static_cast<double>(k) / (count - 1);
            const double a = kPi + 0.38 - 1.45 * f;
            const double length = (168 - 62 * f) * scale;
            Feather(cr, 176, 60, a, length, width, Shade(feather, row * 0.08 - f * 0.15));
        }
    }
    cairo_restore(cr);
}

void DrawParts()
{
    Canvas c(1024, 512);
    cairo_t* cr = c.cr;
    Pillar(cr, 0, Shade(P("PanelShade"), -0.15));
    Pillar(cr, 90, Shade(P("PanelShade"), -0.2));
    Statue(cr, 180);
    Wing(cr, 380);
    c.Png("statue_parts.png");
}

void DrawFx()
{
    Canvas c(256, 64);
    cairo_t* cr = c.cr;
    // 0: a soft upright beam, brightest along its middle.
    cairo_rectangle(cr, 20, 0, 24, 64);
    FillLinear(cr, 20, 0, 44, 0, {{0, Rgba{1, 1, 1, 0}}, {0.5, Rgba{1, 1, 1, 0.9}}, {1, Rgba{1, 1, 1, 0}}});
    // 1: a drop with a highlight.
    cairo_new_path(cr);
    cairo_move_to(cr, 96, 14);
    cairo_curve_to(cr, 104, 28, 108, 36, 108, 42);
    cairo_arc(cr, 96, 42, 12, 0, kPi);
    cairo_curve_to(cr, 84, 36, 88, 28, 96, 14);
    cairo_close_path(cr);
    SetColour(cr, WithAlpha(kWhite, 0.75));
    cairo_fill(cr);
    Circle(cr, 92, 40, 3);
    SetColour(cr, kWhite);
    cairo_fill(cr);
    // 2: a feather.
    LeafPath(cr, 160, 6, 58, 16, 20, 14, 44);
    SetColour(cr, WithAlpha(kWhite, 0.85));
    cairo_fill(cr);
    cairo_move_to(cr, 160, 8);
    cairo_line_to(cr, 160, 60);
    Stroke(cr, WithAlpha(kWhite, 0.5), 1.2);
    // 3: a puff of dust.
    Sequence s{7};
    for (int i = 0; i < 6; ++i)
    {
        const double y = 32 + (s.Next() - 0.5) * 20;
        const double x = 224 + (s.Next() - 0.5) * 20;
        Glow(cr, x, y, 14, WithAlpha(kWhite, 0.5));
    }
    c.Png("statue_fx.png");
}

} // namespace

int main(int argc, char** argv)
{
    return RunScene(argc, argv, "statueart",
                    {DrawBackdrop, DrawClouds, DrawStream, DrawPool, DrawReeds, DrawLeaves, DrawFireflies,
                     DrawParts, DrawFx});
}
