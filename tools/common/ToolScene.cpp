/*
 * Runs a scene tool from its command line to its exit status and supplies the mixing, ellipse and
 * stroke helpers its pictures use. RunScene sets the shared palette and folder before calling the
 * draw functions in order, and they report failures through gOk.
 */
#include "ToolScene.h"

#include "ToolPaint.h"

#include <cstdio>

namespace toolart
{

Rgba Mix(const Rgba& a, const Rgba& b, double t)
{
    return Rgba{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    // The scaling is undone before the caller strokes, so the line keeps an even width.
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

void GlowEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, const Rgba& c)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx / ry, 1.0);
    Glow(cr, 0, 0, ry, c);
    cairo_restore(cr);
}

void Stroke(cairo_t* cr, const Rgba& c, double width)
{
    SetColour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void StrokeRound(cairo_t* cr, const Rgba& c, double width)
{
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Stroke(cr, c, width);
}

int RunScene(int argc, char** argv, const char* name, std::initializer_list<void (*)()> draws,
             const SceneArgument& extra)
{
    if (argc != (extra.name ? 4 : 3))
    {
        if (extra.name)
            std::fprintf(stderr, "usage: %s <palette.lua> <media folder> <%s>\n", name, extra.name);
        else
            std::fprintf(stderr, "usage: %s <palette.lua> <media folder>\n", name);
        return 2;
    }
    ToolStyle style;
    if (!style.Load(argv[1]))
        return 1;
    gStyle = &style;
    gMedia = argv[2];
    if (extra.name)
        *extra.value = argv[3];
    for (void (*draw)() : draws)
        draw();
    // The palette is local to this function, so the shared pointer is cleared before it goes. The
    // cairo reset that follows needs all cairo objects to have been destroyed already.
    gStyle = nullptr;
    cairo_debug_reset_static_data();
    return gOk ? 0 : 1;
}

} // namespace toolart
