/*
 * Builds paths and gradient fills for scenery: polygons, leaves, speckled surfaces and clouds. The
 * four gradient fills and FillAcross end in FillPattern, which owns the pattern for its short
 * life; the Keep forms leave the path for a later stroke. Speckle and Clouds take their variety
 * from a Sequence, so the order in which numbers are drawn is part of the picture.
 */
#include "ToolSceneShapes.h"

#include "ToolPaint.h"

#include <cmath>

namespace toolart
{

namespace
{

// Takes ownership of p and releases it after the fill, so callers can pass a freshly created
// pattern straight in.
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

void PathPoint(cairo_t* cr, bool first, double x, double y)
{
    if (first)
        cairo_move_to(cr, x, y);
    else
        cairo_line_to(cr, x, y);
}

namespace
{

// One body serves both the list and the vector overload. The points are added to the current path
// without clearing it, so several polygons can be filled together.
template <typename Points> void PolygonThrough(cairo_t* cr, const Points& points)
{
    bool first = true;
    for (const ScenePoint& p : points)
    {
        PathPoint(cr, first, p.x, p.y);
        first = false;
    }
    cairo_close_path(cr);
}

} // namespace

void Polygon(cairo_t* cr, std::initializer_list<ScenePoint> points)
{
    PolygonThrough(cr, points);
}

void Polygon(cairo_t* cr, const std::vector<ScenePoint>& points)
{
    PolygonThrough(cr, points);
}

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

void LeafPath(cairo_t* cr, double cx, double top, double bottom, double dx1, double y1, double dx2, double y2)
{
    cairo_new_path(cr);
    cairo_move_to(cr, cx, top);
    cairo_curve_to(cr, cx + dx1, y1, cx + dx2, y2, cx, bottom);
    // Returns to the top with the same control points mirrored about cx and taken in reverse, so
    // the two halves match.
    cairo_curve_to(cr, cx - dx2, y2, cx - dx1, y1, cx, top);
    cairo_close_path(cr);
}

void Midrib(cairo_t* cr, double x, double y0, double y1)
{
    cairo_new_path(cr);
    cairo_move_to(cr, x, y0);
    cairo_line_to(cr, x, y1);
    SetColour(cr, WithAlpha(P("Ink"), 0.35));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

// Side 1 is flipped so that x becomes width - x: with width 800, 100 lands on 700. Other sides are
// left alone. The flip stays on cr until the caller restores it.
void MirrorSide(cairo_t* cr, int side, double width)
{
    if (side == 1)
    {
        cairo_translate(cr, width, 0);
        cairo_scale(cr, -1, 1);
    }
}

void Leaflets(cairo_t* cr, double x, double y, double size, const Rgba& top, const Rgba& bottom)
{
    // One leaflet above the point and one below, both sharing a gradient that spans the pair, so
    // the upper one takes more of the top colour.
    for (int side = -1; side <= 1; side += 2)
    {
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + size * 0.2, y + side * size * 0.9, x + size * 0.9, y + side * size,
                       x + size * 0.7, y + side * size * 0.3);
        cairo_close_path(cr);
        FillVertical(cr, y - size, y + size, top, bottom);
        cairo_new_path(cr);
    }
}

void Speckle(cairo_t* cr, Sequence& s, double x, double y, double w, double h, int count, const Rgba& c,
             const Grain& grain)
{
    cairo_save(cr);
    // Grains are confined to the caller's path, which the first circle then replaces.
    cairo_clip_preserve(cr);
    for (int i = 0; i < count; ++i)
    {
        double gx = 0, gy = 0, r = 0;
        // The sequence is shared with the caller and moves on by four numbers per grain. The two
        // orders give different pictures from the same numbers, so neither can be swapped for the
        // other.
        if (grain.radiusFirst)
        {
            r = grain.r0 + s.Next() * grain.r1;
            gy = y + s.Next() * h;
            gx = x + s.Next() * w;
        }
        else
        {
            gx = x + s.Next() * w;
            gy = y + s.Next() * h;
            r = grain.r0 + s.Next() * grain.r1;
        }
        Circle(cr, gx, gy, r);
        SetColour(cr, WithAlpha(s.Next() < 0.5 ? Shade(c, grain.light) : Shade(c, grain.dark), 0.35));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void Clouds(cairo_t* cr, unsigned seed, const CloudBand& band, const Rgba& c, const Rgba* rim)
{
    Sequence s{seed};
    // Centres the row of puffs on x: 5 puffs get offsets -2 to 2, and 4 get -1.5 to 1.5.
    const double middle = (band.puffs - 1) / 2.0;
    for (int i = 0; i < band.clouds; ++i)
    {
        const double x = band.x0 + s.Next() * (band.x1 - band.x0);
        const double y = band.y0 + s.Next() * (band.y1 - band.y0);
        const double r = band.r0 + s.Next() * band.r1;
        // Puffs take no random numbers; a sine wave shifted for each cloud moves them up and down.
        // Changing the number of puffs therefore leaves the places and sizes of the clouds as they
        // were.
        for (int k = 0; k < band.puffs; ++k)
            Glow(cr, x + (k - middle) * r * band.spacing,
                 y + std::sin(k * band.waveStep + i * band.waveShift) * r * band.wave, r, c);
        if (rim)
            Glow(cr, x, y + r * 0.3, r * 0.8, *rim);
    }
}

} // namespace toolart
