// Draws the island location's pictures from the palette in data/style.
// Usage: islandart <palette.lua> <media folder>
//
// The layouts are the ones island_bk.lua and island_bk_ex.lua describe:
//   island_sky.jpg     800 x 600, the backdrop: an evening sky with the low sun at (610, 205),
//                      the sea from the horizon at y 290 down, a far islet, the sun's path.
//   island_clouds.png  1024 x 256, soft clouds lit from the sun, with alpha (drifting layer).
//   island_land.png    800 x 600, the island with alpha: the wooded hill, the grass plateau,
//                      the beach, the round stone dais at (400, 478), the four pits the pillars
//                      rise from (kPillars) and the trunks of the two palms at the edges.
//   island_sea.png     256 x 48, a tile of small waves for the far sea's waving mesh.
//   island_foam.png    256 x 64, a tile of surf, foam along its top edge, for the near mesh.
//   island_fog.png     1024 x 512, white mist with alpha, densest over the ground.
//   island_parts.png   1024 x 512:
//                        pillar k       (64 k, 0, 64 k + 64, 224), k = 0..3, the top at y 0
//                        border k       (256, 48 k, 368, 48 k + 48), the stone collar at a foot
//                        rock k         (384 + 96 (k % 2), 84 (k / 2)), 96 x 84
//                        bird frames    (640, 0, 688, 24) and (688, 0, 736, 24)
//                        glint frames   (0, 256 + 32 f, 256, 288 + 32 f), f = 0..3
//   island_leaves.png  512 x 256, the leaves layers' pictures (stem at the given point):
//                        0 frond, right  (0, 0, 240, 64), stem (0, 20)
//                        1 frond, left   (240, 0, 480, 64), stem (480, 20)
//                        2 short, right  (0, 64, 180, 116), stem (0, 16)
//                        3 short, left   (180, 64, 360, 116), stem (360, 16)
//                        4 grass tuft    (0, 128, 96, 192), stem (48, 192)
//                        5 fern          (96, 128, 216, 168), stem (96, 148)
//                        6 flower stalk  (216, 128, 264, 208), stem (240, 208)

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

// Centre x and foot y of the four pillars, in game coordinates.
constexpr double kPillars[4][2] = {{150, 430}, {290, 395}, {510, 395}, {650, 430}};
constexpr double kHorizon = 290;
constexpr double kSunX = 610, kSunY = 205;

Rgba Grass()
{
    return Mix(gStyle->FigureColour(4), P("AccentDeep"), 0.5);
}

Rgba Sand()
{
    return Mix(P("GoldLight"), P("Panel"), 0.35);
}

Rgba Stone()
{
    return Mix(P("Disabled"), P("PanelShade"), 0.3);
}

void DrawSky()
{
    Canvas c(800, 600);
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 0, 0, 800, kHorizon);
    const Rgba top = P("SkyTop"), low = P("SkyLow"), warm = P("Gold"), pale = P("GoldLight");
    const Rgba rose = Mix(low, gStyle->FigureColour(1), 0.45);
    FillLinear(cr, 0, 0, 0, kHorizon,
               {{0, WithAlpha(top, 1)},
                {0.45, WithAlpha(low, 1)},
                {0.75, WithAlpha(rose, 1)},
                {1, WithAlpha(warm, 1)}});
    // Stars high up, fading towards the glow.
    Sequence s{7};
    for (int i = 0; i < 70; ++i)
    {
        const double x = s.Next() * 800, y = s.Next() * 130;
        Circle(cr, x, y, 0.6 + s.Next() * 1.1);
        SetColour(cr, WithAlpha(P("TextLight"), 0.8 - y / 180));
        cairo_fill(cr);
    }
    // The low sun and its glow.
    Glow(cr, kSunX, kSunY, 260, WithAlpha(pale, 0.55));
    Glow(cr, kSunX, kSunY, 70, WithAlpha(P("TextLight"), 0.9));
    Circle(cr, kSunX, kSunY, 26);
    SetColour(cr, P("TextLight"));
    cairo_fill(cr);

    // The sea: deep below, light at the horizon.
    cairo_rectangle(cr, 0, kHorizon, 800, 600 - kHorizon);
    FillVertical(cr, kHorizon, 600, Mix(P("AccentDeep"), rose, 0.35), Shade(P("AccentDeep"), -0.55));
    cairo_new_path(cr);
    // A far islet on the horizon.
    cairo_move_to(cr, 40, kHorizon + 1);
    cairo_curve_to(cr, 70, kHorizon - 22, 120, kHorizon - 30, 170, kHorizon + 1);
    cairo_close_path(cr);
    SetColour(cr, WithAlpha(Shade(low, -0.3), 0.9));
    cairo_fill(cr);
    // The sun's path on the water: short bright strokes, wider and fewer further down.
    for (int i = 0; i < 160; ++i)
    {
        const double y = kHorizon + 3 + std::pow(s.Next(), 1.6) * 300;
        const double spread = 20 + (y - kHorizon) * 0.5;
        const double x = kSunX + (s.Next() - 0.5) * 2 * spread;
        const double len = 6 + (y - kHorizon) * 0.12;
        cairo_move_to(cr, x - len, y);
        cairo_line_to(cr, x + len, y);
        Stroke(cr, WithAlpha(pale, 0.65 - (y - kHorizon) / 600), 1.5);
    }
    // Long swells across the sea.
    for (int i = 0; i < 40; ++i)
    {
        const double y = kHorizon + 8 + s.Next() * 300;
        const double x = s.Next() * 800;
        cairo_move_to(cr, x - 40, y);
        cairo_curve_to(cr, x - 15, y - 3, x + 15, y - 3, x + 40, y);
        Stroke(cr, WithAlpha(P("AccentLight"), 0.18), 1.5);
    }
    c.Jpeg("island_sky.jpg");
}

void DrawClouds()
{
    Canvas c(1024, 256);
    const Rgba lit = Mix(P("PanelShade"), P("GoldLight"), 0.4);
    Clouds(c.cr, 31, {9, 40, 980, 60, 150, 30, 40, 5, 0.55, 0.18, 2.1, 1},
           WithAlpha(Shade(P("SkyLow"), 0.15), 0.35));
    Clouds(c.cr, 57, {12, 20, 1000, 80, 190, 30, 40, 5, 0.55, 0.18, 2.1, 1}, WithAlpha(lit, 0.28));
    c.Png("island_clouds.png");
}

// A round crown of a tree on the hill.
void Tree(cairo_t* cr, double x, double y, double r, const Rgba& leaf)
{
    cairo_move_to(cr, x, y + r * 0.6);
    cairo_line_to(cr, x, y + r * 1.6);
    Stroke(cr, Shade(P("TextDark"), -0.2), r * 0.25);
    for (int k = 0; k < 3; ++k)
    {
        Circle(cr, x + (k - 1) * r * 0.5, y - (k == 1 ? r * 0.4 : 0), r * 0.75);
        FillVertical(cr, y - r, y + r, Shade(leaf, 0.1), Shade(leaf, -0.45));
        cairo_new_path(cr);
    }
}

void PalmTrunk(cairo_t* cr, double x0, double y0, double cx, double cy, double x1, double y1)
{
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, cx, cy, cx, cy, x1, y1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Outline(cr, 24);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, cx, cy, cx, cy, x1, y1);
    Stroke(cr, Mix(P("TextDark"), P("GoldDeep"), 0.4), 18);
    // The rings of the bark.
    for (int i = 1; i < 18; ++i)
    {
        const double t = i / 18.0, u = 1 - t;
        const double x = u * u * u * x0 + 3 * u * u * t * cx + 3 * u * t * t * cx + t * t * t * x1;
        const double y = u * u * u * y0 + 3 * u * u * t * cy + 3 * u * t * t * cy + t * t * t * y1;
        cairo_move_to(cr, x - 8, y - 2);
        cairo_line_to(cr, x + 8, y + 2);
        Stroke(cr, Shade(P("TextDark"), -0.3), 2);
    }
}

void DrawLand()
{
    Canvas c(800, 600);
    cairo_t* cr = c.cr;
    const Rgba grass = Grass(), ink = P("Ink");

    // The wooded hill behind the plateau.
    cairo_move_to(cr, 150, 345);
    cairo_curve_to(cr, 250, 280, 330, 200, 420, 196);
    cairo_curve_to(cr, 510, 200, 580, 270, 680, 345);
    cairo_close_path(cr);
    FillVertical(cr, 196, 345, Shade(grass, -0.35), Shade(grass, -0.65));
    Stroke(cr, WithAlpha(ink, 0.8), 3);
    Sequence s{91};
    for (int i = 0; i < 26; ++i)
    {
        const double t = s.Next();
        const double x = 200 + t * 440;
        const double ridge = 345 - 150 * std::sin(t * kPi) * 0.95;
        // Its colour, size and foot are drawn in that order.
        const double dark = s.Next() * 0.6;
        const double size = 10 + s.Next() * 9;
        const double foot = ridge + 12 + s.Next() * (345 - ridge - 20);
        Tree(cr, x, foot, size, Mix(Shade(grass, -0.3), P("AccentDeep"), dark));
    }

    // Cliffs where the plateau meets the sea, showing below its rim at the sides.
    cairo_move_to(cr, 40, 384);
    cairo_curve_to(cr, 200, 326, 600, 326, 760, 384);
    cairo_curve_to(cr, 790, 460, 780, 540, 730, 566);
    cairo_line_to(cr, 70, 566);
    cairo_curve_to(cr, 20, 540, 10, 460, 40, 384);
    cairo_close_path(cr);
    FillVertical(cr, 330, 566, Shade(Stone(), -0.2), Shade(Stone(), -0.7));
    Stroke(cr, ink, 3);
    for (int i = 0; i < 30; ++i)
    {
        const bool left = i % 2 == 0;
        const double x = left ? 22 + s.Next() * 40 : 738 + s.Next() * 40, y = 400 + s.Next() * 140;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 6, y + 10);
        Stroke(cr, WithAlpha(ink, 0.5), 1.5);
    }

    // The grass plateau.
    cairo_move_to(cr, 62, 386);
    cairo_curve_to(cr, 220, 338, 580, 338, 738, 386);
    cairo_curve_to(cr, 766, 450, 752, 510, 708, 540);
    cairo_curve_to(cr, 520, 556, 280, 556, 92, 540);
    cairo_curve_to(cr, 48, 510, 34, 450, 62, 386);
    cairo_close_path(cr);
    FillVertical(cr, 340, 556, Shade(grass, 0.05), Shade(grass, -0.45));
    Stroke(cr, ink, 3);
    // Tufts of grass over the plateau.
    for (int i = 0; i < 260; ++i)
    {
        const double x = 80 + s.Next() * 640, y = 362 + s.Next() * 175;
        cairo_move_to(cr, x, y);
        const double tipY = y - 5 - s.Next() * 5;
        const double tipX = x + (s.Next() - 0.5) * 6;
        cairo_line_to(cr, tipX, tipY);
        Stroke(cr, WithAlpha(s.Next() < 0.5 ? Shade(grass, 0.35) : Shade(grass, -0.5), 0.7), 1.3);
    }
    // Flowers.
    for (int i = 0; i < 60; ++i)
    {
        const double x = 90 + s.Next() * 620, y = 390 + s.Next() * 140;
        Circle(cr, x, y, 2.2);
        SetColour(cr, gStyle->FigureColour(1 + static_cast<int>(s.Next() * 6) % 6));
        cairo_fill(cr);
    }

    // The beach along the front.
    cairo_move_to(cr, 60, 548);
    cairo_curve_to(cr, 250, 570, 550, 570, 740, 548);
    cairo_curve_to(cr, 790, 570, 800, 590, 800, 600);
    cairo_line_to(cr, 0, 600);
    cairo_curve_to(cr, 0, 590, 10, 570, 60, 548);
    cairo_close_path(cr);
    FillVertical(cr, 540, 600, Sand(), Shade(Sand(), -0.25));
    Stroke(cr, WithAlpha(ink, 0.7), 2);

    // The paved round about the dais, then the dais itself.
    Ellipse(cr, 400, 488, 150, 44);
    FillVertical(cr, 444, 532, Shade(Stone(), 0.2), Shade(Stone(), -0.2));
    Stroke(cr, WithAlpha(ink, 0.6), 2);
    for (int i = 0; i < 16; ++i)
    {
        const double a = i * kPi / 8;
        cairo_move_to(cr, 400 + std::cos(a) * 66, 484 + std::sin(a) * 19);
        cairo_line_to(cr, 400 + std::cos(a) * 148, 488 + std::sin(a) * 43);
        Stroke(cr, WithAlpha(Shade(Stone(), -0.5), 0.6), 1.5);
    }
    cairo_rectangle(cr, 335, 470, 130, 14);
    SetColour(cr, Shade(Stone(), -0.35));
    cairo_fill(cr);
    Ellipse(cr, 400, 484, 65, 18);
    SetColour(cr, Shade(Stone(), -0.35));
    cairo_fill_preserve(cr);
    Stroke(cr, ink, 2.5);
    Ellipse(cr, 400, 470, 65, 18);
    FillVertical(cr, 452, 488, Shade(Stone(), 0.35), Shade(Stone(), -0.1));
    Stroke(cr, ink, 2.5);
    Ellipse(cr, 400, 470, 44, 11);
    Stroke(cr, P("GoldDeep"), 2);
    for (int i = 0; i < 8; ++i)
    {
        const double a = i * kPi / 4 + 0.2;
        Circle(cr, 400 + std::cos(a) * 54, 470 + std::sin(a) * 14.5, 2.5);
        SetColour(cr, P("Gold"));
        cairo_fill(cr);
    }

    // The pits the pillars rise from.
    for (const auto& pillar : kPillars)
    {
        Ellipse(cr, pillar[0], pillar[1], 40, 12);
        SetColour(cr, Shade(Stone(), -0.4));
        cairo_fill(cr);
        Ellipse(cr, pillar[0], pillar[1] - 1, 32, 8);
        SetColour(cr, ink);
        cairo_fill(cr);
    }

    // Bushes along the plateau's edge and a few boulders on the beach.
    for (int i = 0; i < 14; ++i)
    {
        const double x = i < 7 ? 80 + i * 20 : 600 + (i - 7) * 20;
        const double y = 520 + std::sin(i * 1.3) * 8;
        Circle(cr, x, y, 14 + (i % 3) * 3);
        FillVertical(cr, y - 16, y + 16, Shade(grass, -0.05), Shade(grass, -0.55));
        Stroke(cr, WithAlpha(ink, 0.7), 1.5);
    }
    for (const double x : {180.0, 610.0, 700.0})
    {
        Ellipse(cr, x, 575, 26, 14);
        FillVertical(cr, 561, 589, Shade(Stone(), 0.15), Shade(Stone(), -0.5));
        Stroke(cr, ink, 2);
    }

    PalmTrunk(cr, 40, 610, 30, 330, 92, 112);
    PalmTrunk(cr, 770, 610, 790, 340, 712, 128);
    c.Png("island_land.png");
}

// A horizontal tile: every wave repeats within the width, so the mesh shows no seam.
void DrawSea()
{
    {
        Canvas c(256, 48);
        cairo_t* cr = c.cr;
        cairo_rectangle(cr, 0, 0, 256, 48);
        FillVertical(cr, 0, 48, WithAlpha(P("AccentLight"), 0.05), WithAlpha(P("AccentDeep"), 0.25));
        cairo_new_path(cr);
        for (int row = 0; row < 5; ++row)
        {
            const double y = 6 + row * 9;
            const int waves = 8 - row;
            for (int k = 0; k < waves; ++k)
            {
                const double w = 256.0 / waves;
                const double x = k * w + (row % 2) * w * 0.5;
                cairo_move_to(cr, x, y);
                cairo_curve_to(cr, x + w * 0.25, y - 3, x + w * 0.5, y - 3, x + w * 0.7, y);
                Stroke(cr, WithAlpha(P("TextLight"), 0.35 - row * 0.04), 1.4);
            }
        }
        c.Png("island_sea.png");
    }
    {
        Canvas c(256, 64);
        cairo_t* cr = c.cr;
        cairo_move_to(cr, 0, 14);
        for (int x = 0; x <= 256; x += 4)
            cairo_line_to(cr, x, 14 + 5 * std::sin(x * 2 * kPi / 64) + 2 * std::sin(x * 2 * kPi / 128));
        cairo_line_to(cr, 256, 64);
        cairo_line_to(cr, 0, 64);
        cairo_close_path(cr);
        FillVertical(cr, 8, 64, WithAlpha(P("AccentLight"), 0.85), WithAlpha(P("AccentDeep"), 0.95));
        cairo_new_path(cr);
        // The foam line along the top and its bubbles.
        cairo_move_to(cr, 0, 14);
        for (int x = 0; x <= 256; x += 4)
            cairo_line_to(cr, x, 14 + 5 * std::sin(x * 2 * kPi / 64) + 2 * std::sin(x * 2 * kPi / 128));
        Stroke(cr, WithAlpha(P("TextLight"), 0.95), 5);
        Sequence s{5};
        for (int i = 0; i < 40; ++i)
        {
            const double x = s.Next() * 256, y = 18 + s.Next() * 20;
            Circle(cr, x, y, 1 + s.Next() * 2);
            SetColour(cr, WithAlpha(P("TextLight"), 0.6));
            cairo_fill(cr);
        }
        c.Png("island_foam.png");
    }
}

void DrawFog()
{
    Canvas c(1024, 512);
    const Rgba mist = Mix(P("Panel"), P("PanelShade"), 0.5);
    Clouds(c.cr, 13, {16, 0, 1024, 330, 500, 30, 40, 5, 0.55, 0.18, 2.1, 1}, WithAlpha(mist, 0.5));
    Clouds(c.cr, 17, {14, 0, 1024, 180, 380, 30, 40, 5, 0.55, 0.18, 2.1, 1}, WithAlpha(mist, 0.4));
    Clouds(c.cr, 23, {10, 0, 1024, 40, 220, 30, 40, 5, 0.55, 0.18, 2.1, 1}, WithAlpha(mist, 0.25));
    c.Png("island_fog.png");
}

// A carved stone pillar, 64 x 224 at (x, 0), with a glowing rune of its own colour.
void Pillar(cairo_t* cr, double x, const Rgba& rune)
{
    const Rgba stone = Stone();
    Polygon(cr, {{x + 12, 28}, {x + 52, 28}, {x + 56, 224}, {x + 8, 224}});
    const Rgba lit = Shade(stone, 0.35), dark = Shade(stone, -0.45);
    FillAcross(cr, x + 8, x + 56, lit, dark);
    Outline(cr, 2.5);
    // The capital with its socket stone.
    RoundedRect(cr, x + 4, 14, 56, 16, 4);
    FillVertical(cr, 14, 30, Shade(stone, 0.3), Shade(stone, -0.35));
    Outline(cr, 2);
    Gem(cr, x + 32, 10, 8, rune);
    // Cracks and the rune.
    cairo_move_to(cr, x + 18, 60);
    cairo_line_to(cr, x + 24, 78);
    cairo_line_to(cr, x + 20, 96);
    Stroke(cr, WithAlpha(P("Ink"), 0.5), 1.2);
    Glow(cr, x + 32, 110, 22, WithAlpha(rune, 0.6));
    Polygon(cr, {{x + 32, 92}, {x + 42, 110}, {x + 32, 128}, {x + 22, 110}});
    cairo_move_to(cr, x + 32, 98);
    cairo_line_to(cr, x + 32, 122);
    Stroke(cr, Shade(rune, 0.4), 2.5);
    // Moss at the foot.
    for (int i = 0; i < 6; ++i)
    {
        Circle(cr, x + 12 + i * 8, 200 + (i % 2) * 5, 5);
        SetColour(cr, WithAlpha(Shade(Grass(), -0.3), 0.8));
        cairo_fill(cr);
    }
}

// The stone collar round a pillar's foot, 112 x 48 at (x, y): its back half stays open where the
// pillar stands, so the pillar rises out of it.
void Border(cairo_t* cr, double x, double y)
{
    const double cx = x + 56, cy = y + 24;
    Ellipse(cr, cx, cy, 52, 18);
    FillVertical(cr, cy - 18, cy + 18, Shade(Stone(), 0.3), Shade(Stone(), -0.45));
    Outline(cr, 2.5);
    for (int i = 0; i < 8; ++i)
    {
        const double a = i * kPi / 4;
        cairo_move_to(cr, cx + std::cos(a) * 34, cy + std::sin(a) * 11);
        cairo_line_to(cr, cx + std::cos(a) * 52, cy + std::sin(a) * 18);
        Stroke(cr, WithAlpha(P("Ink"), 0.6), 1.5);
    }
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    Ellipse(cr, cx, cy - 1, 33, 10);
    cairo_fill(cr);
    cairo_rectangle(cr, cx - 33, y, 66, 23);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A mossy boulder, 96 x 84 at (x, y), its outline a little different for each seed.
void Rock(cairo_t* cr, double x, double y, unsigned seed)
{
    Sequence s{seed};
    const double cx = x + 48, cy = y + 44;
    cairo_new_path(cr);
    for (int i = 0; i <= 12; ++i)
    {
        const double a = i * 2 * kPi / 12;
        const double r = 1 - 0.12 * s.Next();
        const double px = cx + std::cos(a) * 44 * r, py = cy + std::sin(a) * (std::sin(a) > 0 ? 38 : 40) * r;
        PathPoint(cr, i == 0, px, py);
    }
    cairo_close_path(cr);
    FillVertical(cr, y, y + 84, Shade(Stone(), 0.1), Shade(Stone(), -0.6));
    // Moss over the top, inside the outline, and an old carving.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_path_t* outline = cairo_copy_path(cr);
    Ellipse(cr, cx - 5, y + 10, 34, 12);
    SetColour(cr, WithAlpha(Shade(Grass(), -0.15), 0.9));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, outline);
    cairo_path_destroy(outline);
    Outline(cr, 3);
    // Each rock bears a sign of its own: a ring, a triangle, a spiral or a cross.
    const Rgba carve = WithAlpha(P("AccentLight"), 0.6);
    const double gx = cx, gy = cy + 6;
    switch (seed % 4)
    {
    case 0:
        Circle(cr, gx, gy, 11);
        Stroke(cr, carve, 2.5);
        Circle(cr, gx, gy, 3);
        SetColour(cr, carve);
        cairo_fill(cr);
        break;
    case 1:
        Polygon(cr, {{gx, gy - 12}, {gx + 11, gy + 8}, {gx - 11, gy + 8}});
        Stroke(cr, carve, 2.5);
        break;
    case 2:
        cairo_new_path(cr);
        for (int i = 0; i <= 40; ++i)
        {
            const double a = i * 0.4, r = 1.5 + i * 0.28;
            cairo_line_to(cr, gx + std::cos(a) * r, gy + std::sin(a) * r);
        }
        Stroke(cr, carve, 2.2);
        break;
    default:
        cairo_move_to(cr, gx - 10, gy - 10);
        cairo_line_to(cr, gx + 10, gy + 10);
        cairo_move_to(cr, gx + 10, gy - 10);
        cairo_line_to(cr, gx - 10, gy + 10);
        Stroke(cr, carve, 2.5);
        break;
    }
}

void Bird(cairo_t* cr, double x, double y, bool up)
{
    const double lift = up ? -9 : 5;
    cairo_move_to(cr, x + 4, y + 12 + lift * 0.3);
    cairo_curve_to(cr, x + 12, y + 12 + lift, x + 20, y + 12 + lift, x + 24, y + 14);
    cairo_curve_to(cr, x + 28, y + 12 + lift, x + 36, y + 12 + lift, x + 44, y + 12 + lift * 0.3);
    Stroke(cr, Shade(P("SkyTop"), 0.1), 3);
}

void DrawParts()
{
    Canvas c(1024, 512);
    cairo_t* cr = c.cr;
    const int runes[4] = {5, 4, 6, 3};
    for (int k = 0; k < 4; ++k)
        Pillar(cr, 64.0 * k, gStyle->FigureColour(runes[k]));
    for (int k = 0; k < 4; ++k)
        Border(cr, 256, 48.0 * k);
    for (int k = 0; k < 4; ++k)
        Rock(cr, 384 + 96.0 * (k % 2), 84.0 * (k / 2), 100 + 17 * static_cast<unsigned>(k));
    Bird(cr, 640, 0, true);
    Bird(cr, 688, 0, false);
    // Four frames of glitter on the water, each a new scatter.
    for (int f = 0; f < 4; ++f)
    {
        Sequence s{200u + f};
        for (int i = 0; i < 26; ++i)
        {
            const double x = 10 + s.Next() * 236, y = 256 + 32 * f + 6 + s.Next() * 20;
            cairo_move_to(cr, x - 4 - s.Next() * 6, y);
            cairo_line_to(cr, x + 4 + s.Next() * 6, y);
            Stroke(cr, WithAlpha(P("GoldLight"), 0.5 + s.Next() * 0.5), 1.6);
        }
    }
    c.Png("island_parts.png");
}

// A palm frond along a drooping midrib from (x0, y0) over the given length; dir +1 grows right.
void Frond(cairo_t* cr, double x0, double y0, double length, double droop, double dir, const Rgba& green)
{
    const int leaflets = static_cast<int>(length / 9);
    for (int i = 1; i <= leaflets; ++i)
    {
        const double t = static_cast<double>(i) / leaflets;
        const double x = x0 + dir * length * t, y = y0 + droop * t * t;
        const double reach = (1 - t * 0.6) * 26;
        for (int side = -1; side <= 1; side += 2)
        {
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x + dir * 4, y + side * reach * 0.5, x + dir * 10, y + side * reach * 0.8 + 6,
                           x + dir * 14, y + side * reach + 8);
            Stroke(cr, side < 0 ? Shade(green, 0.25) : Shade(green, -0.25), 4.2 - t * 2);
        }
    }
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x0 + dir * length * 0.4, y0, x0 + dir * length * 0.8, y0 + droop * 0.5,
                   x0 + dir * length, y0 + droop);
    Stroke(cr, Shade(green, -0.4), 3);
}

void DrawLeaves()
{
    Canvas c(512, 256);
    cairo_t* cr = c.cr;
    const Rgba green = Grass();
    Frond(cr, 0, 20, 226, 22, 1, green);
    Frond(cr, 480, 20, 226, 22, -1, green);
    Frond(cr, 0, 80, 168, 18, 1, Shade(green, 0.1));
    Frond(cr, 360, 80, 168, 18, -1, Shade(green, 0.1));
    // A grass tuft growing from (48, 192).
    for (int i = 0; i < 11; ++i)
    {
        const double a = -kPi / 2 + (i - 5) * 0.16;
        cairo_move_to(cr, 48, 192);
        cairo_curve_to(cr, 48 + std::cos(a) * 20, 192 + std::sin(a) * 30, 48 + std::cos(a) * 36,
                       192 + std::sin(a) * 50, 48 + std::cos(a) * 44 + (i - 5) * 2, 192 + std::sin(a) * 60);
        Stroke(cr, i % 2 ? Shade(green, 0.3) : Shade(green, -0.2), 3);
    }
    // A fern from (96, 148).
    Frond(cr, 96, 148, 116, 8, 1, Shade(P("AccentDeep"), 0.2));
    // A flower on its stalk from (240, 208).
    cairo_move_to(cr, 240, 208);
    cairo_curve_to(cr, 236, 180, 244, 160, 240, 144);
    Stroke(cr, Shade(green, -0.2), 3);
    for (int i = 0; i < 5; ++i)
    {
        const double a = i * 2 * kPi / 5;
        Circle(cr, 240 + std::cos(a) * 8, 140 + std::sin(a) * 8, 6);
        SetColour(cr, gStyle->FigureColour(6));
        cairo_fill(cr);
    }
    Circle(cr, 240, 140, 4.5);
    SetColour(cr, P("Gold"));
    cairo_fill(cr);
    c.Png("island_leaves.png");
}

} // namespace

int main(int argc, char** argv)
{
    return RunScene(argc, argv, "islandart",
                    {DrawSky, DrawClouds, DrawLand, DrawSea, DrawFog, DrawParts, DrawLeaves});
}
