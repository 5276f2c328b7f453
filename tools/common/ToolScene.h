#pragma once
// What the scene-art tools (one per location) share beside the canvas: the tool's run from the
// command line, colour mixing, ellipses and stroking in a colour.

#include "ToolCanvas.h"

#include <cairo.h>

#include <initializer_list>
#include <string>

namespace toolart
{

inline const Rgba kWhite{1, 1, 1, 1};

// The colour a fraction t of the way from a to b, alpha included.
Rgba Mix(const Rgba& a, const Rgba& b, double t);

// A closed ellipse as the new path.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);

// A soft elliptical glow: the round glow stretched sideways.
void GlowEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, const Rgba& c);

// Strokes the current path in a colour.
void Stroke(cairo_t* cr, const Rgba& c, double width);

// The same with round joins and caps, which stay set on cr.
void StrokeRound(cairo_t* cr, const Rgba& c, double width);

// A tool's own argument after the media folder: its name in the usage line and where its value
// goes before the first picture is drawn.
struct SceneArgument
{
    const char* name = nullptr;
    std::string* value = nullptr;
};

// The main of a scene tool "<name> <palette.lua> <media folder>", or with extra
// "<name> <palette.lua> <media folder> <extra.name>": loads the palette, draws each picture in turn
// into the media folder and returns the exit status (2 for wrong usage, 1 when the palette or a
// file failed).
int RunScene(int argc, char** argv, const char* name, std::initializer_list<void (*)()> draws,
             const SceneArgument& extra = {});

} // namespace toolart
