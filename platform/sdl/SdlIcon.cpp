#include "../common/IconFile.h"
#include "PlatformIcon.h"

#include <SDL.h>

#include <deque>
#include <utility>

namespace platform
{

namespace
{

// The icons and their texels, freed when the process ends.
struct KeptIcons
{
    std::deque<std::vector<std::uint32_t>> texels;
    std::deque<SDL_Surface*> surfaces;
    ~KeptIcons()
    {
        for (SDL_Surface* surface : surfaces)
            SDL_FreeSurface(surface);
    }
};

} // namespace

IconHandle LoadIconFile(const std::string& path)
{
    // The texels stay with the surface for the life of the process.
    static KeptIcons kept;
    std::vector<std::uint32_t> read;
    unsigned width = 0;
    unsigned height = 0;
    if (!ReadIconTexels(path, read, width, height))
        return nullptr;
    std::vector<std::uint32_t>* texels = &kept.texels.emplace_back(std::move(read));
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(texels->data(), static_cast<int>(width), static_cast<int>(height),
                                           32, static_cast<int>(width * 4), SDL_PIXELFORMAT_ARGB8888);
    if (surface != nullptr)
        kept.surfaces.push_back(surface);
    return surface;
}

} // namespace platform
