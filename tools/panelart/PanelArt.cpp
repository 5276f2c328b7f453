// Draws the pictures of the play screen's top panel from the palette in data/style.
// Usage: panelart <palette.lua> <media folder>
//
// The layouts are the ones "gamegui.gui" and the panel's particle files describe:
//   panel_top.png    800 x 60: the bar across the top with the wells of the score and level
//                    texts and the gold ring around the dial, open where the dial shows. The
//                    panel slides 60 pixels up out of the screen, so nothing of it, ring and
//                    shadow included, reaches lower.
//   panel_clock.png  128 x 108: the dial (0, 0, 92, 92), a disc whose left half is the time
//                    left and whose right half the time gone, and the arrow (108, 0, 124, 48)
//                    hanging from its pivot 3 pixels below its top.
//   capsule.png      256 x 400: frame 0 (0, 0, 60, 400) the glass tube with its cap and foot,
//                    frame 1 (60, 0, 96, 380) the empty body, frame 2 (96, 0, 132, 380) the full
//                    body, frame 3 (132, 0, 192, 12) the fill's top edge, whose bright band lies
//                    10 pixels down. The body sits 12, 4 into frame 0; the fill keeps 6 pixels
//                    free above and 10 below.
//   panel_fx.png     128 x 32: a bubble (0, 0, 16, 16), a gold spark (32, 0, 64, 32), a red
//                    glow (64, 0, 96, 32), a red spark (96, 0, 128, 32).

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

constexpr double kDialRadius = 46;
constexpr double kRingRadius = 52;

// A dark rounded well behind a text.
void Well(cairo_t* cr, double x, double y, double w, double h)
{
    cairo_new_path(cr);
    RoundedRect(cr, x, y, w, h, 10);
    FillVertical(cr, y, y + h, WithAlpha(P("SkyTop"), 0.9), WithAlpha(P("SkyLow"), 0.9));
    Outline(cr, 2);
    cairo_new_path(cr);
    RoundedRect(cr, x + 2, y + h - 3, w - 4, 2, 1);
    SetColour(cr, WithAlpha(P("GoldLight"), 0.35));
    cairo_fill(cr);
}

void DrawTopBar()
{
    const int w = 800, h = 60, bar = 48;
    const double cx = 400;
    Canvas c(w, h);
    cairo_t* cr = c.cr;
    // Shadow under the bar and the ring, then the bar with its bulge round the dial.
    auto shape = [&](double dy)
    {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, w, 0);
        cairo_line_to(cr, w, bar - 10 + dy);
        cairo_arc(cr, w - 10, bar - 10 + dy, 10, 0, kPi / 2);
        const double a = std::asin((bar + dy) / (kRingRadius + 4 + dy));
        cairo_arc(cr, cx, 0, kRingRadius + 4 + dy, a, kPi - a);
        cairo_arc(cr, 10, bar - 10 + dy, 10, kPi / 2, kPi);
        cairo_close_path(cr);
    };
    shape(3);
    SetColour(cr, P("Shadow"));
    cairo_fill(cr);
    shape(0);
    FillVertical(cr, 0, bar, Shade(P("SkyLow"), 0.1), P("SkyTop"));
    SetColour(cr, P("GoldDeep"));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Gold line along the top edge.
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, w, 3);
    SetColour(cr, P("Gold"));
    cairo_fill(cr);

    Well(cr, 150, 4, 180, 40);
    Well(cr, 470, 4, 180, 40);

    // The ring: gold with a light bevel, the dial shows through its hole.
    Circle(cr, cx, 0, kRingRadius);
    FillLinear(cr, cx - kRingRadius, 0, cx + kRingRadius, kRingRadius,
               {{0, P("GoldLight")}, {0.5, P("Gold")}, {1, P("GoldDeep")}});
    Circle(cr, cx, 0, kRingRadius);
    Outline(cr, 2);
    // Hour marks on the ring.
    for (int i = 1; i < 12; ++i)
    {
        const double a = kPi * i / 12;
        Circle(cr, cx + std::cos(a) * (kRingRadius - 4), std::sin(a) * (kRingRadius - 4),
               i % 3 == 0 ? 2.2 : 1.3);
        SetColour(cr, P("Ink"));
        cairo_fill(cr);
    }
    // The hole.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    Circle(cr, cx, 0, kDialRadius - 1);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    Circle(cr, cx, 0, kDialRadius - 1);
    Outline(cr, 2);
    // The pivot's cap.
    Circle(cr, cx, 0, 7);
    SetColour(cr, P("GoldDeep"));
    cairo_fill(cr);
    c.Png("panel_top.png");
}

void DrawClock()
{
    Canvas c(128, 108);
    cairo_t* cr = c.cr;
    const double cx = kDialRadius, cy = kDialRadius, r = kDialRadius;
    // Left half: the time left, teal with a light sky; right half: the time gone, deep plum.
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, r, kPi / 2, 3 * kPi / 2);
    cairo_close_path(cr);
    FillRadial(cr, cx - r * 0.4, cy, 4, cx, cy, r,
               {{0, P("AccentLight")}, {0.6, P("Accent")}, {1, P("AccentDeep")}});
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, r, -kPi / 2, kPi / 2);
    cairo_close_path(cr);
    FillRadial(cr, cx + r * 0.4, cy, 4, cx, cy, r, {{0, P("SkyLow")}, {1, P("Ink")}});
    // A sun in the time left, stars in the time gone.
    Glow(cr, cx - r * 0.55, cy + r * 0.1, 16, WithAlpha(P("GoldLight"), 0.9));
    Circle(cr, cx - r * 0.55, cy + r * 0.1, 7);
    SetColour(cr, P("Gold"));
    cairo_fill(cr);
    const double stars[][3] = {
        {0.55, -0.25, 7}, {0.35, 0.45, 5}, {0.7, 0.3, 4}, {0.3, -0.6, 4}, {0.6, 0.65, 3}};
    for (const auto& s : stars)
        Sparkle(cr, cx + r * s[0], cy + r * s[1], s[2] * 2, P("TextLight"));
    // The divide between the halves.
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - r);
    cairo_line_to(cr, cx, cy + r);
    SetColour(cr, WithAlpha(P("GoldLight"), 0.8));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    Circle(cr, cx, cy, r - 1);
    Outline(cr, 2);

    // The arrow: a gold needle from its hub at (8, 3) down to its tip.
    const double ax = 108 + 8, ay = 3;
    cairo_new_path(cr);
    cairo_move_to(cr, ax - 4, ay);
    cairo_line_to(cr, ax + 4, ay);
    cairo_line_to(cr, ax + 1.5, 42);
    cairo_line_to(cr, ax, 47);
    cairo_line_to(cr, ax - 1.5, 42);
    cairo_close_path(cr);
    FillVertical(cr, 0, 48, P("GoldLight"), P("GoldDeep"));
    Outline(cr, 1.2);
    Circle(cr, ax, ay, 3);
    SetColour(cr, P("GoldLight"));
    cairo_fill(cr);
    c.Png("panel_clock.png");
}

void DrawCapsule()
{
    Canvas c(256, 400);
    cairo_t* cr = c.cr;
    const double bodyW = 36, bodyH = 380, r = 18;

    // Frame 1: the empty glass, dark and clear.
    cairo_new_path(cr);
    RoundedRect(cr, 60, 0, bodyW, bodyH, r);
    FillVertical(cr, 0, bodyH, WithAlpha(P("SkyTop"), 0.55), WithAlpha(P("SkyLow"), 0.7));
    cairo_new_path(cr);

    // Frame 2: the same glass full of the teal liquid, lit from the left.
    cairo_new_path(cr);
    RoundedRect(cr, 96, 0, bodyW, bodyH, r);
    FillLinear(cr, 96, 0, 96 + bodyW, 0, {{0, P("Accent")}, {0.3, P("AccentLight")}, {1, P("AccentDeep")}});

    // Frame 3: the liquid's bright top edge, its band 10 pixels down across the body.
    cairo_new_path(cr);
    RoundedRect(cr, 132 + 12, 8, bodyW, 4, 2);
    SetColour(cr, WithAlpha(P("AccentLight"), 0.95));
    cairo_fill(cr);
    Sparkle(cr, 132 + 20, 9, 8, P("TextLight"));
    Sparkle(cr, 132 + 40, 10, 6, P("TextLight"));

    // Frame 0: the tube round the body, its cap and its foot; open where the body shows.
    const double bx = 12, by = 4;
    cairo_new_path(cr);
    RoundedRect(cr, bx - 2, by - 2, bodyW + 4, bodyH + 4, r + 2);
    Outline(cr, 3);
    cairo_new_path(cr);
    RoundedRect(cr, bx - 0.5, by - 0.5, bodyW + 1, bodyH + 1, r);
    SetColour(cr, WithAlpha(P("TextLight"), 0.5));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // A gloss stripe down the glass.
    cairo_new_path(cr);
    RoundedRect(cr, bx + 6, by + 16, 5, bodyH - 40, 2.5);
    SetColour(cr, WithAlpha(P("TextLight"), 0.35));
    cairo_fill(cr);
    // Cap and foot in gold.
    auto gold = [&](double x, double y, double w, double h)
    {
        SoftShadow(cr, x + 1, y + 2, w - 2, h, 5, 2, P("Shadow"));
        cairo_new_path(cr);
        RoundedRect(cr, x, y, w, h, 5);
        FillVertical(cr, y, y + h, P("GoldLight"), P("GoldDeep"));
        Outline(cr, 1.5);
        Gloss(cr, x, y, w, h, 5, 0.5);
    };
    gold(6, 0, 48, 9);
    gold(2, 378, 56, 20);
    Gem(cr, 30, 388, 5, P("Accent"));
    c.Png("capsule.png");
}

void DrawEffects()
{
    Canvas c(128, 32);
    cairo_t* cr = c.cr;
    // Bubble: a thin light ring with a highlight.
    Circle(cr, 8, 8, 6);
    FillAndStroke(cr, WithAlpha(P("AccentLight"), 0.35), WithAlpha(P("TextLight"), 0.9), 1.2);
    Circle(cr, 6, 5.5, 1.6);
    SetColour(cr, P("TextLight"));
    cairo_fill(cr);
    Sparkle(cr, 48, 16, 28, P("GoldLight"));
    Glow(cr, 80, 16, 15, WithAlpha(Rgba{0.95, 0.25, 0.3, 1}, 0.9));
    Sparkle(cr, 112, 16, 28, Rgba{1.0, 0.45, 0.45, 1});
    c.Png("panel_fx.png");
}

} // namespace

int main(int argc, char** argv)
{
    return RunScene(argc, argv, "panelart", {DrawTopBar, DrawClock, DrawCapsule, DrawEffects});
}
