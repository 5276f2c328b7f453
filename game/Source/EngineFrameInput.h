#pragma once
// The frame input of the play field from the engine's frame timer and input manager.

#include "FrameInput.h"

class EngineFrameInput : public FrameInput
{
public:
    float GetDelta() const override;
    float GetTime() const override;
    Vector2 GetMousePos() const override;
    bool MouseClicked() const override;
};
