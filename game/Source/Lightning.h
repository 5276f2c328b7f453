#pragma once
// One beam of a flash bonus: a ribbon that runs along a bent curve to a field cell and strikes
// it once the ribbon has run out.

#include "Util/Vector2.h"

#include <cstdint>

class Trail;

struct Lightning
{
    // Owned by the beam list.
    Trail* mTrail = nullptr;
    Vector2 mStart;
    Vector2 mEnd;
    // 0 to 1.
    float mProgress = 0.0f;
    // The offset of both inner control points.
    std::int32_t mBendX = 0;
    std::int32_t mBendY = 0;
    // The field cell it strikes.
    std::int32_t mColumn = 0;
    std::int32_t mRow = 0;
    // Progress per second.
    float mSpeed = 0.0f;
};
