#pragma once
// Image files made in memory for the renderer and texture tests: JPEGs through libjpeg's
// compressor, PNGs of every colour type through libpng's writer.

#include <cstdint>
#include <string>
#include <vector>

namespace rendertest
{

// A JPEG of width x height from pixels given as 0xRRGGBB words (grey: the low byte of each
// word), rows from the top, at the given quality.
std::string EncodeJpeg(unsigned width, unsigned height, const std::vector<std::uint32_t>& rgb,
                       bool grey = false, int quality = 100);

enum class PngKind
{
    Rgba8,
    Rgb16,
    Grey8,
    GreyAlpha8,
    // Palette with a transparency chunk (the first entry fully transparent).
    PaletteTrns
};

// A PNG of width x height from pixels given as 0xAARRGGBB words; the kind decides how they
// are stored (for the palette kind every distinct word becomes one entry).
std::string EncodePng(unsigned width, unsigned height, const std::vector<std::uint32_t>& argb, PngKind kind);

} // namespace rendertest
