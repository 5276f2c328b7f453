// Draws the start-up pictures from the palette in data/style.
// Usage: splashart <palette.lua> <media folder>
//
//   splash2.jpg, splash1.jpg  800 x 600, shown first, stretched over the game area: a night
//                             valley under floating figures, and a dusk sky around a great gem.
//   logo1.jpg .. logo3.jpg    with their "_a.jpg" alpha partners, shown centred at their own
//                             size on the cleared screen: a gem in a golden ring (320 x 320), a
//                             ribbon carrying three figures (440 x 180), a wreath of the six
//                             figures (300 x 300).

#include "ToolCanvas.h"
#include "ToolDraw.h"
#include "ToolImage.h"
#include "ToolPaint.h"
#include "ToolScene.h"
#include "ToolStyle.h"

#include <cmath>
#include <cstdint>
#include <string>

using namespace toolart;

namespace
{

void Sky(cairo_t* cr, const Rgba& top, const Rgba& low)
{
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, 800, 600);
    FillVertical(cr, 0, 600, top, low);
    cairo_new_path(cr);
}

// The first picture: a night valley with a moon, and the six figures floating in an arc.
void DrawValley()
{
    Canvas c(800, 600);
    cairo_t* cr = c.cr;
    Sky(cr, P("SkyTop"), P("SkyLow"));
    NightStars(cr, 7u, 140, 380);
    Glow(cr, 640, 120, 140, WithAlpha(P("GoldLight"), 0.35));
    Circle(cr, 640, 120, 38);
    SetColour(cr, P("GoldLight"));
    cairo_fill(cr);
    Circle(cr, 654, 110, 34);
    SetColour(cr, WithAlpha(P("SkyTop"), 0.85));
    cairo_fill(cr);

    const double far[] = {430, 400, 420, 385, 410, 395, 430};
    HillBand(cr, far, 7, Shade(P("AccentDeep"), -0.35), Shade(P("SkyTop"), -0.2));
    const double near[] = {500, 470, 490, 455, 480, 500};
    HillBand(cr, near, 6, Shade(P("AccentDeep"), -0.55), P("Ink"));

    const int figures = gStyle->FigureCount();
    for (int i = 0; i < figures; ++i)
    {
        const double t = figures > 1 ? static_cast<double>(i) / (figures - 1) : 0.5;
        const double x = 190 + t * 420;
        const double y = 300 - std::sin(t * kPi) * 90;
        Glow(cr, x, y, 70, WithAlpha(gStyle->FigureColour(i + 1), 0.4));
        Figure(cr, gStyle->FigureShape(i + 1).c_str(), x, y, 68, gStyle->FigureColour(i + 1));
    }
    Sparkle(cr, 160, 250, 26, P("GoldLight"));
    Sparkle(cr, 645, 240, 20, P("AccentLight"));
    Sparkle(cr, 400, 150, 30, P("TextLight"));
    c.Jpeg("splash2.jpg", false);
}

// The second picture: a dusk sky with rays around one great gem, the figures circling it.
void DrawGem()
{
    Canvas c(800, 600);
    cairo_t* cr = c.cr;
    Sky(cr, P("SkyLow"), Shade(P("GoldDeep"), -0.25));
    NightStars(cr, 11u, 70, 260);

    // Rays, alternating gold and light.
    for (int i = 0; i < 18; ++i)
    {
        const double a0 = i * 2 * kPi / 18;
        const double a1 = a0 + kPi / 30;
        cairo_new_path(cr);
        cairo_move_to(cr, 400, 290);
        cairo_line_to(cr, 400 + std::cos(a0) * 700, 290 + std::sin(a0) * 700);
        cairo_line_to(cr, 400 + std::cos(a1) * 700, 290 + std::sin(a1) * 700);
        cairo_close_path(cr);
        SetColour(cr, WithAlpha(i % 2 == 0 ? P("GoldLight") : P("TextLight"), 0.10));
        cairo_fill(cr);
    }
    Glow(cr, 400, 290, 230, WithAlpha(P("GoldLight"), 0.55));
    Gem(cr, 400, 290, 92, P("Accent"));

    const int figures = gStyle->FigureCount();
    for (int i = 0; i < figures; ++i)
    {
        const double a = -kPi / 2 + i * 2 * kPi / (figures > 0 ? figures : 1);
        const double x = 400 + std::cos(a) * 200;
        const double y = 290 + std::sin(a) * 170;
        Figure(cr, gStyle->FigureShape(i + 1).c_str(), x, y, 58, gStyle->FigureColour(i + 1));
    }
    const double ground[] = {560, 545, 555, 540, 550};
    HillBand(cr, ground, 5, Shade(P("GoldDeep"), -0.6), P("Ink"));
    c.Jpeg("splash1.jpg", false);
}

// A gem set in a golden ring, with sparkles on the ring.
void DrawRingLogo()
{
    Canvas c(320, 320);
    cairo_t* cr = c.cr;
    Glow(cr, 160, 160, 158, WithAlpha(P("GoldLight"), 0.45));
    Circle(cr, 160, 160, 110);
    StrokeLayers(cr, {{22, P("GoldDeep")}, {14, P("Gold")}, {4, P("GoldLight")}});
    Gem(cr, 160, 160, 72, P("Accent"));
    for (int i = 0; i < 4; ++i)
    {
        const double a = -kPi / 4 + i * kPi / 2;
        Sparkle(cr, 160 + std::cos(a) * 110, 160 + std::sin(a) * 110, 22, P("TextLight"));
    }
    c.Jpeg("logo1.jpg", true);
}

// A ribbon with rolled ends, carrying three figures.
void DrawRibbonLogo()
{
    Canvas c(440, 180);
    cairo_t* cr = c.cr;
    SoftShadow(cr, 40, 50, 360, 84, 20, 10, P("Shadow"));
    // The rolled ends behind the band.
    for (int side = 0; side < 2; ++side)
    {
        const double x = side == 0 ? 12 : 368;
        RoundedRect(cr, x, 70, 60, 70, 14);
        FillVertical(cr, 70, 140, P("AccentDeep"), Shade(P("AccentDeep"), -0.4));
        cairo_new_path(cr);
    }
    RoundedRect(cr, 40, 46, 360, 84, 20);
    FillVertical(cr, 46, 130, P("AccentLight"), P("AccentDeep"));
    Outline(cr, 3);
    Gloss(cr, 40, 46, 360, 84, 20, 0.5);
    const int shown[] = {1, 3, 5};
    for (int i = 0; i < 3; ++i)
    {
        const int kind = shown[i] <= gStyle->FigureCount() ? shown[i] : 1;
        Figure(cr, gStyle->FigureShape(kind).c_str(), 130 + i * 90, 88, 66, gStyle->FigureColour(kind));
    }
    c.Jpeg("logo2.jpg", true);
}

// The six figures in a wreath round a sparkle.
void DrawWreathLogo()
{
    Canvas c(300, 300);
    cairo_t* cr = c.cr;
    Glow(cr, 150, 150, 148, WithAlpha(P("AccentLight"), 0.35));
    Circle(cr, 150, 150, 92);
    cairo_set_line_width(cr, 10);
    SetColour(cr, WithAlpha(P("Gold"), 0.8));
    cairo_stroke(cr);
    const int figures = gStyle->FigureCount();
    for (int i = 0; i < figures; ++i)
    {
        const double a = -kPi / 2 + i * 2 * kPi / (figures > 0 ? figures : 1);
        Figure(cr, gStyle->FigureShape(i + 1).c_str(), 150 + std::cos(a) * 92, 150 + std::sin(a) * 92, 60,
               gStyle->FigureColour(i + 1));
    }
    Sparkle(cr, 150, 150, 56, P("GoldLight"));
    c.Jpeg("logo3.jpg", true);
}

} // namespace

int main(int argc, char** argv)
{
    return RunScene(argc, argv, "splashart",
                    {DrawValley, DrawGem, DrawRingLogo, DrawRibbonLogo, DrawWreathLogo});
}
