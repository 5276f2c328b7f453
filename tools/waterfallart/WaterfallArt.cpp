// Draws the waterfall location's pictures from the palette in data/style.
// Usage: waterfallart <palette.lua> <media folder>
//
//   waterfall_bk.jpg      800 x 600 with its alpha partner, the sky and the far hills: the upper
//                         sky is see-through, so the scene's background colour tints it.
//   waterfall_clouds.png  1024 x 256, a band of clouds that drifts over the sky.
//   waterfall_cliff.png   800 x 600, the cliff: stone columns, ledges and moss, a cleft at x 330
//                         to 470 from the rim (y 100) down to the pool, the pool's dark bed.
//   waterfall_fall.png    128 x 256, falling water; it repeats from bottom to top, so a scrolled
//                         copy of it runs down the cleft without a seam (the side falls too).
//   waterfall_pool.png    256 x 64, the pool's surface; it repeats from left to right.
//   waterfall_front.png   800 x 160, the stones in front of the pool (drawn at y 440).
//   waterfall_fx.png      512 x 256: foam puffs, four frames of 128 x 64 at (128 k, 0); a band of
//                         mist (0, 64, 512, 192); glints on the water, four frames of 128 x 32 at
//                         (128 k, 192) (only the upper 24 rows used); the stone lip over the cleft
//                         (0, 224, 180, 256) and a small one for a side fall (180, 224, 232, 256).
//   waterfall_plants.png  512 x 128: a fern frond (0, 0, 240, 64) growing to the right from
//                         (0, 32); the same frond a shade darker (0, 64, 240, 128); a reed
//                         (240, 0, 264, 128) and a bulrush (264, 0, 288, 128) rising from their
//                         foot; a hanging creeper (288, 0, 320, 128) hanging from its top.
//   waterfall_parts.png   1024 x 512, the sprites of waterfall_bk_ex.lua:
//                           rocks 0 to 2      (0, 0), (140, 0), (280, 0), 140 x 200 each
//                           heads 0 and 1     (420, 0), (560, 0), 140 x 200 each
//                           the pillar        (700, 0), 80 x 300
//                           the forehead      (0, 200), 200 x 80
//                           rock heads 0 to 3 (200 + 64 k, 200), 64 x 64 each

#include "ToolCanvas.h"
#include "ToolDraw.h"
#include "ToolImage.h"
#include "ToolPaint.h"
#include "ToolScene.h"
#include "ToolSceneShapes.h"
#include "ToolStyle.h"

#include <cmath>
#include <string>
#include <vector>

using namespace toolart;

namespace
{

// The colours of the place beside the palette: warm grey stone, moss and the water.
const Rgba kStone{0.56, 0.50, 0.54, 1};
const Rgba kStoneWarm{0.62, 0.52, 0.46, 1};
const Rgba kMoss{0.34, 0.56, 0.30, 1};
const Rgba kWater{0.55, 0.86, 0.92, 1};
// The grain of the stone.
const Grain kGrain{0.6, 1.6, 0.35, -0.5};

// A rough stone outline: points round an ellipse, each pushed in or out a little.
std::vector<ScenePoint> StoneOutline(Sequence& s, double cx, double cy, double rx, double ry, int count,
                                     double rough)
{
    std::vector<ScenePoint> points;
    const double turn = s.Next() * kPi;
    for (int i = 0; i < count; ++i)
    {
        const double a = turn + 2 * kPi * i / count;
        const double k = 1.0 - rough + s.Next() * rough;
        points.push_back({cx + std::cos(a) * rx * k, cy + std::sin(a) * ry * k});
    }
    return points;
}

// Fills the current path lit from the top left: light at the top left, dark at the bottom right.
void FillLit(cairo_t* cr, double x0, double y0, double x1, double y1, const Rgba& c)
{
    const Rgba light = Shade(c, 0.3);
    const Rgba dark = Shade(c, -0.45);
    FillLinearKeep(cr, x0, y0, x1, y1, {{0, WithAlpha(light, c.a)}, {0.55, c}, {1, WithAlpha(dark, c.a)}});
}

// A branching crack from (x, y) going down.
void Crack(cairo_t* cr, Sequence& s, double x, double y, double length, double width)
{
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    double px = x;
    double py = y;
    for (int i = 0; i < 4; ++i)
    {
        px += (s.Next() - 0.5) * length * 0.5;
        py += length / 4;
        cairo_line_to(cr, px, py);
    }
    StrokeRound(cr, WithAlpha(P("Ink"), 0.55), width);
}

// A tuft of moss over a stone's upper edge: overlapping soft blobs.
void MossTuft(cairo_t* cr, Sequence& s, double x, double y, double w)
{
    for (int i = 0; i < 7; ++i)
    {
        const double mx = x + s.Next() * w;
        const double my = y + (s.Next() - 0.3) * 6;
        const double r = 3 + s.Next() * 5;
        Circle(cr, mx, my, r);
        SetColour(cr, Shade(kMoss, -0.15 + s.Next() * 0.4));
        cairo_fill(cr);
    }
}

// A boulder: a rough outline shaded from the top left, a lit facet, cracks, grain and moss.
void Boulder(cairo_t* cr, Sequence& s, double cx, double cy, double rx, double ry, const Rgba& stone,
             bool moss)
{
    const std::vector<ScenePoint> outline = StoneOutline(s, cx, cy, rx, ry, 11, 0.16);
    cairo_new_path(cr);
    Polygon(cr, outline);
    FillLit(cr, cx - rx, cy - ry, cx + rx, cy + ry, stone);
    Speckle(cr, s, cx - rx, cy - ry, 2 * rx, 2 * ry, static_cast<int>(rx * ry / 30), stone, kGrain);
    StrokeRound(cr, P("Ink"), 3);
    // The facet that faces the light.
    cairo_new_path(cr);
    Polygon(cr, {{cx - rx * 0.7, cy - ry * 0.1},
                 {cx - rx * 0.35, cy - ry * 0.75},
                 {cx + rx * 0.3, cy - ry * 0.8},
                 {cx + rx * 0.1, cy - ry * 0.2}});
    SetColour(cr, WithAlpha(kWhite, 0.14));
    cairo_fill(cr);
    // A shaded facet on the lower right.
    cairo_new_path(cr);
    Polygon(cr, {{cx + rx * 0.15, cy - ry * 0.15},
                 {cx + rx * 0.85, cy + ry * 0.1},
                 {cx + rx * 0.5, cy + ry * 0.8},
                 {cx - rx * 0.1, cy + ry * 0.6}});
    SetColour(cr, WithAlpha(P("Ink"), 0.18));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx + rx * 0.15, cy - ry * 0.15);
    cairo_line_to(cr, cx + rx * 0.85, cy + ry * 0.1);
    StrokeRound(cr, WithAlpha(P("Ink"), 0.45), 1.5);
    Crack(cr, s, cx - rx * 0.2 + s.Next() * rx * 0.4, cy - ry * 0.4, ry * 0.9, 1.6);
    if (moss)
        MossTuft(cr, s, cx - rx * 0.6, cy - ry * 0.78, rx * 1.0);
}

// A carved guardian head: a block of stone with a brow, deep eyes, a broad nose and a mouth.
void CarvedHead(cairo_t* cr, Sequence& s, double x, double y, double w, double h, const Rgba& stone,
                bool closedEyes)
{
    const double cx = x + w / 2;
    // The block: wider at the jaw, a rounded crown.
    cairo_new_path(cr);
    cairo_move_to(cr, x + w * 0.12, y + h * 0.98);
    cairo_line_to(cr, x + w * 0.06, y + h * 0.3);
    cairo_curve_to(cr, x + w * 0.1, y, x + w * 0.9, y, x + w * 0.94, y + h * 0.3);
    cairo_line_to(cr, x + w * 0.88, y + h * 0.98);
    cairo_close_path(cr);
    FillLit(cr, x, y, x + w, y + h, stone);
    Speckle(cr, s, x, y, w, h, 160, stone, kGrain);
    StrokeRound(cr, P("Ink"), 3);
    const Rgba deep = WithAlpha(Shade(stone, -0.75), 0.9);
    // The brow ridge, lit on top.
    cairo_new_path(cr);
    cairo_move_to(cr, x + w * 0.14, y + h * 0.36);
    cairo_curve_to(cr, x + w * 0.3, y + h * 0.28, x + w * 0.7, y + h * 0.28, x + w * 0.86, y + h * 0.36);
    StrokeRound(cr, WithAlpha(Shade(stone, 0.5), 0.8), 5);
    // The eyes: deep sockets, or closed lids.
    for (int side = -1; side <= 1; side += 2)
    {
        const double ex = cx + side * w * 0.2;
        const double ey = y + h * 0.44;
        Ellipse(cr, ex, ey, w * 0.13, h * 0.06);
        SetColour(cr, deep);
        cairo_fill(cr);
        cairo_new_path(cr);
        if (closedEyes)
        {
            cairo_move_to(cr, ex - w * 0.11, ey);
            cairo_curve_to(cr, ex - w * 0.04, ey + h * 0.04, ex + w * 0.04, ey + h * 0.04, ex + w * 0.11, ey);
            StrokeRound(cr, WithAlpha(Shade(stone, 0.35), 0.9), 3);
        }
        else
        {
            Circle(cr, ex, ey + 1, w * 0.035);
            SetColour(cr, WithAlpha(P("AccentLight"), 0.7));
            cairo_fill(cr);
        }
    }
    // The nose: a wedge lit on its left.
    cairo_new_path(cr);
    Polygon(cr, {{cx, y + h * 0.42}, {cx - w * 0.1, y + h * 0.66}, {cx + w * 0.1, y + h * 0.66}});
    FillLit(cr, cx - w * 0.1, y + h * 0.42, cx + w * 0.1, y + h * 0.66, stone);
    StrokeRound(cr, WithAlpha(P("Ink"), 0.7), 2);
    // The mouth, a straight carved line with turned-down ends.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w * 0.2, y + h * 0.8);
    cairo_line_to(cr, cx - w * 0.16, y + h * 0.77);
    cairo_line_to(cr, cx + w * 0.16, y + h * 0.77);
    cairo_line_to(cr, cx + w * 0.2, y + h * 0.8);
    StrokeRound(cr, deep, 4);
    // Age: cracks, and moss on the crown.
    Crack(cr, s, x + w * 0.72, y + h * 0.1, h * 0.35, 1.6);
    Crack(cr, s, x + w * 0.25, y + h * 0.62, h * 0.3, 1.4);
    MossTuft(cr, s, x + w * 0.2, y + h * 0.06, w * 0.6);
    MossTuft(cr, s, x + w * 0.04, y + h * 0.35, w * 0.12);
}

void DrawBackdrop()
{
    Canvas c(800, 600);
    cairo_t* cr = c.cr;
    // The sky lets the scene's colour through at the top and turns solid towards the hills.
    cairo_rectangle(cr, 0, 0, 800, 600);
    const Rgba top = Shade(P("SkyLow"), 0.1);
    const Rgba low = Shade(P("Gold"), 0.2);
    FillLinear(cr, 0, 0, 0, 300,
               {{0, WithAlpha(top, 0.6)}, {0.55, Rgba{0.85, 0.62, 0.62, 0.75}}, {1, WithAlpha(low, 1)}});
    // A low sun behind the cliff.
    Glow(cr, 400, 150, 220, WithAlpha(P("GoldLight"), 0.55));
    // Two rows of far hills, bluer with distance.
    Sequence s{7};
    for (int row = 0; row < 2; ++row)
    {
        cairo_new_path(cr);
        const double base = 150 + row * 40;
        cairo_move_to(cr, 0, 600);
        for (int x = 0; x <= 800; x += 40)
            cairo_line_to(cr, x, base - 30 * std::sin(x * 0.01 + row * 2) - s.Next() * 14);
        cairo_line_to(cr, 800, 600);
        cairo_close_path(cr);
        SetColour(cr, row == 0 ? Rgba{0.56, 0.50, 0.70, 1} : Rgba{0.42, 0.40, 0.60, 1});
        cairo_fill(cr);
    }
    cairo_surface_flush(c.surface);
    gOk = WriteJpegPair(c.surface, gMedia + "/waterfall_bk.jpg", true, 92) && gOk;
}

void DrawClouds()
{
    Canvas c(1024, 256);
    const Rgba rim = WithAlpha(P("GoldLight"), 0.18);
    Clouds(c.cr, 21, {16, 40, 984, 60, 180, 26, 36, 5, 0.55, 0.18, 1.9, 1}, WithAlpha(P("TextLight"), 0.35),
           &rim);
    c.Png("waterfall_clouds.png");
}

void DrawCliff()
{
    Canvas c(800, 600);
    cairo_t* cr = c.cr;
    Sequence s{31};
    // The cliff's outline: shoulders left and right, the rim over the cleft at y 100, and an
    // open bowl at the foot where the pool lies.
    auto cliffPath = [cr]()
    {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 170);
        cairo_curve_to(cr, 80, 140, 170, 120, 250, 118);
        cairo_curve_to(cr, 290, 104, 320, 100, 400, 98);
        cairo_curve_to(cr, 480, 100, 510, 104, 550, 118);
        cairo_curve_to(cr, 630, 120, 720, 136, 800, 160);
        cairo_line_to(cr, 800, 600);
        cairo_line_to(cr, 0, 600);
        cairo_close_path(cr);
    };
    cliffPath();
    FillVertical(cr, 100, 600, Shade(kStone, 0.05), Shade(kStone, -0.55));
    cairo_new_path(cr);
    // Stone columns and blocks stacked up the face, each lit from the top left.
    cairo_save(cr);
    cliffPath();
    cairo_clip(cr);
    double y0 = 92;
    while (y0 < 600)
    {
        const double rowHeight = 38 + s.Next() * 34;
        const double depth = (y0 - 100) / 500;
        double x = -20 - s.Next() * 60;
        while (x < 820)
        {
            const double w = 34 + s.Next() * 90;
            const double h = rowHeight + s.Next() * 12;
            const double shade = 0.02 - depth * 0.35 + s.Next() * 0.14;
            const Rgba stone = Shade(s.Next() < 0.5 ? kStone : kStoneWarm, shade);
            const double top = y0 + (s.Next() - 0.5) * 10;
            std::vector<ScenePoint> block = {
                {x + s.Next() * 8, top + s.Next() * 8},     {x + w * 0.5, top - s.Next() * 6},
                {x + w - s.Next() * 8, top + s.Next() * 8}, {x + w + s.Next() * 5, top + h * 0.5},
                {x + w - s.Next() * 10, top + h},           {x + s.Next() * 10, top + h},
                {x - s.Next() * 5, top + h * 0.5}};
            cairo_new_path(cr);
            Polygon(cr, block);
            FillLit(cr, x, top, x + w, top + h, stone);
            Speckle(cr, s, x, top, w, h, static_cast<int>(w * h / 120), stone, kGrain);
            StrokeRound(cr, WithAlpha(P("Ink"), 0.7), 2);
            // A lit top edge: the ledge.
            cairo_new_path(cr);
            cairo_move_to(cr, block[0].x + 3, block[0].y + 2);
            cairo_line_to(cr, block[1].x, block[1].y + 2);
            cairo_line_to(cr, block[2].x - 3, block[2].y + 2);
            StrokeRound(cr, WithAlpha(Shade(stone, 0.55), 0.6), 2);
            if (s.Next() < 0.3)
                MossTuft(cr, s, x + 4, top + 3, w * 0.7);
            if (s.Next() < 0.3)
                Crack(cr, s, x + w * (0.3 + s.Next() * 0.4), top + 6, h * 0.8, 1.2);
            x += w - 3;
        }
        y0 += rowHeight;
    }
    // Broad light and shadow down the face, so it reads as one cliff of columns and not a wall.
    {
        cairo_rectangle(cr, 0, 0, 800, 600);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 800, 0);
        for (int k = 0; k <= 16; ++k)
        {
            const double a = 0.08 + s.Next() * 0.22;
            cairo_pattern_add_color_stop_rgba(p, k / 16.0, P("Ink").r, P("Ink").g, P("Ink").b, a);
        }
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        cairo_rectangle(cr, 0, 0, 800, 600);
        FillLinear(cr, 0, 100, 0, 600,
                   {{0, Rgba{1, 0.9, 0.75, 0.12}}, {0.5, Rgba{1, 1, 1, 0}}, {1, WithAlpha(P("Ink"), 0.35)}});
    }
    cairo_restore(cr);
    // The cleft: a dark wet channel cut into the face where the water falls.
    cairo_new_path(cr);
    cairo_move_to(cr, 326, 100);
    cairo_curve_to(cr, 336, 200, 318, 320, 322, 480);
    cairo_line_to(cr, 478, 480);
    cairo_curve_to(cr, 482, 320, 464, 200, 474, 100);
    cairo_close_path(cr);
    {
        const Rgba dark = Shade(P("Ink"), 0.1);
        const Rgba mid = Shade(kStone, -0.6);
        FillLinearKeep(cr, 326, 0, 474, 0,
                       {{0, WithAlpha(mid, 1)}, {0.3, WithAlpha(dark, 1)}, {1, WithAlpha(mid, 1)}});
    }
    StrokeRound(cr, P("Ink"), 3);
    // Wet shine down the channel's walls.
    for (double wx : {334.0, 466.0})
    {
        cairo_new_path(cr);
        cairo_move_to(cr, wx, 110);
        cairo_curve_to(cr, wx + 6, 220, wx - 6, 340, wx, 470);
        StrokeRound(cr, WithAlpha(P("AccentLight"), 0.25), 3);
    }
    // The channels of the two side falls, on the shoulders.
    for (double fx : {84.0, 742.0})
    {
        cairo_new_path(cr);
        RoundedRect(cr, fx - 14, 150, 28, 390, 10);
        FillVertical(cr, 150, 540, Shade(kStone, -0.55), Shade(P("Ink"), 0.05));
        StrokeRound(cr, WithAlpha(P("Ink"), 0.8), 2);
    }
    // The pool's bed, a dark bowl at the foot of the cliff.
    Ellipse(cr, 400, 520, 300, 62);
    FillVertical(cr, 458, 582, Shade(P("AccentDeep"), -0.1), Shade(P("AccentDeep"), -0.65));
    StrokeRound(cr, P("Ink"), 3);
    // Creepers hanging from the rim.
    for (int i = 0; i < 14; ++i)
    {
        const double vx = 20 + s.Next() * 760;
        if (vx > 300 && vx < 500)
            continue;
        const double vy = 150 - std::fabs(vx - 400) * -0.05 - 30;
        const double len = 40 + s.Next() * 80;
        cairo_new_path(cr);
        cairo_move_to(cr, vx, vy);
        cairo_curve_to(cr, vx + 8, vy + len * 0.3, vx - 8, vy + len * 0.7, vx + 2, vy + len);
        StrokeRound(cr, Shade(kMoss, -0.35), 2);
        for (int k = 1; k < 6; ++k)
        {
            const double ly = vy + len * k / 6;
            Circle(cr, vx + ((k % 2) ? 4 : -3), ly, 3);
            SetColour(cr, Shade(kMoss, 0.1 * (k % 3)));
            cairo_fill(cr);
        }
    }
    c.Png("waterfall_cliff.png");
}

// Vertical streaks of water that wrap from the bottom to the top of the tile.
void DrawFall()
{
    Canvas c(128, 256);
    cairo_t* cr = c.cr;
    // The sheet: clear at the sides, a soft blue body.
    cairo_rectangle(cr, 0, 0, 128, 256);
    FillLinear(cr, 0, 0, 128, 0,
               {{0, WithAlpha(kWater, 0)},
                {0.12, Rgba{kWater.r * 0.8, kWater.g * 0.9, kWater.b, 0.7}},
                {0.5, Rgba{kWater.r * 0.7, kWater.g * 0.85, kWater.b, 0.8}},
                {0.88, Rgba{kWater.r * 0.6, kWater.g * 0.8, kWater.b * 0.95, 0.7}},
                {1, WithAlpha(kWater, 0)}});
    Sequence s{43};
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 70; ++i)
    {
        const double x = 10 + s.Next() * 108;
        const double y = s.Next() * 256;
        const double len = 30 + s.Next() * 110;
        const double width = 1 + s.Next() * 3.5;
        const bool bright = s.Next() < 0.45;
        const double edge = std::fmin(x - 4, 124 - x) / 30.0;
        const double a = std::fmin(1.0, edge) * (bright ? 0.6 : 0.4);
        for (double shift : {0.0, -256.0})
        {
            cairo_new_path(cr);
            cairo_move_to(cr, x, y + shift);
            cairo_line_to(cr, x + (s.Next() - 0.5) * 0.01, y + len + shift);
            Stroke(cr, WithAlpha(bright ? kWhite : Shade(P("AccentDeep"), -0.1), a), width);
        }
    }
    c.Png("waterfall_fall.png");
}

// The pool's surface: ripples that wrap from the right edge to the left.
void DrawPool()
{
    Canvas c(256, 64);
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 0, 0, 256, 64);
    const Rgba top = Shade(P("Accent"), -0.05);
    const Rgba low = Shade(P("AccentDeep"), -0.35);
    FillLinear(cr, 0, 0, 0, 64, {{0, WithAlpha(top, 0.7)}, {1, WithAlpha(low, 0.2)}});
    Sequence s{57};
    for (int i = 0; i < 40; ++i)
    {
        const double x = s.Next() * 256;
        const double y = 4 + s.Next() * 56;
        const double w = 12 + s.Next() * 30;
        for (double shift : {0.0, -256.0, 256.0})
        {
            cairo_new_path(cr);
            cairo_move_to(cr, x - w / 2 + shift, y);
            cairo_curve_to(cr, x - w / 4 + shift, y - 3, x + w / 4 + shift, y - 3, x + w / 2 + shift, y);
            Stroke(cr, WithAlpha(P("AccentLight"), 0.3 + 0.4 * (1 - y / 64)), 1.6);
        }
    }
    c.Png("waterfall_pool.png");
}

void DrawFront()
{
    Canvas c(800, 160);
    cairo_t* cr = c.cr;
    Sequence s{71};
    // The stones along the front of the pool, lower towards the middle.
    const double xs[] = {20, 80, 150, 640, 710, 770, 230, 560};
    for (double x : xs)
    {
        const double middle = std::fabs(x - 400) / 400;
        const double r = 24 + middle * 30 + s.Next() * 10;
        Boulder(cr, s, x, 160 - r * 0.6 - middle * 10, r, r * 0.7, Shade(kStoneWarm, -0.15), true);
    }
    // Pebbles on the near shore.
    for (int i = 0; i < 30; ++i)
    {
        const double x = s.Next() * 800;
        if (std::fabs(x - 400) < 130)
            continue;
        const double r = 4 + s.Next() * 6;
        Ellipse(cr, x, 150 + s.Next() * 8, r, r * 0.6);
        FillLit(cr, x - r, 140, x + r, 160, Shade(kStone, -0.1));
        StrokeRound(cr, WithAlpha(P("Ink"), 0.7), 1.2);
    }
    c.Png("waterfall_front.png");
}

void DrawFx()
{
    Canvas c(512, 256);
    cairo_t* cr = c.cr;
    // Foam puffs, four frames: the same cloud of puffs, each puff at its own phase.
    for (int f = 0; f < 4; ++f)
    {
        Sequence s{91};
        for (int i = 0; i < 22; ++i)
        {
            const double phase = s.Next() * 4;
            const double age = std::fmod(phase + f, 4.0) / 4.0;
            const double x = 128 * f + 14 + s.Next() * 100;
            const double y = 50 - age * 26 + s.Next() * 6;
            const double r = 6 + age * 12;
            Glow(cr, x, y, r, WithAlpha(kWhite, 0.8 * (1.0 - age * 0.7)));
        }
    }
    // The mist: a long soft band.
    for (int i = 0; i < 9; ++i)
        Glow(cr, 40 + i * 54, 128 + std::sin(i * 1.3) * 14, 60, WithAlpha(P("TextLight"), 0.35));
    // Glints on the water, four frames.
    for (int f = 0; f < 4; ++f)
    {
        Sequence s{101};
        for (int i = 0; i < 10; ++i)
        {
            const double phase = s.Next() * 4;
            const double bright = 0.5 + 0.5 * std::cos((phase + f) * kPi / 2);
            const double x = 128 * f + 8 + s.Next() * 112;
            const double y = 196 + s.Next() * 24;
            cairo_new_path(cr);
            cairo_move_to(cr, x - 6, y);
            cairo_line_to(cr, x + 6, y);
            Stroke(cr, WithAlpha(kWhite, 0.8 * bright), 2);
        }
    }
    // The stone lips the water pours over: one across the cleft, a small one for a side fall.
    {
        Sequence s{111};
        cairo_new_path(cr);
        cairo_move_to(cr, 4, 236);
        cairo_curve_to(cr, 40, 224, 140, 224, 176, 236);
        cairo_line_to(cr, 172, 250);
        cairo_curve_to(cr, 130, 244, 50, 244, 8, 250);
        cairo_close_path(cr);
        FillLit(cr, 0, 224, 180, 252, kStone);
        Speckle(cr, s, 0, 224, 180, 30, 60, kStone, kGrain);
        StrokeRound(cr, P("Ink"), 2);
        cairo_new_path(cr);
        cairo_move_to(cr, 14, 247);
        cairo_curve_to(cr, 60, 242, 120, 242, 166, 247);
        StrokeRound(cr, WithAlpha(P("AccentLight"), 0.6), 1.5);
        MossTuft(cr, s, 10, 230, 40);
        MossTuft(cr, s, 132, 230, 40);
        Boulder(cr, s, 206, 240, 22, 12, kStone, true);
    }
    c.Png("waterfall_fx.png");
}

// A fern frond growing from (x, y) to the right over length, its leaflets on both sides.
void Frond(cairo_t* cr, double x, double y, double length, const Rgba& green)
{
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + length * 0.4, y - 10, x + length * 0.7, y - 6, x + length, y + 6);
    StrokeRound(cr, Shade(green, -0.4), 3);
    for (int k = 1; k < 14; ++k)
    {
        const double t = k / 14.0;
        const double px = x + length * t;
        const double py = y - 10 * std::sin(t * kPi) * 0.9 + t * 6;
        const double size = 22 * (1 - t * 0.6);
        Leaflets(cr, px, py, size, Shade(green, 0.2), Shade(green, -0.25));
    }
}

// A reed rising from its foot at (x, bottom) to height, its tip leaning.
void Reed(cairo_t* cr, double x, double bottom, double height, double lean, const Rgba& green, bool rush)
{
    cairo_new_path(cr);
    cairo_move_to(cr, x - 3, bottom);
    cairo_curve_to(cr, x - 2, bottom - height * 0.6, x + lean * 0.5, bottom - height * 0.9, x + lean,
                   bottom - height);
    cairo_curve_to(cr, x + lean * 0.5 + 1, bottom - height * 0.9, x + 2, bottom - height * 0.6, x + 3,
                   bottom);
    cairo_close_path(cr);
    FillVertical(cr, bottom - height, bottom, Shade(green, 0.25), Shade(green, -0.35));
    cairo_new_path(cr);
    if (rush)
    {
        RoundedRect(cr, x + lean * 0.6 - 4, bottom - height * 0.78, 8, 26, 4);
        FillVertical(cr, bottom - height * 0.78, bottom - height * 0.78 + 26, Shade(P("TextDark"), 0.3),
                     Shade(P("TextDark"), -0.2));
        cairo_new_path(cr);
    }
}

void DrawPlants()
{
    Canvas c(512, 128);
    cairo_t* cr = c.cr;
    Frond(cr, 2, 32, 234, kMoss);
    Frond(cr, 2, 96, 234, Shade(kMoss, -0.25));
    Reed(cr, 252, 128, 124, 5, Shade(kMoss, 0.1), false);
    Reed(cr, 276, 128, 124, -4, Shade(kMoss, -0.1), true);
    // The creeper, hanging from its top.
    cairo_new_path(cr);
    cairo_move_to(cr, 304, 0);
    cairo_curve_to(cr, 312, 40, 296, 80, 304, 126);
    StrokeRound(cr, Shade(kMoss, -0.4), 2);
    for (int k = 1; k < 10; ++k)
    {
        const double ly = k * 12.5;
        ShapePath(cr, "leaf", 304 + ((k % 2) ? 7 : -7), ly, 12);
        FillVertical(cr, ly - 6, ly + 6, Shade(kMoss, 0.2), Shade(kMoss, -0.3));
        cairo_new_path(cr);
    }
    c.Png("waterfall_plants.png");
}

void DrawParts()
{
    Canvas c(1024, 512);
    cairo_t* cr = c.cr;
    Sequence s{5};

    // The three rocks that dam the cleft: heavy boulders, a small one leaning on each.
    for (int i = 0; i < 3; ++i)
    {
        const double x = 140.0 * i;
        const Rgba stone = Shade(i == 1 ? kStoneWarm : kStone, -0.05 * i);
        Boulder(cr, s, x + 72, 118, 62, 76, stone, true);
        Boulder(cr, s, x + 36 + 60 * (i % 2), 46, 30, 26, Shade(stone, 0.1), true);
    }
    // The two guardian heads beside it; the second has its eyes shut.
    for (int i = 0; i < 2; ++i)
        CarvedHead(cr, s, 420.0 + 140.0 * i + 8, 8, 124, 184, Shade(kStone, 0.08), i == 1);

    // The pillar: a carved column with gold bands and a crystal on its top.
    {
        cairo_new_path(cr);
        cairo_rectangle(cr, 714, 40, 52, 246);
        const Rgba light = Shade(kStone, 0.35);
        const Rgba dark = Shade(kStone, -0.45);
        FillAcross(cr, 714, 766, light, dark);
        StrokeRound(cr, P("Ink"), 3);
        // Fluting.
        for (double fx : {726.0, 740.0, 754.0})
        {
            cairo_new_path(cr);
            cairo_move_to(cr, fx, 62);
            cairo_line_to(cr, fx, 270);
            StrokeRound(cr, WithAlpha(P("Ink"), 0.35), 2);
        }
        for (double band : {44.0, 272.0})
        {
            cairo_new_path(cr);
            RoundedRect(cr, 704, band, 72, 20, 4);
            FillVertical(cr, band, band + 20, P("GoldLight"), P("GoldDeep"));
            StrokeRound(cr, P("Ink"), 2);
        }
        MossTuft(cr, s, 716, 272, 40);
        Gem(cr, 740, 24, 16, P("Accent"));
    }

    // The forehead: a carved brow of stone over the cleft, with a closed third eye.
    {
        cairo_new_path(cr);
        cairo_move_to(cr, 6, 274);
        cairo_curve_to(cr, 14, 212, 186, 212, 194, 274);
        cairo_curve_to(cr, 150, 258, 50, 258, 6, 274);
        cairo_close_path(cr);
        FillLit(cr, 0, 212, 200, 274, kStone);
        Speckle(cr, s, 0, 206, 200, 70, 80, kStone, kGrain);
        StrokeRound(cr, P("Ink"), 3);
        for (int k = 0; k < 3; ++k)
        {
            cairo_new_path(cr);
            cairo_move_to(cr, 30 + k * 6, 252 - k * 8);
            cairo_curve_to(cr, 70, 236 - k * 8, 130, 236 - k * 8, 170 - k * 6, 252 - k * 8);
            StrokeRound(cr, WithAlpha(P("Ink"), 0.45), 2);
        }
        Ellipse(cr, 100, 232, 14, 6);
        SetColour(cr, Shade(kStone, -0.7));
        cairo_fill(cr);
        MossTuft(cr, s, 30, 218, 140);
    }

    // The rock heads on the rim: small carved stones, each with its own face.
    for (int k = 0; k < 4; ++k)
    {
        const double x = 200.0 + 64.0 * k;
        const Rgba stone = Shade(k % 2 ? kStoneWarm : kStone, -0.04 * k);
        Boulder(cr, s, x + 32, 234, 26, 26, stone, true);
        for (int side = -1; side <= 1; side += 2)
        {
            cairo_new_path(cr);
            cairo_move_to(cr, x + 32 + side * 6, 230);
            cairo_line_to(cr, x + 32 + side * 13, 228 + (k % 2) * 2);
            StrokeRound(cr, Shade(stone, -0.75), 3);
        }
        cairo_new_path(cr);
        cairo_move_to(cr, x + 24, 246);
        cairo_line_to(cr, x + 40, 246);
        StrokeRound(cr, Shade(stone, -0.7), 2.5);
    }

    c.Png("waterfall_parts.png");
}

} // namespace

int main(int argc, char** argv)
{
    return RunScene(
        argc, argv, "waterfallart",
        {DrawBackdrop, DrawClouds, DrawCliff, DrawFall, DrawPool, DrawFront, DrawFx, DrawPlants, DrawParts});
}
