// The JPEG decoder of the colour-and-alpha-partner textures on arbitrary bytes. The input holds
// both files: a two-byte little-endian length of the colour file, then it, then the partner.

#include "Render/JpegImage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{

// Reads every pixel, so a short buffer shows under the address checker.
std::uint32_t Touch(const JpegImage* image)
{
    std::uint32_t sum = 0;
    if (image == nullptr)
        return 0;
    if (image->width == 0 || image->height == 0 || image->width > kMaxJpegSide ||
        image->height > kMaxJpegSide)
        std::abort();
    const std::size_t count = static_cast<std::size_t>(image->width) * image->height;
    for (std::size_t i = 0; i < count; ++i)
        sum += image->pixels[i];
    return sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    std::size_t colourSize = static_cast<std::size_t>(data[0]) | static_cast<std::size_t>(data[1]) << 8;
    data += 2;
    size -= 2;
    if (colourSize > size)
        colourSize = size;
    JpegImage* colour = DecodeJpegImage(data, colourSize);
    JpegImage* alpha = DecodeJpegImage(data + colourSize, size - colourSize);
    volatile std::uint32_t sink = Touch(colour) + Touch(alpha);
    (void)sink;
    FreeJpegImage(colour);
    FreeJpegImage(alpha);
    return 0;
}
