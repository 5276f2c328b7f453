/*
 * Plays a scene of twelve numbered steps, 0 to 11, each with an entry method, a per-frame method
 * and, in RenderStep, its own branch. SetStep puts the shared state at the starting values of the
 * step; Update then advances effects and timers, and Render draws sky, layers and step picture
 * from back to front. FinishStep jumps the state to the step's end values. mFade, mBlend,
 * mCounter, mChainsBroken and mLitCount change meaning from step to step, so an entry method has
 * to set the ones its step reads. Load must come first, since it fetches what the other methods
 * run and draw.
 */
#include "TreeScene.h"

#include "SceneParticles.h"
#include "StepTable.h"

#include "App/TimerManager.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Render/Animation.h"
#include "Render/RenderSystem.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "Util/Colour.h"
#include "Util/MathUtil.h"

#include <cmath>

namespace
{

const char* const kLayerFile = "tree_bk.lua";
const char* const kLayerTable = "tree_bk";
const char* const kExtrasFile = "tree_bk_ex.lua";
const char* const kLeavesFile = "leaves.lua";

constexpr int kBlendAlpha = 0;
constexpr int kBlendAdd = 2;

// Pictures stay null when there was no sprite manager at load time, so callers can pass them on
// untested.
void SetColour(SpriteBase* object, float r, float g, float b, float a)
{
    if (object != nullptr)
        object->SetColour(r, g, b, a);
}

// The moon at rest, at its own position and unscaled.
void DrawAtRest(Animation* moon)
{
    if (moon != nullptr)
        moon->DrawEx(moon->GetPos().x, moon->GetPos().y, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f);
}

} // namespace

using namespace scenefx;

TreeScene::TreeScene() = default;

// The resources belong to their managers; only the containers are the scene's.
TreeScene::~TreeScene() = default;

// The containers are filled by appending, so a second pass would leave six skies and eight rays;
// mLoaded stops that.
void TreeScene::Load()
{
    if (mLoaded)
        return;
    // Set before the work starts, so a later call does not ask again for a resource that came back
    // null.
    mLoaded = true;

    LoadLeaves(kLeavesFile);
    LoadLayers(kLayerFile, kLayerTable);

    if (SpriteManager* sprites = SpriteManager::GetSingleton())
    {
        mLeaves = sprites->CreateAnimation(kExtrasFile, "Leaves");
        mMoonMove = sprites->CreateAnimation(kExtrasFile, "MoonMove");
        mMoon = sprites->CreateAnimation(kExtrasFile, "Moon");
        mTreeLight = sprites->CreateAnimation(kExtrasFile, "TreeLight");
        for (const char* name : {"Sky_01", "Sky_02", "Sky_03"})
            mSkies.push_back(sprites->CreateAnimation(kExtrasFile, name));
        mShackle = sprites->CreateSprite(kExtrasFile, "Shackle");
        for (const char* name : {"Chains_01", "Chains_02", "Chains_03", "Chains_04"})
            mChains.push_back(sprites->CreateSprite(kExtrasFile, name));
    }

    if (ParticleManager::GetSingleton() != nullptr)
    {
        auto make = [](const std::string& name) { return MakeEffect(name); };
        // Appends stem1 to stem4 in order, so index k holds the effect numbered k + 1. The steps
        // rely on this: ray k and energy k belong to pillar light k.
        auto makeFour = [&make](const std::string& stem, std::vector<ParticleSystem*>& into)
        {
            for (int k = 1; k <= 4; ++k)
                into.push_back(make(stem + std::to_string(k)));
        };
        mRain = make("tree_rain");
        makeFour("tree_pillar_light", mPillarLights);
        makeFour("tree_rey_pillar", mRays);
        makeFour("tree_chain", mChainBreaks);
        mShackleBlast = make("tree_shackle_balst");
        makeFour("tree_energy", mEnergies);
        mFire = make("tree_fire");
        mCrystals.push_back(make("tree_crystal"));
        mCrystals.push_back(make("tree_crystal_m"));
        mTreeLights = make("tree_l_l");
    }

    if (SpriteManager* sprites = SpriteManager::GetSingleton())
        mOverlay = sprites->CreateSprite("empty");

    mChainsBroken = 0;
    // Comes last because entering step 0 restarts the rain and recolours the skies, layers and
    // leaves fetched above.
    SetStep(0);
}

// Appends to mTreeLeaves without clearing it, so a second file adds its leaves to those already
// there.
void TreeScene::LoadLeaves(const std::string& fileName)
{
    LuaScript script;
    script.Load(fileName, true);
    LuaStackGuard guard(script);
    const LuaObject list = script.GetGlobal("Leaves");
    luaread::ForEachTableEntry(list,
                               [this](const LuaObject& entry)
                               {
                                   TreeLeaf leaf;
                                   // A frame number outside the drawable range still gets into the
                                   // list here; DrawLeaves is what leaves it out.
                                   if (entry.Get3Numbers(leaf.x, leaf.y, leaf.frame))
                                       mTreeLeaves.push_back(leaf);
                               });
}

// Touches only the third sky, because the colour and alpha of the first two belong to steps 0 to 2
// and are set by those steps' own methods.
void TreeScene::SetFullLight()
{
    if (mSkies.size() > 2)
        SetColour(mSkies[2], 1.0f, 1.0f, 1.0f, 1.0f);
    ColourLayers(Colour(1.0f, 1.0f, 1.0f, 1.0f));
}

// The colours equal those UpdateNightfallStep reaches at mBlend 1, so going from step 8 to step 9
// shows no jump. It also overwrites mChainsBroken and mFade, so an entry method that wants other
// values must set them after this call.
void TreeScene::SetNightLight()
{
    mChainsBroken = 4;
    mShackleShown = false;
    mFade = 1.0f;
    if (mSkies.size() > 2)
        SetColour(mSkies[2], 0.3f, 0.2f, 0.3f, 1.0f);
    ColourLayers(Colour(0.3f, 0.3f, 0.8f, 1.0f));
}

void TreeScene::ColourLayers(const Colour& colour)
{
    for (SceneLayer& layer : mLayers)
        if (layer.mObject != nullptr)
            layer.mObject->SetColour(colour);
    if (mLeaves != nullptr)
        mLeaves->SetColour(colour);
}

void TreeScene::DrawChains()
{
    // Chains vanish from index 0 upwards: with mChainsBroken at 1, chains 1 to 3 are still drawn.
    // A negative count is raised to 0 because the index is cast to an unsigned type.
    for (int i = mChainsBroken < 0 ? 0 : mChainsBroken; i < static_cast<int>(mChains.size()); ++i)
        if (Sprite* chain = mChains[static_cast<std::size_t>(i)])
            chain->DrawAt(chain->GetPos());
    if (mShackleShown && mShackle != nullptr)
        mShackle->DrawAt(mShackle->GetPos());
}

// Each leaf sways by at most one unit around its own position. The pace depends on the position
// itself, so the leaves do not move in step: a leaf at x 600 sways twice as fast as one at x 300.
void TreeScene::DrawLeaves()
{
    TimerManager* timer = TimerManager::GetSingleton();
    if (timer == nullptr || mLeaves == nullptr)
        return;
    const float h = timer->GetTime() * 0.5f;
    // Used as the scale on both axes, so the leaves have no size at 0 and their full size at 1.
    const float s = mFade;
    for (const TreeLeaf& leaf : mTreeLeaves)
    {
        // The negated test keeps a NaN frame out too.
        if (!(leaf.frame >= 0.0f && leaf.frame <= 3.0f))
            continue;
        // The cast cuts off the fraction, so frame 2.7 shows picture 2. The range test above has
        // to come first, since converting a negative, too large or NaN float to this type is
        // undefined.
        mLeaves->DrawFrameEx(leaf.x + Cos(h * leaf.x / 300.0f), leaf.y + Sin(h * leaf.x / 300.0f),
                             static_cast<std::uint16_t>(leaf.frame), s, s, -Cos(h * leaf.y / 100.0f) / 6.0f,
                             0.0f, 0.0f);
    }
}

void TreeScene::Update()
{
    UpdateStepKey();
    const float dt = FrameDelta();
    Scene::Update();
    // The third sky moves on in all steps, even while it is not drawn; the first two run only in
    // steps 0 to 2.
    if (mSkies.size() > 2)
        Run(mSkies[2], dt);
    UpdateStep(dt);
}

// The table is indexed by mStep, so its order must match the one in SetStep. StepAt's result is
// tested before the call, so a null entry runs nothing.
void TreeScene::UpdateStep(float dt)
{
    using Step = void (TreeScene::*)(float);
    static const Step kSteps[] = {
        &TreeScene::UpdateRainStep,   &TreeScene::UpdateRainEndStep,   &TreeScene::UpdateSkyFadeStep,
        &TreeScene::UpdateRaysStep,   &TreeScene::UpdateChainsStep,    &TreeScene::UpdateShackleStep,
        &TreeScene::UpdateEnergyStep, &TreeScene::UpdateLeavesStep,    &TreeScene::UpdateNightfallStep,
        &TreeScene::UpdateMoonStep,   &TreeScene::UpdateTreeLightStep, &TreeScene::UpdateCrystalStep,
    };
    if (const Step step = StepAt(kSteps, mStep))
        (this->*step)(dt);
}

void TreeScene::RunSkies(float dt)
{
    Run(Sky(0), dt);
    Run(Sky(1), dt);
}

void TreeScene::UpdateRainStep(float dt)
{
    RunSkies(dt);
    Run(mRain, dt);
}

void TreeScene::UpdateRainEndStep(float dt)
{
    RunSkies(dt);
    // Counts seconds here. The overlay starts at 0.4 and loses 0.5 a second once the first second
    // is over, so it reaches the floor of 0.2 about 1.4 seconds into the step. Step 2 starts from
    // the same 0.2.
    mBlend += dt;
    // After a second of rain the dark lifts and the rain thins out.
    if (mBlend > 1.0f)
    {
        mFade -= 0.5f * dt;
        LoopOff(mRain);
    }
    if (mFade < 0.2f)
        mFade = 0.2f;
    Run(mRain, dt);
}

void TreeScene::UpdateSkyFadeStep(float dt)
{
    RunSkies(dt);
    // From 0.2 at this rate the dark is gone after 4 seconds, while the two skies need 10 seconds
    // to fade from 1 to 0 and uncover the third sky drawn beneath them.
    mFade -= 0.05f * dt;
    if (mFade < 0.0f)
        mFade = 0.0f;
    mBlend -= 0.1f * dt;
    if (mBlend < 0.0f)
        mBlend = 0.0f;
    SetColour(Sky(0), 1.0f, 1.0f, 1.0f, mBlend);
    SetColour(Sky(1), 1.0f, 1.0f, 1.0f, mBlend);
}

// mCounter is the number of rays started and mLitCount the number of pillars lit. They begin at 1
// and 0; when ray 0 is through, they become 2 and 1, so the next ray starts as the first pillar
// lights up. The last ray only raises mLitCount to 4, and from then on both stay at 4.
void TreeScene::UpdateRaysStep(float dt)
{
    for (int k = 0; k < mLitCount; ++k)
        Run(At(mPillarLights, k), dt);
    if (!mStepFinished)
    {
        for (int k = 0; k < mCounter; ++k)
            Run(At(mRays, k), dt);
        // The newest ray runs at double speed.
        ParticleSystem* newest = At(mRays, mCounter - 1);
        Run(newest, dt);
        if (EmitterEnded(newest, 0))
        {
            // Plays for the ray about to start, so there is none after the fourth; the first ray's
            // sound comes from StartRaysStep.
            if (mCounter <= 3)
                PlayStepSound("ray1");
            if (mCounter < 4)
                ++mCounter;
            if (mLitCount < 4)
                ++mLitCount;
        }
    }
}

// mCounter is the index of the chain now breaking. Its picture goes when emitter 1 of the effect
// has ended, but the next chain waits until the whole effect is over. At 4 the step has nothing
// left to break.
void TreeScene::UpdateChainsStep(float dt)
{
    for (ParticleSystem* light : mPillarLights)
        Run(light, dt);
    if (!mStepFinished && mCounter <= 3)
    {
        ParticleSystem* breaking = At(mChainBreaks, mCounter);
        Run(breaking, dt);
        // The emitter stays ended for many frames; comparing with mCounter lets each chain be
        // counted once.
        if (EmitterEnded(breaking, 1) && mChainsBroken == mCounter)
            ++mChainsBroken;
        if (HasEnded(breaking))
        {
            if (mCounter <= 2)
                PlayStepSound("tree_chain");
            ++mCounter;
        }
    }
}

void TreeScene::UpdateShackleStep(float dt)
{
    for (ParticleSystem* light : mPillarLights)
        Run(light, dt);
    if (!mStepFinished)
    {
        Run(mShackleBlast, dt);
        // The shackle disappears in the middle of the blast, which goes on running after this.
        if (EmitterEnded(mShackleBlast, 0))
            mShackleShown = false;
    }
}

void TreeScene::UpdateEnergyStep(float dt)
{
    if (!mStepFinished)
    {
        // The energy at mLitCount - 1 is looked up below, so the count must be at least 1.
        if (mLitCount < 1)
            mLitCount = 1;
        for (ParticleSystem* light : mPillarLights)
            Run(light, dt);
        for (int k = 0; k < mLitCount; ++k)
            Run(At(mEnergies, k), dt);
        // When the newest energy is through, the pillar light at index mLitCount stops looping and
        // the energy of the same index starts. With mLitCount at 1, pillar 1 is told to stop and
        // energy 1 runs from the next frame. The increment therefore has to follow LoopOff. Pillar
        // 0 was handled on entry.
        if (EmitterEnded(At(mEnergies, mLitCount - 1), 0))
        {
            if (mLitCount < 4)
            {
                PlayStepSound("tree_ray");
                LoopOff(At(mPillarLights, mLitCount));
            }
            if (mLitCount < 4)
                ++mLitCount;
        }
    }
}

void TreeScene::UpdateLeavesStep(float dt)
{
    // Grows the leaves from nothing to full size in 5 seconds.
    mFade += 0.2f * dt;
    if (mFade > 1.0f)
        mFade = 1.0f;
}

void TreeScene::UpdateNightfallStep(float dt)
{
    mBlend += 0.3f * dt;
    if (mBlend > 1.0f)
        mBlend = 1.0f;
    const Colour white(1.0f, 1.0f, 1.0f, 1.0f);
    // Mixes white with the target by mBlend. At 0.5 a target red of 0.3 gives 1 + (0.3 - 1) * 0.5
    // = 0.65; at 1 the result is the target itself.
    auto towards = [&](const Colour& target)
    {
        Colour c = target - white;
        c *= mBlend;
        c += white;
        return c;
    };
    if (mSkies.size() > 2 && mSkies[2] != nullptr)
        mSkies[2]->SetColour(towards(Colour(0.3f, 0.2f, 0.3f, 1.0f)));
    ColourLayers(towards(Colour(0.3f, 0.3f, 0.8f, 1.0f)));
}

void TreeScene::UpdateMoonStep(float dt)
{
    Run(mMoonMove, dt);
}

void TreeScene::UpdateTreeLightStep(float dt)
{
    // The light takes 3 seconds to reach its cap. Afterwards each frame adds to 0.3 again and so
    // passes the test again, which is what keeps the fire running.
    mBlend += 0.1f * dt;
    if (mBlend > 0.3f)
    {
        mBlend = 0.3f;
        Run(mFire, dt);
        // mCounter is set even when the step is finished, so the sound is then dropped for good
        // instead of being played late.
        if (mCounter == 0)
        {
            mCounter = 1;
            if (!mStepFinished)
                PlayStepSound("tree_part");
        }
    }
    SetColour(mTreeLight, 1.0f, 1.0f, 1.0f, mBlend);
    Run(mTreeLight, dt);
    // Falls from 4 by half a unit a second, so it crosses zero after 8 seconds and -1.1, where
    // RenderStep makes the leaves glow, after a little more than 10.
    mCountdown -= 0.5f * dt;
    if (mCountdown < 0.0f)
    {
        // No chains are drawn in this step, which leaves mChainsBroken free to serve as the flag
        // for this sound.
        if (mChainsBroken == 0)
        {
            mChainsBroken = 1;
            if (!mStepFinished)
                PlayStepSound("tree_l1");
        }
        if (!mStepFinished)
            Run(mTreeLights, dt);
        if (mCountdown < -100.0f)
            mCountdown = -100.0f;
    }
}

void TreeScene::UpdateCrystalStep(float dt)
{
    ParticleSystem* crystal = At(mCrystals, 0);
    Run(crystal, dt);
    // The second crystal effect waits for emitter 3 of the first. RenderStep repeats this test, so
    // both must change together.
    if (EmitterEnded(crystal, 3))
    {
        Run(At(mCrystals, 1), dt);
        if (mCounter == 0)
        {
            mCounter = 1;
            PlayStepSound("door_crystal2");
        }
    }
    Run(mFire, dt);
}

void TreeScene::Render()
{
    if (RenderSystem* renderer = RenderSystem::GetSingleton())
        renderer->SetClearColour(Colour(0.0f, 0.3f, 0.6f, 0.0f));
    // Steps 10 and 11 switch the leaves to additive blending later in the frame, and that would
    // stick after a return to an earlier step.
    if (mLeaves != nullptr)
        mLeaves->SetBlendMode(kBlendAlpha);
    RenderSky();
    Scene::Render();
    RenderStep();
}

// Steps 9 to 11 must be tested before the last branch, which would otherwise catch them and leave
// out the moon. In step 2 the third sky goes first, so that it shows through the other two as they
// fade.
void TreeScene::RenderSky()
{
    Animation* sky1 = mSkies.size() > 0 ? mSkies[0] : nullptr;
    Animation* sky2 = mSkies.size() > 1 ? mSkies[1] : nullptr;
    Animation* sky3 = mSkies.size() > 2 ? mSkies[2] : nullptr;
    if (mStep == 0 || mStep == 1)
    {
        Draw(sky1);
        Draw(sky2);
    }
    else if (mStep == 2)
    {
        Draw(sky3);
        Draw(sky1);
        Draw(sky2);
    }
    else if (mStep == 9)
    {
        Draw(sky3);
        if (!mStepFinished)
            Draw(mMoonMove);
        else
            DrawAtRest(mMoon);
    }
    else if (mStep == 10 || mStep == 11)
    {
        Draw(sky3);
        DrawAtRest(mMoon);
    }
    else if (mStep >= 3)
    {
        Draw(sky3);
    }
}

void TreeScene::RenderStep()
{
    switch (mStep)
    {
    case 0:
    case 1:
    case 2:
        DrawChains();
        // The grey overlay lies over the sky, layers and chains and dims them by mFade. The rain
        // is drawn after it and keeps its own brightness.
        if (mOverlay != nullptr)
        {
            mOverlay->SetColour(0.3f, 0.3f, 0.3f, mFade);
            mOverlay->DrawScale(0, 0, 800, 600);
        }
        if (mStep != 2)
            Draw(mRain);
        break;
    case 3:
        DrawChains();
        if (!mStepFinished)
            for (int k = 0; k < mCounter; ++k)
                Draw(At(mRays, k));
        for (int k = 0; k < mLitCount; ++k)
            Draw(At(mPillarLights, k));
        break;
    case 4:
        DrawChains();
        for (ParticleSystem* light : mPillarLights)
            Draw(light);
        // Past index 3 no chain is left to break, the same limit as in UpdateChainsStep.
        if (!mStepFinished && mCounter <= 3)
            Draw(At(mChainBreaks, mCounter));
        break;
    case 5:
        DrawChains();
        for (ParticleSystem* light : mPillarLights)
            Draw(light);
        if (!mStepFinished)
            Draw(mShackleBlast);
        break;
    case 6:
        if (!mStepFinished)
        {
            for (ParticleSystem* light : mPillarLights)
                Draw(light);
            for (int k = 0; k < mLitCount; ++k)
                Draw(At(mEnergies, k));
        }
        break;
    case 7:
    case 8:
    case 9:
        DrawLeaves();
        break;
    case 10:
        if (mTreeLight != nullptr)
        {
            mTreeLight->SetBlendMode(kBlendAdd);
            mTreeLight->Draw();
        }
        // The leaves glow once the light has spread through the tree.
        if (mCountdown < -1.1f && mLeaves != nullptr)
            mLeaves->SetBlendMode(kBlendAdd);
        DrawLeaves();
        // The update caps mBlend at exactly 0.3f, so this holds from the moment the fire starts to
        // run.
        if (mBlend >= 0.3f)
            Draw(mFire);
        if (mCountdown < 1.0f && !mStepFinished)
            Draw(mTreeLights);
        break;
    case 11:
        if (mTreeLight != nullptr)
        {
            // Sets the alpha that step 10 ends with, because step 11 can be entered without going
            // through that fade.
            mTreeLight->SetColour(1.0f, 1.0f, 1.0f, 0.3f);
            mTreeLight->SetBlendMode(kBlendAdd);
            mTreeLight->Draw();
        }
        if (mLeaves != nullptr)
            mLeaves->SetBlendMode(kBlendAdd);
        DrawLeaves();
        Draw(mFire);
        Draw(At(mCrystals, 0));
        if (EmitterEnded(At(mCrystals, 0), 3))
            Draw(At(mCrystals, 1));
        break;
    default:
        break;
    }
}

// Lights still alive are left alone, so coming from the step before does not make them start over;
// only those that have died out are lit again.
void TreeScene::RelightEndedPillars()
{
    for (ParticleSystem* light : mPillarLights)
        if (light != nullptr && !light->IsAlive())
            RestartLooping(light);
}

// Steps can be entered in any order. Up to step 8 the white light is restored first, which clears
// the night tint after a jump back; the entries of steps 9 to 11 set the night colours themselves.
// An out-of-range step gets no further than EnterStep.
void TreeScene::SetStep(int step)
{
    EnterStep(step);
    if (step < 0 || step > kFinaleStep)
        return;
    if (step <= 8)
        SetFullLight();

    using Step = void (TreeScene::*)();
    static const Step kSteps[] = {
        &TreeScene::StartRainStep,   &TreeScene::StartRainEndStep,   &TreeScene::StartSkyFadeStep,
        &TreeScene::StartRaysStep,   &TreeScene::StartChainsStep,    &TreeScene::StartShackleStep,
        &TreeScene::StartEnergyStep, &TreeScene::StartLeavesStep,    &TreeScene::StartNightfallStep,
        &TreeScene::StartMoonStep,   &TreeScene::StartTreeLightStep, &TreeScene::StartCrystalStep,
    };
    if (const Step entry = StepAt(kSteps, mStep))
        (this->*entry)();
}

void TreeScene::StartRainStep()
{
    mFade = 0.4f;
    mChainsBroken = 0;
    mShackleShown = true;
    mCounter = 0;
    RestartLooping(mRain);
    SetColour(Sky(0), 1.0f, 1.0f, 1.0f, 1.0f);
    SetColour(Sky(1), 1.0f, 1.0f, 1.0f, 1.0f);
}

// The rain is not restarted, so it carries on from step 0. The two skies are made opaque again in
// case step 2 had faded them.
void TreeScene::StartRainEndStep()
{
    mFade = 0.4f;
    mChainsBroken = 0;
    mShackleShown = true;
    mBlend = 0.0f;
    mCounter = 0;
    SetColour(Sky(0), 1.0f, 1.0f, 1.0f, 1.0f);
    SetColour(Sky(1), 1.0f, 1.0f, 1.0f, 1.0f);
    PlayStepSound("rain1");
}

void TreeScene::StartSkyFadeStep()
{
    mFade = 0.2f;
    mBlend = 1.0f;
    mChainsBroken = 0;
    mShackleShown = true;
    mCounter = 0;
    PlayStepSound("ambient1");
}

void TreeScene::StartRaysStep()
{
    for (ParticleSystem* ray : mRays)
        Restart(ray);
    // The lights are only rewound here; none runs or shows until mLitCount rises above 0.
    for (ParticleSystem* light : mPillarLights)
        RestartLooping(light);
    mCounter = 1;
    mChainsBroken = 0;
    mLitCount = 0;
    mShackleShown = true;
    PlayStepSound("ray1");
}

void TreeScene::StartChainsStep()
{
    for (ParticleSystem* chain : mChainBreaks)
        Restart(chain);
    mCounter = 0;
    mChainsBroken = 0;
    mShackleShown = true;
    RelightEndedPillars();
    PlayStepSound("tree_chain");
}

void TreeScene::StartShackleStep()
{
    Restart(mShackleBlast);
    mChainsBroken = 4;
    mShackleShown = true;
    RelightEndedPillars();
    PlayStepSound("tree_lock");
}

void TreeScene::StartEnergyStep()
{
    mChainsBroken = 4;
    mShackleShown = false;
    mLitCount = 1;
    LoopOff(At(mPillarLights, 0));
    RelightEndedPillars();
    for (ParticleSystem* energy : mEnergies)
        Restart(energy);
    PlayStepSound("tree_ray");
}

void TreeScene::StartLeavesStep()
{
    mChainsBroken = 4;
    mShackleShown = false;
    // From here on mFade is the leaves' scale and no longer the overlay's alpha.
    mFade = 0.0f;
    PlayStepSound("tree_leaves");
}

void TreeScene::StartNightfallStep()
{
    mChainsBroken = 4;
    mShackleShown = false;
    mFade = 1.0f;
    mBlend = 0.0f;
    PlayStepSound("tree_night");
}

void TreeScene::StartMoonStep()
{
    if (mMoonMove != nullptr)
        mMoonMove->RewindTrack();
    SetNightLight();
    mFade = 1.0f;
    PlayStepSound("ambient3");
}

void TreeScene::StartTreeLightStep()
{
    Restart(mFire);
    Restart(mTreeLights);
    SetNightLight();
    mFade = 1.0f;
    mBlend = 0.0f;
    mCountdown = 4.0f;
    mCounter = 0;
    // Must follow SetNightLight, which sets 4; the sound in UpdateTreeLightStep plays only if this
    // is 0.
    mChainsBroken = 0;
    PlayStepSound("tree_l");
}

// The fire is left as it is, so it burns on from step 10 without a break.
void TreeScene::StartCrystalStep()
{
    for (ParticleSystem* crystal : mCrystals)
        Restart(crystal);
    SetNightLight();
    mCounter = 0;
    PlayStepSound("teleport");
}

// Asks the second crystal effect, because it starts only after part of the first and so decides
// when the picture is complete.
bool TreeScene::IsFinaleRunning()
{
    return mStep == kFinaleStep && !HasEnded(At(mCrystals, 1));
}

// Gives the step the values it would have reached by itself and stops its sounds, so that the next
// Render shows the end picture.
void TreeScene::FinishStep()
{
    Scene::FinishStep();
    switch (mStep)
    {
    case 2:
        mFade = 0.0f;
        mBlend = 0.0f;
        StopStepSound("ambient1");
        break;
    case 3:
        // All four pillars count as lit, even if the rays had not reached them yet.
        mCounter = 4;
        mLitCount = 4;
        StopStepSound("ray1");
        break;
    case 4:
        mChainsBroken = 4;
        StopStepSound("tree_chain");
        break;
    case 5:
        StopStepSound("tree_lock");
        mShackleShown = false;
        break;
    case 6:
        StopStepSound("tree_ray");
        break;
    case 7:
        StopStepSound("tree_leaves");
        mFade = 1.0f;
        break;
    case 8:
        mBlend = 1.0f;
        StopStepSound("tree_night");
        break;
    case 9:
        StopStepSound("ambient3");
        break;
    case 10:
        mBlend = 0.3f;
        // Well below the -1.1 at which the leaves begin to glow, so the glow is there at once.
        mCountdown = -100.0f;
        StopStepSound("tree_l");
        StopStepSound("tree_part");
        StopStepSound("tree_l1");
        break;
    default:
        break;
    }
}
