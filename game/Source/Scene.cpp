/*
 * Runs a scene made of layers that a Lua table describes. LoadLayers creates one object per
 * accepted entry, Update moves the animations and meshes on, the render methods draw in the order
 * of mLayers, and the destructor frees the objects. A layer's mType decides how its mObject is
 * cast in all of these, so the two must not be changed apart from each other. Beside the layers,
 * the scene keeps a step number with a finished flag, and plays or stops sounds by name.
 */
#include "Scene.h"

#include "LeavesLayer.h"

#include "App/InputManager.h"
#include "App/TimerManager.h"
#include "Render/Animation.h"
#include "Render/MeshSprite.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"
#include "Util/MathUtil.h"

#include <cmath>

std::uint8_t SceneLayerType(double value)
{
    // The integer part modulo 256 without a conversion that a wild value could make undefined.
    if (!std::isfinite(value))
        return 0;
    // fmod keeps the sign of its first argument, so -1 stays -1 and becomes 255 below, while 258.7
    // is cut to 258 and gives 2.
    double wrapped = std::fmod(std::trunc(value), 256.0);
    if (wrapped < 0.0)
        wrapped += 256.0;
    return static_cast<std::uint8_t>(wrapped);
}

Scene::Scene() = default;

Scene::~Scene()
{
    SpriteManager* sprites = nullptr;
    // A separate flag, because a null manager is an answer too and should not be asked for again
    // at each layer.
    bool askedForSprites = false;
    for (SceneLayer& layer : mLayers)
    {
        if (layer.mType == SceneLayer::kLeaves)
        {
            // LoadLayers made this object with new, whereas the other kinds come from the sprite
            // manager and go back to it.
            delete static_cast<LeavesLayer*>(layer.mObject);
        }
        else if (layer.mObject != nullptr)
        {
            if (!askedForSprites)
            {
                sprites = SpriteManager::GetSingleton();
                askedForSprites = true;
            }
            if (sprites != nullptr)
                sprites->Delete(layer.mObject);
        }
        layer.mObject = nullptr;
    }
    mLayers.clear();
}

void Scene::Load()
{
}

// UpdateStepKey passes the new number here; this body ignores it, so the key then changes mStep
// alone.
void Scene::SetStep(int)
{
}

bool Scene::IsFinaleRunning()
{
    return false;
}

void Scene::FinishStep()
{
    mStepFinished = true;
}

void Scene::LoadLayers(const std::string& fileName, const std::string& tableName)
{
    LuaScript script;
    script.Load(fileName, true);
    LuaStackGuard guard(script);
    const LuaObject table = script.GetGlobal(tableName);
    if (!table.IsTable())
        return;

    SpriteManager* sprites = nullptr;
    luaread::ForEachTableEntry(table,
                               [&](const LuaObject& entry)
                               {
                                   SceneLayer layer;
                                   {
                                       // Each key is read in a block of its own: its value is
                                       // copied into the layer while keyGuard is alive, and the
                                       // guard ends before the next key is read.
                                       LuaStackGuard keyGuard(script);
                                       const LuaObject type = entry.Get("Type");
                                       // An entry without a numeric type is left out altogether,
                                       // while one without a numeric delay keeps the default of
                                       // SceneLayer.
                                       if (!type.IsNumber())
                                           return;
                                       layer.mType = SceneLayerType(type.ToNumber());
                                   }
                                   {
                                       LuaStackGuard keyGuard(script);
                                       const LuaObject delay = entry.Get("Delay");
                                       if (delay.IsNumber())
                                           layer.mDelay = static_cast<float>(delay.ToNumber());
                                   }

                                   // Leaves need no sprite manager, so they load even where there
                                   // is none.
                                   if (layer.mType == SceneLayer::kLeaves)
                                   {
                                       auto* leaves = new LeavesLayer();
                                       leaves->Load(entry);
                                       layer.mObject = leaves;
                                   }
                                   else
                                   {
                                       if (sprites == nullptr)
                                           sprites = SpriteManager::GetSingleton();
                                       // This return leaves only the lambda, so just this entry is
                                       // dropped; leaves further down the table can still load.
                                       if (sprites == nullptr)
                                           return;
                                       if (layer.mType == SceneLayer::kSprite)
                                           layer.mObject = sprites->CreateSprite(entry);
                                       else if (layer.mType == SceneLayer::kMesh)
                                           layer.mObject = sprites->CreateMeshSprite(entry);
                                       else
                                           layer.mObject = sprites->CreateAnimation(entry);
                                   }
                                   // The layer is added even if its object is null, so whatever
                                   // walks mLayers has to test mObject first. A second LoadLayers
                                   // call adds to the layers already there.
                                   mLayers.push_back(layer);
                               });
}

void Scene::Update()
{
    TimerManager* timer = TimerManager::GetSingleton();
    if (timer == nullptr)
        return;
    const float dt = timer->GetDelta();
    const float t = timer->GetTime();

    // Without a timer mTime stands still and delayed animations do not start. Because of the cap,
    // a delay above kMaxTime is not reached either.
    mTime += dt;
    if (mTime > kMaxTime)
        mTime = kMaxTime;

    for (SceneLayer& layer : mLayers)
    {
        if (layer.mObject == nullptr)
            continue;
        if (layer.mType == SceneLayer::kAnimation)
        {
            // RenderLayer makes the same test, so an animation starts to move and to show
            // together. With a delay of 2, a frame of 0.5 that begins at an mTime of 1.5 already
            // counts.
            if (mTime >= layer.mDelay)
                static_cast<Animation*>(layer.mObject)->Update(dt);
        }
        else if (layer.mType == SceneLayer::kMesh)
        {
            // The top edge sways sideways by up to 5 pixels, each node column with its own phase;
            // the clock is the application's, so every mesh layer waves in step.
            auto* mesh = static_cast<MeshSprite*>(layer.mObject);
            const std::uint16_t columns = mesh->GetColumns();
            for (std::uint16_t i = 0; i < columns; ++i)
            {
                const float column = static_cast<float>(i);
                // The position is worked out from the node's rest place and not from its last one,
                // so the sway cannot drift. Column 3 of cells 40 wide rests at 120 and stays
                // between 115 and 125.
                mesh->SetNodePos(i, 0, column * mesh->GetCellWidth() + 5.0f * Cos(column + t), 0.0f);
            }
        }
    }
}

void Scene::Render()
{
    for (SceneLayer& layer : mLayers)
        RenderLayer(layer);
}

void Scene::RenderLayers(bool leaves)
{
    // One call with true and one with false draw each layer once, which lets a caller put
    // something between the leaves and the rest.
    for (SceneLayer& layer : mLayers)
        if ((layer.mType == SceneLayer::kLeaves) == leaves)
            RenderLayer(layer);
}

void Scene::RenderLayer(SceneLayer& layer)
{
    if (layer.mObject == nullptr)
        return;
    switch (layer.mType)
    {
    case SceneLayer::kSprite:
    {
        auto* sprite = static_cast<Sprite*>(layer.mObject);
        sprite->DrawAt(sprite->GetPos());
        break;
    }
    case SceneLayer::kMesh:
    {
        auto* mesh = static_cast<MeshSprite*>(layer.mObject);
        mesh->Draw(mesh->GetPos());
        break;
    }
    case SceneLayer::kLeaves:
        static_cast<LeavesLayer*>(layer.mObject)->Draw();
        break;
    // Takes in every type that LoadLayers handed to CreateAnimation, so the cast matches the
    // object. Of all the kinds, only this one waits for its delay.
    default:
        if (mTime >= layer.mDelay)
            static_cast<Animation*>(layer.mObject)->Draw();
        break;
    }
}

void Scene::EnterStep(int step)
{
    // Clears what FinishStep set, so that the new step does not count as finished at once.
    mStepFinished = false;
    mStep = step;
}

void Scene::UpdateStepKey()
{
    InputManager* input = InputManager::GetSingleton();
    if (input == nullptr || !input->KeyPressed(kStepKey))
        return;
    // There is no upper bound here, so SetStep has to cope with numbers past the last step. It is
    // called after the increase and sees the new number in mStep as well.
    ++mStep;
    SetStep(mStep);
}

void Scene::PlayStepSound(const std::string& name)
{
    SoundManager* sounds = SoundManager::GetSingleton();
    if (sounds == nullptr)
        return;
    // A name the manager does not know is passed over in silence, as is a missing manager.
    if (Sound* sound = sounds->GetByName(name, false))
        sound->Play(false);
}

void Scene::StopStepSound(const std::string& name)
{
    SoundManager* sounds = SoundManager::GetSingleton();
    if (sounds == nullptr)
        return;
    // Finds the sound by its name again, since PlayStepSound keeps no handle; the name has to be
    // the one given there.
    if (Sound* sound = sounds->GetByName(name, false))
        sound->StopAll();
}
