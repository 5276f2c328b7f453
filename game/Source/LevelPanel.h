#pragma once
// What the play field tells the panel above it: score, level clock and goal counter.
// The play screen's top panel implements it.

#include "Util/Vector2.h"

#include <cstdint>

class LevelPanel
{
public:
    virtual ~LevelPanel() = default;

    virtual void AddScore(std::int32_t points) = 0;
    virtual void AddTime(float seconds) = 0;
    virtual void SetClockRunning(bool running) = 0;
    // The clock hand, in radians: it starts near -pi/2 and the time is up at +pi/2.
    virtual float GetClockAngle() const = 0;
    // The clock starts as if elapsed of total seconds had passed.
    virtual void SetTime(float elapsed, float total) = 0;
    virtual void SetCapsuleMax(std::int32_t goal) = 0;
    virtual void RestartCapsuleEffect() = 0;
    virtual void SetLevelScore(std::int32_t score) = 0;
    // Where goal items fly to.
    virtual Vector2 GetCapsuleTarget() const = 0;
    // One goal item has arrived.
    virtual void AddCapsule() = 0;
    // Brightens the goal counter for an arriving item.
    virtual void FlashCapsule() = 0;
    // True once the goal is reached.
    virtual bool IsCapsuleFull() = 0;
};
