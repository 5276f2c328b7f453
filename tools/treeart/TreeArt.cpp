// Draws the tree location's pictures from the palette in data/style.
// Usage: treeart <palette.lua> <media folder>
//
// The layouts are the ones tree_bk.lua and tree_bk_ex.lua describe:
//   tree_sky1.jpg   800 x 400, the stormy sky of the first steps (Sky_01).
//   tree_sky2.png   800 x 400, a veil of rain clouds over it, with alpha (Sky_02).
//   tree_sky3.jpg   800 x 400, the clear sky that the later steps tint towards night (Sky_03).
//   tree_hills.png  800 x 200, far hills with a wood on them (drawn at y 290), under the mist.
//   tree_mist.png   1024 x 128, a band of mist that drifts along the hills.
//   tree_bk.png     800 x 600, the ground: the meadow, the bare tree at x 400 and four stone
//                   pillars at x 120, 250, 550 and 680; transparent above, so the sky and the
//                   hills show through.
//   tree_grass.png  256 x 64, blades of grass along the front; it repeats from left to right.
//   tree_plants.png 512 x 128: a leafy sprig (0, 0, 128, 48) growing to the right from (0, 24);
//                   a fern frond (0, 48, 192, 96) likewise from (0, 72); flower stalks
//                   (192 + 24 k, 0, 216 + 24 k, 96), k = 0 to 2, rising from their foot.
//   tree_fx.png     64 x 16, a firefly's glow in four frames of 16 x 16, dim to bright.
//   tree_parts.png  512 x 128: the four leaf pictures at (0, 0) to (128, 32), 32 x 32 each;
//                   the moon at (128, 0, 192, 64); the shackle at (192, 0, 288, 48); a chain
//                   at (0, 64, 160, 88).
//   tree_light.png  256 x 256, the white glow of the lit crown, tinted by the scene.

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

// The bark, stone and earth speckles.
const Grain kSpeckle{0.8, 2.2, 0.3, -0.4, true};

void DrawSkies()
{
    {
        Canvas c(800, 400);
        cairo_rectangle(c.cr, 0, 0, 800, 400);
        FillVertical(c.cr, 0, 400, Shade(P("SkyTop"), -0.2), Shade(P("SkyLow"), -0.3));
        Clouds(c.cr, 11, {14, -30, 830, 20, 300, 40, 50, 4, 0.6, 0.2, 1.7, 0},
               WithAlpha(Shade(P("Disabled"), -0.55), 0.55));
        c.Jpeg("tree_sky1.jpg");
    }
    {
        Canvas c(800, 400);
        Clouds(c.cr, 29, {18, -30, 830, 0, 260, 40, 50, 4, 0.6, 0.2, 1.7, 0},
               WithAlpha(Shade(P("Disabled"), -0.35), 0.5));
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
        Clouds(c.cr, 53, {6, -30, 830, 40, 220, 40, 50, 4, 0.6, 0.2, 1.7, 0},
               WithAlpha(P("TextLight"), 0.45));
        c.Jpeg("tree_sky3.jpg");
    }
}

// A blade of grass from its foot, leaning.
void Blade(cairo_t* cr, double x, double y, double height, double lean, const Rgba& c)
{
    cairo_new_path(cr);
    cairo_move_to(cr, x - 2, y);
    cairo_curve_to(cr, x - 1, y - height * 0.6, x + lean * 0.6, y - height * 0.9, x + lean, y - height);
    cairo_curve_to(cr, x + lean * 0.6 + 1, y - height * 0.9, x + 1, y - height * 0.6, x + 2, y);
    cairo_close_path(cr);
    FillVertical(cr, y - height, y, Shade(c, 0.3), Shade(c, -0.3));
    cairo_new_path(cr);
}

// A stone pillar standing on the ground, its top at topY: grained, cracked, mossy at the foot.
void Pillar(cairo_t* cr, Sequence& s, double cx, double topY, double baseY)
{
    // Its shadow on the grass, down and to the right.
    Ellipse(cr, cx + 18, baseY - 2, 40, 8);
    SetColour(cr, P("Shadow"));
    cairo_fill(cr);
    RoundedRect(cr, cx - 22, topY, 44, baseY - topY, 6);
    {
        const Rgba light = Shade(P("PanelShade"), -0.1);
        const Rgba dark = Shade(P("Ink"), 0.3);
        FillAcross(cr, cx - 22, cx + 22, light, dark);
    }
    Speckle(cr, s, cx - 22, topY, 44, baseY - topY, 90, Shade(P("PanelShade"), -0.3), kSpeckle);
    Outline(cr, 2);
    // Joints between its drums and a crack.
    for (double y = topY + 44; y < baseY - 10; y += 44)
    {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 21, y);
        cairo_line_to(cr, cx + 21, y + 2);
        Stroke(cr, WithAlpha(P("Ink"), 0.5), 1.5);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, cx + 6, topY + 10);
    cairo_line_to(cr, cx + 2, topY + 34);
    cairo_line_to(cr, cx + 9, topY + 56);
    Stroke(cr, WithAlpha(P("Ink"), 0.6), 1.3);
    // The capital with a gold band.
    cairo_new_path(cr);
    RoundedRect(cr, cx - 30, topY - 14, 60, 18, 5);
    FillVertical(cr, topY - 14, topY + 4, Shade(P("PanelShade"), -0.1), Shade(P("PanelShade"), -0.45));
    Outline(cr, 2);
    cairo_new_path(cr);
    cairo_rectangle(cr, cx - 24, topY + 4, 48, 5);
    FillVertical(cr, topY + 4, topY + 9, P("GoldLight"), P("GoldDeep"));
    cairo_new_path(cr);
    // Moss at its foot.
    for (int i = 0; i < 8; ++i)
    {
        const double r = 3 + s.Next() * 4;
        const double y = baseY - 4 - s.Next() * 10;
        const double x = cx - 22 + s.Next() * 44;
        Circle(cr, x, y, r);
        SetColour(cr, Shade(P("AccentDeep"), 0.1 + s.Next() * 0.3));
        cairo_fill(cr);
    }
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

void DrawHills()
{
    Canvas c(800, 200);
    cairo_t* cr = c.cr;
    Sequence s{61};
    const Rgba far = Shade(P("AccentDeep"), -0.35);
    cairo_move_to(cr, 0, 200);
    cairo_line_to(cr, 0, 90);
    cairo_curve_to(cr, 160, 40, 260, 100, 400, 80);
    cairo_curve_to(cr, 540, 60, 660, 30, 800, 70);
    cairo_line_to(cr, 800, 200);
    cairo_close_path(cr);
    FillVertical(cr, 30, 200, Shade(far, 0.1), Shade(far, -0.3));
    cairo_new_path(cr);
    // A wood along the ridge: round crowns on short trunks.
    for (int i = 0; i < 46; ++i)
    {
        const double x = s.Next() * 800;
        const double ridge = 90 - 40 * std::sin(x / 800 * kPi) + s.Next() * 20;
        const double r = 8 + s.Next() * 9;
        Circle(cr, x, ridge, r);
        SetColour(cr, Shade(far, -0.1 + s.Next() * 0.25));
        cairo_fill(cr);
        Circle(cr, x - r * 0.3, ridge - r * 0.3, r * 0.5);
        SetColour(cr, WithAlpha(Shade(far, 0.35), 0.5));
        cairo_fill(cr);
    }
    c.Png("tree_hills.png");
}

void DrawMist()
{
    Canvas c(1024, 128);
    for (int i = 0; i < 14; ++i)
        Glow(c.cr, 40 + i * 72, 64 + std::sin(i * 1.7) * 16, 70, WithAlpha(P("TextLight"), 0.22));
    c.Png("tree_mist.png");
}

void DrawGround()
{
    Canvas c(800, 600);
    cairo_t* cr = c.cr;
    Sequence s{73};
    const Rgba meadow = Shade(P("AccentDeep"), 0.05);
    // The meadow, rolling up to the tree.
    auto meadowPath = [cr]()
    {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 600);
        cairo_line_to(cr, 0, 430);
        cairo_curve_to(cr, 160, 400, 300, 440, 400, 440);
        cairo_curve_to(cr, 520, 440, 660, 396, 800, 424);
        cairo_line_to(cr, 800, 600);
        cairo_close_path(cr);
    };
    meadowPath();
    FillVertical(cr, 400, 600, Shade(meadow, 0.15), Shade(P("Ink"), 0.15));
    Speckle(cr, s, 0, 396, 800, 204, 900, meadow, kSpeckle);
    cairo_new_path(cr);
    // A path of beaten earth from the front up to the tree.
    cairo_move_to(cr, 330, 600);
    cairo_curve_to(cr, 360, 540, 380, 500, 386, 462);
    cairo_line_to(cr, 414, 462);
    cairo_curve_to(cr, 424, 500, 450, 540, 480, 600);
    cairo_close_path(cr);
    FillVertical(cr, 460, 600, WithAlpha(Shade(P("TextDark"), 0.35), 0.15),
                 WithAlpha(Shade(P("TextDark"), 0.2), 0.6));
    Speckle(cr, s, 330, 460, 150, 140, 160, P("TextDark"), kSpeckle);
    cairo_new_path(cr);
    // Tufts along the meadow's crest and scattered over it.
    for (int i = 0; i < 140; ++i)
    {
        const double x = s.Next() * 800;
        const double y = 440 + s.Next() * 160;
        if (x > 330 && x < 480 && y > 470)
            continue;
        for (int k = 0; k < 3; ++k)
        {
            const double light = 0.1 + s.Next() * 0.3;
            const double lean = (s.Next() - 0.5) * 8;
            const double length = 6 + s.Next() * 10;
            Blade(cr, x + k * 3, y, length, lean, Shade(meadow, light));
        }
    }
    // Small flowers.
    const char* petals[] = {"GoldLight", "TextLight", "PanelShade"};
    for (int i = 0; i < 40; ++i)
    {
        const double x = s.Next() * 800;
        const double y = 470 + s.Next() * 120;
        if (x > 320 && x < 490)
            continue;
        Circle(cr, x, y, 2 + s.Next() * 1.5);
        SetColour(cr, P(petals[i % 3]));
        cairo_fill(cr);
    }

    for (double x : {120.0, 250.0, 550.0, 680.0})
        Pillar(cr, s, x, 330, 480);

    // The trunk, widening into its roots, with bark lines, and the bare crown.
    const Rgba bark = P("TextDark");
    cairo_new_path(cr);
    cairo_move_to(cr, 352, 474);
    cairo_curve_to(cr, 374, 462, 384, 420, 382, 380);
    cairo_curve_to(cr, 380, 330, 386, 290, 390, 250);
    cairo_line_to(cr, 410, 250);
    cairo_curve_to(cr, 414, 290, 420, 330, 418, 380);
    cairo_curve_to(cr, 416, 420, 426, 462, 450, 474);
    cairo_curve_to(cr, 420, 470, 410, 466, 400, 470);
    cairo_curve_to(cr, 390, 466, 378, 470, 352, 474);
    cairo_close_path(cr);
    {
        const Rgba light = Shade(bark, 0.3);
        const Rgba dark = Shade(bark, -0.45);
        FillAcross(cr, 376, 426, light, dark);
    }
    Outline(cr, 2.5);
    for (int i = 0; i < 7; ++i)
    {
        const double x = 388 + i * 4;
        cairo_new_path(cr);
        cairo_move_to(cr, x, 262 + s.Next() * 30);
        cairo_curve_to(cr, x - 3, 330, x + 3, 380, x + (i - 3) * 4, 440 + s.Next() * 20);
        Stroke(cr, WithAlpha(Shade(bark, -0.6), 0.55), 1.4);
    }
    // A knot hole.
    Ellipse(cr, 404, 350, 5, 8);
    SetColour(cr, Shade(P("Ink"), -0.2));
    cairo_fill(cr);
    Branch(cr, 400, 260, kPi / 2 + 0.55, 70, 12, 3);
    Branch(cr, 400, 260, kPi / 2 - 0.55, 70, 12, 3);
    Branch(cr, 400, 255, kPi / 2, 60, 10, 3);
    Branch(cr, 396, 300, kPi / 2 + 1.0, 50, 7, 2);
    Branch(cr, 406, 310, kPi / 2 - 1.05, 46, 7, 2);
    c.Png("tree_bk.png");
}

void DrawGrass()
{
    Canvas c(256, 64);
    Sequence s{83};
    const Rgba green = Shade(P("AccentDeep"), 0.15);
    for (int i = 0; i < 90; ++i)
    {
        const double x = s.Next() * 256;
        const double h = 20 + s.Next() * 40;
        const double lean = (s.Next() - 0.5) * 14;
        const Rgba c1 = Shade(green, -0.1 + s.Next() * 0.45);
        for (double shift : {0.0, -256.0, 256.0})
            Blade(c.cr, x + shift, 64, h, lean, c1);
    }
    c.Png("tree_grass.png");
}

void DrawPlants()
{
    Canvas c(512, 128);
    cairo_t* cr = c.cr;
    const Rgba green = Shade(P("AccentDeep"), 0.2);
    // The sprig: a stem with leaves along it.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 24);
    cairo_curve_to(cr, 40, 18, 80, 20, 124, 28);
    Stroke(cr, Shade(P("TextDark"), 0.1), 3);
    for (int k = 0; k < 7; ++k)
    {
        const double x = 18 + k * 16;
        for (int side = -1; side <= 1; side += 2)
        {
            cairo_save(cr);
            cairo_translate(cr, x, 22 + side * 9 + k * 0.5);
            cairo_rotate(cr, side * 0.6 + kPi / 2);
            ShapePath(cr, "leaf", 0, 0, 18 - k);
            cairo_restore(cr);
            FillVertical(cr, 4, 44, Shade(green, 0.35), Shade(green, -0.25));
            cairo_new_path(cr);
        }
    }
    // The fern frond.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 72);
    cairo_curve_to(cr, 60, 64, 130, 66, 190, 76);
    Stroke(cr, Shade(green, -0.4), 2.5);
    for (int k = 1; k < 16; ++k)
    {
        const double t = k / 16.0;
        const double x = 190 * t;
        const double y = 72 - 6 * std::sin(t * kPi) + t * 4;
        const double size = 18 * (1 - t * 0.7);
        Leaflets(cr, x, y, size, Shade(green, 0.25), Shade(green, -0.2));
    }
    // Flower stalks: gold, white and lavender heads.
    const char* heads[] = {"Gold", "TextLight", "PanelShade"};
    for (int k = 0; k < 3; ++k)
    {
        const double x = 204 + 24 * k;
        Blade(cr, x, 96, 80, 2 - k * 2, green);
        for (int petal = 0; petal < 5; ++petal)
        {
            const double a = petal * 2 * kPi / 5;
            Circle(cr, x + (2 - k * 2) * 0.9 + std::cos(a) * 4.5, 20 + std::sin(a) * 4.5, 3.5);
            SetColour(cr, P(heads[k]));
            cairo_fill(cr);
        }
        Circle(cr, x + (2 - k * 2) * 0.9, 20, 2.5);
        SetColour(cr, P("GoldDeep"));
        cairo_fill(cr);
    }
    c.Png("tree_plants.png");
}

void DrawFx()
{
    Canvas c(64, 16);
    for (int f = 0; f < 4; ++f)
    {
        Glow(c.cr, 8 + 16 * f, 8, 8, WithAlpha(P("GoldLight"), 0.35 + 0.2 * f));
        Circle(c.cr, 8 + 16 * f, 8, 1.2 + 0.3 * f);
        SetColour(c.cr, WithAlpha(P("TextLight"), 0.6 + 0.13 * f));
        cairo_fill(c.cr);
    }
    c.Png("tree_fx.png");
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
    return RunScene(
        argc, argv, "treeart",
        {DrawSkies, DrawHills, DrawMist, DrawGround, DrawGrass, DrawPlants, DrawFx, DrawParts, DrawLight});
}
