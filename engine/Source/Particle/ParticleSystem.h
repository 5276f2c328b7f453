#pragma once
// A particle effect: a clock and an ordered list of emitters, read from a particle file. The
// particle manager keeps such effects as templates; game objects run copies of them.

#include "Util/Vector2.h"

#include <cstdint>
#include <string>
#include <vector>

class BaseParticleSystem;
class LuaObject;

class ParticleSystem
{
public:
    // No emitters, clock 0.
    ParticleSystem();
    // The emitters of that global table of a particle file; a missing file or table is a
    // failure report and leaves the system without emitters.
    ParticleSystem(const std::string& scriptFile, const std::string& tableName);
    // Game effects derive from it and are deleted through this class.
    virtual ~ParticleSystem();

    // Emitters own animations and particles; copies are made with CopyFrom.
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    // What one table may allocate: its emitters' quotas, and kEmitterWeight for each emitter,
    // add up to at most this many particles. The largest shipped effect needs a few hundred.
    static constexpr int kParticleBudget = 200000;
    static constexpr int kEmitterWeight = 16;

    // Appends one emitter for every entry of the table that is an emitter table with a "Sprite".
    // A table that asks for more than the budget adds none and is logged; false then.
    bool Read(const LuaObject& table);

    // Becomes a running copy of a template: its clock and, appended, a copy of each of its
    // emitters with their settings, pools and animation state (no particles, all active).
    void CopyFrom(const ParticleSystem& other);
    // A new emitter around a new animation of that image.
    BaseParticleSystem* AddBaseParticleSystem(const std::string& imageName);

    void Update(float dt);
    void Draw();
    // Clock 0, every emitter reset and active.
    void Restart();

    // Emitters that move their particles go to the whole-number point, the others to the point.
    void SetPos(const Vector2& pos);
    // One emitter; an index past the emitters is ignored.
    void SetPos(std::uint16_t index, const Vector2& pos);

    // True while any emitter is active.
    bool IsAlive() const;
    // That emitter's active flag; false past the emitters.
    bool IsAlive(std::uint16_t index) const;

    void SetActive(bool active);
    void SetLoop(bool loop);
    void SetMoveParticles(bool on);

    // An index past the emitters is a failure report; then null.
    BaseParticleSystem* GetBaseParticleSystem(std::uint16_t index) const;
    std::uint16_t GetCount() const { return static_cast<std::uint16_t>(mEmitters.size()); }
    float GetTime() const { return mTime; }

    void DeleteAll();

private:
    void ReadEmitter(const LuaObject& table);

    std::vector<BaseParticleSystem*> mEmitters;
    float mTime = 0.0f;
};
