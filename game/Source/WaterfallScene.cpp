/*
 * Shows a scene in which lights and rays strip the rocks from a waterfall step by step, until a
 * crystal forms. SetStep first resets the shared state to "all rocks in place", then lets the
 * entry method of the step take away what is already gone. Update advances the effects and timers
 * of the step, and RenderStep draws from the same counters. mWipe and mWipe2 slide the clip
 * windows in steps 4 and 5, but mWipe is also a timer in step 1 and a colour blend in step 7. Load
 * must run before the steps, as it fills the sprite and effect arrays they index.
 */
#include "WaterfallScene.h"

#include "SceneParticles.h"
#include "StepTable.h"

#include "Particle/ParticleSystem.h"
#include "Render/RenderSystem.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Util/Colour.h"
#include "Util/Rect.h"

#include <algorithm>
#include <string>

namespace
{

const char* const kExtrasFile = "waterfall_bk_ex.lua";
// At this speed a wipe takes 200 / 50 = 4 seconds.
constexpr float kWipeEnd = 200.0f;
constexpr float kWipeSpeed = 50.0f;
// Step 1: seconds from one light to the next, by the number of lights started.
constexpr float kLightDelays[4] = {0.8f, 1.1f, 1.1f, 2.1f};

Sprite* Extra(const std::string& name)
{
    SpriteManager* sprites = SpriteManager::GetSingleton();
    if (sprites == nullptr)
        return nullptr;
    return sprites->CreateSprite(kExtrasFile, name);
}

} // namespace

using namespace scenefx;

WaterfallScene::WaterfallScene() = default;

WaterfallScene::~WaterfallScene() = default;

// Fetches resources and sets the rocks to fully shown, but enters no step. The arrays are filled
// by appending, so mLoaded also guards against double entries.
void WaterfallScene::Load()
{
    if (mLoaded)
        return;
    mLoaded = true;

    LoadLayers("waterfall_bk.lua", "waterfall_bk");

    mWatfall = MakeEffect("waterfall_watfall");
    for (int i = 1; i <= 4; ++i)
        mLights.Add(MakeEffect("waterfall_light" + std::to_string(i)));
    mSunRay = MakeEffect("waterfall_sun_ray");
    for (int i = 1; i <= 4; ++i)
        mRayHeads.Add(MakeEffect("waterfall_ray_head" + std::to_string(i)));
    mHeadLight = MakeEffect("waterfall_head_light");
    mPillarLight = MakeEffect("waterfall_pillar_light");
    for (int i = 1; i <= 3; ++i)
        mLateLights.Add(MakeEffect("waterfall_light3" + std::to_string(i)));
    for (int i = 1; i <= 2; ++i)
        mPillarRays.Add(MakeEffect("waterfall_rey_pillar" + std::to_string(i)));
    mCrystals.Add(MakeEffect("waterfall_crystal"));
    mCrystals.Add(MakeEffect("waterfall_crystal_m"));
    mFog = MakeEffect("waterfall_fog");
    mSpume = MakeEffect("waterfall_spume");

    mPillar = Extra("Pillar");
    for (int i = 0; i < 3; ++i)
    {
        Sprite* rock = Extra("WaterfallRock" + std::to_string(i));
        mRocks.Add(rock);
        // A missing sprite still gets a position, which keeps both arrays equally long: DrawWiped
        // uses one index for the two and checks only the sprite array.
        mRockPositions.Add(rock != nullptr ? rock->GetPos() : Vector2());
    }
    for (int i = 0; i < 2; ++i)
    {
        Sprite* head = Extra("WaterfallHead" + std::to_string(i));
        mHeads.Add(head);
        mHeadPositions.Add(head != nullptr ? head->GetPos() : Vector2());
    }
    for (int i = 0; i < 4; ++i)
        mRockHeads.Add(Extra("RockHead" + std::to_string(i)));
    mForehead = Extra("RockForehead");

    mRockHeadsShown = 4;
    mFirstHead = 0;
    mRocksShown = 3;
    mForeheadShown = true;
}

// The common reset has to come before the entry method, which overrides parts of it. It also makes
// it possible to jump back to an earlier step.
void WaterfallScene::SetStep(int step)
{
    EnterStep(step);
    mWipe = 0.0f;
    // Step 9 switches light 2 off and ends the loops of the others; this undoes that on a return
    // to an earlier step. From step 10 on the four lights are no longer used.
    if (step < 10)
    {
        for (int i = 0; i < 4; ++i)
        {
            if (ParticleSystem* light = At(mLights, i))
            {
                light->SetActive(true);
                light->SetLoop(true);
            }
        }
    }
    mRockHeadsShown = 4;
    mFirstHead = 0;
    mRocksShown = 3;
    mForeheadShown = true;

    using Step = void (WaterfallScene::*)();
    // Indexed by mStep, in the same order as the table in UpdateStep. Step 0 has no entry method
    // because the reset above is all it needs.
    static const Step kSteps[] = {
        nullptr,
        &WaterfallScene::StartLightsStep,
        &WaterfallScene::StartRayHeadsStep,
        &WaterfallScene::StartRayHeadsStep,
        &WaterfallScene::StartFirstWipeStep,
        &WaterfallScene::StartSecondWipeStep,
        &WaterfallScene::StartHeadLightStep,
        &WaterfallScene::StartFogStep,
        &WaterfallScene::StartPillarLightStep,
        &WaterfallScene::StartFirstPillarRayStep,
        &WaterfallScene::StartSecondPillarRayStep,
        &WaterfallScene::StartCrystalStep,
    };
    if (const Step entry = StepAt(kSteps, mStep))
        (this->*entry)();
}

void WaterfallScene::StartLightsStep()
{
    Restart(At(mLights, 0));
    Restart(mSunRay);
    mCounter = 0;
    PlayStepSound("ray1");
}

// Serves two steps: step 2 uses ray heads 0 and 1, step 3 uses 2 and 3. Step 3 therefore starts
// with only two of the four rock heads left.
void WaterfallScene::StartRayHeadsStep()
{
    for (int i = 0; i < 4; ++i)
        Restart(At(mRayHeads, i));
    if (mStep == 2)
    {
        mCounter = 0;
    }
    else
    {
        mCounter = 2;
        mRockHeadsShown = 2;
    }
    PlayStepSound("waterfall_l");
}

void WaterfallScene::StartFirstWipeStep()
{
    mRockHeadsShown = 0;
    // Head 0 is no longer drawn whole, because RenderStep now draws it clipped by mWipe. Rock 2
    // stays whole until the head is gone.
    mFirstHead = 1;
    mRocksShown = 3;
    mWipe2 = 0.0f;
    PlayStepSound("waterfall");
}

void WaterfallScene::StartSecondWipeStep()
{
    // Rewound now, but it neither runs nor shows until the last rocks are wiped away.
    Restart(mWatfall);
    mRockHeadsShown = 0;
    mFirstHead = 2;
    mRocksShown = 2;
    mWipe2 = 0.0f;
    PlayStepSound("waterfall");
}

void WaterfallScene::StartHeadLightStep()
{
    Restart(mHeadLight);
    ClearRocks();
    PlayStepSound("statue_l");
}

void WaterfallScene::StartFogStep()
{
    Restart(mFog);
    ClearRocks();
    PlayStepSound("ambient2");
}

void WaterfallScene::StartPillarLightStep()
{
    ClearRocks();
    // Has to come after the reset in SetStep, which has just set this light to loop.
    LoopOff(At(mLights, 2));
    Restart(mPillarLight);
    SetLoop(mPillarLight, true);
    Restart(At(mLateLights, 0));
    SetLoop(At(mLateLights, 0), true);
    PlayStepSound("waterfall_p");
}

void WaterfallScene::StartFirstPillarRayStep()
{
    ClearRocks();
    if (ParticleSystem* light = At(mLights, 2))
        light->SetActive(false);
    SetLoop(At(mLights, 0), false);
    SetLoop(At(mLights, 1), false);
    SetLoop(At(mLights, 3), false);
    // Only prepared here; UpdateFirstPillarRayStep starts running it when the ray has ended or the
    // step is finished.
    Restart(At(mLateLights, 1));
    SetLoop(At(mLateLights, 1), true);
    Restart(At(mPillarRays, 0));
    PlayStepSound("ray2");
}

void WaterfallScene::StartSecondPillarRayStep()
{
    ClearRocks();
    Restart(At(mLateLights, 2));
    Restart(At(mPillarRays, 1));
    SetLoop(At(mLateLights, 1), false);
    SetLoop(mPillarLight, false);
    SetLoop(At(mLateLights, 2), true);
    PlayStepSound("ray1");
}

void WaterfallScene::StartCrystalStep()
{
    ClearRocks();
    mCounter = 0;
    SetLoop(At(mLateLights, 2), false);
    Restart(At(mCrystals, 0));
    Restart(At(mCrystals, 1));
    PlayStepSound("teleport");
}

// From step 6 on the rocks, heads and forehead are gone.
void WaterfallScene::ClearRocks()
{
    mRockHeadsShown = 0;
    // Heads are drawn from this index up to 1, so 2 leaves none.
    mFirstHead = 2;
    mRocksShown = 0;
    mForeheadShown = false;
}

// Moves the counters and wipes to their end values and stops the sound of the step. mStepFinished
// then keeps the one-time effects from running or being drawn.
void WaterfallScene::FinishStep()
{
    mStepFinished = true;
    switch (mStep)
    {
    case 1:
        StopStepSound("ray1");
        mCounter = 4;
        break;
    case 2:
        StopStepSound("waterfall_l");
        mRockHeadsShown = 2;
        break;
    case 3:
        StopStepSound("waterfall_l");
        mRockHeadsShown = 0;
        break;
    case 4:
        StopStepSound("waterfall");
        // Besides hiding rock 2, this equals the count UpdateWipeStep aims for, so it will not
        // play the sound again.
        mRocksShown = 2;
        mWipe = kWipeEnd;
        mWipe2 = kWipeEnd;
        break;
    case 5:
        StopStepSound("waterfall");
        mRocksShown = 0;
        mWipe = kWipeEnd;
        mWipe2 = kWipeEnd;
        break;
    case 6:
        StopStepSound("statue_l");
        break;
    case 7:
        // The full blend, so the clear colour is at its evening value at once.
        mWipe = 1.0f;
        StopStepSound("ambient2");
        break;
    case 8:
        StopStepSound("waterfall_p");
        break;
    case 9:
        StopStepSound("ray2");
        break;
    case 10:
        StopStepSound("ray1");
        break;
    default:
        break;
    }
}

bool WaterfallScene::IsFinaleRunning()
{
    return mStep == kFinaleStep && !HasEnded(At(mCrystals, 1));
}

// The clear colour comes last because in step 7 it uses the mWipe that UpdateStep has just
// advanced.
void WaterfallScene::Update()
{
    UpdateStepKey();
    Scene::Update();
    const float dt = FrameDelta();
    Run(mSpume, dt);
    UpdateStep(dt);
    UpdateClearColour();
}

void WaterfallScene::RunLights(int count, float dt)
{
    for (int i = 0; i < count && i < 4; ++i)
        Run(At(mLights, i), dt);
}

void WaterfallScene::DrawLights(int count)
{
    for (int i = 0; i < count && i < 4; ++i)
        Draw(At(mLights, i));
}

void WaterfallScene::UpdateStep(float dt)
{
    using Step = void (WaterfallScene::*)(float);
    static const Step kSteps[] = {
        nullptr,
        &WaterfallScene::UpdateLightsStep,
        &WaterfallScene::UpdateRayHeadsStep,
        &WaterfallScene::UpdateRayHeadsStep,
        &WaterfallScene::UpdateWipeStep,
        &WaterfallScene::UpdateWipeStep,
        &WaterfallScene::UpdateHeadLightStep,
        &WaterfallScene::UpdateFogStep,
        &WaterfallScene::UpdatePillarLightStep,
        &WaterfallScene::UpdateFirstPillarRayStep,
        &WaterfallScene::UpdateSecondPillarRayStep,
        &WaterfallScene::UpdateCrystalStep,
    };
    if (const Step step = StepAt(kSteps, mStep))
        (this->*step)(dt);
}

void WaterfallScene::UpdateLightsStep(float dt)
{
    RunLights(mCounter, dt);
    if (!mStepFinished)
    {
        Run(mSunRay, dt);
        mWipe += dt;
        // The range test protects the table lookup: at 4 all the lights run and there is no
        // further delay to read.
        if (mCounter >= 0 && mCounter < 4 && mWipe > kLightDelays[mCounter])
        {
            mWipe = 0.0f;
            ++mCounter;
            if (mCounter < 4)
            {
                Restart(At(mLights, mCounter));
                PlayStepSound("ray1");
            }
        }
    }
}

void WaterfallScene::UpdateRayHeadsStep(float dt)
{
    RunLights(4, dt);
    if (!mStepFinished)
    {
        ParticleSystem* head = At(mRayHeads, mCounter);
        Run(head, dt);
        // Ray head k strikes rock head 3 - k away.
        if (EmitterEnded(head, 2))
            mRockHeadsShown = 3 - mCounter;
        // Comes after the rock head count, which still needs the old mCounter. The next ray head
        // follows, but never beyond the second one of the step: in step 2 mCounter goes from 0 to
        // 1 and stays there. The sound plays only on that one change.
        if (EmitterEnded(head, 0))
        {
            const int first = mStep == 2 ? 0 : 2;
            if (mCounter == first)
                PlayStepSound("waterfall_l");
            mCounter = std::min(mCounter + 1, first + 1);
        }
    }
}

void WaterfallScene::UpdateWipeStep(float dt)
{
    // The equality is reliable because std::min and FinishStep both store kWipeEnd itself.
    if (mStep == 5 && mWipe2 == kWipeEnd)
        Run(mWatfall, dt);
    RunLights(4, dt);
    mWipe += kWipeSpeed * dt;
    // The head is wiped first, then the rocks. Once at the end, mWipe is pushed past it again by
    // the next frame's addition, so this branch is entered again and moves mWipe2 on. Both wipes
    // together take about 8 seconds.
    if (mWipe > kWipeEnd)
    {
        mWipe = kWipeEnd;
        const int rocksLeft = mStep == 4 ? 2 : 0;
        // True once, when the head is gone. The rocks being wiped must drop out of mRocksShown
        // now, or DrawRocks would go on drawing them whole under the clipped ones.
        if (mRocksShown != rocksLeft)
        {
            PlayStepSound("waterfall");
            mRocksShown = rocksLeft;
        }
        mWipe2 = std::min(mWipe2 + kWipeSpeed * dt, kWipeEnd);
    }
}

void WaterfallScene::UpdateHeadLightStep(float dt)
{
    Run(mWatfall, dt);
    RunLights(4, dt);
    if (!mStepFinished)
        Run(mHeadLight, dt);
}

void WaterfallScene::UpdateFogStep(float dt)
{
    Run(mWatfall, dt);
    RunLights(4, dt);
    // Reaches 1 after 2 seconds and blends the clear colour from day to dusk.
    mWipe = std::min(mWipe + 0.5f * dt, 1.0f);
    if (!mStepFinished)
        Run(mFog, dt);
}

void WaterfallScene::UpdatePillarLightStep(float dt)
{
    Run(mWatfall, dt);
    RunLights(4, dt);
    Run(mPillarLight, dt);
    Run(At(mLateLights, 0), dt);
}

// Hands over from late light 0 to late light 1. Once the ray has ended, the first one stops
// looping but still runs, so it can die away while the second begins.
void WaterfallScene::UpdateFirstPillarRayStep(float dt)
{
    Run(mWatfall, dt);
    RunLights(4, dt);
    Run(mPillarLight, dt);
    ParticleSystem* ray = At(mPillarRays, 0);
    Run(ray, dt);
    const bool rayEnded = HasEnded(ray);
    if (rayEnded)
        SetLoop(At(mLateLights, 0), false);
    if (rayEnded || mStepFinished)
        Run(At(mLateLights, 1), dt);
    Run(At(mLateLights, 0), dt);
}

void WaterfallScene::UpdateSecondPillarRayStep(float dt)
{
    Run(mWatfall, dt);
    // When the step is finished, the pillar light, the ray and late light 1 stop, and only the
    // waterfall and late light 2 remain.
    if (!mStepFinished)
    {
        Run(mPillarLight, dt);
        Run(At(mPillarRays, 1), dt);
        Run(At(mLateLights, 1), dt);
    }
    Run(At(mLateLights, 2), dt);
}

void WaterfallScene::UpdateCrystalStep(float dt)
{
    Run(mWatfall, dt);
    Run(At(mLateLights, 2), dt);
    Run(At(mCrystals, 0), dt);
    // Emitter 5 of the first effect gives the signal for the second; mCounter limits its sound to
    // one time. RenderStep makes the same test before drawing.
    if (EmitterEnded(At(mCrystals, 0), 5))
    {
        Run(At(mCrystals, 1), dt);
        if (mCounter == 0)
        {
            mCounter = 1;
            PlayStepSound("door_crystal2");
        }
    }
}

// mWipe may be used as a blend only in step 7, where it stays between 0 and 1; in the wipe steps
// it goes up to 200. Halfway through, the colour is red 0.5, green 0.25, blue 0.75.
void WaterfallScene::UpdateClearColour()
{
    RenderSystem* renderer = RenderSystem::GetSingleton();
    if (renderer == nullptr)
        return;
    const Colour day(0.0f, 0.5f, 0.5f, 0.0f);
    const Colour dusk(1.0f, 0.0f, 1.0f, 0.0f);
    if (mStep < 7)
        renderer->SetClearColour(day);
    else if (mStep == 7)
        renderer->SetClearColour(Colour(day.r + (dusk.r - day.r) * mWipe, day.g + (dusk.g - day.g) * mWipe,
                                        day.b + (dusk.b - day.b) * mWipe, day.a + (dusk.a - day.a) * mWipe));
    else
        renderer->SetClearColour(dusk);
}

void WaterfallScene::Render()
{
    RenderLayers(false);
    Draw(mSpume);
    DrawAtOwnPos(mPillar);
    RenderStep();
    // The leaves hang over everything else.
    RenderLayers(true);
}

void WaterfallScene::DrawWhole(unsigned int index, Array<Sprite*>& sprites, Array<Vector2>& positions)
{
    DrawWiped(index, sprites, positions, 0.0f);
}

void WaterfallScene::DrawWiped(unsigned int index, Array<Sprite*>& sprites, Array<Vector2>& positions,
                               float offset)
{
    // An index past the end or a missing sprite draws nothing, so RenderStep can name rocks and
    // heads without checking them.
    if (index >= sprites.mUsed || sprites[index] == nullptr)
        return;
    // The clip window slides down while the sprite stays, so it vanishes from its top edge.
    const Vector2 p = positions[index];
    // For a sprite at y 100 and an offset of 50 the window begins at y 150, which hides the top 50
    // units. With offset 0 it begins at the sprite's own corner.
    sprites[index]->DrawClip(p.x, p.y, Rect(p.x, p.y + offset, p.x + kClipWidth, p.y + offset + kClipHeight));
}

// Rocks and rock heads are counted from index 0, so they vanish from the highest index down; the
// two heads vanish from index 0 up.
void WaterfallScene::DrawRocks()
{
    if (mForeheadShown)
        DrawAtOwnPos(mForehead);
    for (int i = 0; i < mRocksShown && i < 3; ++i)
        DrawWhole(static_cast<unsigned int>(i), mRocks, mRockPositions);
    for (int i = std::max(mFirstHead, 0); i < 2; ++i)
        DrawWhole(static_cast<unsigned int>(i), mHeads, mHeadPositions);
    for (int i = 0; i < mRockHeadsShown && i < 4; ++i)
        if (static_cast<unsigned int>(i) < mRockHeads.mUsed)
            DrawAtOwnPos(mRockHeads[static_cast<unsigned int>(i)]);
}

void WaterfallScene::RenderStep()
{
    switch (mStep)
    {
    case 0:
        DrawRocks();
        break;
    case 1:
        DrawRocks();
        if (!mStepFinished)
            Draw(mSunRay);
        DrawLights(mCounter);
        break;
    case 2:
    case 3:
        DrawRocks();
        DrawLights(4);
        if (!mStepFinished)
            Draw(At(mRayHeads, mCounter));
        break;
    case 4:
        DrawRocks();
        DrawLights(4);
        // Head 0 and rock 2 are the ones this step removes. Until the head is gone mWipe2 is 0, so
        // the rock still appears whole.
        DrawWiped(0, mHeads, mHeadPositions, mWipe);
        DrawWiped(2, mRocks, mRockPositions, mWipe2);
        break;
    case 5:
        // Drawn before the rocks so that it lies behind them, and only when both wipes are
        // complete.
        if (mWipe2 == kWipeEnd)
            Draw(mWatfall);
        DrawRocks();
        DrawLights(4);
        DrawWiped(1, mHeads, mHeadPositions, mWipe);
        DrawWiped(1, mRocks, mRockPositions, mWipe2);
        DrawWiped(0, mRocks, mRockPositions, mWipe2);
        break;
    case 6:
        Draw(mWatfall);
        DrawLights(4);
        if (!mStepFinished)
            Draw(mHeadLight);
        break;
    case 7:
        Draw(mWatfall);
        DrawLights(4);
        if (!mStepFinished)
            Draw(mFog);
        break;
    case 8:
        Draw(mWatfall);
        DrawLights(4);
        Draw(mPillarLight);
        Draw(At(mLateLights, 0));
        break;
    case 9:
        Draw(mWatfall);
        // The lights stop looping on entry to this step and are left out altogether once it is
        // finished.
        if (!mStepFinished)
            DrawLights(4);
        Draw(mPillarLight);
        if (!mStepFinished)
            Draw(At(mPillarRays, 0));
        Draw(At(mLateLights, 0));
        Draw(At(mLateLights, 1));
        break;
    case 10:
        Draw(mWatfall);
        if (!mStepFinished)
        {
            Draw(mPillarLight);
            Draw(At(mPillarRays, 1));
            Draw(At(mLateLights, 1));
        }
        Draw(At(mLateLights, 2));
        break;
    case kFinaleStep:
        Draw(mWatfall);
        Draw(At(mLateLights, 2));
        Draw(At(mCrystals, 0));
        if (EmitterEnded(At(mCrystals, 0), 5))
            Draw(At(mCrystals, 1));
        break;
    default:
        break;
    }
}
