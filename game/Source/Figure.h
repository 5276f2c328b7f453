#pragma once
// One cell of the figure grid.

#include "Util/Vector2.h"

#include <cstdint>

class CellEffect;

class Figure
{
public:
    std::uint8_t mKind = 0;
    // Drawn at its cell position minus the offset, so a moved figure glides in as it shrinks.
    Vector2 mOffset;
    std::uint8_t mState = 0;
    CellEffect* mGlow = nullptr;
    CellEffect* mEffect = nullptr;
    // Flight clock during a fly-in or fly-out; at rest the seconds since the last move.
    float mDelay = 0.0f;
    // Hit in this frame: a cell takes at most one hit per frame.
    std::uint8_t mDying = 0;
    std::uint8_t mFrostFlags = 0;
    float mStateFade = 0.0f;

    // Takes over the content and its effects, but not the offset and the delay. The caller
    // empties other afterwards (see Release).
    void CopyFrom(const Figure& other);
    // Empties the content without deleting the effects (they have changed owner).
    void Release();
};
