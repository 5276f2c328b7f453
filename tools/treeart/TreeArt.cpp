// Draws the tree location's pictures from the palette in data/style.
// Usage: treeart <palette.lua> <media folder>
//
// The layouts are the ones tree_bk.lua and tree_bk_ex.lua describe:
//   tree_sky1.jpg   800 x 400, the stormy sky of the first steps (Sky_01).
//   tree_sky2.png   800 x 400, a veil of rain clouds over it, with alpha (Sky_02).
//   tree_sky3.jpg   800 x 400, the clear sky that the later steps tint towards night (Sky_03).
//   tree_bk.png     800 x 600, the scene's one layer: hills, the bare tree at x 400 and four
//                   stone pillars at x 120, 250, 550 and 680; transparent above, so the sky
//                   shows through.
//   tree_parts.png  512 x 128: the four leaf pictures at (0, 0) to (128, 32), 32 x 32 each;
//                   the moon at (128, 0, 192, 64); the shackle at (192, 0, 288, 48); a chain
//                   at (0, 64, 160, 88).
//   tree_light.png  256 x 256, the white glow of the lit crown, tinted by the scene.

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

// Soft round clouds along a band, each a few overlapping puffs.
void Clouds(cairo_t* cr, unsigned seed, int count, double y0, double y1, const Rgba& c)
{
    Sequence s{seed};
    for (int i = 0; i < count; ++i)
    {
        const double x = s.Next() * 860 - 30;
        const double y = y0 + s.Next() * (y1 - y0);
        const double r = 40 + s.Next() * 50;
        for (int k = 0; k < 4; ++k)
            Glow(cr, x + (k - 1.5) * r * 0.6, y + std::sin(k * 1.7) * r * 0.2, r, c);
    }
}

void DrawSkies()
{
    {
        Canvas c(800, 400);
        cairo_rectangle(c.cr, 0, 0, 800, 400);
        FillVertical(c.cr, 0, 400, Shade(P("SkyTop"), -0.2), Shade(P("SkyLow"), -0.3));
        Clouds(c.cr, 11, 14, 20, 300, WithAlpha(Shade(P("Disabled"), -0.55), 0.55));
        c.Jpeg("tree_sky1.jpg");
    }
    {
        Canvas c(800, 400);
        Clouds(c.cr, 29, 18, 0, 260, WithAlpha(Shade(P("Disabled"), -0.35), 0.5));
        // Slanted streaks of rain under the clouds.
        Sequence s{47};
        cairo_set_line_width(c.cr, 1.2);
        for (int i = 0; i < 220; ++i)
        {
            const double x = s.Next() * 820;
            const double y = 120 + s.Next() * 260;
            cairo_move_to(c.cr, x, y);
            cairo_line_to(c.cr, x - 6, y + 22);
        }
        SetColour(c.cr, WithAlpha(P("AccentLight"), 0.25));
        cairo_stroke(c.cr);
        c.Png("tree_sky2.png");
    }
    {
        Canvas c(800, 400);
        cairo_rectangle(c.cr, 0, 0, 800, 400);
        FillVertical(c.cr, 0, 400, Shade(P("Accent"), -0.1), Shade(P("AccentLight"), 0.6));
        Clouds(c.cr, 53, 6, 40, 220, WithAlpha(P("TextLight"), 0.45));
        c.Jpeg("tree_sky3.jpg");
    }
}

// A stone pillar standing on the ground, its top at topY.
void Pillar(cairo_t* cr, double cx, double topY, double baseY)
{
    RoundedRect(cr, cx - 22, topY, 44, baseY - topY, 6);
    FillVertical(cr, topY, baseY, Shade(P("PanelShade"), -0.25), Shade(P("Ink"), 0.25));
    cairo_new_path(cr);
    RoundedRect(cr, cx - 30, topY - 14, 60, 18, 5);
    FillVertical(cr, topY - 14, topY + 4, Shade(P("PanelShade"), -0.1), Shade(P("PanelShade"), -0.45));
    cairo_new_path(cr);
    // The crystal socket on top that the rays light.
    Gem(cr, cx, topY - 26, 10, P("Accent"));
}

void Branch(cairo_t* cr, double x0, double y0, double angle, double length, double width, int depth)
{
    const double x1 = x0 + std::cos(angle) * length;
    const double y1 = y0 - std::sin(angle) * length;
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, Shade(P("TextDark"), -0.2));
    cairo_stroke(cr);
    if (depth == 0)
        return;
    Branch(cr, x1, y1, angle + 0.45, length * 0.7, width * 0.62, depth - 1);
    Branch(cr, x1, y1, angle - 0.5, length * 0.68, width * 0.6, depth - 1);
}

void DrawGround()
{
    Canvas c(800, 600);
    cairo_t* cr = c.cr;
    // Far hills, then the near ground.
    cairo_move_to(cr, 0, 600);
    cairo_line_to(cr, 0, 400);
    cairo_curve_to(cr, 200, 350, 300, 420, 420, 390);
    cairo_curve_to(cr, 560, 360, 680, 410, 800, 380);
    cairo_line_to(cr, 800, 600);
    cairo_close_path(cr);
    FillVertical(cr, 360, 600, Shade(P("AccentDeep"), -0.2), Shade(P("AccentDeep"), -0.6));
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 600);
    cairo_line_to(cr, 0, 470);
    cairo_curve_to(cr, 250, 440, 550, 440, 800, 470);
    cairo_line_to(cr, 800, 600);
    cairo_close_path(cr);
    FillVertical(cr, 440, 600, Shade(P("AccentDeep"), 0.1), Shade(P("Ink"), 0.1));
    cairo_new_path(cr);

    for (double x : {120.0, 250.0, 550.0, 680.0})
        Pillar(cr, x, 330, 480);

    // The trunk, widening into its roots, and the bare crown.
    cairo_move_to(cr, 370, 470);
    cairo_curve_to(cr, 385, 400, 380, 330, 388, 250);
    cairo_line_to(cr, 412, 250);
    cairo_curve_to(cr, 420, 330, 415, 400, 430, 470);
    cairo_close_path(cr);
    FillVertical(cr, 250, 470, Shade(P("TextDark"), 0.1), Shade(P("TextDark"), -0.35));
    cairo_new_path(cr);
    Branch(cr, 400, 260, kPi / 2 + 0.55, 70, 12, 3);
    Branch(cr, 400, 260, kPi / 2 - 0.55, 70, 12, 3);
    Branch(cr, 400, 255, kPi / 2, 60, 10, 3);
    c.Png("tree_bk.png");
}

void DrawParts()
{
    Canvas c(512, 128);
    cairo_t* cr = c.cr;
    // Four leaves, each a little turned and of its own green.
    const char* greens[] = {"Accent", "AccentLight", "AccentDeep", "Accent"};
    for (int i = 0; i < 4; ++i)
    {
        cairo_save(cr);
        cairo_translate(cr, 16 + 32 * i, 16);
        cairo_rotate(cr, -0.6 + 0.4 * i);
        ShapePath(cr, "leaf", 0, 0, 26);
        cairo_restore(cr);
        FillVertical(cr, 0, 32, Shade(P(greens[i]), 0.2), Shade(P(greens[i]), -0.3));
        cairo_new_path(cr);
    }
    // The moon with its glow.
    Glow(cr, 160, 32, 32, WithAlpha(P("GoldLight"), 0.5));
    Circle(cr, 160, 32, 20);
    SetColour(cr, P("TextLight"));
    cairo_fill(cr);
    Circle(cr, 168, 26, 16);
    SetColour(cr, WithAlpha(P("PanelShade"), 0.6));
    cairo_fill(cr);
    // The shackle: a heavy iron ring with a lock.
    cairo_new_path(cr);
    cairo_arc(cr, 240, 24, 18, 0, 2 * kPi);
    cairo_set_line_width(cr, 7);
    SetColour(cr, Shade(P("Disabled"), -0.45));
    cairo_stroke(cr);
    RoundedRect(cr, 226, 20, 28, 24, 4);
    FillVertical(cr, 20, 44, Shade(P("Disabled"), -0.1), Shade(P("Disabled"), -0.6));
    cairo_new_path(cr);
    // A chain of ten links.
    cairo_set_line_width(cr, 4);
    for (int i = 0; i < 10; ++i)
    {
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, 8 + 16 * i, 76);
        cairo_scale(cr, 1.0, i % 2 == 0 ? 0.55 : 0.3);
        cairo_arc(cr, 0, 0, 9, 0, 2 * kPi);
        cairo_restore(cr);
        SetColour(cr, Shade(P("Disabled"), -0.3));
        cairo_stroke(cr);
    }
    c.Png("tree_parts.png");
}

void DrawLight()
{
    Canvas c(256, 256);
    Glow(c.cr, 128, 128, 128, WithAlpha(P("TextLight"), 0.9));
    c.Png("tree_light.png");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: treeart <palette.lua> <media folder>\n");
        return 2;
    }
    ToolStyle style;
    if (!style.Load(argv[1]))
        return 1;
    gStyle = &style;
    gMedia = argv[2];
    DrawSkies();
    DrawGround();
    DrawParts();
    DrawLight();
    cairo_debug_reset_static_data();
    return gOk ? 0 : 1;
}
