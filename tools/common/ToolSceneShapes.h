#pragma once
// Painting shared by the scene-art tools: outlines through points, gradient fills from a list of
// stops, the lit stone shaft, leaves and leaflets, speckled grain and bands of puffy clouds.

#include "ToolCanvas.h"

#include <cairo.h>

#include <initializer_list>
#include <vector>

namespace toolart
{

struct ScenePoint
{
    double x, y;
};

// Extends the current path to (x, y), or starts a new sub-path there when first.
void PathPoint(cairo_t* cr, bool first, double x, double y);

// Adds the closed polygon through the points to the current path.
void Polygon(cairo_t* cr, std::initializer_list<ScenePoint> points);
void Polygon(cairo_t* cr, const std::vector<ScenePoint>& points);

struct ColourStop
{
    double at;
    Rgba colour;
};

// Fill the current path with a linear gradient from (x0, y0) to (x1, y1): FillLinear clears the
// path, FillLinearKeep keeps it.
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

// A leaf as a closed path, mirror-alike about x = cx: from its stalk at (cx, top) out through
// the controls (cx + dx1, y1) and (cx + dx2, y2) to its tip at (cx, bottom), and back the other side.
void LeafPath(cairo_t* cr, double cx, double top, double bottom, double dx1, double y1, double dx2,
              double y2);

// A leaf's middle vein from (x, y0) down to (x, y1), a thin ink line.
void Midrib(cairo_t* cr, double x, double y0, double y1);

// Mirrors what follows about x = width / 2 for side 1 (a right-hand copy of a left-hand drawing);
// side 0 leaves it. The caller saves and restores the state round it.
void MirrorSide(cairo_t* cr, int side, double width);

// The two leaflets of a frond at (x, y), one above and one below the stem, each filled from top
// to bottom over y - size to y + size.
void Leaflets(cairo_t* cr, double x, double y, double size, const Rgba& top, const Rgba& bottom);

// Speckles of grain clipped to the current path, which stays: count dots in the box (x, y, w, h),
// of radius r0 to r0 + r1, each the colour lightened by light or darkened by dark at 0.35 alpha.
// Each dot takes its x, y and radius from the sequence in that order, or, with radiusFirst, in
// the order radius, y, x (the tree's pictures are made that way); the order is spelt out so that
// every compiler draws the same dots.
struct Grain
{
    double r0, r1, light, dark;
    bool radiusFirst = false;
};
void Speckle(cairo_t* cr, Sequence& s, double x, double y, double w, double h, int count, const Rgba& c,
             const Grain& grain);

// A band of soft clouds, each a row of puffs (overlapping glows).
struct CloudBand
{
    int clouds;
    double x0, x1, y0, y1; // where the cloud centres lie
    double r0, r1;         // puff radius r0 to r0 + r1
    int puffs;
    double spacing;                   // between puffs, in radii
    double wave, waveStep, waveShift; // puff k lifted by sin(k * waveStep + i * waveShift) * r * wave
};
// With a rim, each cloud gets a lit rim on its lower side in that colour.
void Clouds(cairo_t* cr, unsigned seed, const CloudBand& band, const Rgba& c, const Rgba* rim = nullptr);

} // namespace toolart
