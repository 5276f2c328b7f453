// Draws the main menu's pictures from the palette in data/style.
// Usage: menuart <palette.lua> <media folder>
//
//   menu_bk.jpg   800 x 600, the menu's background layer (menu_bk.lua): a night valley with the
//                 game's title across the top, a cliff with a waterfall on either side (the
//                 falling water is drawn by the particle files over the dark clefts at x 80 to
//                 140 and 660 to 720) and a pool below.
//   logo_na.png   209 x 86, the logo at (591, 350) that opens the web shortcut;
//   logo_a.png    the same while the pointer is over it, lit.

#include "ToolCanvas.h"
#include "ToolDraw.h"
#include "ToolImage.h"
#include "ToolPaint.h"
#include "ToolScene.h"
#include "ToolStyle.h"

#include <fontconfig/fontconfig.h>

#include <cmath>
#include <cstdint>
#include <string>

using namespace toolart;

namespace
{

// A cliff standing on the ground, its lip at lipY, with the dark cleft of a waterfall from the
// lip down to the pool between fallLeft and fallRight.
void Cliff(cairo_t* cr, double left, double right, double lipY, double fallLeft, double fallRight)
{
    cairo_new_path(cr);
    cairo_move_to(cr, left, 600);
    cairo_curve_to(cr, left + 10, lipY + 120, left - 10, lipY + 30, left + 20, lipY);
    cairo_line_to(cr, right - 20, lipY - 6);
    cairo_curve_to(cr, right + 10, lipY + 40, right - 10, lipY + 140, right, 600);
    cairo_close_path(cr);
    FillVertical(cr, lipY, 600, Shade(P("AccentDeep"), -0.45), P("Ink"));

    // Moss along the lip.
    cairo_new_path(cr);
    cairo_move_to(cr, left + 20, lipY);
    cairo_line_to(cr, right - 20, lipY - 6);
    cairo_set_line_width(cr, 8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, Shade(P("Accent"), -0.3));
    cairo_stroke(cr);

    // The cleft the water falls through: lighter at its top, as if lit by the spray.
    cairo_new_path(cr);
    cairo_rectangle(cr, fallLeft, lipY - 2, fallRight - fallLeft, 600 - lipY);
    FillVertical(cr, lipY, 600, WithAlpha(P("AccentLight"), 0.55), WithAlpha(P("Accent"), 0.25));
    cairo_new_path(cr);
}

void Title(cairo_t* cr)
{
    const char* text = "Vellmora";
    cairo_select_font_face(cr, "DejaVu Serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 84);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text, &extents);
    const double x = 400 - extents.width / 2 - extents.x_bearing;
    const double y = 122;

    Glow(cr, 400, 95, 260, WithAlpha(P("GoldLight"), 0.25));
    // Shadow, outline, then the gold face with its gloss.
    cairo_new_path(cr);
    cairo_move_to(cr, x + 4, y + 5);
    cairo_text_path(cr, text);
    SetColour(cr, P("Shadow"));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text);
    cairo_set_line_width(cr, 7);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColour(cr, P("Ink"));
    cairo_stroke_preserve(cr);
    FillVertical(cr, y - 64, y + 4, P("GoldLight"), P("GoldDeep"));
    cairo_new_path(cr);
}

void DrawBackground()
{
    Canvas c(800, 600);
    cairo_t* cr = c.cr;
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, 800, 600);
    FillVertical(cr, 0, 600, P("SkyTop"), P("SkyLow"));
    NightStars(cr, 23u, 150, 360);
    Glow(cr, 400, 330, 300, WithAlpha(P("AccentLight"), 0.18));

    const double far[] = {400, 372, 390, 360, 384, 366, 398};
    HillBand(cr, far, 7, Shade(P("AccentDeep"), -0.3), Shade(P("SkyTop"), -0.2));
    Cliff(cr, 0, 190, 250, 80, 140);
    Cliff(cr, 610, 800, 200, 660, 720);

    // The pool the waterfalls fill.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 520);
    cairo_curve_to(cr, 200, 500, 600, 500, 800, 480);
    cairo_line_to(cr, 800, 600);
    cairo_line_to(cr, 0, 600);
    cairo_close_path(cr);
    FillVertical(cr, 480, 600, Shade(P("Accent"), -0.35), Shade(P("AccentDeep"), -0.6));
    Sequence s{5u};
    for (int i = 0; i < 24; ++i)
    {
        const double x = 40 + s.Next() * 720;
        const double y = 530 + s.Next() * 60;
        cairo_new_path(cr);
        cairo_move_to(cr, x - 18, y);
        cairo_line_to(cr, x + 18, y);
        cairo_set_line_width(cr, 2);
        SetColour(cr, WithAlpha(P("AccentLight"), 0.35));
        cairo_stroke(cr);
    }
    Title(cr);
    c.Jpeg("menu_bk.jpg");
}

// The logo: a golden plaque with a gem and the words that say where it leads.
void DrawLogo(const char* name, bool lit)
{
    Canvas c(209, 86);
    cairo_t* cr = c.cr;
    SoftShadow(cr, 6, 8, 196, 70, 16, 5, P("Shadow"));
    RoundedRect(cr, 4, 4, 196, 70, 16);
    FillVertical(cr, 4, 74, lit ? P("GoldLight") : P("Gold"), lit ? P("Gold") : P("GoldDeep"));
    RoundedRect(cr, 4, 4, 196, 70, 16);
    Outline(cr, 3);
    RoundedRect(cr, 12, 12, 180, 54, 10);
    FillVertical(cr, 12, 66, P("SkyLow"), P("SkyTop"));
    Gloss(cr, 4, 4, 196, 70, 16, lit ? 0.5 : 0.3);
    if (lit)
        Glow(cr, 42, 39, 34, WithAlpha(P("AccentLight"), 0.8));
    Gem(cr, 42, 39, 19, P("Accent"));

    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 15);
    SetColour(cr, lit ? P("TextLight") : Shade(P("TextLight"), -0.15));
    cairo_move_to(cr, 70, 35);
    cairo_show_text(cr, "More games");
    cairo_move_to(cr, 70, 54);
    cairo_show_text(cr, "on our site");
    if (lit)
        Sparkle(cr, 186, 18, 12, P("TextLight"));
    c.Png(name);
}

void DrawPlainLogo()
{
    DrawLogo("logo_na.png", false);
}

void DrawLitLogo()
{
    DrawLogo("logo_a.png", true);
}

} // namespace

int main(int argc, char** argv)
{
    const int status = RunScene(argc, argv, "menuart", {DrawBackground, DrawPlainLogo, DrawLitLogo});
    // The text drawing keeps font caches for the life of the process (the run hands back cairo's);
    // handing them back lets a leak check see only this tool's own memory.
    FcFini();
    return status;
}
