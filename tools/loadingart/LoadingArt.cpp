// Draws the loading screen's picture from the palette in data/style.
// Usage: loadingart <palette.lua> <media folder>
//
//   loading_bk.jpg  800 x 658. Rows 0 to 599 are the screen: a night sky over a dark hill line
//                   with an empty bar trough at (224, 502) to (578, 533). Rows 627 to 658,
//                   columns 224 to 578, hold the filled bar, which the game copies over the
//                   trough as far as loading has come.

#include "ToolCanvas.h"
#include "ToolDraw.h"
#include "ToolImage.h"
#include "ToolScene.h"
#include "ToolStyle.h"

#include <cmath>
#include <string>

using namespace toolart;

namespace
{

constexpr int kWidth = 800;
constexpr int kHeight = 658;
constexpr double kBarX = 224;
constexpr double kBarY = 502;
constexpr double kBarWidth = 354;
constexpr double kBarHeight = 31;
constexpr double kBarSrcY = 627;

void DrawScreen(cairo_t* cr)
{
    cairo_rectangle(cr, 0, 0, kWidth, 600);
    FillLinear(cr, 0, 0, 0, 600, {{0, P("SkyTop")}, {1, P("SkyLow")}});

    // Stars from a fixed sequence, so every build draws the same sky.
    const Rgba star = P("GoldLight");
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
        Circle(cr, x, y, r);
        cairo_fill(cr);
    }

    // The hills.
    SetColour(cr, P("Ink"));
    cairo_move_to(cr, 0, 600);
    cairo_line_to(cr, 0, 440);
    for (int x = 0; x <= kWidth; x += 20)
        cairo_line_to(cr, x, 450 - 30 * std::sin(x / 130.0) - 14 * std::sin(x / 47.0 + 1.0));
    cairo_line_to(cr, kWidth, 600);
    cairo_close_path(cr);
    cairo_fill(cr);

    // The empty trough with a gold rim.
    RoundedRect(cr, kBarX - 4, kBarY - 4, kBarWidth + 8, kBarHeight + 8, 8);
    SetColour(cr, P("GoldDeep"));
    cairo_fill(cr);
    RoundedRect(cr, kBarX, kBarY, kBarWidth, kBarHeight, 5);
    SetColour(cr, P("SkyTop"));
    cairo_fill(cr);
}

void DrawBar(cairo_t* cr)
{
    SetColour(cr, P("SkyTop"));
    cairo_rectangle(cr, 0, 600, kWidth, kHeight - 600);
    cairo_fill(cr);

    RoundedRect(cr, kBarX, kBarSrcY, kBarWidth, kBarHeight, 5);
    FillLinear(cr, 0, kBarSrcY, 0, kBarSrcY + kBarHeight, {{0, P("AccentLight")}, {1, P("AccentDeep")}});

    // Gloss over the upper half, as on every raised part.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    RoundedRect(cr, kBarX + 3, kBarSrcY + 2, kBarWidth - 6, kBarHeight / 2 - 2, 4);
    cairo_fill(cr);
}

void DrawLoading()
{
    // Drawn with cairo's default antialiasing, unlike the other pictures.
    Canvas c(kWidth, kHeight, CAIRO_ANTIALIAS_DEFAULT);
    DrawScreen(c.cr);
    DrawBar(c.cr);
    c.Jpeg("loading_bk.jpg");
}

} // namespace

int main(int argc, char** argv)
{
    return RunScene(argc, argv, "loadingart", {DrawLoading});
}
