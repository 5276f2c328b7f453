#pragma once
// Writing and reading the image files of the data set.

#include <cairo.h>

#include <string>

// PNG through cairo (no time stamp, so the bytes repeat); false with a message on failure.
bool WritePng(cairo_surface_t* surface, const std::string& path);

// The colour JPEG at path and, when withAlpha, its partner path-without-".jpg" + "_a.jpg"
// holding the alpha channel as grey values. Colours are un-premultiplied first.
bool WriteJpegPair(cairo_surface_t* surface, const std::string& path, bool withAlpha, int quality);

// Reads a PNG, or a JPEG together with its "_a.jpg" partner when that exists with the same size,
// into a new ARGB32 surface; null when it cannot be read.
cairo_surface_t* ReadImage(const std::string& path);

// Deterministic value noise in 0..1, periodic with the given period in both directions.
double TileNoise(int x, int y, int period, unsigned seed);
