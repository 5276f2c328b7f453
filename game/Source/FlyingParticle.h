#pragma once
// A particle effect that flies along a curve: the flights of collected items to the goal counter
// and of time bonuses to the clock.

#include "Particle/ParticleSystem.h"
#include "Util/Vector2.h"

#include <string>

class FlyingParticle : public ParticleSystem
{
public:
    Vector2 mStart;
    Vector2 mEnd;
    // 0 at the start, 1 at the end; it runs on past 1 while the particles die out.
    float mProgress = 0.0f;
    // Progress per second.
    float mSpeed = 0.0f;
    bool mArrived = false;

    FlyingParticle() = default;
    FlyingParticle(const std::string& scriptFile, const std::string& tableName);

    // The emitters of other as a fresh running copy, and its flight.
    FlyingParticle& operator=(const FlyingParticle& other);
};
