#include "Util/MathUtil.h"

#include "PlatformRandom.h"

namespace
{
// The float nearest 1 / 32767, so that the largest draw gives b.
constexpr float kInvRandomMax = 1.0f / 32767.0f;
} // namespace

float RandRange(float a, float b)
{
    if (!(a < b))
        return a;
    const float r = static_cast<float>(platform::Random());
    const float value = a + r * (b - a) * kInvRandomMax;
    // Float rounding of the top draw may land a hair past b.
    return value > b ? b : value;
}
