#include "../common/IconFile.h"
#include "PlatformIcon.h"

namespace platform
{

// The test backend has no desktop to show an icon on: the handle only says the picture decoded.
IconHandle LoadIconFile(const std::string& path)
{
    static int decoded;
    std::vector<std::uint32_t> texels;
    unsigned width = 0;
    unsigned height = 0;
    return ReadIconTexels(path, texels, width, height) ? &decoded : nullptr;
}

} // namespace platform
