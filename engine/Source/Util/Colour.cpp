#include "Util/Colour.h"

namespace
{

// Rounds to the nearest byte, halves up. A NaN (0/0 in a fade) fails every comparison and
// would reach an undefined float-to-int conversion, so it counts as 0.
std::uint32_t ComponentByte(float c)
{
    if (c >= 1.0f)
        return 255u;
    if (!(c > 0.0f))
        return 0u;
    return static_cast<std::uint32_t>(c * 255.0f + 0.5f);
}

} // namespace

std::uint32_t Colour::ToARGB() const
{
    return (ComponentByte(a) << 24) | (ComponentByte(r) << 16) | (ComponentByte(g) << 8) | ComponentByte(b);
}
