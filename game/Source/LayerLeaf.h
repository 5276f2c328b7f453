#pragma once
// One leaf of a leaves layer as its file gives it.

#include <cstdint>

struct LayerLeaf
{
    float mX = 0.0f;
    float mY = 0.0f;
    // The leaf's own colour.
    float mR = 1.0f;
    float mG = 1.0f;
    float mB = 1.0f;
    float mA = 1.0f;
    // A tint over the colour, set for the whole layer (a night light, say).
    float mTintR = 1.0f;
    float mTintG = 1.0f;
    float mTintB = 1.0f;
    float mTintA = 1.0f;
    // Index into the layer's rectangles; a leaf with no valid rectangle is not drawn.
    std::int32_t mRect = 0;
    // Resting angle, radians.
    float mAngle = 0.0f;
    float mScale = 1.0f;
};
