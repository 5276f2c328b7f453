// The graphics backends' decoder of whole image files (PNG or JPEG by signature) on arbitrary
// bytes.

#include "../../platform/common/ImageDecode.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint32_t> texels;
    unsigned width = 0, height = 0;
    if (!platform::DecodeImage(data, size, 2048, texels, width, height))
        return 0;
    if (width == 0 || height == 0 || width > 2048 || height > 2048 ||
        texels.size() != static_cast<std::size_t>(width) * height)
        std::abort();
    return 0;
}
