// The island scene: what each step draws, runs and plays, the finished look of each step, the
// leaves in front of everything, the step key and the finale, on small pictures and effects.

#include "SceneFixture.h"

#include "OggFixture.h"

#include "IslandScene.h"

#include "Particle/ParticleManager.h"
#include "Render/Sprite.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"

#include "TestAudio.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

using scenetest::DrawnQuad;

const char* const kSounds[] = {"island_f",   "door",     "knock",     "light",    "island_l",     "island_su",
                               "island_su1", "island_s", "island_ds", "teleport", "door_crystal2"};
// The rocks in the scene's order, and the seconds each rising rock of the fixture takes.
const char* const kRocks[] = {"01", "03", "04", "02"};
const double kRockRise[] = {0.5, 1.0, 1.5, 2.0};

const std::string kLook = ", ParticlesQuota = 500, SizeList = { {1, 1, 0}, {1, 1, 100} }";

// An effect whose emitters run for good.
std::string Looping(const std::string& name)
{
    return name + " = { { Sprite = { Image = '" + name +
           ".png' }, PerSecond = 200, LifeTime = 100, Loop = 1" + kLook + " } }\n";
}

// An effect whose emitters stop emitting after the given tenths of a second each; their
// particles live 0.1 s.
std::string Ending(const std::string& name, const std::vector<int>& tenths)
{
    std::string text = name + " = {";
    for (int life : tenths)
        text += " { Sprite = { Image = '" + name + ".png' }, PerSecond = 200, LifeTime = 10, Loop = 0, " +
                "PartSysLifeTime = " + std::to_string(life) + kLook + " },";
    return text + " }\n";
}

// A picture of its own image, drawn where its one key puts it.
std::string Still(const std::string& name, int x, int y)
{
    return name + " = { Image = '" + name + ".png', DrawEx = { {" + std::to_string(x) + ", " +
           std::to_string(y) + ", 1, 1, 0, 0, 0, 0} } }\n";
}

// A picture on a clip track that holds its last key after the given seconds.
std::string Once(const std::string& name, int x, double seconds)
{
    const std::string key = "{" + std::to_string(x) + ", 100, 0, 0, 800, 600, ";
    return name + " = { Image = '" + name + ".png', DrawClip = { Type = 2, " + key + "0}, " + key +
           std::to_string(seconds) + "} } }\n";
}

class IslandSceneTest : public scenetest::LocationFixture<IslandScene>
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        testplatform::ResetAudio();
        for (const char* image : {"sky.png", "ground.png", "leaf.png", "border.png"})
            WriteImage(image, 32, 32);
        Write("island_bk.lua", R"(island_bk = {
            { Type = 0, Image = "sky.png" },
            { Type = 4, Image = "leaf.png", Velocity = 0, SrcRectList = { { 0, 0, 8, 8, 0, 0 } },
              LeavesList = { { 10, 10, 0, 1, 0, 1, 1, 1, 1 } } },
            { Type = 0, Image = "ground.png", Pos = { 0, 400 } },
        })");

        std::string extras = Still("fog", 400, 300);
        for (int k = 1; k <= 4; ++k)
        {
            const std::string n = "pillar_0" + std::to_string(k) + "_";
            extras +=
                Still(n + "0", 100 * k, 400) + Once(n + "1", 100 * k, 0.5) + Still(n + "2", 100 * k, 300);
            extras += "pillarborder0" + std::to_string(k) + " = { Image = 'border.png', Pos = { " +
                      std::to_string(100 * k) + ", 420 } }\n";
        }
        for (int k = 0; k < 4; ++k)
        {
            const std::string n = kRocks[k];
            extras += Once("rock_up_" + n, 150 * k, kRockRise[k]) + Still("rock_move_" + n, 150 * k, 350) +
                      Still("rock_stand_" + n, 150 * k, 380);
        }
        Write("island_bk_ex.lua", extras);
        for (const char* pose : {"_0", "_1", "_2"})
            for (int k = 1; k <= 4; ++k)
                WriteImage("pillar_0" + std::to_string(k) + pose + ".png", 16, 16);
        for (const char* pose : {"rock_up_", "rock_move_", "rock_stand_"})
            for (const char* rock : kRocks)
                WriteImage(std::string(pose) + rock + ".png", 16, 16);
        WriteImage("fog.png", 16, 16);

        for (const char* name : {"island_teleport1", "island_light"})
            Effect(name, Looping(name));
        for (int k = 1; k <= 4; ++k)
        {
            const std::string light = "island_pillar_l" + std::to_string(k);
            Effect(light, Looping(light));
            // Each crystal lasts 1.6 s.
            const std::string crystal = "island_cr" + std::to_string(k);
            Effect(crystal, Ending(crystal, {15}));
        }
        Effect("island_teleport", Ending("island_teleport", {30}));
        // Emitter 0 of the energy ends at 0.6 s.
        Effect("island_energy", Ending("island_energy", {5, 20}));
        // Emitter 3 of the great crystal ends at 0.6 s, the shine 1.1 s after it starts.
        Effect("island_crystal", Ending("island_crystal", {30, 30, 30, 5}));
        Effect("island_crystal_m", Ending("island_crystal_m", {10}));

        WriteSoundList(kSounds, 8);

        mParticles = std::make_unique<ParticleManager>();
        mSounds = std::make_unique<SoundManager>(nullptr);
        scene = std::make_unique<IslandScene>();
        scene->Load();
        ASSERT_EQ(AllReports(), "");
    }

    std::size_t Count(const std::string& image, const std::vector<DrawnQuad>& quads)
    {
        return Of(Serial(image), quads).size();
    }

    // How many of the four pictures "<prefix>1<suffix>" .. "<prefix>4<suffix>" (or, for the
    // rocks, of the scene's four) are drawn.
    std::size_t Pillars(const std::string& pose, const std::vector<DrawnQuad>& quads)
    {
        std::size_t drawn = 0;
        for (int k = 1; k <= 4; ++k)
            drawn += Count("pillar_0" + std::to_string(k) + pose + ".png", quads);
        return drawn;
    }

    std::size_t Rocks(const std::string& pose, const std::vector<DrawnQuad>& quads, int from = 0)
    {
        std::size_t drawn = 0;
        for (int k = from; k < 4; ++k)
            drawn += Count(pose + kRocks[k] + ".png", quads);
        return drawn;
    }

    bool Shows(const std::string& effect, const std::vector<DrawnQuad>& quads)
    {
        return Count(effect + ".png", quads) > 0;
    }

    // The alpha of the first quad of an image, 0..1.
    float AlphaOf(const std::string& image, const std::vector<DrawnQuad>& quads)
    {
        const std::vector<DrawnQuad> of = Of(Serial(image), quads);
        return of.empty() ? -1.0f : static_cast<float>(of[0].v[0].colour >> 24) / 255.0f;
    }

    // Where the first quad of an image stands among all quads of the pass.
    std::size_t IndexOf(const std::string& image, const std::vector<DrawnQuad>& quads)
    {
        for (std::size_t i = 0; i < quads.size(); ++i)
            if (quads[i].texture == Serial(image))
                return i;
        return quads.size();
    }
};

TEST_F(IslandSceneTest, FogHangsOverTheLoweredPillarsAndLiftsInStepOne)
{
    scene->SetStep(0);
    Run(0.1);
    std::vector<DrawnQuad> quads = Frame();
    EXPECT_EQ(Pillars("_0", quads), 4u);
    EXPECT_EQ(Pillars("_1", quads) + Pillars("_2", quads), 0u);
    EXPECT_EQ(Count("border.png", quads), 4u);
    EXPECT_NEAR(AlphaOf("fog.png", quads), 0.8f, 0.01f);
    // The layers first, then the pillars, their borders and the fog in front, the leaves last.
    ASSERT_FALSE(quads.empty());
    EXPECT_EQ(quads[0].texture, Serial("sky.png"));
    EXPECT_EQ(quads[1].texture, Serial("ground.png"));
    EXPECT_GT(IndexOf("fog.png", quads), IndexOf("border.png", quads));
    EXPECT_GT(IndexOf("border.png", quads), IndexOf("pillar_04_0.png", quads));
    EXPECT_EQ(quads.back().texture, Serial("leaf.png"));

    // 0.3 a second: half gone after a second, clear after 2.7 s.
    scene->SetStep(1);
    EXPECT_EQ(Playing("island_f"), 1);
    Run(1.0);
    EXPECT_NEAR(scene->GetTimer(), 0.5f, 0.01f);
    EXPECT_NEAR(AlphaOf("fog.png", Frame()), 0.5f, 0.01f);
    Run(2.0);
    EXPECT_EQ(scene->GetTimer(), 0.0f);

    scene->SetStep(1);
    EXPECT_NEAR(scene->GetTimer(), 0.8f, 1e-6f);
    scene->FinishStep();
    EXPECT_EQ(scene->GetTimer(), 0.0f);
    EXPECT_EQ(Playing("island_f"), 0);

    // A second load fetches nothing again.
    const std::size_t layers = scene->GetLayers().size();
    const std::size_t effects = mParticles->GetCount();
    scene->Load();
    EXPECT_EQ(scene->GetLayers().size(), layers);
    EXPECT_EQ(mParticles->GetCount(), effects);
}

TEST_F(IslandSceneTest, PillarsRiseOneAfterAnother)
{
    scene->SetStep(2);
    EXPECT_EQ(Playing("door"), 1);
    Run(0.1);
    std::vector<DrawnQuad> quads = Frame();
    // The rising pillar stands in front of its lowered self.
    EXPECT_EQ(Count("pillar_01_1.png", quads), 1u);
    EXPECT_EQ(Pillars("_0", quads), 4u);
    EXPECT_EQ(Pillars("_2", quads), 0u);
    EXPECT_EQ(Count("border.png", quads), 4u);

    // Each rising pillar stops after half a second: a knock, the door again, the next one rises.
    struct Moment
    {
        double at;
        int risen;
    } moments[] = {{0.45, 0}, {0.55, 1}, {1.05, 2}, {1.55, 3}, {2.05, 4}, {3.0, 4}};
    double now = 0.1;
    for (const Moment& m : moments)
    {
        Run(m.at - now, 0.01);
        now = m.at;
        EXPECT_EQ(scene->GetCount(), m.risen) << m.at;
        EXPECT_EQ(Playing("knock"), m.risen) << m.at;
        quads = Frame();
        EXPECT_EQ(Pillars("_2", quads), static_cast<std::size_t>(m.risen)) << m.at;
        EXPECT_EQ(Pillars("_1", quads), m.risen < 4 ? 1u : 0u) << m.at;
        EXPECT_EQ(Pillars("_0", quads), static_cast<std::size_t>(4 - m.risen)) << m.at;
    }
    // The last pillar does not start the door again.
    EXPECT_EQ(Playing("door"), 0);
}

TEST_F(IslandSceneTest, FinishingTheRiseRaisesEveryPillarWithoutAnotherKnock)
{
    scene->SetStep(2);
    Run(0.6);
    EXPECT_EQ(scene->GetCount(), 1);
    scene->FinishStep();
    EXPECT_EQ(Playing("door"), 0);
    const int knocks = Playing("knock");
    Run(2.0);
    EXPECT_EQ(scene->GetCount(), 1);
    EXPECT_EQ(Playing("knock"), knocks);
    const std::vector<DrawnQuad> quads = Frame();
    EXPECT_EQ(Pillars("_2", quads), 4u);
    EXPECT_EQ(Pillars("_0", quads) + Pillars("_1", quads), 0u);
}

TEST_F(IslandSceneTest, ResumedStepThreeLightsThePillarsOneByOne)
{
    // Straight after loading, as a player who resumes at the third level.
    scene->SetStep(3);
    struct Moment
    {
        double at;
        int lights;
    } moments[] = {{0.4, 0}, {0.6, 1}, {2.4, 1}, {2.6, 2}, {4.6, 3}, {6.6, 4}, {9.0, 4}};
    double now = 0.0;
    for (const Moment& m : moments)
    {
        Run(m.at - now, 0.01);
        now = m.at;
        EXPECT_EQ(scene->GetCount(), m.lights) << m.at;
        EXPECT_EQ(Playing("light"), m.lights) << m.at;
        const std::vector<DrawnQuad> quads = Frame();
        EXPECT_EQ(Pillars("_2", quads), 4u) << m.at;
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(Shows("island_pillar_l" + std::to_string(k), quads), k <= m.lights) << m.at << " " << k;
    }

    scene->SetStep(3);
    scene->FinishStep();
    EXPECT_EQ(scene->GetCount(), 4);
    EXPECT_EQ(Playing("light"), 0);
    Run(0.1);
    EXPECT_TRUE(Shows("island_pillar_l4", Frame()));
}

TEST_F(IslandSceneTest, EnergyFlowsThenTheTeleportGlowStarts)
{
    scene->SetStep(3);
    scene->FinishStep();
    Run(0.2);
    scene->SetStep(4);
    EXPECT_EQ(Playing("island_l"), 1);
    Run(0.3);
    std::vector<DrawnQuad> quads = Frame();
    EXPECT_TRUE(Shows("island_energy", quads));
    EXPECT_FALSE(Shows("island_teleport1", quads));
    EXPECT_TRUE(Shows("island_pillar_l1", quads));
    // Emitter 0 of the energy has ended at 0.6 s; the pillar lights no longer loop and die out.
    Run(0.6);
    EXPECT_TRUE(Shows("island_teleport1", Frame()));
    Run(0.6);
    EXPECT_FALSE(Shows("island_pillar_l1", Frame()));

    scene->FinishStep();
    EXPECT_EQ(Playing("island_l"), 0);
    Run(0.1);
    quads = Frame();
    EXPECT_FALSE(Shows("island_energy", quads));
    EXPECT_TRUE(Shows("island_teleport1", quads));
}

TEST_F(IslandSceneTest, RocksRiseAndEachSoundsOnceInTheirOrder)
{
    // The teleport glow of step 4 goes on, dying out.
    scene->SetStep(4);
    Run(1.0);
    scene->SetStep(5);
    EXPECT_EQ(Playing("island_su"), 1);
    Run(0.1);
    std::vector<DrawnQuad> quads = Frame();
    EXPECT_EQ(Rocks("rock_up_", quads), 4u);
    EXPECT_TRUE(Shows("island_teleport", quads));
    EXPECT_TRUE(Shows("island_teleport1", quads));
    // The rocks of the fixture stop 0.5, 1.0, 1.5 and 2.0 s in, in the order 01, 03, 04, 02.
    double now = 0.1;
    for (int k = 0; k < 4; ++k)
    {
        Run(kRockRise[k] + 0.05 - now, 0.01);
        now = kRockRise[k] + 0.05;
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(scene->IsRockSounded(j), j <= k) << k << " " << j;
        EXPECT_EQ(Playing("island_su1"), k + 1) << k;
    }
    Run(1.0);
    EXPECT_EQ(Playing("island_su1"), 4);

    scene->FinishStep();
    EXPECT_EQ(Playing("island_su"), 0);
    quads = Frame();
    EXPECT_EQ(Rocks("rock_up_", quads), 0u);
    EXPECT_EQ(Rocks("rock_stand_", quads), 4u);
    EXPECT_FALSE(Shows("island_teleport", quads));
    EXPECT_FALSE(Shows("island_teleport1", quads));
}

TEST_F(IslandSceneTest, EachRockGivesWayToItsCrystalOneAfterAnother)
{
    scene->SetStep(6);
    EXPECT_EQ(Playing("island_s"), 1);
    Run(0.2);
    std::vector<DrawnQuad> quads = Frame();
    EXPECT_EQ(Rocks("rock_move_", quads), 4u);
    EXPECT_TRUE(Shows("island_light", quads));

    scene->SetStep(7);
    EXPECT_EQ(Playing("island_ds"), 1);
    // Each crystal of the fixture lasts a little over 1.6 s; its rock goes a second after it starts.
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ(scene->GetCrystal(), k);
        Run(0.9, 0.01);
        EXPECT_EQ(scene->GetCount(), k) << k;
        quads = Frame();
        EXPECT_EQ(Rocks("rock_move_", quads, k), static_cast<std::size_t>(4 - k)) << k;
        EXPECT_EQ(Rocks("rock_move_", quads), static_cast<std::size_t>(4 - k)) << k;
        EXPECT_TRUE(Shows("island_cr" + std::to_string(k + 1), quads)) << k;
        Run(0.2, 0.01);
        EXPECT_EQ(scene->GetCount(), k + 1) << k;
        EXPECT_EQ(Rocks("rock_move_", Frame()), static_cast<std::size_t>(3 - k)) << k;
        if (k == 3)
            break;
        // The crystal ends: the next one starts, with its sound.
        double waited = 1.1;
        while (scene->GetCrystal() == k && waited < 3.0)
        {
            Run(0.01, 0.01);
            waited += 0.01;
        }
        EXPECT_GT(waited, 1.5) << k;
        EXPECT_LT(waited, 2.0) << k;
        EXPECT_EQ(scene->GetCrystal(), k + 1) << k;
        EXPECT_EQ(Playing("island_ds"), k + 2) << k;
    }
    Run(2.0);
    EXPECT_EQ(scene->GetCount(), 4);
    EXPECT_EQ(scene->GetCrystal(), 3);
    EXPECT_EQ(Playing("island_ds"), 4);

    scene->SetStep(7);
    Run(0.3);
    scene->FinishStep();
    EXPECT_EQ(Playing("island_ds"), 0);
    quads = Frame();
    EXPECT_EQ(Rocks("rock_move_", quads), 0u);
    for (int k = 1; k <= 4; ++k)
        EXPECT_FALSE(Shows("island_cr" + std::to_string(k), quads)) << k;
    EXPECT_TRUE(Shows("island_light", quads));
    EXPECT_EQ(Pillars("_2", quads), 4u);
}

TEST_F(IslandSceneTest, FinaleRunsUntilTheGreatCrystalHasShone)
{
    scene->SetStep(6);
    Run(0.2);
    scene->SetStep(8);
    EXPECT_EQ(Playing("teleport"), 1);
    EXPECT_TRUE(scene->IsFinaleRunning());
    Run(0.3);
    std::vector<DrawnQuad> quads = Frame();
    EXPECT_TRUE(Shows("island_crystal", quads));
    EXPECT_FALSE(Shows("island_crystal_m", quads));
    EXPECT_TRUE(Shows("island_light", quads));
    EXPECT_EQ(Playing("door_crystal2"), 0);

    // Emitter 3 ends at 0.6 s: the shine runs and its sound plays once.
    Run(0.5);
    EXPECT_EQ(Playing("door_crystal2"), 1);
    EXPECT_TRUE(Shows("island_crystal_m", Frame()));
    EXPECT_TRUE(scene->IsFinaleRunning());
    Run(1.5);
    EXPECT_FALSE(scene->IsFinaleRunning());
    EXPECT_EQ(Playing("door_crystal2"), 1);

    scene->FinishStep();
    EXPECT_TRUE(scene->IsStepFinished());
    EXPECT_FALSE(scene->IsFinaleRunning());
    scene->SetStep(8);
    EXPECT_TRUE(scene->IsFinaleRunning());
    scene->SetStep(7);
    EXPECT_FALSE(scene->IsFinaleRunning());
}

TEST_F(IslandSceneTest, StepKeyCarriesTheFinalePastTheLastStep)
{
    scene->SetStep(8);
    testplatform::SetKey(Scene::kStepKey, true);
    Run(0.05);
    testplatform::SetKey(Scene::kStepKey, false);
    EXPECT_EQ(scene->GetStep(), 9);
    EXPECT_FALSE(scene->IsFinaleRunning());
    Run(0.5);
    // Only the layers and the leaves.
    const std::vector<DrawnQuad> quads = Frame();
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads.back().texture, Serial("leaf.png"));
    EXPECT_EQ(Count("border.png", quads), 0u);
}

TEST_F(IslandSceneTest, SceneWithoutItsDataStartsClearedAndNeverWaits)
{
    IslandScene bare;
    EXPECT_EQ(bare.GetTimer(), 0.0f);
    EXPECT_EQ(bare.GetCount(), 0);
    EXPECT_EQ(bare.GetCrystal(), 0);
    // Nothing loaded: every step runs and draws nothing, and the finale is over at once.
    for (int step = 0; step <= 8; ++step)
    {
        bare.SetStep(step);
        Tick(0.05);
        bare.Update();
        DrawPass([&bare] { bare.Render(); });
        bare.FinishStep();
    }
    bare.SetStep(8);
    EXPECT_FALSE(bare.IsFinaleRunning());
    bare.SetStep(2);
    Tick(0.05);
    bare.Update();
    EXPECT_EQ(bare.GetCount(), 1);
}

} // namespace
