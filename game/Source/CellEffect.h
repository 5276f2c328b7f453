#pragma once
// A particle effect that rides on one play-field cell (a bonus glow, a goal particle, a frost
// sparkle, the arrow over a drop piece). The cell owns it and deletes it when emptied.

#include "Util/Vector2.h"

class CellEffect
{
public:
    virtual ~CellEffect() = default;

    virtual void SetPos(const Vector2& pos) = 0;
    virtual void Update(float dt) = 0;
    virtual void Draw() = 0;
    virtual bool IsAlive() const = 0;
    // Whether emitter index is still emitting (frost spreads when the sparkle's first ends).
    virtual bool IsEmitterAlive(int index) const = 0;
};
