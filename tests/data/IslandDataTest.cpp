// The island location's layer, extras and particle files as the build makes them: every table,
// particle file and emitter the scene looks up is there (a missing table would only leave an
// invisible picture), the pictures the steps wait on stop and the effects they wait on end, and
// the scene itself plays from the fog to the end of the great crystal without a report.

#include "../game/SceneFixture.h"
#include "BuiltData.h"

#include "IslandScene.h"

#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Render/Animation.h"
#include "Render/Sprite.h"
#include "Sound/SoundManager.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

const char* const kExtras = "island_bk_ex.lua";
const char* const kRocks[] = {"01", "03", "04", "02"};
constexpr double kFrame = 1.0 / 60.0;

std::size_t KeyCount(const Animation* a)
{
    return a->GetDrawExKeyCount() + a->GetDrawScaleKeyCount() + a->GetDrawClipKeyCount();
}

class IslandData : public builtdata::SceneOnData<scenetest::SceneFixture, IslandScene>
{
protected:
    // Seconds until emitter (or, with -1, the whole system) has ended, running it alone; the
    // limit when it never does.
    static double EndsAfter(ParticleSystem* system, int emitter, double limit)
    {
        system->Restart();
        double t = 0.0;
        auto alive = [&]
        { return emitter < 0 ? system->IsAlive() : system->IsAlive(static_cast<std::uint16_t>(emitter)); };
        while (alive() && t < limit)
        {
            system->Update(static_cast<float>(kFrame));
            t += kFrame;
        }
        return t;
    }
};

TEST_F(IslandData, EveryNamedPictureHasItsImageAndTrack)
{
    std::vector<std::string> still = {"fog"};
    std::vector<std::string> once;
    for (int k = 1; k <= 4; ++k)
    {
        const std::string n = std::to_string(k);
        still.push_back("pillar_0" + n + "_0");
        still.push_back("pillar_0" + n + "_2");
        once.push_back("pillar_0" + n + "_1");
        Sprite* border = mSprites->CreateSprite(kExtras, "pillarborder0" + n);
        EXPECT_NE(border->GetTexture(), nullptr) << n;
        EXPECT_GT(border->GetSrcRect().x2 - border->GetSrcRect().x1, 0.0f) << n;
    }
    for (const char* rock : kRocks)
    {
        still.push_back(std::string("rock_move_") + rock);
        still.push_back(std::string("rock_stand_") + rock);
        once.push_back(std::string("rock_up_") + rock);
    }
    // Drawn only on a key track: without one a picture is not drawn at all.
    for (const std::string& name : still)
    {
        Animation* a = mSprites->CreateAnimation(kExtras, name);
        EXPECT_NE(a->GetTexture(), nullptr) << name;
        EXPECT_GT(KeyCount(a), 0u) << name;
    }
    // The steps wait for these to stop: a clip track that holds its last key, and does so in
    // a few seconds.
    for (const std::string& name : once)
    {
        Animation* a = mSprites->CreateAnimation(kExtras, name);
        EXPECT_NE(a->GetTexture(), nullptr) << name;
        ASSERT_GT(a->GetDrawClipKeyCount(), 1u) << name;
        EXPECT_EQ(a->GetDrawExKeyCount() + a->GetDrawScaleKeyCount(), 0u) << name;
        EXPECT_EQ(a->GetTrackMode(), 2) << name;
        double t = 0.0;
        while (a->IsRunning() && t < 10.0)
        {
            a->Update(static_cast<float>(kFrame));
            t += kFrame;
        }
        EXPECT_GT(t, 0.5) << name;
        EXPECT_LT(t, 10.0) << name;
    }
    EXPECT_EQ(AllReports(), "");
}

TEST_F(IslandData, EveryEffectHasTheEmittersItsStepWaitsOn)
{
    auto make = [this](const std::string& name)
    {
        ParticleSystem* system = mParticles->CreateParticleSystem(name + ".particle", name);
        EXPECT_GT(system->GetCount(), 0u) << name;
        return system;
    };
    for (const char* name : {"island_teleport", "island_light", "island_teleport1"})
        make(name);
    for (int k = 1; k <= 4; ++k)
    {
        make("island_pillar_l" + std::to_string(k));
        // A rock goes a second after its crystal starts, and the next crystal waits for this one.
        const double lasts = EndsAfter(make("island_cr" + std::to_string(k)), -1, 30.0);
        EXPECT_GT(lasts, 1.2) << k;
        EXPECT_LT(lasts, 30.0) << k;
    }
    EXPECT_LT(EndsAfter(make("island_energy"), 0, 30.0), 30.0);
    ParticleSystem* crystal = make("island_crystal");
    ASSERT_GE(crystal->GetCount(), 4u);
    EXPECT_LT(EndsAfter(crystal, 3, 30.0), 30.0);
    EXPECT_LT(EndsAfter(make("island_crystal_m"), -1, 30.0), 30.0);
    EXPECT_EQ(AllReports(), "");
}

TEST_F(IslandData, LayersHoldAnimationsWavesAndLeavesWithTracks)
{
    scene = std::make_unique<IslandScene>();
    scene->Load();
    ASSERT_EQ(AllReports(), "");
    int animations = 0, delayed = 0, meshes = 0, leaves = 0;
    for (const SceneLayer& layer : scene->GetLayers())
    {
        ASSERT_NE(layer.mObject, nullptr);
        if (layer.mType == SceneLayer::kMesh)
            ++meshes;
        else if (layer.mType == SceneLayer::kLeaves)
            ++leaves;
        else if (layer.mType != SceneLayer::kSprite)
        {
            ++animations;
            delayed += layer.mDelay > 0.0f ? 1 : 0;
            EXPECT_GT(KeyCount(static_cast<const Animation*>(layer.mObject)), 0u)
                << "an animation layer draws nothing";
        }
    }
    EXPECT_GE(animations, 2);
    EXPECT_GE(delayed, 1);
    EXPECT_GE(meshes, 1);
    EXPECT_GE(leaves, 1);
}

TEST_F(IslandData, EveryStepPlaysToItsEndWithoutAReport)
{
    scene = std::make_unique<IslandScene>();
    scene->Load();
    ASSERT_EQ(AllReports(), "");
    scene->SetStep(0);
    RunUntil([] { return false; }, 0.5);
    // The layers, the fog, four lowered pillars and their borders at least.
    EXPECT_GE(DrawPass([this] { scene->Render(); }).size(), 12u);

    scene->SetStep(1);
    EXPECT_LT(RunUntil([this] { return scene->GetTimer() == 0.0f; }, 5.0), 5.0);
    // The pillars rise one after another without a click.
    scene->SetStep(2);
    EXPECT_LT(RunUntil([this] { return scene->GetCount() == 4; }, 30.0), 30.0);
    scene->SetStep(3);
    EXPECT_LT(RunUntil([this] { return scene->GetCount() == 4; }, 10.0), 10.0);
    scene->SetStep(4);
    RunUntil([] { return false; }, 8.0);
    scene->SetStep(5);
    EXPECT_LT(RunUntil([this] { return scene->IsRockSounded(3) && scene->IsRockSounded(1); }, 15.0), 15.0);
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(scene->IsRockSounded(k)) << k;
    scene->SetStep(6);
    RunUntil([] { return false; }, 3.0);
    // Every rock goes and every crystal forms.
    scene->SetStep(7);
    EXPECT_LT(RunUntil([this] { return scene->GetCount() == 4 && scene->GetCrystal() == 3; }, 30.0), 30.0);
    scene->SetStep(8);
    EXPECT_TRUE(scene->IsFinaleRunning());
    EXPECT_LT(RunUntil([this] { return !scene->IsFinaleRunning(); }, 30.0), 30.0);
    EXPECT_EQ(AllReports(), "");
}

} // namespace
