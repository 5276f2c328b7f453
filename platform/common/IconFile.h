#pragma once
// Reading an icon picture, shared by both backends.

#include <cstdint>
#include <string>
#include <vector>

namespace platform
{

constexpr unsigned kIconMaxSide = 256;

// The texels (B, G, R, A in memory order, rows from the top) of the picture file; false when it
// cannot be read, is no PNG or JPEG, or is larger than kIconMaxSide a side.
bool ReadIconTexels(const std::string& path, std::vector<std::uint32_t>& texels, unsigned& width,
                    unsigned& height);

} // namespace platform
