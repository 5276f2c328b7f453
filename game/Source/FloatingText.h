#pragma once
// One rising score text of the play field.

#include "Util/Colour.h"
#include "Util/Vector2.h"

#include <string>

class FloatingText
{
public:
    // Top left of the text.
    Vector2 mPos;
    // 1 at creation; also the text's alpha.
    float mLife = 1.0f;
    Colour mColour;
    std::string mText;
};
