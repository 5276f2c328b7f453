#pragma once
// One emitter of a particle effect: a fixed pool of particles emitted from its position (which
// may travel along a path) during a time window, moved under a velocity and a constant
// acceleration, aged, and animated in frame, scale, colour and angle through key lists. One
// animation draws every particle.
//
// The setters take the units of the particle files and store them scaled (times x 0.1 or
// x 0.01, angles x 0.1 radians, gravity x 0.5).

#include "Particle/Particle.h"
#include "Util/Colour.h"
#include "Util/Moveable.h"
#include "Util/Vector2.h"

#include <cstdint>
#include <memory>
#include <vector>

class Animation;

struct ParticleSizeKey
{
    float time = 0.0f;
    Vector2 scale;
};

struct ParticleColourKey
{
    float time = 0.0f;
    Colour colour{1.0f, 1.0f, 1.0f, 1.0f};
};

class BaseParticleSystem
{
public:
    static constexpr int kKeyCount = 7;
    // The largest pool an emitter grows to; a particle file may ask for anything.
    static constexpr int kMaxQuota = 100000;

    // Takes ownership of the animation (handed back to the sprite manager at the end).
    explicit BaseParticleSystem(Animation* animation);
    ~BaseParticleSystem();

    BaseParticleSystem(const BaseParticleSystem&) = delete;
    BaseParticleSystem& operator=(const BaseParticleSystem&) = delete;

    // Every setting back to its default; the particles and the path are left alone.
    void SetDefaults();

    // Grows the pool to count particles (capped at kMaxQuota); it never shrinks.
    void SetParticlesQuota(int count);
    int GetParticlesQuota() const { return static_cast<int>(mAll.size()); }

    void SetPos(const Vector2& pos) { mPos = pos; }
    void SetRandPos(const Vector2& area) { mRandPos = area; }
    void SetPartSysLifeTime(float value) { mEmissionLife = value * 0.1f; }
    void SetPartSysStartTime(float value) { mEmissionStart = value * 0.1f; }
    void SetLoop(bool loop) { mLoop = loop ? 1 : 0; }
    void SetPerSecond(float rate) { mPerSecond = rate; }
    void SetLifeTime(float value) { mLifeTime = value * 0.01f; }
    void SetRandLifeTime(float value) { mRandLifeTime = value * 0.01f; }
    void SetDirection(float degrees) { mDirection = degrees; }
    void SetRandDirection(float value) { mRandDirection = value * 0.1f; }
    void SetVelocity(float speed) { mVelocity = speed; }
    void SetRandVelocity(float bound) { mRandVelocity = bound; }
    void SetGravityDirection(float degrees) { mGravityDirection = degrees; }
    void SetGravity(float value) { mGravity = value * 0.5f; }
    void SetRandGravity(float value) { mRandGravity = value * 0.5f; }
    void SetSpin(float value) { mSpin = value * 0.1f; }
    void SetRandSpin(float value) { mRandSpin = value * 0.1f; }
    void SetSpinDirection(bool on) { mSpinDirection = on ? 1 : 0; }
    void SetMoveParticles(bool on) { mMoveParticles = on ? 1 : 0; }
    void SetActive(bool active) { mActive = active ? 1 : 0; }

    // One key of scale (1, 1) at time 0.
    void ClearSizeList();
    // Size in hundredths of the frame size, time in file units; an index outside 0..6 is ignored.
    void SetSizeList(const Vector2& size, float time, int index);
    // One white key at stored time 100.
    void ClearColourList();
    // Time in file units; an index outside 0..6 is ignored.
    void SetColourList(const Colour& colour, float time, int index);
    // The key's colour and its time in file units; an index outside 0..6 is a failure report
    // and leaves the outputs as they were.
    void GetColourList(Colour& colour, float& time, int index) const;

    Animation* GetAnimation() const { return mAnimation; }
    Moveable& GetMoveable() { return mPath; }
    const Moveable& GetMoveable() const { return mPath; }
    bool GetMoveParticles() const { return mMoveParticles != 0; }
    bool IsActive() const { return mActive != 0; }

    // Stored values, for copies and for readers that check them.
    const Vector2& GetPos() const { return mPos; }
    const Vector2& GetRandPos() const { return mRandPos; }
    float GetPartSysLifeTime() const { return mEmissionLife; }
    float GetPartSysStartTime() const { return mEmissionStart; }
    bool IsLoop() const { return mLoop != 0; }
    float GetPerSecond() const { return mPerSecond; }
    float GetLifeTime() const { return mLifeTime; }
    float GetRandLifeTime() const { return mRandLifeTime; }
    float GetDirection() const { return mDirection; }
    float GetRandDirection() const { return mRandDirection; }
    float GetVelocity() const { return mVelocity; }
    float GetRandVelocity() const { return mRandVelocity; }
    float GetGravityDirection() const { return mGravityDirection; }
    float GetGravity() const { return mGravity; }
    float GetRandGravity() const { return mRandGravity; }
    float GetSpin() const { return mSpin; }
    float GetRandSpin() const { return mRandSpin; }
    bool GetSpinDirection() const { return mSpinDirection != 0; }
    float GetEmissionRemainder() const { return mRemainder; }
    int GetSizeKeyIndex() const { return mSizeIndex; }
    int GetColourKeyIndex() const { return mColourIndex; }
    const ParticleSizeKey& GetSizeKey(int index) const { return mSizeKeys[KeySlot(index)]; }
    const ParticleColourKey& GetColourKey(int index) const { return mColourKeys[KeySlot(index)]; }

    // A life of exactly -1 (file -100): particles that never age.
    bool NeverAges() const { return mLifeTime == -1.0f; }

    // The live particles, oldest first.
    const std::vector<Particle*>& GetLiveParticles() const { return mLive; }
    std::size_t GetLiveCount() const { return mLive.size(); }
    std::size_t GetFreeCount() const { return mFreeCount; }

    // The settings of a template (not its particles, pool or active flag); the copy's pool is
    // grown to the template's.
    void CopySettingsFrom(const BaseParticleSystem& other);

    // One step of dt seconds at the effect's clock (seconds since it started).
    void Update(float dt, float clock);
    // Every live particle, oldest first, through the one animation, shifted by the offset.
    void Render(const Vector2& offset);
    // The path back to its start and every live particle back to the pool.
    void Reset();
    // Moves the emitter and all its live particles by the same amount.
    void MoveTo(int x, int y);

private:
    static int KeySlot(int index) { return index < 0 ? 0 : (index >= kKeyCount ? kKeyCount - 1 : index); }

    void StepParticle(Particle& particle, float dt, float frameCount, bool animationLoops);
    void Emit(float dt);
    void PushFree(Particle* particle);
    Particle* PopFree();
    void DeleteParticles();

    // Oldest first; removal keeps the order, so a vector compacted in place serves as the list
    // without allocating per particle.
    std::vector<Particle*> mLive;
    // The pool, allocated in blocks as it grows.
    std::vector<Particle*> mAll;
    std::vector<std::unique_ptr<Particle[]>> mBlocks;
    // Free particles: a ring over the pool's size, taken from the front, given back at the back.
    std::vector<Particle*> mFree;
    std::size_t mFreeHead = 0;
    std::size_t mFreeCount = 0;

    Animation* mAnimation = nullptr;
    Vector2 mPos;
    Vector2 mRandPos;
    float mEmissionLife = 0.0f;
    float mEmissionStart = 0.0f;
    std::uint8_t mLoop = 0;
    float mRemainder = 0.0f;
    float mLifeTime = 2.0f;
    float mRandLifeTime = 0.0f;
    float mPerSecond = 10.0f;
    float mDirection = 0.0f;
    float mRandDirection = 1.0f;
    float mVelocity = 0.0f;
    float mRandVelocity = 0.0f;
    float mGravityDirection = 0.0f;
    float mGravity = 0.0f;
    float mRandGravity = 0.0f;
    ParticleSizeKey mSizeKeys[kKeyCount];
    int mSizeIndex = 0;
    ParticleColourKey mColourKeys[kKeyCount];
    int mColourIndex = 0;
    float mSpin = 0.0f;
    float mRandSpin = 0.0f;
    std::uint8_t mSpinDirection = 0;
    Moveable mPath;
    std::uint8_t mMoveParticles = 0;
    std::uint8_t mActive = 1;
};
