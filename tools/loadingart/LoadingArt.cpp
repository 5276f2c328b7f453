// Draws the loading screen's picture from the palette in data/style.
// Usage: loadingart <palette.lua> <media folder>
//
//   loading_bk.jpg  800 x 658. Rows 0 to 599 are the screen: a night sky over a dark hill line
//                   with an empty bar trough at (224, 502) to (578, 533). Rows 627 to 658,
//                   columns 224 to 578, hold the filled bar, which the game copies over the
//                   trough as far as loading has come.

#include "ToolImage.h"
#include "ToolStyle.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace
{

constexpr int kWidth = 800;
constexpr int kHeight = 658;
constexpr double kBarX = 224;
constexpr double kBarY = 502;
constexpr double kBarWidth = 354;
constexpr double kBarHeight = 31;
constexpr double kBarSrcY = 627;
constexpr double kPi = 3.14159265358979;

void SetColour(cairo_t* cr, const Rgba& c)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void DrawScreen(cairo_t* cr, const ToolStyle& style)
{
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 600);
    const Rgba top = style.Colour("SkyTop");
    const Rgba low = style.Colour("SkyLow");
    cairo_pattern_add_color_stop_rgb(sky, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, low.r, low.g, low.b);
    cairo_set_source(cr, sky);
    cairo_rectangle(cr, 0, 0, kWidth, 600);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);

    // Stars from a fixed sequence, so every build draws the same sky.
    const Rgba star = style.Colour("GoldLight");
    unsigned seed = 20261218u;
    const auto next = [&seed]()
    {
        seed = seed * 1103515245u + 12345u;
        return ((seed >> 8) & 0xFFFFu) / 65535.0;
    };
    for (int i = 0; i < 90; ++i)
    {
        const double x = next() * kWidth;
        const double y = next() * 420;
        const double r = 0.6 + next() * 1.4;
        SetColour(cr, WithAlpha(star, 0.4 + 0.6 * next()));
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        cairo_fill(cr);
    }

    // The hills.
    SetColour(cr, style.Colour("Ink"));
    cairo_move_to(cr, 0, 600);
    cairo_line_to(cr, 0, 440);
    for (int x = 0; x <= kWidth; x += 20)
        cairo_line_to(cr, x, 450 - 30 * std::sin(x / 130.0) - 14 * std::sin(x / 47.0 + 1.0));
    cairo_line_to(cr, kWidth, 600);
    cairo_close_path(cr);
    cairo_fill(cr);

    // The empty trough with a gold rim.
    RoundRect(cr, kBarX - 4, kBarY - 4, kBarWidth + 8, kBarHeight + 8, 8);
    SetColour(cr, style.Colour("GoldDeep"));
    cairo_fill(cr);
    RoundRect(cr, kBarX, kBarY, kBarWidth, kBarHeight, 5);
    SetColour(cr, style.Colour("SkyTop"));
    cairo_fill(cr);
}

void DrawBar(cairo_t* cr, const ToolStyle& style)
{
    SetColour(cr, style.Colour("SkyTop"));
    cairo_rectangle(cr, 0, 600, kWidth, kHeight - 600);
    cairo_fill(cr);

    const Rgba light = style.Colour("AccentLight");
    const Rgba deep = style.Colour("AccentDeep");
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, kBarSrcY, 0, kBarSrcY + kBarHeight);
    cairo_pattern_add_color_stop_rgb(fill, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(fill, 1, deep.r, deep.g, deep.b);
    cairo_set_source(cr, fill);
    RoundRect(cr, kBarX, kBarSrcY, kBarWidth, kBarHeight, 5);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);

    // Gloss over the upper half, as on every raised part.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    RoundRect(cr, kBarX + 3, kBarSrcY + 2, kBarWidth - 6, kBarHeight / 2 - 2, 4);
    cairo_fill(cr);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: loadingart <palette.lua> <media folder>\n");
        return 2;
    }
    ToolStyle style;
    if (!style.Load(argv[1]))
        return 1;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    DrawScreen(cr, style);
    DrawBar(cr, style);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const bool ok = WriteJpegPair(surface, std::string(argv[2]) + "/loading_bk.jpg", false, 92);
    cairo_surface_destroy(surface);
    return ok ? 0 : 1;
}
