// Draws the pictures of the play field from the palette in data/style: the figure sheet with
// its bonus, highlight and protection frames, the wall sheets of the five locations, the
// ground's border tiles and target frames, and the floor picture.
// Usage: fieldart <palette.lua> <media folder>
//
// The frame layouts are the ones "figures.lua", "walls.lua" and "field.lua" describe:
//   figures.png  12 x 7 cells of 36: row = state 0 to 5 (plain, goal, blast, cross, time,
//                flash), column = kind 1 to 6, then the same six highlighted; the last row
//                holds the drop piece, an empty cell, the chain, the double chain, the frost
//                piece, the two frost stages and the ice.
//   walls*.png   10 x 5 cells of 36, one wall kind a cell.
//   field.png    row 0: the 19 border frames in 36-pixel slots (edge tiles 0 to 14 sized by the
//                sides they cover, corner pieces 15 to 18); row 1: the target frames 0 to 2 of
//                36 and the 44-pixel pulse frame 3.
//   field01.jpg  684 x 504, the floor under the whole field.

#include "ToolCanvas.h"
#include "ToolDraw.h"
#include "ToolImage.h"
#include "ToolPaint.h"
#include "ToolScene.h"
#include "ToolStyle.h"

#include <cmath>
#include <string>

using namespace toolart;

namespace
{

constexpr int kCell = 36;
constexpr int kRim = 8;

// A small round badge in the lower-right corner of a figure cell, holding a bonus mark.
void Badge(cairo_t* cr, double x, double y, const Rgba& fill)
{
    const double cx = x + kCell - 9, cy = y + kCell - 9, r = 7.5;
    cairo_new_path(cr);
    cairo_arc(cr, cx + 0.6, cy + 1.0, r, 0, 2 * M_PI);
    SetColour(cr, WithAlpha(P("Shadow"), 0.5));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    FillRadialKeep(cr, cx - 2, cy - 3, 1, cx, cy, r,
                   {{0, WithAlpha(Shade(fill, 0.5), 1)}, {1, WithAlpha(Shade(fill, -0.35), 1)}});
    Outline(cr, 1.2);
}

// The bonus marks, drawn in the badge.
void BlastMark(cairo_t* cr, double cx, double cy)
{
    // A burst: eight short rays around a hot core.
    cairo_set_line_width(cr, 1.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, P("TextLight"));
    for (int i = 0; i < 8; ++i)
    {
        const double a = i * M_PI / 4;
        cairo_move_to(cr, cx + std::cos(a) * 2.2, cy + std::sin(a) * 2.2);
        cairo_line_to(cr, cx + std::cos(a) * 5.0, cy + std::sin(a) * 5.0);
    }
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, 1.8, 0, 2 * M_PI);
    cairo_fill(cr);
}

void CrossMark(cairo_t* cr, double cx, double cy)
{
    // Four arrow heads pointing out along the row and the column.
    SetColour(cr, P("TextLight"));
    for (int i = 0; i < 4; ++i)
    {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, i * M_PI / 2);
        cairo_move_to(cr, 5.2, 0);
        cairo_line_to(cr, 2.2, -2.4);
        cairo_line_to(cr, 2.2, 2.4);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_rectangle(cr, cx - 0.8, cy - 3, 1.6, 6);
    cairo_rectangle(cr, cx - 3, cy - 0.8, 6, 1.6);
    cairo_fill(cr);
}

void TimeMark(cairo_t* cr, double cx, double cy)
{
    // A clock face with its two hands.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, 4.6, 0, 2 * M_PI);
    SetColour(cr, P("TextLight"));
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, P("Ink"));
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - 3.4);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + 2.4, cy + 0.6);
    cairo_stroke(cr);
}

void FlashMark(cairo_t* cr, double cx, double cy)
{
    // A lightning bolt.
    cairo_new_path(cr);
    cairo_move_to(cr, cx + 1.6, cy - 5.4);
    cairo_line_to(cr, cx - 3.0, cy + 0.8);
    cairo_line_to(cr, cx - 0.2, cy + 0.8);
    cairo_line_to(cr, cx - 1.6, cy + 5.4);
    cairo_line_to(cr, cx + 3.0, cy - 0.8);
    cairo_line_to(cr, cx + 0.2, cy - 0.8);
    cairo_close_path(cr);
    SetColour(cr, P("GoldLight"));
    cairo_fill_preserve(cr);
    Outline(cr, 0.8);
}

// A soft radial halo behind a figure.
void Halo(cairo_t* cr, double cx, double cy, double radius, const Rgba& c, double strength)
{
    Glow(cr, cx, cy, radius, WithAlpha(c, strength), 0.6, 0.5);
}

// One figure frame: kind 1 to 6, state 0 to 5, highlighted or not.
void FigureFrame(cairo_t* cr, double x, double y, int kind, int state, bool highlighted)
{
    const double cx = x + kCell / 2.0, cy = y + kCell / 2.0;
    Rgba colour = gStyle->FigureColour(kind);
    if (highlighted)
    {
        Halo(cr, cx, cy, 18, P("GoldLight"), 0.75);
        colour = Shade(colour, 0.22);
    }
    if (state == 1)
    {
        // A goal figure sits on a golden ring.
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, 15.5, 0, 2 * M_PI);
        StrokeLayers(cr, {{2.6, P("GoldDeep")}, {1.4, P("GoldLight")}});
    }
    const double size = state >= 2 ? 26 : 28;
    Figure(cr, gStyle->FigureShape(kind).c_str(), cx, cy - (state >= 2 ? 1 : 0), size, colour);
    const double bx = x + kCell - 9, by = y + kCell - 9;
    switch (state)
    {
    case 1:
        Sparkle(cr, x + 8, y + 8, 4.5, P("TextLight"));
        break;
    case 2:
        Badge(cr, x, y, Rgba{0.86, 0.24, 0.16, 1});
        BlastMark(cr, bx, by);
        break;
    case 3:
        Badge(cr, x, y, P("AccentDeep"));
        CrossMark(cr, bx, by);
        break;
    case 4:
        Badge(cr, x, y, P("Accent"));
        TimeMark(cr, bx, by);
        break;
    case 5:
        Badge(cr, x, y, P("SkyLow"));
        FlashMark(cr, bx, by);
        break;
    default:
        break;
    }
}

// One oval chain link, turned by angle about its centre; squash < 1 shows it tilted away.
void ChainLink(cairo_t* cr, double cx, double cy, double angle, double squash)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, 1.0, squash);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 6.0, 0, 2 * M_PI);
    cairo_restore(cr);
    StrokeLayers(cr, {{3.4, {0.16, 0.12, 0.2, 0.9}}, {2.0, {0.78, 0.76, 0.84, 1}}, {0.8, {1, 1, 1, 0.8}}});
}

// A chain across the cell from one corner to the other.
void Chain(cairo_t* cr, double x, double y, bool falling)
{
    const double a = falling ? M_PI / 4 : -M_PI / 4;
    for (int i = -2; i <= 2; ++i)
    {
        const double t = i * 6.6;
        const double cx = x + kCell / 2.0 + t * std::cos(a);
        const double cy = y + kCell / 2.0 + t * std::sin(a);
        // Every other link is seen edge-on.
        ChainLink(cr, cx, cy, a, i % 2 == 0 ? 0.55 : 0.22);
    }
}

// A six-armed snow crystal.
void Crystal(cairo_t* cr, double cx, double cy, double r, const Rgba& c, double width)
{
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, c);
    for (int i = 0; i < 6; ++i)
    {
        const double a = i * M_PI / 3;
        const double ex = cx + std::cos(a) * r, ey = cy + std::sin(a) * r;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, ex, ey);
        const double mx = cx + std::cos(a) * r * 0.6, my = cy + std::sin(a) * r * 0.6;
        for (int s = -1; s <= 1; s += 2)
        {
            cairo_move_to(cr, mx, my);
            cairo_line_to(cr, mx + std::cos(a + s * 0.8) * r * 0.3, my + std::sin(a + s * 0.8) * r * 0.3);
        }
    }
    cairo_stroke(cr);
}

// A frosted cover over a cell: cover 0..1 says how much of the figure it hides.
void Frost(cairo_t* cr, double x, double y, double cover, int crystals)
{
    cairo_new_path(cr);
    RoundedRect(cr, x + 1.5, y + 1.5, kCell - 3, kCell - 3, 7);
    FillLinearKeep(cr, x, y, x + kCell, y + kCell,
                   {{0, {0.92, 0.97, 1.0, 0.35 + 0.4 * cover}}, {1, {0.62, 0.82, 0.98, 0.15 + 0.4 * cover}}});
    cairo_set_line_width(cr, 1.6);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_stroke(cr);
    const double spots[5][3] = {{8, 8, 4.5}, {28, 10, 3.5}, {9, 27, 3.5}, {27, 27, 5}, {18, 18, 6}};
    for (int i = 0; i < crystals && i < 5; ++i)
        Crystal(cr, x + spots[i][0], y + spots[i][1], spots[i][2], Rgba{1, 1, 1, 0.9}, 1.0);
}

// A block of clear ice: the figure stays visible through it.
void Ice(cairo_t* cr, double x, double y)
{
    cairo_new_path(cr);
    RoundedRect(cr, x + 1, y + 1, kCell - 2, kCell - 2, 5);
    FillVertical(cr, y, y + kCell, {0.8, 0.94, 1.0, 0.62}, {0.4, 0.7, 0.94, 0.5});
    cairo_set_line_width(cr, 2.0);
    cairo_set_source_rgba(cr, 0.9, 0.98, 1, 0.95);
    cairo_stroke(cr);
    // Two glints along the upper-left edge and a crack.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 2.2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_move_to(cr, x + 6, y + 14);
    cairo_line_to(cr, x + 14, y + 6);
    cairo_move_to(cr, x + 6, y + 20);
    cairo_line_to(cr, x + 8, y + 18);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 0.8);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_move_to(cr, x + 24, y + 30);
    cairo_line_to(cr, x + 27, y + 23);
    cairo_line_to(cr, x + 31, y + 20);
    cairo_stroke(cr);
}

// The drop piece: a golden gem with an arrow that says where it has to go.
void DropPiece(cairo_t* cr, double x, double y)
{
    const double cx = x + kCell / 2.0, cy = y + kCell / 2.0 - 2;
    Halo(cr, cx, cy, 17, P("Gold"), 0.4);
    Gem(cr, cx, cy, 11, P("Gold"));
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 5, y + 29);
    cairo_line_to(cr, cx + 5, y + 29);
    cairo_line_to(cr, cx, y + 35);
    cairo_close_path(cr);
    SetColour(cr, P("GoldLight"));
    cairo_fill_preserve(cr);
    Outline(cr, 1.0);
}

// The frost piece: a block of packed snow with a crystal in it.
void FrostPiece(cairo_t* cr, double x, double y)
{
    SoftShadow(cr, x + 3, y + 4, kCell - 6, kCell - 6, 8, 2, P("Shadow"));
    cairo_new_path(cr);
    RoundedRect(cr, x + 2, y + 2, kCell - 4, kCell - 4, 8);
    FillRadialKeep(cr, x + 12, y + 10, 2, x + 18, y + 18, 24,
                   {{0, {1, 1, 1, 1}}, {1, {0.55, 0.76, 0.95, 1}}});
    cairo_set_line_width(cr, 1.4);
    SetColour(cr, Rgba{0.2, 0.36, 0.6, 1});
    cairo_stroke(cr);
    Crystal(cr, x + kCell / 2.0, y + kCell / 2.0, 10, Rgba{0.24, 0.5, 0.82, 1}, 1.6);
}

void DrawFigures()
{
    Canvas c(12 * kCell, 7 * kCell);
    for (int state = 0; state < 6; ++state)
    {
        for (int kind = 1; kind <= 6; ++kind)
        {
            FigureFrame(c.cr, (kind - 1) * kCell, state * kCell, kind, state, false);
            FigureFrame(c.cr, (kind + 5) * kCell, state * kCell, kind, state, true);
        }
    }
    const double y = 6 * kCell;
    DropPiece(c.cr, 0 * kCell, y);
    Chain(c.cr, 2 * kCell, y, false);
    Chain(c.cr, 3 * kCell, y, false);
    Chain(c.cr, 3 * kCell, y, true);
    FrostPiece(c.cr, 4 * kCell, y);
    Frost(c.cr, 5 * kCell, y, 0.0, 3);
    Frost(c.cr, 6 * kCell, y, 0.6, 5);
    Ice(c.cr, 7 * kCell, y);
    c.Png("figures.png");
}

struct WallStyle
{
    const char* file;
    Rgba stone;
    Rgba mortar;
};

// One wall block: kind picks the pattern of its stones, so neighbouring walls differ.
void WallBlock(cairo_t* cr, double x, double y, int index, const WallStyle& style)
{
    SoftShadow(cr, x + 2, y + 3, kCell - 4, kCell - 4, 5, 1.5, P("Shadow"));
    cairo_new_path(cr);
    RoundedRect(cr, x + 1, y + 1, kCell - 2, kCell - 2, 5);
    SetColour(cr, style.mortar);
    cairo_fill(cr);
    // Three courses of stones, their joints shifted by the index.
    const double inner = kCell - 6;
    for (int row = 0; row < 3; ++row)
    {
        const double h = inner / 3.0;
        const double sy = y + 3 + row * h;
        const int shift = (index * 7 + row * 5) % 11;
        double sx = x + 3;
        double w = 6 + shift;
        while (sx < x + 3 + inner - 0.5)
        {
            const double ww = std::fmin(w, x + 3 + inner - sx);
            cairo_new_path(cr);
            RoundedRect(cr, sx + 0.6, sy + 0.6, ww - 1.2, h - 1.2, 2);
            const Rgba top = Shade(style.stone, 0.25 + 0.05 * ((index + row) % 3));
            const Rgba bottom = Shade(style.stone, -0.25);
            FillVertical(cr, sy, sy + h, top, bottom);
            cairo_fill(cr);
            sx += ww;
            w = 9 + ((index * 3 + row * 7 + static_cast<int>(sx)) % 7);
        }
    }
    cairo_new_path(cr);
    RoundedRect(cr, x + 1, y + 1, kCell - 2, kCell - 2, 5);
    Outline(cr, 1.4);
    Gloss(cr, x + 1, y + 1, kCell - 2, kCell - 2, 5, 0.35);
}

void DrawWalls()
{
    const WallStyle styles[] = {
        {"walls.png", Rgba{0.58, 0.54, 0.66, 1}, Rgba{0.3, 0.26, 0.36, 1}},
        {"walls_moss.png", Rgba{0.46, 0.62, 0.42, 1}, Rgba{0.22, 0.3, 0.2, 1}},
        {"walls_sand.png", Rgba{0.84, 0.7, 0.48, 1}, Rgba{0.46, 0.34, 0.22, 1}},
        {"walls_coral.png", Rgba{0.9, 0.52, 0.5, 1}, Rgba{0.44, 0.22, 0.26, 1}},
        {"walls_crystal.png", Rgba{0.48, 0.62, 0.9, 1}, Rgba{0.2, 0.24, 0.44, 1}},
    };
    for (const WallStyle& style : styles)
    {
        Canvas c(10 * kCell, 5 * kCell);
        for (int i = 0; i < 50; ++i)
            WallBlock(c.cr, (i % 10) * kCell, (i / 10) * kCell, i, style);
        c.Png(style.file);
    }
}

// The rim's gold from the ground outward: light, gold, deep, nearly black at the outer edge.
cairo_pattern_t* RimGold(cairo_pattern_t* gradient)
{
    return AddStops(
        gradient, {{0, P("GoldLight")}, {0.55, P("Gold")}, {0.8, P("GoldDeep")}, {1, {0.17, 0.09, 0.16, 1}}});
}

// The rim that hugs the ground from outside, inside the cell without ground: a golden strip,
// light where it touches the ground and dark at its open edge. side: the side of the cell it
// lies on (0 left, 1 up, 2 right, 3 down), which is where the ground is.
void RimStrip(cairo_t* cr, double x, double y, double w, double h, int side)
{
    double ix = x, iy = y, ox = x, oy = y;
    switch (side)
    {
    case 0:
        ox = x + w;
        break;
    case 2:
        ix = x + w;
        break;
    case 1:
        oy = y + h;
        break;
    default:
        iy = y + h;
        break;
    }
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, w, h);
    DrawWith(cr, RimGold(cairo_pattern_create_linear(ix, iy, ox, oy)));
}

// Edge tile: strips on the sides whose neighbours have ground (left, up, right, down).
void EdgeTile(cairo_t* cr, double x, double y, double w, double h, bool l, bool u, bool r, bool d)
{
    if (l)
        RimStrip(cr, x, y, kRim, h, 0);
    if (u)
        RimStrip(cr, x, y, w, kRim, 1);
    if (r)
        RimStrip(cr, x + w - kRim, y, kRim, h, 2);
    if (d)
        RimStrip(cr, x, y + h - kRim, w, kRim, 3);
}

// A corner piece: a quarter disc of rim around the ground's outer corner, which lies at
// (gx, gy) of the piece's box.
void CornerPiece(cairo_t* cr, double x, double y, double gx, double gy)
{
    const double cx = x + gx, cy = y + gy;
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, kRim, kRim);
    cairo_clip(cr);
    cairo_arc(cr, cx, cy, kRim, 0, 2 * M_PI);
    DrawWith(cr, RimGold(cairo_pattern_create_radial(cx, cy, 0, cx, cy, kRim)));
    cairo_reset_clip(cr);
}

// A target cell: the floor tinted and framed; clears 1 or 2 says how much is left to do.
void Target(cairo_t* cr, double x, double y, int clears)
{
    const Rgba base = clears == 0 ? P("Panel") : (clears == 1 ? P("AccentLight") : P("Accent"));
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, kCell, kCell);
    FillVertical(cr, y, y + kCell, Shade(base, 0.2), Shade(base, -0.12));
    cairo_fill(cr);
    if (clears == 0)
        return;
    for (int i = 0; i < clears; ++i)
    {
        const double inset = 3 + i * 5;
        cairo_new_path(cr);
        RoundedRect(cr, x + inset, y + inset, kCell - 2 * inset, kCell - 2 * inset, 5);
        cairo_set_line_width(cr, 2.0);
        SetColour(cr, P("AccentDeep"));
        cairo_stroke(cr);
    }
    Sparkle(cr, x + kCell / 2.0, y + kCell / 2.0, 5 + clears, WithAlpha(P("TextLight"), 0.9));
}

void DrawFieldParts()
{
    Canvas c(19 * kCell, kCell + 44);
    // Edge tiles 0 to 8: full cells with strips on the sides that face ground.
    const bool sides[9][4] = {{1, 1, 1, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 1, 0}, {1, 1, 0, 0},
                              {0, 1, 1, 1}, {1, 0, 1, 1}, {1, 1, 0, 1}, {1, 1, 1, 0}};
    for (int i = 0; i < 9; ++i)
        EdgeTile(c.cr, i * kCell, 0, kCell, kCell, sides[i][0], sides[i][1], sides[i][2], sides[i][3]);
    // Tiles 9 to 14 are single strips sized to their side.
    RimStrip(c.cr, 9 * kCell, 0, kCell, kRim, 1);
    RimStrip(c.cr, 10 * kCell, 0, kCell, kRim, 3);
    RimStrip(c.cr, 11 * kCell, 0, kRim, kCell, 2);
    RimStrip(c.cr, 12 * kCell, 0, kRim, kCell, 0);
    RimStrip(c.cr, 13 * kCell, 0, kCell, kRim, 1);
    RimStrip(c.cr, 14 * kCell, 0, kRim, kCell, 0);
    // Corner pieces: the ground lies down-right, down-left, up-right, up-left of the piece.
    CornerPiece(c.cr, 15 * kCell, 0, kRim, kRim);
    CornerPiece(c.cr, 16 * kCell, 0, 0, kRim);
    CornerPiece(c.cr, 17 * kCell, 0, kRim, 0);
    CornerPiece(c.cr, 18 * kCell, 0, 0, 0);

    for (int i = 0; i < 3; ++i)
        Target(c.cr, i * kCell, kCell, i);
    // The pulse frame: a glowing ring 4 pixels larger than a cell on every side.
    const double px = 3 * kCell, py = kCell;
    cairo_new_path(c.cr);
    RoundedRect(c.cr, px + 2, py + 2, 40, 40, 9);
    cairo_set_line_width(c.cr, 4.0);
    SetColour(c.cr, WithAlpha(P("GoldLight"), 0.9));
    cairo_stroke(c.cr);
    cairo_new_path(c.cr);
    RoundedRect(c.cr, px + 5, py + 5, 34, 34, 7);
    cairo_set_line_width(c.cr, 2.0);
    SetColour(c.cr, WithAlpha(P("TextLight"), 0.6));
    cairo_stroke(c.cr);
    c.Png("field.png");
}

void DrawFloor()
{
    // Two tones of lavender parchment in a checker of cells, with a soft grain.
    Canvas c(19 * kCell, 14 * kCell);
    const Rgba a = P("Panel"), b = P("PanelShade");
    for (int col = 0; col < 19; ++col)
    {
        for (int row = 0; row < 14; ++row)
        {
            const Rgba tone = (col + row) % 2 == 0 ? a : Shade(b, 0.35);
            cairo_new_path(c.cr);
            cairo_rectangle(c.cr, col * kCell, row * kCell, kCell, kCell);
            FillVertical(c.cr, row * kCell, (row + 1) * kCell, Shade(tone, 0.12), Shade(tone, -0.06));
            cairo_fill(c.cr);
        }
    }
    cairo_surface_flush(c.surface);
    unsigned char* data = cairo_image_surface_get_data(c.surface);
    const int stride = cairo_image_surface_get_stride(c.surface);
    for (int y = 0; y < 14 * kCell; ++y)
    {
        for (int x = 0; x < 19 * kCell; ++x)
        {
            unsigned char* px = data + y * stride + x * 4;
            const double n = (TileNoise(x, y, 64, 7) - 0.5) * 14.0;
            for (int k = 0; k < 3; ++k)
            {
                const double v = px[k] + n;
                px[k] = static_cast<unsigned char>(v < 0 ? 0 : (v > 255 ? 255 : v));
            }
        }
    }
    cairo_surface_mark_dirty(c.surface);
    // A faint line between the cells.
    cairo_set_line_width(c.cr, 1.0);
    cairo_set_source_rgba(c.cr, 0.45, 0.36, 0.55, 0.25);
    for (int col = 1; col < 19; ++col)
    {
        cairo_move_to(c.cr, col * kCell + 0.5, 0);
        cairo_line_to(c.cr, col * kCell + 0.5, 14 * kCell);
    }
    for (int row = 1; row < 14; ++row)
    {
        cairo_move_to(c.cr, 0, row * kCell + 0.5);
        cairo_line_to(c.cr, 19 * kCell, row * kCell + 0.5);
    }
    cairo_stroke(c.cr);
    c.Jpeg("field01.jpg");
}

} // namespace

int main(int argc, char** argv)
{
    return RunScene(argc, argv, "fieldart", {DrawFigures, DrawWalls, DrawFieldParts, DrawFloor});
}
