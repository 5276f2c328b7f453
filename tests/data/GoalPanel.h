#pragma once
// A level panel that keeps what the level loader tells it: the goal and the level time.

#include "LevelPanel.h"

#include <cstdint>

class GoalPanel : public LevelPanel
{
public:
    std::int32_t goal = -1;
    float total = -1;
    void AddScore(std::int32_t) override {}
    void AddTime(float) override {}
    void SetClockRunning(bool) override {}
    float GetClockAngle() const override { return 0; }
    void SetTime(float, float t) override { total = t; }
    void SetCapsuleMax(std::int32_t g) override { goal = g; }
    void RestartCapsuleEffect() override {}
    void SetLevelScore(std::int32_t) override {}
    Vector2 GetCapsuleTarget() const override { return Vector2(); }
    void AddCapsule() override {}
    void FlashCapsule() override {}
    bool IsCapsuleFull() override { return false; }
};
