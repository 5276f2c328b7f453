/*
 * Builds a particle effect from a script table and assigns one effect, together with its flight,
 * over another.
 */
#include "FlyingParticle.h"

FlyingParticle::FlyingParticle(const std::string& scriptFile, const std::string& tableName)
    : ParticleSystem(scriptFile, tableName)
{
}

FlyingParticle& FlyingParticle::operator=(const FlyingParticle& other)
{
    // Self-assignment would otherwise delete the emitters before they are copied.
    if (this == &other)
        return *this;
    // CopyFrom appends: drop the emitters this one had.
    DeleteAll();
    CopyFrom(other);
    mStart = other.mStart;
    mEnd = other.mEnd;
    mProgress = other.mProgress;
    mSpeed = other.mSpeed;
    mArrived = other.mArrived;
    return *this;
}
