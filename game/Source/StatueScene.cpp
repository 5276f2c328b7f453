/*
 * Builds a picture up step by step over the layers of the base scene. SetStep puts the effects and
 * clips of a step at their start, UpdateStep advances them in a chain where the end of one
 * releases the next, and RenderStep repeats the same conditions to draw what has been released, so
 * these two switches have to be changed together. mTimer and mOnce are shared: the steps that use
 * them clear them in SetStep. The switches address the effects by index, so they depend on the
 * order in which Load fills the arrays.
 */
#include "StatueScene.h"

#include "SceneParticles.h"

#include "Particle/ParticleSystem.h"
#include "Render/Animation.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"
#include "Util/Colour.h"

namespace
{

const char* const kLayerFile = "statue_bk.lua";
const char* const kLayerTable = "statue_bk";
const char* const kExtrasFile = "statue_bk_ex.lua";

// The global {x, y} of the script as a position, or false.
bool ReadPosition(LuaScript& script, const char* name, Vector2& out)
{
    // Puts the Lua stack back on both ways out.
    LuaStackGuard guard(script);
    const LuaObject value = script.GetGlobal(name);
    float x = 0.0f;
    float y = 0.0f;
    // The numbers go into locals first, so a global that is missing or malformed leaves the
    // caller's position as it was.
    if (!value.IsTable() || !value.Get2Numbers(x, y))
        return false;
    out.Set(x, y);
    return true;
}

void AddAnimations(Array<Animation*>& into, std::initializer_list<const char*> names)
{
    SpriteManager* sprites = SpriteManager::GetSingleton();
    // A slot is added for each name even without a sprite manager, so the indices keep their
    // meaning and the null entries are skipped by the helpers.
    for (const char* name : names)
        into.Add(sprites != nullptr ? sprites->CreateAnimation(kExtrasFile, name) : nullptr);
}

void SetPos(ParticleSystem* system, const Vector2& pos)
{
    if (system != nullptr)
        system->SetPos(pos);
}

} // namespace

using namespace scenefx;

StatueScene::StatueScene() = default;

// The resources belong to their managers; only the arrays are the scene's.
StatueScene::~StatueScene() = default;

void StatueScene::LoadLightPositions(const std::string& fileName)
{
    LuaScript script;
    script.Load(fileName, true);
    ReadPosition(script, "pillarlight_right", mPillarLightRight);
    ReadPosition(script, "handlight_right", mHandLightRight);
}

void StatueScene::Load()
{
    if (mLoaded)
        return;
    // Set before the work, so a second call returns at once whatever this one managed to fetch,
    // and the arrays are not filled twice.
    mLoaded = true;

    // Has to come before the effects are made, since the right-hand lights below are moved to the
    // positions read here.
    LoadLightPositions(kExtrasFile);
    LoadLayers(kLayerFile, kLayerTable);

    mSpatter = MakeEffect("statue_spatter03");
    // The same effect is made twice, for the left and the right. The first stays where it was
    // made; only the second is moved.
    mPillarLights.Add(MakeEffect("statue_pillar_light"));
    mPillarLights.Add(MakeEffect("statue_pillar_light"));
    SetPos(At(mPillarLights, 1), mPillarLightRight);
    // Indices 0 and 1 are started in step 4, and 1 loops on into step 5; index 2 is the burst that
    // step 5 releases after both pillars.
    for (const char* name : {"statue_create_bl", "statue_biglight", "statue_create_bs"})
        mCreations.Add(MakeEffect(name));
    mLight = MakeEffect("statue_light");
    mHandLights.Add(MakeEffect("statue_light_h"));
    mHandLights.Add(MakeEffect("statue_light_h"));
    SetPos(At(mHandLights, 1), mHandLightRight);
    mCrystals.Add(MakeEffect("statue_crystal"));
    mCrystals.Add(MakeEffect("statue_crystal_m"));
    mRayLights.Add(MakeEffect("statue_ray_light01"));
    mRayLights.Add(MakeEffect("statue_ray_light02"));
    mPillarMoves.Add(MakeEffect("statue_pillar_move01"));
    mPillarMoves.Add(MakeEffect("statue_pillar_move02"));
    // Glow 0 belongs to the left pillar and 1 to the right one; both last from the rise through
    // step 5. Glow 2 starts with the statue in step 6 and stays to the end.
    for (const char* name : {"statue_pillar_move_01", "statue_pillar_move_02", "statue_pillar_move_03"})
        mPillarGlows.Add(MakeEffect(name));
    mLightStatue = MakeEffect("statue_light_st");
    mWings = MakeEffect("statue_wings");

    // The three clips of a side follow its life: 0 is the rise, 1 the standing pillar of the later
    // steps, 2 the movement of step 5.
    AddAnimations(mPillarsLeft, {"pillar_left_01", "pillar_left_02", "pillar_left_03"});
    AddAnimations(mPillarsRight, {"pillar_right_01", "pillar_right_02", "pillar_right_03"});
    AddAnimations(mStatues, {"statue_01", "statue_02"});
    AddAnimations(mWingAnimations, {"wing_left", "wing_right"});

    if (SoundManager* sounds = SoundManager::GetSingleton())
        mWaterSound = sounds->GetByName("statue_water", false);

    mOnce = false;
    mTimer = 0.0f;
}

void StatueScene::PlayWater()
{
    if (mWaterSound != nullptr)
        mWaterSound->Play(true);
}

void StatueScene::StopWater()
{
    if (mWaterSound != nullptr)
        mWaterSound->StopAll();
}

// Called in each frame after a clip has stopped, yet the knock sounds once: stopping the water
// makes the test on IsPlaying fail from the next frame on. Without water playing there is no knock
// either.
void StatueScene::KnockWater()
{
    if (mWaterSound == nullptr || !mWaterSound->IsPlaying(0))
        return;
    mWaterSound->StopAll();
    PlayStepSound("knock");
}

void StatueScene::SetStep(int step)
{
    // Comes first because it clears mStepFinished; left set, the new step would show its end state
    // at once.
    EnterStep(step);
    switch (step)
    {
    case 1:
        mOnce = false;
        // The ray gets no loop here, because the rise waits for its emitter 0 to end. The glow and
        // the dust do loop: they have to last as long as the clip, however long that is.
        Restart(At(mRayLights, 0));
        Rewind(At(mPillarsLeft, 0));
        RestartLooping(At(mPillarGlows, 0));
        RestartLooping(At(mPillarMoves, 0));
        PlayStepSound("statue_meteor");
        break;
    case 2:
        // Step 1 may be left before its pillar has stopped, with the water still playing; in this
        // step the water starts again only when the second ray is through.
        StopWater();
        mOnce = false;
        Restart(At(mRayLights, 1));
        Rewind(At(mPillarsRight, 0));
        RestartLooping(At(mPillarGlows, 1));
        RestartLooping(At(mPillarMoves, 1));
        PlayStepSound("statue_meteor");
        break;
    case 3:
        mOnce = false;
        mTimer = 0.0f;
        StopWater();
        // Both lights are started together, but the second is neither advanced nor drawn until
        // mTimer has passed the delay, so it still begins from its start.
        RestartLooping(At(mPillarLights, 0));
        RestartLooping(At(mPillarLights, 1));
        PlayStepSound("light");
        break;
    case 4:
        Rewind(At(mPillarsLeft, 1));
        Rewind(At(mPillarsRight, 1));
        Restart(At(mCreations, 0));
        Restart(At(mCreations, 1));
        SetLoop(At(mCreations, 1), true);
        // With the loop off the lights are not cut; UpdateStep and RenderStep keep them going
        // through this step so that they can run out.
        LoopOff(At(mPillarLights, 0));
        LoopOff(At(mPillarLights, 1));
        PlayStepSound("statue_l");
        break;
    case 5:
        // No ray comes before this movement, so the water starts with the step itself and not in
        // UpdateStep.
        PlayWater();
        // The dust keeps the loop state it had: a step played through ends it, the file's own
        // state holds for a step resumed here.
        Restart(At(mPillarMoves, 0));
        Restart(At(mPillarMoves, 1));
        mOnce = false;
        Rewind(At(mPillarsLeft, 2));
        Rewind(At(mPillarsRight, 2));
        // Its key values take their start, so it shows its first key while it waits.
        Run(At(mPillarsRight, 2), 0.0f);
        Restart(At(mCreations, 2));
        // Loops across the step change: step 6 keeps the spatter going and ends its loop when the
        // first statue clip has stopped.
        RestartLooping(mSpatter);
        break;
    case 6:
        // Ends water that step 5 may have left playing, so this step begins with a fresh start of
        // the sound.
        StopWater();
        PlayWater();
        Rewind(At(mStatues, 0));
        Restart(At(mPillarGlows, 2));
        break;
    case 7:
        StopWater();
        // This clip and the light restarted below are not restarted by the later steps; they play
        // on through 8, 9 and the finale.
        Rewind(At(mStatues, 1));
        Restart(mLight);
        PlayStepSound("statue_l2");
        break;
    case 8:
        Restart(mWings);
        Rewind(At(mWingAnimations, 0));
        Rewind(At(mWingAnimations, 1));
        PlayStepSound("statue_wings");
        break;
    case 9:
        mTimer = 0.0f;
        Restart(mLightStatue);
        RestartLooping(At(mHandLights, 0));
        RestartLooping(At(mHandLights, 1));
        PlayStepSound("statue_hands");
        break;
    case kFinaleStep:
        // The hand lights looped through step 9 and may now run out during the finale.
        LoopOff(At(mHandLights, 0));
        LoopOff(At(mHandLights, 1));
        mOnce = false;
        mTimer = 0.0f;
        Restart(At(mCrystals, 0));
        // Restarted here although its turn comes only after emitter 3 of the first crystal has
        // ended: IsFinaleRunning watches this one from the start of the step, and an effect
        // already ended would report the finale as over.
        Restart(At(mCrystals, 1));
        PlayStepSound("ray1");
        break;
    default:
        break;
    }
}

void StatueScene::FinishStep()
{
    // The effects themselves are not touched. The flag makes UpdateStep and RenderStep take the
    // branch for the end of the step, while the switch below silences sounds and moves timers; it
    // holds until the next SetStep.
    mStepFinished = true;
    switch (mStep)
    {
    case 1:
    case 2:
        StopStepSound("statue_meteor");
        StopWater();
        StopStepSound("knock");
        break;
    case 3:
        // Puts the second light on at once: RenderStep draws it at exactly this value, and the
        // next frame's dt carries UpdateStep past the delay. The flag set above keeps the sound of
        // that light from playing.
        mTimer = kPillarLightDelay;
        StopStepSound("light");
        break;
    case 4:
        StopStepSound("statue_l");
        break;
    case 5:
        StopWater();
        StopStepSound("statue_l1");
        break;
    case 6:
        StopWater();
        break;
    case 7:
        StopStepSound("statue_l2");
        break;
    case 8:
        StopStepSound("statue_wings");
        break;
    case 9:
        StopStepSound("statue_hands");
        // Works as in step 3: the hand lights are drawn from this value on, without the rest of
        // the wait.
        mTimer = kHandLightDelay;
        break;
    default:
        break;
    }
}

bool StatueScene::IsFinaleRunning()
{
    return mStep == kFinaleStep && !HasEnded(At(mCrystals, 1));
}

void StatueScene::Update()
{
    // Runs before the rest because it may call SetStep, and the step it enters is then already
    // advanced in this frame.
    UpdateStepKey();
    const float dt = FrameDelta();
    Scene::Update();
    UpdateStep(dt);
}

void StatueScene::UpdateStep(float dt)
{
    switch (mStep)
    {
    case 1:
    case 2:
    {
        // Step 1 raises the left pillar; step 2 keeps it standing and raises the right one.
        const int side = mStep - 1;
        Array<Animation*>& pillars = side == 0 ? mPillarsLeft : mPillarsRight;
        if (side == 1)
        {
            Run(At(mPillarsLeft, 1), dt);
            Run(At(mPillarGlows, 0), dt);
        }
        // The rise is replaced by the standing clip. Ray, dust and rising clip are no longer
        // advanced or drawn.
        if (mStepFinished)
        {
            Run(At(pillars, 1), dt);
            Run(At(mPillarGlows, side), dt);
            break;
        }
        ParticleSystem* ray = At(mRayLights, side);
        Run(ray, dt);
        // Until emitter 0 of the ray has ended, nothing else of this side moves, and RenderStep
        // hides the pillar by the same test.
        if (!EmitterEnded(ray, 0))
            break;
        // Starts the water in the first frame of the rise only. Without the latch it would start
        // again in each frame, also after the knock.
        if (!mOnce)
        {
            mOnce = true;
            PlayWater();
        }
        Animation* rising = At(pillars, 0);
        Run(rising, dt);
        Run(At(mPillarGlows, side), dt);
        Run(At(mPillarMoves, side), dt);
        if (HasStopped(rising))
        {
            // Ends the loop but not the dust, which is still advanced above in the frames that
            // follow until it has run out.
            LoopOff(At(mPillarMoves, side));
            KnockWater();
        }
        break;
    }
    case 3:
        Run(At(mPillarsLeft, 1), dt);
        Run(At(mPillarsRight, 1), dt);
        Run(At(mPillarGlows, 0), dt);
        Run(At(mPillarGlows, 1), dt);
        Run(At(mPillarLights, 0), dt);
        mTimer += dt;
        if (mTimer > kPillarLightDelay)
        {
            // SetStep has played this sound for the first light; here it plays once more for the
            // second, unless a click has brought the light on early.
            if (!mOnce)
            {
                mOnce = true;
                if (!mStepFinished)
                    PlayStepSound("light");
            }
            Run(At(mPillarLights, 1), dt);
            // Back to the exact delay, which RenderStep compares with; the next frame's dt lifts
            // the timer over it again, so the second light keeps being advanced.
            mTimer = kPillarLightDelay;
        }
        break;
    case 4:
        Run(At(mPillarsLeft, 1), dt);
        Run(At(mPillarsRight, 1), dt);
        Run(At(mPillarLights, 0), dt);
        Run(At(mPillarLights, 1), dt);
        Run(At(mCreations, 0), dt);
        Run(At(mCreations, 1), dt);
        Run(At(mPillarGlows, 0), dt);
        Run(At(mPillarGlows, 1), dt);
        break;
    case 5:
    {
        if (mStepFinished)
        {
            Run(mSpatter, dt);
            break;
        }
        Animation* left = At(mPillarsLeft, 2);
        Run(left, dt);
        Run(At(mPillarMoves, 0), dt);
        // The stages are nested: left pillar, right pillar, burst, spatter. Each starts when the
        // one before has ended, and a clip that was never made counts as stopped, so the chain
        // passes over it.
        if (HasStopped(left))
        {
            LoopOff(At(mPillarMoves, 0));
            LoopOff(At(mPillarGlows, 0));
            Animation* right = At(mPillarsRight, 2);
            Run(right, dt);
            Run(At(mPillarMoves, 1), dt);
            if (HasStopped(right))
            {
                StopWater();
                LoopOff(At(mPillarMoves, 1));
                LoopOff(At(mPillarGlows, 1));
                LoopOff(At(mCreations, 1));
                // This branch is entered in each frame after the right pillar has stopped, so the
                // latch keeps the sound to one start.
                if (!mOnce)
                {
                    mOnce = true;
                    PlayStepSound("statue_l1");
                }
                ParticleSystem* burst = At(mCreations, 2);
                Run(burst, dt);
                if (EmitterEnded(burst, 0))
                    Run(mSpatter, dt);
            }
        }
        // Outside the nesting, because these effects run from the start of the step and still need
        // time to run out after their loops have been switched off.
        Run(At(mCreations, 1), dt);
        Run(At(mPillarGlows, 0), dt);
        Run(At(mPillarGlows, 1), dt);
        break;
    }
    case 6:
        if (mStepFinished)
        {
            Run(At(mPillarGlows, 2), dt);
            Run(mLight, dt);
            break;
        }
        Run(At(mStatues, 0), dt);
        Run(mSpatter, dt);
        Run(At(mPillarGlows, 2), dt);
        // From here on the branch repeats in each frame. KnockWater acts only once by itself, and
        // ending the loop again changes nothing.
        if (HasStopped(At(mStatues, 0)))
        {
            KnockWater();
            LoopOff(mSpatter);
        }
        break;
    case 7:
        Run(At(mStatues, 1), dt);
        Run(At(mPillarGlows, 2), dt);
        Run(mLight, dt);
        break;
    case 8:
        Run(mLight, dt);
        Run(At(mStatues, 1), dt);
        if (!mStepFinished)
            Run(mWings, dt);
        // The wing clips wait for emitter 5 of the effect. A click has to count as well: the
        // effect is then no longer advanced, so the emitter might never end and the wings would
        // stay still.
        if (EmitterEnded(mWings, 5) || mStepFinished)
        {
            Run(At(mWingAnimations, 0), dt);
            Run(At(mWingAnimations, 1), dt);
        }
        Run(At(mPillarGlows, 2), dt);
        break;
    case 9:
        Run(At(mStatues, 1), dt);
        Run(mLight, dt);
        Run(At(mWingAnimations, 0), dt);
        Run(At(mWingAnimations, 1), dt);
        Run(At(mPillarGlows, 2), dt);
        if (!mStepFinished)
            Run(mLightStatue, dt);
        mTimer += dt;
        // Both hand lights share one delay, unlike the pillar lights of step 3, where the first
        // runs from the start.
        if (mTimer > kHandLightDelay)
        {
            mTimer = kHandLightDelay;
            Run(At(mHandLights, 0), dt);
            Run(At(mHandLights, 1), dt);
        }
        break;
    case kFinaleStep:
    {
        Run(At(mStatues, 1), dt);
        Run(mLight, dt);
        Run(At(mWingAnimations, 0), dt);
        Run(At(mWingAnimations, 1), dt);
        Run(At(mHandLights, 0), dt);
        Run(At(mHandLights, 1), dt);
        ParticleSystem* crystal = At(mCrystals, 0);
        Run(crystal, dt);
        // The second crystal is held back until emitter 3 of the first has ended. Its own end then
        // closes the finale through IsFinaleRunning.
        if (EmitterEnded(crystal, 3))
        {
            Run(At(mCrystals, 1), dt);
            if (!mOnce)
            {
                mOnce = true;
                PlayStepSound("door_crystal2");
            }
        }
        Run(At(mPillarGlows, 2), dt);
        mTimer += dt;
        if (mTimer > kTeleportDelay)
        {
            PlayStepSound("teleport");
            // Far below zero, so it plays once while the location lasts.
            mTimer = -10000.0f;
        }
        break;
    }
    default:
        break;
    }
}

void StatueScene::Render()
{
    if (RenderSystem* renderer = RenderSystem::GetSingleton())
        renderer->SetClearColour(Colour(0.0f, 0.3f, 0.6f, 0.0f));
    // The layers come first, so the effects of the step lie over them.
    Scene::Render();
    RenderStep();
}

// The order of the calls is the stacking order: what is drawn later covers what came before.
void StatueScene::RenderStep()
{
    switch (mStep)
    {
    case 1:
    case 2:
    {
        const int side = mStep - 1;
        Array<Animation*>& pillars = side == 0 ? mPillarsLeft : mPillarsRight;
        if (side == 1)
        {
            Draw(At(mPillarsLeft, 1));
            Draw(At(mPillarGlows, 0));
        }
        if (mStepFinished)
        {
            Draw(At(pillars, 1));
            Draw(At(mPillarGlows, side));
            break;
        }
        ParticleSystem* ray = At(mRayLights, side);
        Draw(ray);
        // The same test as in UpdateStep, so the pillar, its glow and its dust appear in the frame
        // in which they begin to move.
        if (EmitterEnded(ray, 0))
        {
            Draw(At(pillars, 0));
            Draw(At(mPillarGlows, side));
            Draw(At(mPillarMoves, side));
        }
        break;
    }
    case 3:
        Draw(At(mPillarsLeft, 1));
        Draw(At(mPillarsRight, 1));
        Draw(At(mPillarGlows, 0));
        Draw(At(mPillarGlows, 1));
        Draw(At(mPillarLights, 0));
        // The timer is held at exactly its delay once the light is on.
        if (mTimer == kPillarLightDelay)
            Draw(At(mPillarLights, 1));
        break;
    case 4:
        Draw(At(mPillarsLeft, 1));
        Draw(At(mPillarsRight, 1));
        Draw(At(mPillarLights, 0));
        Draw(At(mPillarLights, 1));
        Draw(At(mCreations, 0));
        Draw(At(mCreations, 1));
        Draw(At(mPillarGlows, 0));
        Draw(At(mPillarGlows, 1));
        break;
    case 5:
        if (mStepFinished)
        {
            Draw(mSpatter);
            break;
        }
        Draw(At(mPillarsLeft, 2));
        // Drawn from the start of the step though it moves only after the left one, so the right
        // pillar stays visible while it waits.
        Draw(At(mPillarsRight, 2));
        Draw(At(mCreations, 1));
        Draw(At(mPillarGlows, 0));
        Draw(At(mPillarGlows, 1));
        Draw(At(mPillarMoves, 0));
        if (HasStopped(At(mPillarsLeft, 2)))
            Draw(At(mPillarMoves, 1));
        if (HasStopped(At(mPillarsRight, 2)))
        {
            Draw(At(mCreations, 2));
            if (EmitterEnded(At(mCreations, 2), 0))
                Draw(mSpatter);
        }
        break;
    case 6:
        if (!mStepFinished)
        {
            Draw(At(mStatues, 0));
            Draw(mSpatter);
        }
        else
        {
            // After a click the second statue clip takes the place of the first; step 7 then
            // rewinds it and sets it moving.
            Draw(At(mStatues, 1));
        }
        Draw(At(mPillarGlows, 2));
        break;
    case 7:
        Draw(mLight);
        Draw(At(mStatues, 1));
        Draw(At(mPillarGlows, 2));
        break;
    case 8:
        Draw(mLight);
        if (!mStepFinished)
        {
            if (EmitterEnded(mWings, 5))
            {
                Draw(At(mWingAnimations, 0));
                Draw(At(mWingAnimations, 1));
            }
            Draw(mWings);
        }
        else
        {
            Draw(At(mWingAnimations, 0));
            Draw(At(mWingAnimations, 1));
        }
        // Drawn after the light and the wings, so the statue stands in front of them, as it does
        // in step 9 and the finale.
        Draw(At(mStatues, 1));
        Draw(At(mPillarGlows, 2));
        break;
    case 9:
        Draw(mLight);
        Draw(At(mWingAnimations, 0));
        Draw(At(mWingAnimations, 1));
        Draw(At(mStatues, 1));
        Draw(At(mPillarGlows, 2));
        if (!mStepFinished)
            Draw(mLightStatue);
        // Equality holds only once the wait is over, through the clamp in UpdateStep or through
        // FinishStep; before that the lights stay hidden.
        if (mTimer == kHandLightDelay)
        {
            Draw(At(mHandLights, 0));
            Draw(At(mHandLights, 1));
        }
        break;
    case kFinaleStep:
        Draw(mLight);
        Draw(At(mWingAnimations, 0));
        Draw(At(mWingAnimations, 1));
        Draw(At(mStatues, 1));
        Draw(At(mHandLights, 0));
        Draw(At(mHandLights, 1));
        Draw(At(mCrystals, 0));
        // Hides the second crystal while it waits, although SetStep has already restarted it.
        if (EmitterEnded(At(mCrystals, 0), 3))
            Draw(At(mCrystals, 1));
        Draw(At(mPillarGlows, 2));
        break;
    default:
        break;
    }
}
