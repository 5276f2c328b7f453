#pragma once
// Small drawing vocabulary of the skin: rounded shapes, soft shadows, glossy gradients.

#include "ToolStyle.h"

#include <cairo.h>

void SetColour(cairo_t* cr, const Rgba& c);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// A soft shadow under a rounded rectangle, built from stacked translucent outlines.
void SoftShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread, const Rgba& c);
// Vertical gradient fill of the current path (kept).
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
