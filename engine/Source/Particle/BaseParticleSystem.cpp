/*
 * Simulates a pool of particles that share one animation: emission, motion, blending between size
 * and colour keys, and drawing. SetParticlesQuota allocates the particles, and each one is then
 * either in mLive or in the free ring. Update checks the emission time, moves the emitter along
 * its path, steps or frees the live particles and last emits new ones taken from the ring; Render
 * draws what Update left. The system switches itself off through mActive once emission has ended
 * and no particle is left.
 */
#include "Particle/BaseParticleSystem.h"

#include "Render/Animation.h"
#include "Render/SpriteManager.h"
#include "Util/EngineLog.h"
#include "Util/MathUtil.h"
#include "Util/ReportAssert.h"
#include "Util/StringUtil.h"

#include <cmath>

namespace
{

// The key segment a key time lies in: the time truncated toward zero, within 0..highest (a
// time that is not a number gives 0).
int KeyIndex(float time, int highest)
{
    if (!(time >= 0.0f))
        return 0;
    if (time >= static_cast<float>(highest))
        return highest;
    return static_cast<int>(time);
}

float KeyFactor(float time, float from, float to)
{
    // Two keys with the same time, or the last key paired with itself, would divide by zero. In
    // the second case the values do not differ, so the factor has no effect.
    float divisor = to - from;
    if (divisor == 0.0f)
        divisor = 1.0f;
    return (time - from) / divisor;
}

// Path points may hold any number a data file gives; the whole part is saturated to the int
// range so the conversion is always defined.
int TruncateToInt(float value)
{
    if (!(value == value))
        return 0;
    // As a float this constant is 2147483648, the first value an int cannot hold.
    if (value >= 2147483647.0f)
        return 2147483647;
    if (value <= -2147483648.0f)
        return -2147483647 - 1;
    return static_cast<int>(value);
}

} // namespace

BaseParticleSystem::BaseParticleSystem(Animation* animation) : mAnimation(animation)
{
    for (ParticleSizeKey& key : mSizeKeys)
    {
        key.time = 0.0f;
        key.scale = Vector2(0.0f, 0.0f);
    }
    for (ParticleColourKey& key : mColourKeys)
    {
        key.time = 0.0f;
        key.colour = Colour(1.0f, 1.0f, 1.0f, 1.0f);
    }
    // Must follow the loops: it gives size key 0 its scale of 1, which they set to 0.
    SetDefaults();
}

// The animation is deleted along with the system, so two systems must not be given the same one.
BaseParticleSystem::~BaseParticleSystem()
{
    if (mAnimation != nullptr)
    {
        if (SpriteManager* sprites = SpriteManager::GetSingleton())
            sprites->Delete(mAnimation);
        mAnimation = nullptr;
    }
    DeleteParticles();
}

// With mLoop and mEmissionLife both 0 the emission window is empty, so a system left at these
// defaults emits nothing. The path, the pool and the live particles are not touched.
void BaseParticleSystem::SetDefaults()
{
    mPos = Vector2(400.0f, 300.0f);
    mRandPos = Vector2(0.0f, 0.0f);
    mEmissionLife = 0.0f;
    mEmissionStart = 0.0f;
    mLoop = 0;
    mRemainder = 0.0f;
    mLifeTime = 2.0f;
    mRandLifeTime = 0.0f;
    mPerSecond = 10.0f;
    mDirection = 0.0f;
    // In radians, while mDirection is in degrees: Emit spreads the angle by half of it to each
    // side, here 0.5.
    mRandDirection = 1.0f;
    mVelocity = 0.0f;
    mRandVelocity = 0.0f;
    mGravityDirection = 0.0f;
    mGravity = 0.0f;
    mRandGravity = 0.0f;
    ClearSizeList();
    ClearColourList();
    mSpin = 0.0f;
    mRandSpin = 0.0f;
    mSpinDirection = 0;
    mMoveParticles = 0;
    mActive = 1;
}

// The pool only grows here: a count at or below its size changes nothing, and a negative one
// counts as 0.
void BaseParticleSystem::SetParticlesQuota(int count)
{
    if (count > kMaxQuota)
    {
        EngineLog("ParticlesQuota " + IntToString(count) + " is more than " + IntToString(kMaxQuota) +
                  " (BaseParticleSystem::SetParticlesQuota)");
        count = kMaxQuota;
    }
    const std::size_t target = count > 0 ? static_cast<std::size_t>(count) : 0;
    if (target <= mAll.size())
        return;

    const std::size_t added = target - mAll.size();
    std::unique_ptr<Particle[]> block(new Particle[added]);

    // The free ring is laid out again over the larger pool, oldest free particle first.
    std::vector<Particle*> ring;
    ring.reserve(target);
    for (std::size_t i = 0; i < mFreeCount; ++i)
        ring.push_back(mFree[(mFreeHead + i) % mFree.size()]);
    for (std::size_t i = 0; i < added; ++i)
    {
        mAll.push_back(&block[i]);
        ring.push_back(&block[i]);
    }
    mFreeCount = ring.size();
    // The null slots at the end match the particles now live; the ring has room for the whole
    // pool, so PushFree cannot overwrite a waiting entry.
    ring.resize(target, nullptr);
    mFree.swap(ring);
    mFreeHead = 0;
    // Moving the pointer does not move the particles, so the addresses in mAll, mFree and mLive
    // stay valid.
    mBlocks.push_back(std::move(block));
    mLive.reserve(target);
}

void BaseParticleSystem::PushFree(Particle* particle)
{
    mFree[(mFreeHead + mFreeCount) % mFree.size()] = particle;
    ++mFreeCount;
}

// The caller must make sure that mFreeCount is above 0; Emit does so by limiting what it takes.
Particle* BaseParticleSystem::PopFree()
{
    Particle* particle = mFree[mFreeHead];
    mFreeHead = (mFreeHead + 1) % mFree.size();
    --mFreeCount;
    return particle;
}

void BaseParticleSystem::DeleteParticles()
{
    mLive.clear();
    mFree.clear();
    mFreeHead = 0;
    mFreeCount = 0;
    mAll.clear();
    mBlocks.clear();
}

void BaseParticleSystem::ClearSizeList()
{
    // Keys above 0 keep their old values but are out of use while mSizeIndex is 0.
    mSizeIndex = 0;
    mSizeKeys[0].time = 0.0f;
    mSizeKeys[0].scale = Vector2(1.0f, 1.0f);
}

// Size and time come in percent: a size of 50 is stored as scale 0.5. mSizeIndex becomes the
// highest key set, so setting key 2 alone also brings key 1 into use with whatever it holds.
void BaseParticleSystem::SetSizeList(const Vector2& size, float time, int index)
{
    if (index < 0 || index >= kKeyCount)
        return;
    if (mSizeIndex < index)
        mSizeIndex = index;
    mSizeKeys[index].time = time * 0.01f;
    mSizeKeys[index].scale = size / 100.0f;
}

void BaseParticleSystem::ClearColourList()
{
    mColourIndex = 0;
    mColourKeys[0].time = 100.0f;
    mColourKeys[0].colour = Colour(1.0f, 1.0f, 1.0f, 1.0f);
}

void BaseParticleSystem::SetColourList(const Colour& colour, float time, int index)
{
    if (index < 0 || index >= kKeyCount)
        return;
    if (mColourIndex < index)
        mColourIndex = index;
    mColourKeys[index].time = time * 0.01f;
    mColourKeys[index].colour = colour;
}

void BaseParticleSystem::GetColourList(Colour& colour, float& time, int index) const
{
    if (index < 0 || index >= kKeyCount)
    {
        REPORT_ENGINE("index>7 (BaseParticleSystem::GetColourList)");
        return;
    }
    colour = mColourKeys[index].colour;
    time = mColourKeys[index].time * 100.0f;
}

// Copies the settings and the path, but not the animation, mActive or the particles; a smaller
// pool grows to the other's quota.
void BaseParticleSystem::CopySettingsFrom(const BaseParticleSystem& other)
{
    SetParticlesQuota(other.GetParticlesQuota());
    mPos = other.mPos;
    mRandPos = other.mRandPos;
    mEmissionLife = other.mEmissionLife;
    mEmissionStart = other.mEmissionStart;
    mLoop = other.mLoop;
    mRemainder = other.mRemainder;
    mLifeTime = other.mLifeTime;
    mRandLifeTime = other.mRandLifeTime;
    mPerSecond = other.mPerSecond;
    mDirection = other.mDirection;
    mRandDirection = other.mRandDirection;
    mVelocity = other.mVelocity;
    mRandVelocity = other.mRandVelocity;
    mGravityDirection = other.mGravityDirection;
    mGravity = other.mGravity;
    mRandGravity = other.mRandGravity;
    mSpin = other.mSpin;
    mRandSpin = other.mRandSpin;
    mSpinDirection = other.mSpinDirection;
    mPath = other.mPath;
    mMoveParticles = other.mMoveParticles;
    for (int i = 0; i < kKeyCount; ++i)
    {
        mSizeKeys[i] = other.mSizeKeys[i];
        mColourKeys[i] = other.mColourKeys[i];
    }
    mSizeIndex = other.mSizeIndex;
    mColourIndex = other.mColourIndex;
}

void BaseParticleSystem::Update(float dt, float clock)
{
    if (!mActive)
        return;
    bool emitting = true;
    if (!mLoop)
    {
        if (clock < mEmissionStart)
            return;
        // The window is half open: start 1 and life 2 emit from clock 1 until just before 3.
        if (mEmissionStart + mEmissionLife <= clock)
        {
            emitting = false;
            // Particles that never age would stay for good: they go with the emission.
            if (NeverAges())
                mActive = 0;
        }
    }

    Vector2 point;
    if (mPath.Update(dt, point))
    {
        if (mMoveParticles)
            MoveTo(TruncateToInt(point.x), TruncateToInt(point.y));
        else
            mPos = point;
    }
    else if (mPath.GetKeyCount() != 0)
    {
        // The path has keys but gave no point, which counts as its end, and emission stops with
        // it.
        emitting = false;
        if (NeverAges())
            mActive = 0;
    }

    if (!emitting && mLive.empty())
    {
        mActive = 0;
        return;
    }

    const float frameCount = mAnimation != nullptr ? static_cast<float>(mAnimation->GetFrameCount()) : 0.0f;
    const bool animationLoops = mAnimation != nullptr && mAnimation->IsLoop();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < mLive.size(); ++i)
    {
        Particle* particle = mLive[i];
        // Life is tested before the step, so a particle whose life falls below 0 stays in the list
        // until the next update frees it.
        if (particle->life < 0.0f)
        {
            PushFree(particle);
            continue;
        }
        StepParticle(*particle, dt, frameCount, animationLoops);
        // Kept particles move down over freed ones in their old order; kept never passes i, so no
        // unread entry is overwritten.
        mLive[kept++] = particle;
    }
    mLive.resize(kept);

    if (emitting)
        Emit(dt);
}

void BaseParticleSystem::StepParticle(Particle& particle, float dt, float frameCount, bool animationLoops)
{
    if (frameCount != 0.0f)
    {
        particle.frame += dt * particle.frameRate;
        // With 8 frames, a looping animation that reaches 8.2 starts again at 0, while one that
        // does not loop holds frame 7.
        if (animationLoops)
        {
            if (particle.frame >= frameCount)
                particle.frame = 0.0f;
        }
        else if (particle.frame > frameCount - 1.0f)
        {
            particle.frame = frameCount - 1.0f;
        }
    }

    particle.velocity += particle.gravity * dt;
    particle.position += particle.velocity * dt;
    if (!NeverAges())
        particle.life -= dt;

    particle.sizeKeyTime += dt * particle.sizeKeyRate;
    {
        const int h = KeyIndex(particle.sizeKeyTime, mSizeIndex);
        const int e = h < mSizeIndex ? h + 1 : h;
        const float factor = KeyFactor(particle.sizeKeyTime, mSizeKeys[h].time, mSizeKeys[e].time);
        particle.scale = mSizeKeys[h].scale + (mSizeKeys[e].scale - mSizeKeys[h].scale) * factor;
    }

    particle.colourKeyTime += dt * particle.colourKeyRate;
    {
        const int h = KeyIndex(particle.colourKeyTime, mColourIndex);
        const int e = h < mColourIndex ? h + 1 : h;
        const float factor = KeyFactor(particle.colourKeyTime, mColourKeys[h].time, mColourKeys[e].time);
        Colour step = mColourKeys[e].colour - mColourKeys[h].colour;
        step *= factor;
        particle.colour = mColourKeys[h].colour;
        particle.colour += step;
    }

    particle.angle += dt * particle.spin;
}

void BaseParticleSystem::Emit(float dt)
{
    const float total = dt * mPerSecond + mRemainder;
    const float count = std::trunc(total);
    // The fraction is carried over: at 8 per second and a dt of 0.0625 the total is 0.5, then 1.0,
    // so every second update emits one.
    mRemainder = total - count;
    if (!(count >= 1.0f))
        return;
    // Particles asked for while the pool is empty are lost, so no more than the free ones are
    // taken; a huge rate cannot turn into a long loop.
    const std::size_t taken =
        count >= static_cast<float>(mFreeCount) ? mFreeCount : static_cast<std::size_t>(count);

    const float frameCount = mAnimation != nullptr ? static_cast<float>(mAnimation->GetFrameCount()) : 0.0f;
    const bool animationLoops = mAnimation != nullptr && mAnimation->IsLoop();
    const float animationSpeed = mAnimation != nullptr ? mAnimation->GetSpeed() : 0.0f;

    for (std::size_t i = 0; i < taken; ++i)
    {
        Particle* particle = PopFree();
        mLive.push_back(particle);

        const float x = RandRange(0.0f, mRandPos.x);
        const float y = RandRange(0.0f, mRandPos.y);
        particle->position = mPos + Vector2(x, y);
        // A particle that never ages gets a life of 1, so the rates divided by it below count per
        // second.
        particle->life = NeverAges() ? 1.0f : RandRange(mLifeTime, mLifeTime + mRandLifeTime);
        // A life of 0 or less ends at the next steps; rates over it would be infinite.
        const bool hasLife = particle->life > 0.0f;

        const float a = DegToRad(mDirection) + RandRange(0.0f, mRandDirection) - mRandDirection * 0.5f;
        const float k = std::trunc(RandRange(1.0f, mRandVelocity));
        particle->velocity = Vector2(Sin(a) * mVelocity * k, Cos(a) * mVelocity * k);
        particle->angle = mSpinDirection ? -a : RandRange(0.0f, mRandSpin);
        particle->spin = hasLife ? mSpin / particle->life : 0.0f;

        const float g = DegToRad(mGravityDirection) + RandRange(0.0f, mRandGravity) - mRandGravity * 0.5f;
        particle->gravity = Vector2(Sin(g) * mGravity, Cos(g) * mGravity);

        particle->scale = mSizeKeys[0].scale;
        particle->sizeKeyTime = 0.0f;
        // With mSizeIndex 2 and a life of 4 the key time grows by 0.5 a second and reaches 2, the
        // last key, as the life ends.
        particle->sizeKeyRate = hasLife ? static_cast<float>(mSizeIndex) / particle->life : 0.0f;
        particle->colour = mColourKeys[0].colour;
        particle->colourKeyTime = 0.0f;
        particle->colourKeyRate = hasLife ? static_cast<float>(mColourIndex) / particle->life : 0.0f;

        particle->frame = 0.0f;
        // An animation that does not loop plays once over the life: 8 frames and a life of 2 give
        // 4 frames a second.
        if (animationLoops)
            particle->frameRate = animationSpeed;
        else
            particle->frameRate = hasLife ? frameCount / particle->life : 0.0f;
    }
}

void BaseParticleSystem::Render(const Vector2& offset)
{
    if (!mActive || mAnimation == nullptr)
        return;
    const std::size_t frameCount = mAnimation->GetFrameCount();
    // Frame numbers are 16 bits wide.
    const std::size_t lastFrame = frameCount == 0 ? 0 : (frameCount - 1 > 65535 ? 65535 : frameCount - 1);
    for (Particle* particle : mLive)
    {
        if (frameCount != 0)
        {
            // A negative animation speed runs the frame position below 0; the frame stays in the list.
            const float frame = particle->frame;
            std::size_t index = 0;
            if (frame >= static_cast<float>(lastFrame))
                index = lastFrame;
            else if (frame >= 0.0f)
                index = static_cast<std::size_t>(frame);
            // The particles share one animation object, so its source rectangle and colour must be
            // set again before each draw.
            mAnimation->SetSrcRect(mAnimation->GetFrameRect(static_cast<std::uint16_t>(index)));
        }
        mAnimation->SetColour(particle->colour);
        mAnimation->DrawEx(offset.x + particle->position.x, offset.y + particle->position.y,
                           particle->scale.x, particle->scale.y, particle->angle, 0.0f, 0.0f);
    }
}

// Sends the path back to its start and the live particles to the free ring; mActive and mRemainder
// stay as they are.
void BaseParticleSystem::Reset()
{
    mPath.SetPosition(0.0f);
    for (Particle* particle : mLive)
        PushFree(particle);
    mLive.clear();
}

// Live particles take the emitter's own shift: from (400, 300) to (410, 300) each gains 10 in x.
void BaseParticleSystem::MoveTo(int x, int y)
{
    const Vector2 shift(static_cast<float>(x) - mPos.x, static_cast<float>(y) - mPos.y);
    for (Particle* particle : mLive)
        particle->position += shift;
    mPos = Vector2(static_cast<float>(x), static_cast<float>(y));
}
