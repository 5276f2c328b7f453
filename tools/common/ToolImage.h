#pragma once
// Writing the image files of the data set, and the noise their textures are made from.

#include <cairo.h>

#include <string>

// PNG through cairo (no time stamp, so the bytes repeat); false with a message on failure.
bool WritePng(cairo_surface_t* surface, const std::string& path);

// The colour JPEG at path and, when withAlpha, its partner path-without-".jpg" + "_a.jpg"
// holding the alpha channel as grey values. Colours are un-premultiplied first.
bool WriteJpegPair(cairo_surface_t* surface, const std::string& path, bool withAlpha, int quality);

// Deterministic value noise in 0..1, periodic with the given period in both directions.
double TileNoise(int x, int y, int period, unsigned seed);
