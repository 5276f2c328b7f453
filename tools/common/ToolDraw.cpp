/*
 * Paints onto a cairo context that the caller owns: each routine lays down a path, then fills,
 * strokes or clips it, and leaves the surface to be written elsewhere. Colours run through
 * gradients that are built, used once and released, either by the FillLinear family or by
 * LinearGradient handed to DrawWith. The current path is shared state that cairo_save does not
 * protect, so it matters whether a step keeps or uses up the path. NightStars also reads the
 * palette through P, so gStyle must be set before it runs.
 */
#include "ToolDraw.h"

#include "ToolCanvas.h"

#include <cmath>
#include <cstring>

using namespace toolart;

void SetColour(cairo_t* cr, const Rgba& c)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // The radius is capped at half the shorter side so that opposite corners cannot overlap: a 20
    // x 10 box asked for radius 8 gets 5, which gives round ends.
    r = std::fmin(r, std::fmin(w, h) / 2);
    // Starts a separate piece without a line from the current point, but keeps what is already in
    // the path; callers that want only this rectangle clear the path first. The arcs run clockwise
    // from the top right, and cairo joins them with the straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void SoftShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread, const Rgba& c)
{
    // Two layers per unit of spread; the added 1 keeps the divisions below from dividing by zero
    // when spread is 0.
    int steps = static_cast<int>(spread * 2) + 1;
    for (int i = steps; i >= 0; --i)
    {
        double grow = spread * i / steps;
        // Layers overlap towards the middle, so the alpha builds up inwards while the outermost
        // stays faintest. With spread 4 there are 9 steps and 10 layers: the one grown by 4 gets
        // 0.016 of the alpha of c, the one not grown gets 0.16.
        double a = c.a / (steps + 1) * 1.6 * (1.0 - static_cast<double>(i) / (steps + 1));
        cairo_new_path(cr);
        RoundedRect(cr, x - grow, y - grow, w + 2 * grow, h + 2 * grow, r + grow);
        cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
        cairo_fill(cr);
    }
}

void FillVertical(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom)
{
    FillLinearKeep(cr, 0, y0, 0, y1, {{0, top}, {1, bottom}});
}

void Gloss(cairo_t* cr, double x, double y, double w, double h, double r, double strength)
{
    cairo_save(cr);
    cairo_new_path(cr);
    // Inset by 3 at the sides and 2 at the top so that a rim of the shape below stays visible
    // around the highlight.
    RoundedRect(cr, x + 3, y + 2, w - 6, h * 0.48, r * 0.8);
    FillLinear(cr, 0, y + 2, 0, y + 2 + h * 0.48,
               {{0, {1, 1, 1, 0.75 * strength}}, {1, {1, 1, 1, 0.08 * strength}}});
    cairo_restore(cr);
}

void Sparkle(cairo_t* cr, double cx, double cy, double size, const Rgba& c)
{
    cairo_save(cr);
    // The halo comes first, under the star. The path must be empty on entry, because cairo_arc
    // would draw a line from an existing current point.
    cairo_arc(cr, cx, cy, size * 0.6, 0, 2 * M_PI);
    FillRadial(cr, cx, cy, 0, cx, cy, size * 0.6, {{0, WithAlpha(c, 0.8 * c.a)}, {1, WithAlpha(c, 0)}});
    cairo_new_path(cr);
    // Both control points of each side sit at the same spot close to the centre, which pulls the
    // sides inwards and leaves four thin points. For size 10 the tips are 10 from the centre and
    // the control points 1.4 along each axis.
    double s = size, t = size * 0.14;
    cairo_move_to(cr, cx, cy - s);
    cairo_curve_to(cr, cx + t, cy - t, cx + t, cy - t, cx + s, cy);
    cairo_curve_to(cr, cx + t, cy + t, cx + t, cy + t, cx, cy + s);
    cairo_curve_to(cr, cx - t, cy + t, cx - t, cy + t, cx - s, cy);
    cairo_curve_to(cr, cx - t, cy - t, cx - t, cy - t, cx, cy - s);
    cairo_close_path(cr);
    SetColour(cr, c);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Gem(cairo_t* cr, double cx, double cy, double radius, const Rgba& c)
{
    cairo_save(cr);
    // Dark setting ring, then the stone lit from the top left.
    cairo_arc(cr, cx, cy + radius * 0.08, radius * 1.18, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0.1, 0.04, 0.1, 0.45);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    // The small inner circle is moved up and left but still lies within the stone, so the gradient
    // covers the whole disc. The stops use alpha 1, which makes the stone opaque whatever the
    // alpha of c.
    FillRadial(
        cr, cx - radius * 0.35, cy - radius * 0.4, radius * 0.1, cx, cy, radius,
        {{0, WithAlpha(Shade(c, 0.6), 1)}, {0.55, WithAlpha(c, 1)}, {1, WithAlpha(Shade(c, -0.45), 1)}});
    // Facet lines.
    cairo_set_line_width(cr, std::fmax(0.6, radius * 0.08));
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    for (int i = 0; i < 6; ++i)
    {
        // Six spokes at 30, 90 and on to 330 degrees. Each move_to begins a separate line, so the
        // one stroke after the loop draws them together.
        double a = i * M_PI / 3 + M_PI / 6;
        cairo_move_to(cr, cx + std::cos(a) * radius * 0.45, cy + std::sin(a) * radius * 0.45);
        cairo_line_to(cr, cx + std::cos(a) * radius * 0.95, cy + std::sin(a) * radius * 0.95);
    }
    cairo_stroke(cr);
    cairo_arc(cr, cx - radius * 0.35, cy - radius * 0.38, radius * 0.22, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Replaces the current path with the outline and paints nothing; the caller decides whether to
// fill, stroke or clip it. The name must match exactly, and one that matches no branch, "diamond"
// included, gives the diamond at the end.
void ShapePath(cairo_t* cr, const char* shape, double cx, double cy, double size)
{
    double s = size / 2;
    cairo_new_path(cr);
    if (std::strcmp(shape, "heart") == 0)
    {
        cairo_move_to(cr, cx, cy + s * 0.9);
        cairo_curve_to(cr, cx - s * 1.25, cy + s * 0.05, cx - s * 0.95, cy - s * 1.05, cx, cy - s * 0.45);
        cairo_curve_to(cr, cx + s * 0.95, cy - s * 1.05, cx + s * 1.25, cy + s * 0.05, cx, cy + s * 0.9);
        cairo_close_path(cr);
    }
    else if (std::strcmp(shape, "sun") == 0)
    {
        // A round flower: twelve soft petals around a disc.
        int n = 12;
        for (int i = 0; i <= 2 * n; ++i)
        {
            // Steps of 15 degrees starting at the top, with even steps on the outer radius and odd
            // ones on the inner; the last step returns to the first point.
            double a = i * M_PI / n - M_PI / 2;
            double r = (i % 2 == 0) ? s * 0.98 : s * 0.78;
            if (i == 0)
                cairo_move_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
            else
                cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
        }
        cairo_close_path(cr);
    }
    else if (std::strcmp(shape, "star") == 0)
    {
        for (int i = 0; i <= 10; ++i)
        {
            double a = i * M_PI / 5 - M_PI / 2;
            double r = (i % 2 == 0) ? s : s * 0.45;
            // A five-pointed star reaches a full s above its centre but only about 0.81 s below
            // it. Moving it down by 0.08 s makes that 0.92 above and 0.89 below, so it looks
            // centred in its box.
            double y = cy + s * 0.08 + std::sin(a) * r;
            if (i == 0)
                cairo_move_to(cr, cx + std::cos(a) * r, y);
            else
                cairo_line_to(cr, cx + std::cos(a) * r, y);
        }
        cairo_close_path(cr);
    }
    else if (std::strcmp(shape, "leaf") == 0)
    {
        cairo_move_to(cr, cx - s * 0.85, cy + s * 0.85);
        cairo_curve_to(cr, cx - s * 1.0, cy - s * 0.3, cx - s * 0.2, cy - s * 0.95, cx + s * 0.9,
                       cy - s * 0.9);
        cairo_curve_to(cr, cx + s * 0.95, cy + s * 0.2, cx + s * 0.3, cy + s * 1.0, cx - s * 0.85,
                       cy + s * 0.85);
        cairo_close_path(cr);
    }
    else if (std::strcmp(shape, "drop") == 0)
    {
        cairo_move_to(cr, cx, cy - s);
        cairo_curve_to(cr, cx + s * 0.35, cy - s * 0.45, cx + s * 0.8, cy - s * 0.05, cx + s * 0.8,
                       cy + s * 0.32);
        cairo_curve_to(cr, cx + s * 0.8, cy + s * 0.78, cx + s * 0.42, cy + s, cx, cy + s);
        cairo_curve_to(cr, cx - s * 0.42, cy + s, cx - s * 0.8, cy + s * 0.78, cx - s * 0.8, cy + s * 0.32);
        cairo_curve_to(cr, cx - s * 0.8, cy - s * 0.05, cx - s * 0.35, cy - s * 0.45, cx, cy - s);
        cairo_close_path(cr);
    }
    else
    {
        cairo_move_to(cr, cx, cy - s);
        cairo_line_to(cr, cx + s * 0.78, cy - s * 0.2);
        cairo_line_to(cr, cx, cy + s);
        cairo_line_to(cr, cx - s * 0.78, cy - s * 0.2);
        cairo_close_path(cr);
    }
}

void Figure(cairo_t* cr, const char* shape, double cx, double cy, double size, const Rgba& c)
{
    // The outer save bounds the clip set for the gloss, which would otherwise limit what the
    // caller draws next. The inner one keeps the shadow's offset away from the body.
    cairo_save(cr);
    // Drop shadow.
    cairo_save(cr);
    cairo_translate(cr, size * 0.04, size * 0.07);
    ShapePath(cr, shape, cx, cy, size);
    cairo_set_source_rgba(cr, 0.05, 0.0, 0.08, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
    // Body lit from the top left.
    ShapePath(cr, shape, cx, cy, size);
    // The path has to survive this fill, because the outline below strokes the same path.
    FillRadialKeep(
        cr, cx - size * 0.18, cy - size * 0.22, size * 0.05, cx, cy, size * 0.62,
        {{0, WithAlpha(Shade(c, 0.55), 1)}, {0.5, WithAlpha(c, 1)}, {1, WithAlpha(Shade(c, -0.4), 1)}});
    cairo_set_line_width(cr, std::fmax(1.0, size * 0.045));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Rgba edge = Shade(c, -0.6);
    SetColour(cr, edge);
    cairo_stroke(cr);
    // Gloss: the shape clipped to its upper half, washed with white.
    ShapePath(cr, shape, cx, cy, size * 0.82);
    cairo_clip(cr);
    // The white has faded to nothing just below the centre and cairo extends that last stop
    // onwards, so painting the whole clip leaves the lower part unchanged.
    DrawWith(
        cr,
        LinearGradient(0, cy - size * 0.5, 0, cy + size * 0.05, {{0, {1, 1, 1, 0.65}}, {1, {1, 1, 1, 0}}}),
        PatternUse::Paint);
    cairo_restore(cr);
}

namespace toolart
{

// Hands back the same pattern, not a new one, so a create call can be wrapped directly; ownership
// passes through to the caller.
cairo_pattern_t* AddStops(cairo_pattern_t* p, std::initializer_list<ColourStop> stops)
{
    for (const ColourStop& s : stops)
        cairo_pattern_add_color_stop_rgba(p, s.at, s.colour.r, s.colour.g, s.colour.b, s.colour.a);
    return p;
}

cairo_pattern_t* LinearGradient(double x0, double y0, double x1, double y1,
                                std::initializer_list<ColourStop> stops)
{
    return AddStops(cairo_pattern_create_linear(x0, y0, x1, y1), stops);
}

cairo_pattern_t* RadialGradient(double cx0, double cy0, double r0, double cx1, double cy1, double r1,
                                std::initializer_list<ColourStop> stops)
{
    return AddStops(cairo_pattern_create_radial(cx0, cy0, r0, cx1, cy1, r1), stops);
}

// Takes over the caller's reference, so the pattern must not be used or destroyed again
// afterwards. The context holds its own reference for as long as the pattern is its source.
void DrawWith(cairo_t* cr, cairo_pattern_t* pattern, PatternUse use)
{
    cairo_set_source(cr, pattern);
    if (use == PatternUse::Fill)
        cairo_fill(cr);
    else
        cairo_paint(cr);
    cairo_pattern_destroy(pattern);
}

void StrokeLayers(cairo_t* cr, std::initializer_list<LineLayer> layers)
{
    for (const LineLayer& layer : layers)
    {
        cairo_set_line_width(cr, layer.width);
        SetColour(cr, layer.colour);
        cairo_stroke_preserve(cr);
    }
    cairo_new_path(cr);
}

void NightStars(cairo_t* cr, unsigned seed, int count, double maxY)
{
    Sequence s{seed};
    for (int i = 0; i < count; ++i)
    {
        // Every star takes four numbers in this order, whichever way it is then drawn, so changing
        // the size limit does not move the other stars. Adding or reordering a draw changes the
        // sky for every seed.
        const double x = s.Next() * 800;
        const double y = s.Next() * maxY;
        const double size = 1 + s.Next() * 2.2;
        const double a = 0.35 + s.Next() * 0.6;
        // Sizes run from 1 to just under 3.2, so roughly a quarter of the stars sparkle.
        if (size > 2.6)
            Sparkle(cr, x, y, size * 3, WithAlpha(P("TextLight"), a));
        else
        {
            Circle(cr, x, y, size * 0.6);
            SetColour(cr, WithAlpha(P("TextLight"), a));
            cairo_fill(cr);
        }
    }
}

void HillBand(cairo_t* cr, const double* heights, int count, const Rgba& top, const Rgba& low)
{
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 600);
    cairo_line_to(cr, 0, heights[0]);
    // Needs at least two heights, since the width is divided into count - 1 spans: 5 heights stand
    // 200 apart.
    const double step = 800.0 / (count - 1);
    for (int i = 1; i < count; ++i)
    {
        const double x0 = (i - 1) * step;
        const double x1 = i * step;
        // Both control points lie halfway across the span, each at the height of its own end. The
        // curve is therefore level at each given height, joins the next span without a kink and
        // never goes beyond the two heights.
        cairo_curve_to(cr, x0 + step / 2, heights[i - 1], x1 - step / 2, heights[i], x1, heights[i]);
    }
    cairo_line_to(cr, 800, 600);
    cairo_close_path(cr);
    FillVertical(cr, 380, 600, top, low);
    // FillVertical keeps the path, so it is dropped here before the next shape is drawn.
    cairo_new_path(cr);
}

} // namespace toolart
