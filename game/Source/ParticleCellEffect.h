/*
 * Lets a particle system serve as a cell's effect by copying the source into a member and passing
 * every call on to that copy, so moving or updating the effect leaves the source alone.
 */
#pragma once
// A cell's effect made of a running copy of a particle template.

#include "CellEffect.h"

#include "Particle/ParticleSystem.h"

class ParticleCellEffect : public CellEffect
{
public:
    explicit ParticleCellEffect(const ParticleSystem& source) { mSystem.CopyFrom(source); }

    void SetPos(const Vector2& pos) override { mSystem.SetPos(pos); }
    void Update(float dt) override { mSystem.Update(dt); }
    void Draw() override { mSystem.Draw(); }
    bool IsAlive() const override { return mSystem.IsAlive(); }
    bool IsEmitterAlive(int index) const override
    {
        // Negative indices are refused before the cast, which would turn -1 into 65535.
        return index >= 0 && mSystem.IsAlive(static_cast<std::uint16_t>(index));
    }

    ParticleSystem& GetSystem() { return mSystem; }

private:
    ParticleSystem mSystem;
};
