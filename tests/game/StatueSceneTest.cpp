// The statue scene: the light positions, what each step draws and plays, what it waits for (a
// ray's end, a pillar or the statue that stops, an emitter that ends), the timed lights, the
// resting look of a finished step, the water and its knock, and the finale.

#include "SceneFixture.h"

#include "OggFixture.h"

#include "StatueScene.h"

#include "Particle/ParticleManager.h"
#include "Render/RenderSystem.h"
#include "Render/Sprite.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"
#include "Util/Colour.h"

#include "TestAudio.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

using scenetest::DrawnQuad;
using scenetest::EndingEffect;
using scenetest::LoopingEffect;

const char* const kSounds[] = {"statue_water", "knock",     "light",     "statue_meteor",
                               "statue_l",     "statue_l1", "statue_l2", "statue_wings",
                               "statue_hands", "ray1",      "teleport",  "door_crystal2"};

// Each animation has an image of its own; the pillars rise and sink in a second, the statue
// rises in two, each on a once-only clip track; the standing ones hold one key.
const char* const kExtras = R"(
pillarlight_right = {700, 100}
handlight_right = {450, 260}
pillar_left_01 = { Image = "pillar_left_01.png", DrawClip = { Type = 2, {10, 200, 0, 0, 800, 300, 0}, {10, 100, 0, 0, 800, 300, 1} } }
pillar_left_02 = { Image = "pillar_left_02.png", DrawClip = { Type = 2, {10, 100, 0, 0, 800, 300, 0} } }
pillar_left_03 = { Image = "pillar_left_03.png", DrawClip = { Type = 2, {10, 100, 0, 0, 800, 300, 0}, {10, 300, 0, 0, 800, 300, 1} } }
pillar_right_01 = { Image = "pillar_right_01.png", DrawClip = { Type = 2, {700, 200, 0, 0, 800, 300, 0}, {700, 100, 0, 0, 800, 300, 1} } }
pillar_right_02 = { Image = "pillar_right_02.png", DrawClip = { Type = 2, {700, 100, 0, 0, 800, 300, 0} } }
pillar_right_03 = { Image = "pillar_right_03.png", DrawClip = { Type = 2, {700, 100, 0, 0, 800, 300, 0}, {700, 300, 0, 0, 800, 300, 1} } }
statue_01 = { Image = "statue_01.png", DrawClip = { Type = 2, {380, 400, 0, 0, 800, 400, 0}, {380, 200, 0, 0, 800, 400, 2} } }
statue_02 = { Image = "statue_02.png", DrawClip = { Type = 2, {380, 200, 0, 0, 800, 600, 0} } }
wing_left = { Image = "wing_left.png", DrawEx = { Type = 2, {360, 200, 1, 1, 0, 0, 0, 0} } }
wing_right = { Image = "wing_right.png", DrawEx = { Type = 2, {420, 200, 1, 1, 0, 0, 0, 0} } }
)";

const char* const kAnimations[] = {"pillar_left_01",  "pillar_left_02",  "pillar_left_03", "pillar_right_01",
                                   "pillar_right_02", "pillar_right_03", "statue_01",      "statue_02",
                                   "wing_left",       "wing_right"};

class StatueSceneTest : public scenetest::LocationFixture<StatueScene>
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        testplatform::ResetAudio();
        WriteImage("sky.png", 32, 32);
        Write("statue_bk.lua", "statue_bk = { { Type = 0, Image = 'sky.png' } }");
        for (const char* name : kAnimations)
            WriteImage(std::string(name) + ".png", 40, 80);
        Write("statue_bk_ex.lua", kExtras);

        // The rays end at 0.5 s, the dust and the spatter (Loop 0 in their files) at 1 s, the
        // burst's emitter 0 at 0.5 s, the wings' emitter 5 at 1 s, the crystal's emitter 3 at
        // 1 s and its closing burst 1 s after it starts.
        Effect("statue_ray_light01", EndingEffect("statue_ray_light01", {5, 20}));
        Effect("statue_ray_light02", EndingEffect("statue_ray_light02", {5, 20}));
        Effect("statue_pillar_move01", EndingEffect("statue_pillar_move01", {10}));
        Effect("statue_pillar_move02", EndingEffect("statue_pillar_move02", {10}));
        for (const char* name : {"statue_pillar_move_01", "statue_pillar_move_02", "statue_pillar_move_03",
                                 "statue_pillar_light", "statue_biglight", "statue_light", "statue_light_h"})
            Effect(name, LoopingEffect(name));
        Effect("statue_create_bl", EndingEffect("statue_create_bl", {20}));
        Effect("statue_create_bs", EndingEffect("statue_create_bs", {5, 30}));
        Effect("statue_spatter03", EndingEffect("statue_spatter03", {10}));
        Effect("statue_light_st", EndingEffect("statue_light_st", {20}));
        Effect("statue_wings", EndingEffect("statue_wings", {5, 5, 5, 5, 5, 10}));
        Effect("statue_crystal", EndingEffect("statue_crystal", {5, 5, 5, 10}));
        Effect("statue_crystal_m", EndingEffect("statue_crystal_m", {10}));
        WriteSounds(true);

        mParticles = std::make_unique<ParticleManager>();
        mSounds = std::make_unique<SoundManager>(nullptr);
        scene = std::make_unique<StatueScene>();
        scene->Load();
        ASSERT_EQ(AllReports(), "");
    }

    static void WriteSounds(bool withWater)
    {
        std::vector<const char*> names;
        for (const char* name : kSounds)
            if (withWater || std::string(name) != "statue_water")
                names.push_back(name);
        WriteSoundList(names, 3);
    }

    // The visible quads of one image in a frame of the scene.
    std::vector<DrawnQuad> Shown(const std::string& name)
    {
        std::vector<DrawnQuad> out;
        for (const DrawnQuad& q : Of(Serial(name + ".png"), Frame()))
            if (q.HasArea())
                out.push_back(q);
        return out;
    }

    bool IsShown(const std::string& name) { return !Shown(name).empty(); }
};

TEST_F(StatueSceneTest, LoadsOnceReadsTheRightLightPositionsAndStepZeroShowsTheLayersAlone)
{
    EXPECT_FLOAT_EQ(scene->GetPillarLightRight().x, 700.0f);
    EXPECT_FLOAT_EQ(scene->GetPillarLightRight().y, 100.0f);
    EXPECT_FLOAT_EQ(scene->GetHandLightRight().x, 450.0f);
    EXPECT_FLOAT_EQ(scene->GetHandLightRight().y, 260.0f);
    EXPECT_FLOAT_EQ(scene->GetTimer(), 0.0f);
    EXPECT_FALSE(scene->IsOnce());

    const std::size_t effects = mParticles->GetCount();
    EXPECT_EQ(effects, 20u);
    scene->Load();
    EXPECT_EQ(mParticles->GetCount(), effects);
    EXPECT_EQ(scene->GetLayers().size(), 1u);

    scene->SetStep(0);
    Run(0.5);
    const std::vector<DrawnQuad> quads = DrawPass([this] { scene->Render(); });
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].texture, Serial("sky.png"));
    const Colour clear = mRenderer->GetClearColour();
    EXPECT_NEAR(clear.g, 0.3f, 1e-4f);
    EXPECT_NEAR(clear.b, 0.6f, 1e-4f);
}

TEST_F(StatueSceneTest, MissingLightPositionsStayAtTheOrigin)
{
    Write("lights_ex.lua", "pillarlight_right = {700}\nhandlight_right = 'right'\n");
    StatueScene other;
    other.LoadLightPositions("lights_ex.lua");
    EXPECT_FLOAT_EQ(other.GetPillarLightRight().x, 0.0f);
    EXPECT_FLOAT_EQ(other.GetPillarLightRight().y, 0.0f);
    EXPECT_FLOAT_EQ(other.GetHandLightRight().x, 0.0f);
    EXPECT_EQ(AllReports(), "");
    other.LoadLightPositions("no_such_ex.lua");
    EXPECT_NE(AllReports(), "");
}

TEST_F(StatueSceneTest, TheLeftPillarRisesAfterItsRayAndKnocksTheWaterWhenItStops)
{
    scene->SetStep(1);
    EXPECT_EQ(Playing("statue_meteor"), 1);
    Run(0.3);
    // The ray still falls: no pillar yet, no water.
    EXPECT_TRUE(IsShown("statue_ray_light01"));
    EXPECT_FALSE(IsShown("pillar_left_01"));
    EXPECT_EQ(Playing("statue_water"), 0);

    // Its emitter 0 ends at 0.5 s: the water plays and the pillar starts to rise with its dust.
    Run(0.5);
    EXPECT_EQ(Playing("statue_water"), 1);
    std::vector<DrawnQuad> pillar = Shown("pillar_left_01");
    ASSERT_EQ(pillar.size(), 1u);
    EXPECT_GT(pillar[0].Top(), 100.0f);
    EXPECT_TRUE(IsShown("statue_pillar_move_01"));
    EXPECT_TRUE(IsShown("statue_pillar_move01"));
    EXPECT_EQ(Playing("knock"), 0);

    // Risen a second later: the water stops with one knock; the pillar stays at its last key.
    Run(1.0);
    EXPECT_EQ(Playing("statue_water"), 0);
    EXPECT_EQ(Playing("knock"), 1);
    pillar = Shown("pillar_left_01");
    ASSERT_EQ(pillar.size(), 1u);
    EXPECT_FLOAT_EQ(pillar[0].Top(), 100.0f);
    Run(1.0);
    EXPECT_EQ(Playing("knock"), 1);
    // Its dust was switched off: it dies away.
    EXPECT_FALSE(IsShown("statue_pillar_move01"));

    scene->FinishStep();
    EXPECT_EQ(Playing("statue_meteor"), 0);
    EXPECT_EQ(Playing("knock"), 0);
    EXPECT_TRUE(IsShown("pillar_left_02"));
    EXPECT_FALSE(IsShown("pillar_left_01"));
    EXPECT_FALSE(IsShown("statue_ray_light01"));
}

TEST_F(StatueSceneTest, AFinishedFirstStepShowsTheStandingPillarAtOnce)
{
    scene->SetStep(1);
    scene->FinishStep();
    EXPECT_TRUE(IsShown("pillar_left_02"));
    EXPECT_FALSE(IsShown("pillar_left_01"));
    Run(0.2);
    EXPECT_TRUE(IsShown("statue_pillar_move_01"));
    EXPECT_FALSE(IsShown("statue_ray_light01"));

    // Step 2 keeps the left pillar standing and raises the right one after its ray.
    scene->SetStep(2);
    Run(0.3);
    EXPECT_TRUE(IsShown("pillar_left_02"));
    EXPECT_FALSE(IsShown("pillar_right_01"));
    EXPECT_TRUE(IsShown("statue_ray_light02"));
    Run(0.5);
    EXPECT_TRUE(IsShown("pillar_right_01"));
    EXPECT_EQ(Playing("statue_water"), 1);
    Run(1.0);
    EXPECT_EQ(Playing("knock"), 1);
    scene->FinishStep();
    EXPECT_TRUE(IsShown("pillar_left_02"));
    EXPECT_TRUE(IsShown("pillar_right_02"));
    EXPECT_FALSE(IsShown("pillar_right_01"));
}

TEST_F(StatueSceneTest, WithoutTheWaterSoundNothingKnocks)
{
    scene.reset();
    mSounds.reset();
    testplatform::ResetAudio();
    WriteSounds(false);
    mSounds = std::make_unique<SoundManager>(nullptr);
    scene = std::make_unique<StatueScene>();
    scene->Load();
    scene->SetStep(1);
    Run(2.5);
    EXPECT_EQ(Shown("pillar_left_01").size(), 1u);
    EXPECT_EQ(Playing("knock"), 0);
}

TEST_F(StatueSceneTest, TheRightPillarLightComesOnTwoSecondsIntoStepThree)
{
    scene->SetStep(3);
    EXPECT_EQ(Playing("light"), 1);
    Run(1.5);
    // Light 0 at its file place only.
    std::vector<DrawnQuad> lights = Shown("statue_pillar_light");
    ASSERT_FALSE(lights.empty());
    for (const DrawnQuad& q : lights)
        EXPECT_LT(q.Left(), 100.0f);
    EXPECT_TRUE(IsShown("pillar_left_02"));
    EXPECT_TRUE(IsShown("pillar_right_02"));

    // From 2 s on the second copy shines at the right pillar, and "light" plays once more.
    Run(1.0);
    EXPECT_FLOAT_EQ(scene->GetTimer(), 2.0f);
    EXPECT_EQ(Playing("light"), 2);
    bool right = false;
    for (const DrawnQuad& q : Shown("statue_pillar_light"))
        right = right || (q.CentreX() >= 699.0f && q.CentreX() < 720.0f);
    EXPECT_TRUE(right);
    Run(2.0);
    EXPECT_EQ(Playing("light"), 2);

    // A finished step shows both lights at once and plays nothing more.
    scene->SetStep(3);
    Run(0.1);
    scene->FinishStep();
    EXPECT_EQ(Playing("light"), 0);
    EXPECT_FLOAT_EQ(scene->GetTimer(), 2.0f);
    Run(0.2);
    right = false;
    for (const DrawnQuad& q : Shown("statue_pillar_light"))
        right = right || q.CentreX() >= 699.0f;
    EXPECT_TRUE(right);
    EXPECT_EQ(Playing("light"), 0);
}

TEST_F(StatueSceneTest, StepFiveSinksTheLeftThenTheRightPillarThenTheLightBursts)
{
    scene->SetStep(4);
    EXPECT_EQ(Playing("statue_l"), 1);
    Run(0.5);
    EXPECT_TRUE(IsShown("statue_create_bl"));
    EXPECT_TRUE(IsShown("statue_biglight"));

    scene->SetStep(5);
    EXPECT_EQ(Playing("statue_water"), 1);
    Run(0.5);
    // The left pillar sinks; the right one waits at its first key; no burst yet.
    ASSERT_EQ(Shown("pillar_left_03").size(), 1u);
    EXPECT_GT(Shown("pillar_left_03")[0].Top(), 100.0f);
    ASSERT_EQ(Shown("pillar_right_03").size(), 1u);
    EXPECT_FLOAT_EQ(Shown("pillar_right_03")[0].Top(), 100.0f);
    EXPECT_FALSE(IsShown("statue_pillar_move02"));
    Run(1.0);
    // Gone below its clip; now the right one sinks.
    EXPECT_FALSE(IsShown("pillar_left_03"));
    EXPECT_GT(Shown("pillar_right_03")[0].Top(), 100.0f);
    EXPECT_TRUE(IsShown("statue_pillar_move02"));
    EXPECT_FALSE(IsShown("statue_create_bs"));
    EXPECT_EQ(Playing("statue_l1"), 0);

    // Both down: the water stops, "statue_l1" plays once, the burst, then the spatter.
    Run(0.75);
    EXPECT_FALSE(IsShown("pillar_right_03"));
    EXPECT_EQ(Playing("statue_water"), 0);
    EXPECT_EQ(Playing("statue_l1"), 1);
    EXPECT_TRUE(IsShown("statue_create_bs"));
    EXPECT_FALSE(IsShown("statue_spatter03"));
    Run(0.75);
    EXPECT_TRUE(IsShown("statue_spatter03"));
    EXPECT_EQ(Playing("statue_l1"), 1);

    // Finished: only the spatter, and no pillar in any later step.
    scene->FinishStep();
    EXPECT_EQ(Playing("statue_l1"), 0);
    const std::vector<DrawnQuad> quads = DrawPass([this] { scene->Render(); });
    EXPECT_GT(Of(Serial("statue_spatter03.png"), quads).size(), 0u);
    EXPECT_EQ(Of(Serial("statue_biglight.png"), quads).size(), 0u);
    for (int step = 5; step <= 10; ++step)
    {
        scene->SetStep(step);
        if (step == 5)
            scene->FinishStep();
        Run(0.1);
        for (const char* name : kAnimations)
        {
            if (std::string(name).rfind("pillar", 0) == 0)
            {
                EXPECT_FALSE(IsShown(name)) << step << " " << name;
            }
        }
    }
}

TEST_F(StatueSceneTest, TheStatueRisesKnocksAndThenStands)
{
    scene->SetStep(6);
    EXPECT_EQ(Playing("statue_water"), 1);
    Run(1.0);
    ASSERT_EQ(Shown("statue_01").size(), 1u);
    EXPECT_GT(Shown("statue_01")[0].Top(), 200.0f);
    EXPECT_TRUE(IsShown("statue_spatter03"));
    EXPECT_TRUE(IsShown("statue_pillar_move_03"));
    EXPECT_EQ(Playing("knock"), 0);
    Run(1.2);
    EXPECT_FLOAT_EQ(Shown("statue_01")[0].Top(), 200.0f);
    EXPECT_EQ(Playing("knock"), 1);
    EXPECT_EQ(Playing("statue_water"), 0);
    Run(1.0);
    EXPECT_FALSE(IsShown("statue_spatter03"));

    scene->FinishStep();
    EXPECT_TRUE(IsShown("statue_02"));
    EXPECT_FALSE(IsShown("statue_01"));

    scene->SetStep(7);
    EXPECT_EQ(Playing("statue_l2"), 1);
    Run(0.3);
    EXPECT_TRUE(IsShown("statue_light"));
    EXPECT_TRUE(IsShown("statue_02"));
    scene->FinishStep();
    EXPECT_EQ(Playing("statue_l2"), 0);
}

TEST_F(StatueSceneTest, TheWingsShowOnceTheirGatheringGlowHasEnded)
{
    scene->SetStep(8);
    EXPECT_EQ(Playing("statue_wings"), 1);
    Run(0.5);
    EXPECT_TRUE(IsShown("statue_wings"));
    EXPECT_FALSE(IsShown("wing_left"));
    EXPECT_FALSE(IsShown("wing_right"));
    Run(1.0);
    EXPECT_TRUE(IsShown("wing_left"));
    EXPECT_TRUE(IsShown("wing_right"));
    EXPECT_TRUE(IsShown("statue_02"));

    // A finished step shows the wings at once, without the feathers.
    scene->SetStep(8);
    scene->FinishStep();
    EXPECT_EQ(Playing("statue_wings"), 0);
    EXPECT_TRUE(IsShown("wing_left"));
    EXPECT_FALSE(IsShown("statue_wings"));
}

TEST_F(StatueSceneTest, TheHandLightsComeOnFourSecondsIntoStepNine)
{
    scene->SetStep(9);
    EXPECT_EQ(Playing("statue_hands"), 1);
    Run(3.5);
    EXPECT_FALSE(IsShown("statue_light_h"));
    EXPECT_TRUE(IsShown("wing_left"));
    Run(1.0);
    EXPECT_FLOAT_EQ(scene->GetTimer(), 4.0f);
    bool right = false;
    bool left = false;
    for (const DrawnQuad& q : Shown("statue_light_h"))
    {
        right = right || (q.CentreX() >= 449.0f && q.CentreX() < 470.0f);
        left = left || q.Left() < 30.0f;
    }
    EXPECT_TRUE(left);
    EXPECT_TRUE(right);

    scene->SetStep(9);
    scene->FinishStep();
    EXPECT_EQ(Playing("statue_hands"), 0);
    Run(0.1);
    EXPECT_TRUE(IsShown("statue_light_h"));
    EXPECT_FALSE(IsShown("statue_light_st"));
}

TEST_F(StatueSceneTest, TheFinaleLastsUntilTheCrystalsBurstEndsAndTeleportPlaysOnceAtFiveSeconds)
{
    scene->SetStep(10);
    EXPECT_EQ(Playing("ray1"), 1);
    EXPECT_TRUE(scene->IsFinaleRunning());
    Run(0.5);
    EXPECT_TRUE(IsShown("statue_crystal"));
    EXPECT_FALSE(IsShown("statue_crystal_m"));
    EXPECT_EQ(Playing("door_crystal2"), 0);

    // Emitter 3 of the crystal ends at 1 s: the burst runs and its sound plays once.
    Run(0.7);
    EXPECT_EQ(Playing("door_crystal2"), 1);
    EXPECT_TRUE(IsShown("statue_crystal_m"));
    EXPECT_TRUE(scene->IsFinaleRunning());
    Run(1.5);
    EXPECT_FALSE(scene->IsFinaleRunning());
    EXPECT_EQ(Playing("door_crystal2"), 1);
    EXPECT_EQ(Playing("teleport"), 0);

    // "teleport" 5 s into the step, whatever the crystal did, and only once.
    Run(2.5);
    EXPECT_EQ(Playing("teleport"), 1);
    Run(6.0);
    EXPECT_EQ(Playing("teleport"), 1);

    scene->SetStep(11);
    EXPECT_FALSE(scene->IsFinaleRunning());
}

TEST_F(StatueSceneTest, StepKeyCarriesTheSceneOnPastItsLastStep)
{
    scene->SetStep(10);
    testplatform::SetKey(Scene::kStepKey, true);
    Run(0.05);
    testplatform::SetKey(Scene::kStepKey, false);
    EXPECT_EQ(scene->GetStep(), 11);
    EXPECT_FALSE(scene->IsFinaleRunning());
    Run(0.5);
    const std::vector<DrawnQuad> quads = DrawPass([this] { scene->Render(); });
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].texture, Serial("sky.png"));
}

} // namespace
