#pragma once
// A part of the leaves' image that leaves are cut from, with the point they turn about.

#include "Util/Rect.h"
#include "Util/Vector2.h"

struct LeafRect
{
    // Texture pixels.
    Rect mRect;
    Vector2 mPivot;
};
