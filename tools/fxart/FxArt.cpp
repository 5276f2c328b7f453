// Draws the pictures of the play field's particle effects from the palette in data/style.
// Usage: fxart <palette.lua> <media folder>
//
// The layouts are the ones the field's particle files describe:
//   field_fx.png  256 x 32, eight 32 x 32 cells from the left: 0 a white four-point spark,
//                 1 a soft white glow, 2 a thin ring, 3 a snowflake, 4 a gold star, 5 a down
//                 arrow, 6 a gold spark, 7 an ice shard. Drawn white or light, so a particle
//                 file's colour list tints them.
//   line01.png    128 x 64: the flash beam's ribbon. Its upper half (v 0 to 0.5) is what the
//                 ribbon shows: bright along the top edge, where the path runs, fading
//                 downwards, and fading out toward the left, where its oldest points lie.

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

// The effects' glow: half its alpha at 0.4 of the radius.
void EffectGlow(cairo_t* cr, double cx, double cy, double r, const Rgba& c)
{
    Glow(cr, cx, cy, r, c, 0.4, 0.5);
}

// Runs draw clipped to cell i of a strip of 32 x 32 cells, with the cell's middle as origin.
template <class F> void InCell(cairo_t* cr, int i, F&& draw)
{
    cairo_save(cr);
    cairo_rectangle(cr, 32 * i, 0, 32, 32);
    cairo_clip(cr);
    cairo_translate(cr, 32 * i + 16, 16);
    draw();
    cairo_restore(cr);
}

void Snowflake(cairo_t* cr)
{
    EffectGlow(cr, 0, 0, 15, WithAlpha(kWhite, 0.35));
    SetColour(cr, kWhite);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = 0; k < 6; ++k)
    {
        const double a = k * kPi / 3;
        const double ca = std::cos(a), sa = std::sin(a);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 12 * ca, 12 * sa);
        // Two small barbs on each arm.
        const double bx = 7 * ca, by = 7 * sa;
        for (double side : {-1.0, 1.0})
        {
            const double b = a + side * kPi / 4;
            cairo_move_to(cr, bx, by);
            cairo_line_to(cr, bx + 4 * std::cos(b), by + 4 * std::sin(b));
        }
    }
    cairo_stroke(cr);
}

void Star(cairo_t* cr, const Rgba& c)
{
    EffectGlow(cr, 0, 0, 15, WithAlpha(c, 0.5));
    cairo_new_path(cr);
    for (int k = 0; k < 10; ++k)
    {
        const double r = k % 2 == 0 ? 12 : 5;
        const double a = -kPi / 2 + k * kPi / 5;
        if (k == 0)
            cairo_move_to(cr, r * std::cos(a), r * std::sin(a));
        else
            cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
    }
    cairo_close_path(cr);
    FillAndStroke(cr, c, P("GoldDeep"), 1);
}

void Arrow(cairo_t* cr)
{
    cairo_new_path(cr);
    cairo_move_to(cr, -5, -13);
    cairo_line_to(cr, 5, -13);
    cairo_line_to(cr, 5, 0);
    cairo_line_to(cr, 11, 0);
    cairo_line_to(cr, 0, 13);
    cairo_line_to(cr, -11, 0);
    cairo_line_to(cr, -5, 0);
    cairo_close_path(cr);
    FillVertical(cr, -13, 13, P("TextLight"), P("AccentLight"));
    SetColour(cr, P("AccentDeep"));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void Shard(cairo_t* cr)
{
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -14);
    cairo_line_to(cr, 6, -2);
    cairo_line_to(cr, 2, 13);
    cairo_line_to(cr, -5, 4);
    cairo_close_path(cr);
    FillAndStroke(cr, WithAlpha(kWhite, 0.85), WithAlpha(P("AccentLight"), 0.9), 1);
    cairo_move_to(cr, 0, -14);
    cairo_line_to(cr, 0, 6);
    SetColour(cr, WithAlpha(kWhite, 0.6));
    cairo_stroke(cr);
}

void DrawEffects()
{
    Canvas c(256, 32);
    cairo_t* cr = c.cr;
    InCell(cr, 0, [&] { Sparkle(cr, 0, 0, 15, kWhite); });
    InCell(cr, 1, [&] { EffectGlow(cr, 0, 0, 16, kWhite); });
    InCell(cr, 2,
           [&]
           {
               cairo_new_path(cr);
               cairo_arc(cr, 0, 0, 12, 0, 2 * kPi);
               SetColour(cr, kWhite);
               cairo_set_line_width(cr, 2.5);
               cairo_stroke(cr);
           });
    InCell(cr, 3, [&] { Snowflake(cr); });
    InCell(cr, 4, [&] { Star(cr, P("GoldLight")); });
    InCell(cr, 5, [&] { Arrow(cr); });
    InCell(cr, 6, [&] { Sparkle(cr, 0, 0, 15, P("Gold")); });
    InCell(cr, 7, [&] { Shard(cr); });
    c.Png("field_fx.png");
}

void DrawRibbon()
{
    const int w = 128, h = 64, band = 32;
    Canvas c(w, h);
    cairo_t* cr = c.cr;
    // Down from the path: a white core that turns to the accent and fades.
    const Rgba light = P("AccentLight");
    cairo_pattern_t* down =
        LinearGradient(0, 0, 0, band, {{0, kWhite}, {0.25, WithAlpha(light, 0.8)}, {1, WithAlpha(light, 0)}});
    // Toward the left, the older end: faded out.
    cairo_pattern_t* along = LinearGradient(0, 0, 60, 0, {{0, {0, 0, 0, 0}}, {1, {0, 0, 0, 1}}});
    cairo_rectangle(cr, 0, 0, w, band);
    cairo_set_source(cr, down);
    cairo_mask(cr, along);
    cairo_pattern_destroy(along);
    cairo_pattern_destroy(down);
    c.Png("line01.png");
}

} // namespace

int main(int argc, char** argv)
{
    return RunScene(argc, argv, "fxart", {DrawEffects, DrawRibbon});
}
