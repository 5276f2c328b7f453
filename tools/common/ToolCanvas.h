#pragma once
// What the picture tools share: the palette and output folder of the run, a drawing surface that
// writes itself into that folder, a fixed number sequence, circles and glows. The shapes, frames
// and gradients are in ToolDraw.h.

#include "ToolImage.h"
#include "ToolStyle.h"

#include <cairo.h>

#include <cstdint>
#include <string>

namespace toolart
{

constexpr double kPi = 3.14159265358979;

// Set by each tool's main: the palette, the media folder written to, and whether every file so far
// was written.
inline const ToolStyle* gStyle = nullptr;
inline std::string gMedia;
inline bool gOk = true;

inline Rgba P(const char* name)
{
    return gStyle->Colour(name);
}

// An ARGB32 surface with its cairo context, drawn with good antialiasing unless told otherwise,
// that writes itself into the media folder (or another folder) and clears gOk when it cannot.
struct Canvas
{
    cairo_surface_t* surface;
    cairo_t* cr;
    Canvas(int w, int h, cairo_antialias_t antialias = CAIRO_ANTIALIAS_GOOD)
    {
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cr = cairo_create(surface);
        cairo_set_antialias(cr, antialias);
    }
    ~Canvas()
    {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    // The colour JPEG (quality 92) and, withAlpha, its "_a.jpg" alpha partner.
    void Jpeg(const char* name, bool withAlpha = false)
    {
        gOk = WriteJpegPair(surface, gMedia + "/" + name, withAlpha, 92) && gOk;
    }
    void Png(const char* name) { Png(gMedia, name); }
    void Png(const std::string& folder, const char* name)
    {
        gOk = WritePng(surface, folder + "/" + name) && gOk;
    }
};

// A fixed sequence of numbers in 0..1, so the pictures repeat byte for byte. Take at most one
// number per expression (name each in a local first): the order in which a call's arguments or an
// operator's operands are evaluated is the compiler's choice, and the picture would follow it.
struct Sequence
{
    std::uint32_t state;
    double Next()
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / 16777216.0;
    }
};

inline void Circle(cairo_t* cr, double cx, double cy, double r)
{
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
}

// A soft round glow fading out from its centre: full colour there, midAlpha of its alpha at
// mid of the radius, nothing at the rim.
inline void Glow(cairo_t* cr, double cx, double cy, double r, const Rgba& c, double mid = 0.45,
                 double midAlpha = 0.45)
{
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(p, mid, c.r, c.g, c.b, c.a * midAlpha);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    Circle(cr, cx, cy, r);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

} // namespace toolart
