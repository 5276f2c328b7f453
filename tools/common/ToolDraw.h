#pragma once
// The drawing vocabulary the picture tools share: rounded shapes, soft shadows, glossy gradients,
// gems, sparkles, the figure shapes, and the night sky and hills of the start-up and menu scenes.

#include "ToolSceneShapes.h"
#include "ToolStyle.h"

#include <cairo.h>

#include <initializer_list>

void SetColour(cairo_t* cr, const Rgba& c);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// A soft shadow under a rounded rectangle, built from stacked translucent outlines.
void SoftShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread, const Rgba& c);
// A vertical gradient from top at y0 to bottom at y1 over the current path, which stays.
void FillVertical(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom);

// Glossy highlight over the upper part of a rounded rectangle.
void Gloss(cairo_t* cr, double x, double y, double w, double h, double r, double strength);
// A faceted round gem with a sparkle, centred on (cx, cy).
void Gem(cairo_t* cr, double cx, double cy, double radius, const Rgba& c);
// A four-pointed sparkle star.
void Sparkle(cairo_t* cr, double cx, double cy, double size, const Rgba& c);
// Path of a figure shape ("heart", "sun", "star", "leaf", "drop", "diamond") in a box of the given size.
void ShapePath(cairo_t* cr, const char* shape, double cx, double cy, double size);
// A shaded figure: its shape filled with a lit gradient, outline and gloss.
void Figure(cairo_t* cr, const char* shape, double cx, double cy, double size, const Rgba& c);

namespace toolart
{

// Adds the stops, given in order of their place 0..1, to a gradient and returns it.
cairo_pattern_t* AddStops(cairo_pattern_t* gradient, std::initializer_list<ColourStop> stops);
// Gradients through the stops: linear from (x0, y0) to (x1, y1), radial from the circle
// (cx0, cy0, r0) to the circle (cx1, cy1, r1). FillLinear and FillRadial fill a path with them
// directly; these are for the other uses.
cairo_pattern_t* LinearGradient(double x0, double y0, double x1, double y1,
                                std::initializer_list<ColourStop> stops);
cairo_pattern_t* RadialGradient(double cx0, double cy0, double r0, double cx1, double cy1, double r1,
                                std::initializer_list<ColourStop> stops);

enum class PatternUse
{
    Fill, // fills the current path, which is used up
    Paint // paints everything inside the clip
};
// Draws with the pattern as the source, then releases the pattern.
void DrawWith(cairo_t* cr, cairo_pattern_t* pattern, PatternUse use = PatternUse::Fill);

struct LineLayer
{
    double width;
    Rgba colour;
};
// Strokes the current path once for each layer in the order given, each over the last (the
// widest first makes a rim with lighter lines inside it); the path is used up.
void StrokeLayers(cairo_t* cr, std::initializer_list<LineLayer> layers);

// Stars from the fixed sequence seeded with seed over the width of an 800-wide picture down to
// maxY: the larger ones sparkle, the rest are dots, all in the palette's TextLight.
void NightStars(cairo_t* cr, unsigned seed, int count, double maxY);
// A band of hills on an 800 x 600 picture: the curve through count heights spread evenly across
// the width, filled below with a gradient from top (at y 380) to low (at the bottom).
void HillBand(cairo_t* cr, const double* heights, int count, const Rgba& top, const Rgba& low);

} // namespace toolart
