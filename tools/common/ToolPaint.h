#pragma once
// Painting helpers of the picture tools: gradient stops, a filled and stroked path and the
// palette's ink outline. A colour as the source and the top-to-bottom gradient fill are SetColour
// and FillVertical (ToolDraw.h).

#include "ToolCanvas.h"
#include "ToolDraw.h"

namespace toolart
{

inline void Stop(cairo_pattern_t* p, double at, const Rgba& c)
{
    cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, c.a);
}

// Fills the current path, then strokes it width wide in edge; the path is used up.
inline void FillAndStroke(cairo_t* cr, const Rgba& fill, const Rgba& edge, double width)
{
    SetColour(cr, fill);
    cairo_fill_preserve(cr);
    SetColour(cr, edge);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Strokes the current path in the palette's ink.
inline void Outline(cairo_t* cr, double width)
{
    SetColour(cr, P("Ink"));
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

} // namespace toolart
