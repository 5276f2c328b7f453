#pragma once
// One line of a typed text: the whole line, the part typed so far and where it stands.

#include "Util/Vector2.h"

#include <string>

struct IntroLine
{
    std::string mCaption;
    std::string mShown;
    // Top-left corner in game units.
    Vector2 mPos;
};
