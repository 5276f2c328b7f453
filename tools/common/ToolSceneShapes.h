#pragma once
// Painting shared by the scene-art tools: gradient fills from a list of stops, the lit stone
// shaft, speckled grain, leaflets, puffy cloud bands and rough outlines.

#include "ToolCanvas.h"

#include <cairo.h>

#include <initializer_list>

namespace toolart
{

struct ColourStop
{
    double at;
    Rgba colour;
};

// Fill the current path with a linear gradient from (x0, y0) to (x1, y1): Fill clears the path,
// FillKeep keeps it.
void FillLinear(cairo_t* cr, double x0, double y0, double x1, double y1,
                std::initializer_list<ColourStop> stops);
void FillLinearKeep(cairo_t* cr, double x0, double y0, double x1, double y1,
                    std::initializer_list<ColourStop> stops);

// The same with a radial gradient from the circle (x0, y0, r0) to the circle (x1, y1, r1).
void FillRadial(cairo_t* cr, double x0, double y0, double r0, double x1, double y1, double r1,
                std::initializer_list<ColourStop> stops);
void FillRadialKeep(cairo_t* cr, double x0, double y0, double r0, double x1, double y1, double r1,
                    std::initializer_list<ColourStop> stops);

// A round stone shaft lit from the left: the current path, which stays, filled opaque from lit at
// x0 to dark at x1.
void FillAcross(cairo_t* cr, double x0, double x1, const Rgba& lit, const Rgba& dark);

} // namespace toolart
