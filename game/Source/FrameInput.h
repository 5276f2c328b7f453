#pragma once
// What the play field reads of the frame: the frame time and the pointer.

#include "Util/Vector2.h"

class FrameInput
{
public:
    virtual ~FrameInput() = default;

    // Seconds since the last frame.
    virtual float GetDelta() const = 0;
    // Seconds since the clock was last restarted (for motions that are functions of time).
    virtual float GetTime() const = 0;
    // Pointer position in game coordinates.
    virtual Vector2 GetMousePos() const = 0;
    // True in the one frame in which the left button goes down.
    virtual bool MouseClicked() const = 0;
};
