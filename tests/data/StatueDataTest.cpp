// The statue location's layer, extras and particle files as the build makes them: every table,
// effect and emitter that the scene looks up is there and of the kind its steps wait on, and the
// scene itself plays every step on them to its end, the finale included, so no step waits for
// ever and the play screen can leave the location.

#include "../game/SceneFixture.h"
#include "BuiltData.h"

#include "StatueScene.h"

#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Render/Animation.h"
#include "Render/Sprite.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "Sound/SoundManager.h"

#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace
{

class StatueData : public builtdata::SceneOnData<scenetest::SceneFixture, StatueScene>
{
protected:
    std::vector<scenetest::DrawnQuad> Quads(const std::string& image)
    {
        return Of(ImageSerial(image), DrawPass([this] { scene->Render(); }));
    }

    // A quad of the sprite sheet with its top-left corner at (x, y).
    bool PartAt(float x, float y)
    {
        for (const scenetest::DrawnQuad& q : Quads("statue_parts.png"))
            if (q.Left() == x && q.Top() == y && q.Bottom() > q.Top())
                return true;
        return false;
    }
};

TEST_F(StatueData, EveryTableAndEffectTheScenesStepsWaitOnIsThere)
{
    // The two right-hand light positions are lists of two numbers.
    {
        LuaScript script;
        script.Load("statue_bk_ex.lua", true);
        LuaStackGuard guard(script);
        for (const char* name : {"pillarlight_right", "handlight_right"})
        {
            float x = -1.0f;
            float y = -1.0f;
            const LuaObject value = script.GetGlobal(name);
            EXPECT_TRUE(value.IsTable() && value.Get2Numbers(x, y)) << name;
            EXPECT_GT(x, 0.0f) << name;
            EXPECT_GT(y, 0.0f) << name;
        }
        for (const char* name :
             {"pillar_left_01", "pillar_left_02", "pillar_left_03", "pillar_right_01", "pillar_right_02",
              "pillar_right_03", "statue_01", "statue_02", "wing_left", "wing_right"})
            EXPECT_TRUE(script.GetGlobal(name).IsTable()) << name;
    }

    // Every animation draws from the sprite sheet; those the steps wait for run, then stop.
    const std::set<std::string> once = {"pillar_left_01", "pillar_right_01", "pillar_left_03",
                                        "pillar_right_03", "statue_01"};
    for (const char* name :
         {"pillar_left_01", "pillar_left_02", "pillar_left_03", "pillar_right_01", "pillar_right_02",
          "pillar_right_03", "statue_01", "statue_02", "wing_left", "wing_right"})
    {
        Animation* animation = mSprites->CreateAnimation("statue_bk_ex.lua", name);
        ASSERT_NE(animation, nullptr) << name;
        const unsigned sheet = SerialOf(animation);
        EXPECT_EQ(sheet, ImageSerial("statue_parts.png")) << name;
        animation->Update(0.0f);
        const bool waitedFor = once.count(name) != 0;
        if (waitedFor)
        {
            EXPECT_TRUE(animation->IsRunning()) << name;
        }
        for (int i = 0; i < 600; ++i)
            animation->Update(0.05f);
        if (waitedFor)
        {
            EXPECT_FALSE(animation->IsRunning()) << name;
        }
        // Drawn at the end of its track (a sinking pillar has gone below its clip by then).
        const bool gone = std::string(name).find("_03") != std::string::npos;
        const std::vector<scenetest::DrawnQuad> quads = Of(sheet, DrawPass([&] { animation->Draw(); }));
        EXPECT_EQ(quads.size(), gone ? 0u : 1u) << name;
        mSprites->Delete(animation);
    }

    // Every effect loads with its emitters; the lights moved to a second place are single
    // emitters; the gates end by themselves and the standing glows loop.
    struct Effect
    {
        const char* name;
        int emitters;
        int gate; // the emitter that must end, -1 for the whole system, -2 for one that loops
    } effects[] = {
        {"statue_spatter03", 1, -1},      {"statue_pillar_light", 1, -2},   {"statue_create_bl", 1, -1},
        {"statue_biglight", 1, -2},       {"statue_create_bs", 1, 0},       {"statue_light", 1, -2},
        {"statue_light_h", 1, -2},        {"statue_crystal", 4, 3},         {"statue_crystal_m", 1, -1},
        {"statue_ray_light01", 1, 0},     {"statue_ray_light02", 1, 0},     {"statue_pillar_move01", 1, -1},
        {"statue_pillar_move02", 1, -1},  {"statue_pillar_move_01", 1, -2}, {"statue_pillar_move_02", 1, -2},
        {"statue_pillar_move_03", 1, -2}, {"statue_light_st", 1, -1},       {"statue_wings", 6, 5}};
    for (const Effect& e : effects)
    {
        ParticleSystem* system = mParticles->CreateParticleSystem(std::string(e.name) + ".particle", e.name);
        ASSERT_NE(system, nullptr) << e.name;
        EXPECT_GE(system->GetCount(), e.emitters) << e.name;
        if (std::string(e.name) == "statue_pillar_light" || std::string(e.name) == "statue_light_h")
        {
            EXPECT_EQ(system->GetCount(), 1u) << e.name;
        }
        system->Restart();
        for (int i = 0; i < 600; ++i)
            system->Update(0.05f);
        if (e.gate == -2)
            EXPECT_TRUE(system->IsAlive()) << e.name << " loops";
        else if (e.gate == -1)
            EXPECT_FALSE(system->IsAlive()) << e.name << " ends";
        else
            EXPECT_FALSE(system->IsAlive(static_cast<std::uint16_t>(e.gate)))
                << e.name << " emitter " << e.gate;
    }

    // The layers: a backdrop and layers that move (animations, waving meshes, leaves).
    scene = std::make_unique<StatueScene>();
    scene->LoadLayers("statue_bk.lua", "statue_bk");
    std::set<int> kinds;
    for (const SceneLayer& layer : scene->GetLayers())
    {
        EXPECT_NE(layer.mObject, nullptr);
        kinds.insert(layer.mType);
    }
    for (int kind : {0, 1, 3, 4})
        EXPECT_EQ(kinds.count(kind), 1u) << "layer kind " << kind;
    EXPECT_EQ(AllReports(), "");
}

TEST_F(StatueData, EveryStepPlaysToItsEndAndTheFinaleEnds)
{
    scene = std::make_unique<StatueScene>();
    scene->Load();
    ASSERT_EQ(AllReports(), "");
    scene->SetStep(0);
    RunUntil([] { return false; }, 0.5);
    EXPECT_GE(DrawPass([this] { scene->Render(); }).size(), 8u);

    // The pillars rise to where they stand, after their rays.
    scene->SetStep(1);
    EXPECT_LT(RunUntil([this] { return PartAt(45.0f, 118.0f); }, 15.0), 15.0);
    scene->FinishStep();
    scene->SetStep(2);
    EXPECT_LT(RunUntil([this] { return PartAt(665.0f, 118.0f); }, 15.0), 15.0);
    scene->FinishStep();

    scene->SetStep(3);
    EXPECT_LT(RunUntil([this] { return scene->GetTimer() == StatueScene::kPillarLightDelay; }, 5.0), 5.0);
    scene->FinishStep();
    scene->SetStep(4);
    RunUntil([] { return false; }, 3.0);
    scene->FinishStep();

    // Both pillars sink out of sight ("statue_l1" is due then), the light bursts and the water
    // splashes up over the pool, away from the sockets' dust and the burst's beam.
    scene->SetStep(5);
    auto splashes = [this]
    {
        for (const scenetest::DrawnQuad& q : Quads("statue_fx.png"))
            if ((q.CentreX() > 220.0f && q.CentreX() < 360.0f) ||
                (q.CentreX() > 440.0f && q.CentreX() < 580.0f))
                return true;
        return false;
    };
    EXPECT_LT(
        RunUntil([&] { return scene->IsOnce() && Quads("statue_parts.png").empty() && splashes(); }, 20.0),
        20.0);
    scene->FinishStep();

    // The statue rises to its place, then its wings show.
    scene->SetStep(6);
    EXPECT_LT(RunUntil([this] { return PartAt(300.0f, 110.0f); }, 15.0), 15.0);
    scene->FinishStep();
    scene->SetStep(7);
    RunUntil([] { return false; }, 2.0);
    scene->FinishStep();
    scene->SetStep(8);
    EXPECT_LT(RunUntil([this] { return Quads("statue_parts.png").size() == 3u; }, 15.0), 15.0);
    scene->FinishStep();
    scene->SetStep(9);
    EXPECT_LT(RunUntil([this] { return scene->GetTimer() == StatueScene::kHandLightDelay; }, 8.0), 8.0);
    scene->FinishStep();

    scene->SetStep(StatueScene::kFinaleStep);
    EXPECT_TRUE(scene->IsFinaleRunning());
    EXPECT_LT(RunUntil([this] { return !scene->IsFinaleRunning(); }, 30.0), 30.0);
    EXPECT_EQ(AllReports(), "");
}

} // namespace
