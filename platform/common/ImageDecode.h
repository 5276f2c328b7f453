#pragma once
// Decoding of whole image files for the graphics backends' texture-from-file path.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform
{

// Decodes a PNG or a JPEG (chosen by the file's signature, never by its name) into texels with
// the bytes B, G, R, A in memory order (the word a << 24 | r << 16 | g << 8 | b), rows from the
// top. Palette, transparency chunks, grey and 16-bit channels are expanded to 8-bit; a JPEG is
// opaque. Images wider or taller than maxSide, or of more texels than 64 MB hold, fail before
// anything is allocated, and so does an allocation that fails. Returns false for anything else,
// for damaged data and for a truncated file.
bool DecodeImage(const void* data, std::size_t size, unsigned maxSide, std::vector<std::uint32_t>& texels,
                 unsigned& width, unsigned& height);

} // namespace platform
