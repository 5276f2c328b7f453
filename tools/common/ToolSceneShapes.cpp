#include "ToolSceneShapes.h"

#include "ToolPaint.h"

namespace toolart
{

namespace
{

void FillPattern(cairo_t* cr, cairo_pattern_t* p, std::initializer_list<ColourStop> stops, bool keep)
{
    for (const ColourStop& s : stops)
        Stop(p, s.at, s.colour);
    cairo_set_source(cr, p);
    if (keep)
        cairo_fill_preserve(cr);
    else
        cairo_fill(cr);
    cairo_pattern_destroy(p);
}

} // namespace

void FillLinear(cairo_t* cr, double x0, double y0, double x1, double y1,
                std::initializer_list<ColourStop> stops)
{
    FillPattern(cr, cairo_pattern_create_linear(x0, y0, x1, y1), stops, false);
}

void FillLinearKeep(cairo_t* cr, double x0, double y0, double x1, double y1,
                    std::initializer_list<ColourStop> stops)
{
    FillPattern(cr, cairo_pattern_create_linear(x0, y0, x1, y1), stops, true);
}

void FillRadial(cairo_t* cr, double x0, double y0, double r0, double x1, double y1, double r1,
                std::initializer_list<ColourStop> stops)
{
    FillPattern(cr, cairo_pattern_create_radial(x0, y0, r0, x1, y1, r1), stops, false);
}

void FillRadialKeep(cairo_t* cr, double x0, double y0, double r0, double x1, double y1, double r1,
                    std::initializer_list<ColourStop> stops)
{
    FillPattern(cr, cairo_pattern_create_radial(x0, y0, r0, x1, y1, r1), stops, true);
}

void FillAcross(cairo_t* cr, double x0, double x1, const Rgba& lit, const Rgba& dark)
{
    FillLinearKeep(cr, x0, 0, x1, 0, {{0, WithAlpha(lit, 1)}, {1, WithAlpha(dark, 1)}});
}

} // namespace toolart
