#pragma once
// JPEG decoding for the colour-and-alpha-partner path of the textures.

#include <cstddef>
#include <cstdint>
#include <string>

struct JpegImage
{
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // width x height words, rows from the top; the bytes R, G, B, 0 in memory order
    // (grey images: v, v, v, 0).
    std::uint32_t* pixels = nullptr;
};

// Largest width or height decoded, and most pixels (64 MB of them); a larger header is a
// failure before anything is allocated.
inline constexpr std::uint32_t kMaxJpegSide = 16384;
inline constexpr std::size_t kMaxJpegPixels = (std::size_t{64} << 20) / 4;

// Decodes a whole JPEG file held in memory; null on any error (never reads past the buffer).
JpegImage* DecodeJpegImage(const unsigned char* data, std::size_t size);
// Reads the file through the file system and decodes it; null when missing or broken.
JpegImage* LoadJpegImage(const std::string& name);
void FreeJpegImage(JpegImage* image);
