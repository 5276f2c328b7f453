#include "../common/IconFile.h"
#include "PlatformIcon.h"

#include <SDL.h>

#include <deque>
#include <utility>

namespace platform
{

IconHandle LoadIconFile(const std::string& path)
{
    // The texels stay with the surface for the life of the process.
    static std::deque<std::vector<std::uint32_t>> kept;
    std::vector<std::uint32_t> read;
    unsigned width = 0;
    unsigned height = 0;
    if (!ReadIconTexels(path, read, width, height))
        return nullptr;
    std::vector<std::uint32_t>* texels = &kept.emplace_back(std::move(read));
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(texels->data(), static_cast<int>(width), static_cast<int>(height),
                                           32, static_cast<int>(width * 4), SDL_PIXELFORMAT_ARGB8888);
    return surface;
}

} // namespace platform
