/*
 * Plays the nine-step background of the island, one picture per step. SetStep resets the counters
 * and restarts the effects a step needs; after that Update advances the step through a table of
 * member functions, and Render draws the matching state between the other layers and the leaves.
 * mTimer and mCount mean something different from step to step, so a step that uses them sets them
 * on entry. FinishStep jumps to a step's end picture, mostly through mStepFinished, which the
 * update and draw code must test in the same way.
 */
#include "IslandScene.h"

#include "SceneParticles.h"
#include "StepTable.h"

#include "Particle/ParticleSystem.h"
#include "Render/Animation.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"

#include <algorithm>
#include <string>

namespace
{

const char* const kExtrasFile = "island_bk_ex.lua";
// The fog's alpha when it hangs over the island, and how fast it clears (per second).
constexpr float kFogAlpha = 0.8f;
constexpr float kFogClearing = 0.3f;
// Step 3: seconds between two pillar lights; the first comes 0.5 s in.
constexpr float kLightInterval = 2.0f;
constexpr float kFirstLightTimer = 1.5f;
// Step 7: a rock goes this long after its crystal starts.
constexpr float kRockStay = 1.0f;
// The rocks' names in the order the scene keeps them.
const char* const kRockNames[IslandScene::kRockCount] = {"01", "03", "04", "02"};

Animation* ExtraAnimation(const std::string& name)
{
    SpriteManager* sprites = SpriteManager::GetSingleton();
    return sprites != nullptr ? sprites->CreateAnimation(kExtrasFile, name) : nullptr;
}

Sprite* ExtraSprite(const std::string& name)
{
    SpriteManager* sprites = SpriteManager::GetSingleton();
    return sprites != nullptr ? sprites->CreateSprite(kExtrasFile, name) : nullptr;
}

} // namespace

using namespace scenefx;

IslandScene::IslandScene() = default;

IslandScene::~IslandScene() = default;

void IslandScene::Load()
{
    // The lists below are filled with Add, so a second pass would append duplicates.
    if (mLoaded)
        return;
    mLoaded = true;

    LoadLayers("island_bk.lua", "island_bk");

    mFog = ExtraAnimation("fog");
    // All three rock lists use the same order, so index k is the same rock rising, moving and
    // standing. Step 7 also takes the moving rocks away in this order: 01, 03, 04, 02.
    for (const char* rock : kRockNames)
        mRisingRocks.Add(ExtraAnimation(std::string("rock_up_") + rock));
    for (const char* rock : kRockNames)
        mMovingRocks.Add(ExtraAnimation(std::string("rock_move_") + rock));
    for (const char* rock : kRockNames)
        mStandingRocks.Add(ExtraAnimation(std::string("rock_stand_") + rock));
    // Pose 0 is lowered, 1 rising and 2 raised; pillar 2 rising, for instance, loads
    // "pillar_02_1".
    for (int pose = 0; pose < 3; ++pose)
    {
        Array<Animation*>& pillars = pose == 0   ? mLoweredPillars
                                     : pose == 1 ? mRisingPillars
                                                 : mRaisedPillars;
        for (int k = 1; k <= kPillarCount; ++k)
            pillars.Add(ExtraAnimation("pillar_0" + std::to_string(k) + "_" + std::to_string(pose)));
    }
    for (int k = 1; k <= kPillarCount; ++k)
        mBorders.Add(ExtraSprite("pillarborder0" + std::to_string(k)));

    mTeleport = MakeEffect("island_teleport");
    mLight = MakeEffect("island_light");
    for (int k = 1; k <= kCrystalCount; ++k)
        mCrystalParts.Add(MakeEffect("island_cr" + std::to_string(k)));
    for (int k = 1; k <= kPillarCount; ++k)
        mPillarLights.Add(MakeEffect("island_pillar_l" + std::to_string(k)));
    mCrystals.Add(MakeEffect("island_crystal"));
    mCrystals.Add(MakeEffect("island_crystal_m"));
    mEnergy = MakeEffect("island_energy");
    mTeleport1 = MakeEffect("island_teleport1");

    mTimer = kFogAlpha;
    mRockSounded.fill(false);
}

void IslandScene::SetStep(int step)
{
    EnterStep(step);
    switch (step)
    {
    case 0:
        mTimer = kFogAlpha;
        break;
    case 1:
        mTimer = kFogAlpha;
        PlayStepSound("island_f");
        break;
    case 2:
        mCount = 0;
        // A rising animation left stopped by an earlier run would count as risen at once in
        // UpdatePillarsRiseStep.
        for (int k = 0; k < kPillarCount; ++k)
            Rewind(At(mRisingPillars, k));
        PlayStepSound("door");
        break;
    case 3:
        mCount = 0;
        mTimer = kFirstLightTimer;
        for (int k = 0; k < kPillarCount; ++k)
            RestartLooping(At(mPillarLights, k));
        break;
    case 4:
        // The lights no longer loop from here, yet step 4 keeps running and drawing them so that
        // they can play out.
        for (int k = 0; k < kPillarCount; ++k)
            LoopOff(At(mPillarLights, k));
        Restart(mEnergy);
        RestartLooping(mTeleport1);
        PlayStepSound("island_l");
        break;
    case 5:
        Restart(mTeleport);
        LoopOff(mTeleport1);
        mRockSounded.fill(false);
        for (int k = 0; k < kRockCount; ++k)
            Rewind(At(mRisingRocks, k));
        PlayStepSound("island_su");
        break;
    case 6:
        RestartLooping(mLight);
        Restart(mTeleport);
        for (int k = 0; k < kRockCount; ++k)
            Rewind(At(mMovingRocks, k));
        PlayStepSound("island_s");
        break;
    case 7:
        mTimer = 1.0f;
        mCount = 0;
        mCrystal = 0;
        for (int k = 0; k < kCrystalCount; ++k)
            Restart(At(mCrystalParts, k));
        PlayStepSound("island_ds");
        break;
    case kFinaleStep:
        LoopOff(mLight);
        mCount = 0;
        Restart(At(mCrystals, 0));
        Restart(At(mCrystals, 1));
        PlayStepSound("teleport");
        break;
    default:
        break;
    }
}

void IslandScene::FinishStep()
{
    // Steps 2, 4, 5 and 7 switch to their end picture through this flag. Steps 1 and 3 do not test
    // it, so their state is set to its end values below: fog alpha 0, and all four lights started.
    mStepFinished = true;
    switch (mStep)
    {
    case 1:
        mTimer = 0.0f;
        StopStepSound("island_f");
        break;
    case 2:
        StopStepSound("door");
        break;
    case 3:
        mCount = kPillarCount;
        StopStepSound("light");
        break;
    case 4:
        StopStepSound("island_l");
        break;
    case 5:
        StopStepSound("island_su");
        break;
    case 6:
        StopStepSound("island_s");
        break;
    case 7:
        StopStepSound("island_ds");
        break;
    default:
        break;
    }
}

bool IslandScene::IsFinaleRunning()
{
    // The shine is not run until emitter 3 of the great crystal has ended, so waiting for the
    // shine covers both effects.
    return mStep == kFinaleStep && !HasEnded(At(mCrystals, 1));
}

void IslandScene::Update()
{
    UpdateStepKey();
    const float dt = FrameDelta();
    Scene::Update();
    UpdateStep(dt);
}

void IslandScene::RunRange(Array<Animation*>& list, int from, int to, float dt)
{
    // A from at or past to runs nothing, as with (mLoweredPillars, 4, 4) once all pillars are up;
    // a negative one starts at 0.
    for (int k = std::max(from, 0); k < to; ++k)
        Run(At(list, k), dt);
}

void IslandScene::DrawRange(Array<Animation*>& list, int from, int to)
{
    for (int k = std::max(from, 0); k < to; ++k)
        Draw(At(list, k));
}

void IslandScene::RunLights(int count, float dt)
{
    for (int k = 0; k < count && k < kPillarCount; ++k)
        Run(At(mPillarLights, k), dt);
}

void IslandScene::DrawLights(int count)
{
    for (int k = 0; k < count && k < kPillarCount; ++k)
        Draw(At(mPillarLights, k));
}

void IslandScene::UpdateStep(float dt)
{
    using Step = void (IslandScene::*)(float);
    // The position in the table is the step number, so the order of the entries must follow the
    // steps.
    static const Step kSteps[] = {
        &IslandScene::UpdateFogStep,         &IslandScene::UpdateFogLiftStep,
        &IslandScene::UpdatePillarsRiseStep, &IslandScene::UpdatePillarLightsStep,
        &IslandScene::UpdateEnergyStep,      &IslandScene::UpdateRocksRiseStep,
        &IslandScene::UpdateRocksMoveStep,   &IslandScene::UpdateRockCrystalsStep,
        &IslandScene::UpdateCrystalStep,
    };
    if (const Step step = StepAt(kSteps, mStep))
        (this->*step)(dt);
}

void IslandScene::UpdateFogStep(float dt)
{
    Run(mFog, dt);
    RunRange(mLoweredPillars, 0, kPillarCount, dt);
}

void IslandScene::UpdateFogLiftStep(float dt)
{
    // Held at 0 because RenderStep uses the timer directly as the fog's alpha. From 0.8 the fog is
    // gone after about 2.7 s.
    mTimer = std::max(mTimer - kFogClearing * dt, 0.0f);
    Run(mFog, dt);
    RunRange(mLoweredPillars, 0, kPillarCount, dt);
}

void IslandScene::UpdatePillarsRiseStep(float dt)
{
    if (mStepFinished)
    {
        RunRange(mRaisedPillars, 0, kPillarCount, dt);
        return;
    }
    // mCount is the index of the pillar now rising. At 1, pillar 0 is raised, pillar 1 rises, and
    // pillars 1 to 3 still run lowered; at 4 all are raised and the block below is skipped.
    RunRange(mLoweredPillars, mCount, kPillarCount, dt);
    RunRange(mRaisedPillars, 0, mCount, dt);
    if (mCount >= 0 && mCount < kPillarCount)
    {
        Animation* rising = At(mRisingPillars, mCount);
        Run(rising, dt);
        if (HasStopped(rising))
        {
            StopStepSound("door");
            PlayStepSound("knock");
            if (mCount < kPillarCount - 1)
                PlayStepSound("door");
            mCount = std::min(mCount + 1, kPillarCount);
        }
    }
}

void IslandScene::UpdatePillarLightsStep(float dt)
{
    RunRange(mRaisedPillars, 0, kPillarCount, dt);
    RunLights(mCount, dt);
    // Starting at 1.5, the timer passes 2 after 0.5 s and then about every 2 s, so the lights
    // start near 0.5, 2.5, 4.5 and 6.5 s. Afterwards it goes on turning over, but with no sound
    // and no fifth light.
    mTimer += dt;
    if (mTimer > kLightInterval)
    {
        mTimer = 0.0f;
        if (mCount < kPillarCount)
            PlayStepSound("light");
        mCount = std::min(mCount + 1, kPillarCount);
    }
}

void IslandScene::UpdateEnergyStep(float dt)
{
    RunRange(mRaisedPillars, 0, kPillarCount, dt);
    RunLights(kPillarCount, dt);
    if (!mStepFinished)
    {
        Run(mEnergy, dt);
        // The end of the energy's emitter 0 is the cue for the glow. RenderStep tests the same
        // condition; the two must agree, or a glow would be drawn that is not being run.
        if (EmitterEnded(mEnergy, 0))
            Run(mTeleport1, dt);
    }
    else
    {
        Run(mTeleport1, dt);
    }
}

void IslandScene::UpdateRocksRiseStep(float dt)
{
    RunRange(mRaisedPillars, 0, kPillarCount, dt);
    if (mStepFinished)
    {
        RunRange(mStandingRocks, 0, kRockCount, dt);
        return;
    }
    Run(mTeleport1, dt);
    Run(mTeleport, dt);
    for (int k = 0; k < kRockCount; ++k)
    {
        Animation* rising = At(mRisingRocks, k);
        Run(rising, dt);
        const auto flag = static_cast<std::size_t>(k);
        // A rock can report that it has stopped on many frames; its flag keeps the sound to one.
        if (HasStopped(rising) && !mRockSounded[flag])
        {
            PlayStepSound("island_su1");
            mRockSounded[flag] = true;
        }
    }
}

void IslandScene::UpdateRocksMoveStep(float dt)
{
    RunRange(mRaisedPillars, 0, kPillarCount, dt);
    RunRange(mMovingRocks, 0, kRockCount, dt);
    Run(mLight, dt);
}

void IslandScene::UpdateRockCrystalsStep(float dt)
{
    RunRange(mRaisedPillars, 0, kPillarCount, dt);
    Run(mLight, dt);
    if (mStepFinished)
        return;
    RunRange(mMovingRocks, mCount, kRockCount, dt);
    mTimer -= dt;
    if (mTimer < 0.0f)
    {
        mTimer = 0.0f;
        // Lets mCount go at most one ahead of mCrystal. Crystal 0 starts with rock 0 still there;
        // after 1 s the timer runs out, 0 equals 0, and mCount becomes 1. Later frames compare 0
        // with 1 and change nothing until crystal 0 ends, which sets mCrystal to 1 and the timer
        // back to 1 s. Each crystal has to outlast that second: once mCrystal passes mCount, no
        // further rock would go.
        if (mCrystal == mCount)
            mCount = std::min(mCount + 1, kRockCount);
    }
    ParticleSystem* crystal = At(mCrystalParts, mCrystal);
    Run(crystal, dt);
    if (HasEnded(crystal))
    {
        mTimer = kRockStay;
        ++mCrystal;
        if (mCrystal < kCrystalCount)
            PlayStepSound("island_ds");
        // The last crystal stays the current one after it ends. The index reaches 4 before this
        // clamp, so the test above fails and "island_ds" does not start a fifth time.
        mCrystal = std::min(mCrystal, kCrystalCount - 1);
    }
}

void IslandScene::UpdateCrystalStep(float dt)
{
    RunRange(mRaisedPillars, 0, kPillarCount, dt);
    Run(mLight, dt);
    Run(At(mCrystals, 0), dt);
    if (EmitterEnded(At(mCrystals, 0), 3))
    {
        Run(At(mCrystals, 1), dt);
        // mCount serves as a flag in this step: the sound plays once, although this branch is
        // entered on later frames too.
        if (mCount == 0)
        {
            mCount = 1;
            PlayStepSound("door_crystal2");
        }
    }
}

void IslandScene::DrawPillars(int step)
{
    // Steps 0 to 2 draw their pillars themselves in the pose they need, so only the borders are
    // added there.
    if (step > 2)
        DrawRange(mRaisedPillars, 0, kPillarCount);
    for (int k = 0; k < kPillarCount; ++k)
        DrawAtOwnPos(At(mBorders, k));
}

void IslandScene::Render()
{
    RenderLayers(false);
    RenderStep();
    // The leaves hang in front of the fog, the pillars and every effect.
    RenderLayers(true);
}

void IslandScene::RenderStep()
{
    switch (mStep)
    {
    case 0:
    case 1:
        if (mFog != nullptr)
            mFog->SetColour(1.0f, 1.0f, 1.0f, mTimer);
        DrawRange(mLoweredPillars, 0, kPillarCount);
        DrawPillars(mStep);
        // The fog comes after the pillars and borders because it has to cover them.
        Draw(mFog);
        break;
    case 2:
        if (mStepFinished)
        {
            DrawRange(mRaisedPillars, 0, kPillarCount);
        }
        else
        {
            DrawRange(mLoweredPillars, mCount, kPillarCount);
            DrawRange(mRaisedPillars, 0, mCount);
            if (mCount < kPillarCount)
                Draw(At(mRisingPillars, mCount));
        }
        DrawPillars(mStep);
        break;
    case 3:
        DrawPillars(mStep);
        DrawLights(mCount);
        break;
    case 4:
        DrawPillars(mStep);
        DrawLights(kPillarCount);
        if (!mStepFinished)
        {
            Draw(mEnergy);
            if (EmitterEnded(mEnergy, 0))
                Draw(mTeleport1);
        }
        else
        {
            Draw(mTeleport1);
        }
        break;
    case 5:
        DrawPillars(mStep);
        if (!mStepFinished)
        {
            DrawRange(mRisingRocks, 0, kRockCount);
            Draw(mTeleport1);
            Draw(mTeleport);
        }
        else
        {
            DrawRange(mStandingRocks, 0, kRockCount);
        }
        break;
    case 6:
        DrawPillars(mStep);
        DrawRange(mMovingRocks, 0, kRockCount);
        Draw(mLight);
        break;
    case 7:
        DrawPillars(mStep);
        // Same condition as in UpdateRockCrystalsStep: after FinishStep neither rocks nor forming
        // crystals are drawn, only the pillars and the light.
        if (!mStepFinished)
            DrawRange(mMovingRocks, mCount, kRockCount);
        Draw(mLight);
        if (!mStepFinished)
            Draw(At(mCrystalParts, mCrystal));
        break;
    case kFinaleStep:
        DrawPillars(mStep);
        Draw(mLight);
        Draw(At(mCrystals, 0));
        if (EmitterEnded(At(mCrystals, 0), 3))
            Draw(At(mCrystals, 1));
        break;
    default:
        break;
    }
}
