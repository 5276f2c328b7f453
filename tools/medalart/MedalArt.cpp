// Draws the medals of the statistics window from the palette in data/style.
// Usage: medalart <palette.lua> <media folder>
//
// The layout is the one "medal.lua" describes:
//   medals.png  320 x 128: the empty place of a medal (0, 0, 48, 48) and a won medal
//               (48, 0, 96, 48); below, the rank stamp for n medals at (64 x (n - 1), 64,
//               64 x n, 128), n from 1 to 5.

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

// A round medal with a rim, a gloss and a star of 'points' points in its middle.
void Medal(cairo_t* cr, double cx, double cy, double r, const Rgba& face, const Rgba& rim, int points)
{
    Circle(cr, cx + 1.5, cy + 2, r);
    SetColour(cr, P("Shadow"));
    cairo_fill(cr);
    Circle(cr, cx, cy, r);
    SetColour(cr, rim);
    cairo_fill(cr);
    Circle(cr, cx, cy, r * 0.8);
    FillLinear(cr, cx, cy - r, cx, cy + r, {{0, WithAlpha(P("GoldLight"), face.a)}, {1, face}});
    if (points > 0)
    {
        cairo_new_path(cr);
        for (int i = 0; i < points * 2; ++i)
        {
            const double a = -kPi / 2 + i * kPi / points;
            const double rr = (i % 2 == 0) ? r * 0.55 : r * 0.25;
            const double x = cx + rr * std::cos(a);
            const double y = cy + rr * std::sin(a);
            if (i == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
        FillAndStroke(cr, P("GoldDeep"), P("Ink"), 1.2);
    }
    Circle(cr, cx, cy, r);
    Outline(cr, 1.5);
    // Gloss over the upper half.
    cairo_save(cr);
    Circle(cr, cx, cy, r * 0.8);
    cairo_clip(cr);
    cairo_rectangle(cr, cx - r, cy - r, 2 * r, r * 0.9);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_fill(cr);
    cairo_restore(cr);
}

void DrawMedals()
{
    Canvas c(320, 128);
    cairo_t* cr = c.cr;
    // The empty place: a faint ring.
    Circle(cr, 24, 24, 20);
    FillAndStroke(cr, WithAlpha(P("Disabled"), 0.45), WithAlpha(P("Ink"), 0.6), 1.5);
    Medal(cr, 72, 24, 20, P("Gold"), P("GoldDeep"), 5);
    // The rank stamps, one more star point for each medal, in a row below.
    for (int n = 1; n <= 5; ++n)
        Medal(cr, 64 * (n - 1) + 32, 96, 29, P("Gold"), P("AccentDeep"), n + 2);
    c.Png("medals.png");
}

} // namespace

int main(int argc, char** argv)
{
    return RunScene(argc, argv, "medalart", {DrawMedals});
}
