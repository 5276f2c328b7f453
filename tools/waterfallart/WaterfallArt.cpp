// Draws the waterfall location's pictures from the palette in data/style.
// Usage: waterfallart <palette.lua> <media folder>
//
//   waterfall_bk.jpg     800 x 600, the location's backdrop (waterfall_bk.lua): a dusk sky, a
//                        cliff with a dark cleft at x 330 to 470 down which the water falls once
//                        the rocks are gone (the water is waterfall_watfall.particle), a pool.
//   waterfall_parts.png  1024 x 512, the sprites of waterfall_bk_ex.lua:
//                          rocks 0 to 2      (0, 0), (140, 0), (280, 0), 140 x 200 each
//                          heads 0 and 1     (420, 0), (560, 0), 140 x 200 each
//                          the pillar        (700, 0), 80 x 300
//                          the forehead      (0, 200), 200 x 80
//                          rock heads 0 to 3 (200 + 64 k, 200), 64 x 64 each

#include "ToolImage.h"
#include "ToolStyle.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace
{

constexpr double kPi = 3.14159265358979;

const ToolStyle* gStyle = nullptr;
std::string gMedia;
bool gOk = true;

Rgba P(const char* name)
{
    return gStyle->Colour(name);
}

void Set(cairo_t* cr, const Rgba& c)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void Stop(cairo_pattern_t* p, double at, const Rgba& c)
{
    cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, c.a);
}

// A vertical gradient from top to bottom over the current path.
void FillDown(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    Stop(p, 0, top);
    Stop(p, 1, bottom);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void Outline(cairo_t* cr, double width)
{
    Set(cr, P("Ink"));
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// A rounded boulder filling most of the box, lit from the top left.
void Boulder(cairo_t* cr, double x, double y, double w, double h, const Rgba& stone)
{
    cairo_save(cr);
    cairo_translate(cr, x + w / 2, y + h / 2);
    cairo_scale(cr, w / 2 - 4, h / 2 - 4);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    FillDown(cr, y, y + h, Shade(stone, 0.25), Shade(stone, -0.35));
    Outline(cr, 3);
    // Gloss over the upper half.
    cairo_save(cr);
    cairo_translate(cr, x + w * 0.42, y + h * 0.3);
    cairo_scale(cr, w * 0.28, h * 0.14);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    Set(cr, WithAlpha(Rgba{1, 1, 1, 1}, 0.18));
    cairo_fill(cr);
}

// A stone face: a boulder with two eyes and a mouth carved in.
void Face(cairo_t* cr, double x, double y, double w, double h, const Rgba& stone, bool closedEyes)
{
    Boulder(cr, x, y, w, h, stone);
    Set(cr, Shade(stone, -0.6));
    for (int side = -1; side <= 1; side += 2)
    {
        const double ex = x + w / 2 + side * w * 0.18;
        const double ey = y + h * 0.4;
        if (closedEyes)
        {
            cairo_set_line_width(cr, 3);
            cairo_move_to(cr, ex - w * 0.08, ey);
            cairo_line_to(cr, ex + w * 0.08, ey);
            cairo_stroke(cr);
        }
        else
        {
            cairo_arc(cr, ex, ey, w * 0.07, 0, 2 * kPi);
            cairo_fill(cr);
        }
    }
    cairo_set_line_width(cr, 3);
    cairo_arc(cr, x + w / 2, y + h * 0.55, w * 0.16, 0.2 * kPi, 0.8 * kPi);
    cairo_stroke(cr);
}

void DrawBackdrop()
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 800, 600);
    cairo_t* cr = cairo_create(s);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);

    cairo_rectangle(cr, 0, 0, 800, 600);
    FillDown(cr, 0, 600, P("SkyTop"), P("SkyLow"));
    cairo_new_path(cr);

    // The cliff with its cleft in the middle.
    const Rgba rock = Shade(P("Disabled"), -0.35);
    cairo_move_to(cr, 0, 140);
    cairo_curve_to(cr, 120, 100, 240, 120, 330, 110);
    cairo_line_to(cr, 330, 470);
    cairo_line_to(cr, 470, 470);
    cairo_line_to(cr, 470, 110);
    cairo_curve_to(cr, 560, 120, 680, 96, 800, 130);
    cairo_line_to(cr, 800, 600);
    cairo_line_to(cr, 0, 600);
    cairo_close_path(cr);
    FillDown(cr, 100, 600, rock, Shade(rock, -0.5));
    Outline(cr, 4);

    // The cleft itself: dark, where the water will fall.
    cairo_rectangle(cr, 330, 110, 140, 360);
    FillDown(cr, 110, 470, Shade(P("SkyTop"), -0.4), P("Shadow"));
    cairo_new_path(cr);

    // The pool below.
    cairo_save(cr);
    cairo_translate(cr, 400, 520);
    cairo_scale(cr, 260, 50);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    FillDown(cr, 470, 570, P("AccentDeep"), Shade(P("AccentDeep"), -0.5));
    Outline(cr, 3);
    cairo_save(cr);
    cairo_translate(cr, 360, 505);
    cairo_scale(cr, 150, 12);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    Set(cr, WithAlpha(P("AccentLight"), 0.35));
    cairo_fill(cr);

    cairo_destroy(cr);
    cairo_surface_flush(s);
    gOk = WriteJpegPair(s, gMedia + "/waterfall_bk.jpg", false, 92) && gOk;
    cairo_surface_destroy(s);
}

void DrawParts()
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024, 512);
    cairo_t* cr = cairo_create(s);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    const Rgba stone = P("Disabled");

    // The three rocks that block the cleft, stacked.
    for (int i = 0; i < 3; ++i)
        Boulder(cr, 140.0 * i + 6, 10, 128, 184, Shade(stone, -0.1 * i));
    // The two heads that guard it.
    for (int i = 0; i < 2; ++i)
        Face(cr, 420.0 + 140.0 * i + 8, 12, 124, 176, Shade(stone, 0.1), i == 1);

    // The pillar: a column with a gold band at its top and foot.
    cairo_rectangle(cr, 712, 20, 56, 270);
    {
        cairo_pattern_t* p = cairo_pattern_create_linear(712, 0, 768, 0);
        Stop(p, 0, Shade(stone, 0.3));
        Stop(p, 1, Shade(stone, -0.4));
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
    }
    Outline(cr, 3);
    for (double band : {8.0, 276.0})
    {
        cairo_rectangle(cr, 704, band, 72, 18);
        FillDown(cr, band, band + 18, P("GoldLight"), P("GoldDeep"));
        Outline(cr, 2);
    }

    // The forehead: a wide brow of stone over the cleft.
    cairo_move_to(cr, 6, 270);
    cairo_curve_to(cr, 20, 206, 180, 206, 194, 270);
    cairo_close_path(cr);
    FillDown(cr, 206, 270, Shade(stone, 0.2), Shade(stone, -0.3));
    Outline(cr, 3);

    // The rock heads: small round faces, each a shade apart.
    for (int k = 0; k < 4; ++k)
        Face(cr, 200.0 + 64.0 * k + 4, 204, 56, 56, Shade(stone, -0.05 * k), false);

    cairo_destroy(cr);
    cairo_surface_flush(s);
    gOk = WritePng(s, gMedia + "/waterfall_parts.png") && gOk;
    cairo_surface_destroy(s);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: waterfallart <palette.lua> <media folder>\n");
        return 2;
    }
    ToolStyle style;
    if (!style.Load(argv[1]))
        return 1;
    gStyle = &style;
    gMedia = argv[2];
    DrawBackdrop();
    DrawParts();
    cairo_debug_reset_static_data();
    return gOk ? 0 : 1;
}
