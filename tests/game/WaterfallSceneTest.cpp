// The waterfall scene: what each step draws and plays, its timings, the finished look of each
// step, the background colour, the step key and the finale.

#include "SceneFixture.h"

#include "OggFixture.h"

#include "WaterfallScene.h"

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

// SetUp writes this list out for the sound manager and PlayingTotal sums over it, so a sound that
// a step newly plays has to be added here to be counted.
const char* const kSounds[] = {"ray1",     "ray2",        "waterfall_l", "waterfall",    "statue_l",
                               "ambient2", "waterfall_p", "teleport",    "door_crystal2"};

// Particles of the image's size all their life, from a pool large enough for every frame.
const std::string kLook = ", ParticlesQuota = 500, SizeList = { {1, 1, 0}, {1, 1, 100} }";

// An effect whose emitters run for good; particles live a second (hundredths in the file).
std::string Looping(const std::string& name)
{
    // The image carries the effect's own name, which is what lets a test count an effect's
    // particles with Count(name + ".png"). At 200 particles a second living one second, about 200
    // are alive at once, well inside the quota of 500.
    return name + " = { { Sprite = { Image = '" + name +
           ".png' }, PerSecond = 200, LifeTime = 100, Loop = 1" + kLook + " } }\n";
}

// An effect whose emitters stop emitting after the given seconds each (tenths in the file);
// their particles live 0.1 seconds.
std::string Ending(const std::string& name, const std::vector<int>& tenths)
{
    // Each entry of the vector becomes one emitter, and its index is the emitter number the tests
    // speak of. An emitter is over when its last particle has died, so {10, 10, 5} ends emitters 0
    // and 1 at 1.0 + 0.1 = 1.1 seconds and emitter 2 at 0.5 + 0.1 = 0.6 seconds.
    std::string text = name + " = {";
    for (int life : tenths)
        text += " { Sprite = { Image = '" + name + ".png' }, PerSecond = 200, LifeTime = 10, Loop = 0, " +
                "PartSysLifeTime = " + std::to_string(life) + kLook + " },";
    // Lua accepts the comma left behind after the last emitter, so the loop needs no special case
    // for it.
    return text + " }\n";
}

// Gives each test a freshly loaded scene built from small files written on the spot. The expected
// times, places and counts in the tests follow from the numbers in SetUp, so changing a size,
// position or lifetime there means working the expectations out again.
class WaterfallSceneTest : public scenetest::LocationFixture<WaterfallScene>
{
protected:
    // The order matters: images, scripts, effects and the sound list are written first, then the
    // managers are created, and the scene is loaded last because it reads from all of them.
    void SetUp() override
    {
        SceneFixture::SetUp();
        // The tests compare Playing with absolute numbers, so sounds left over from an earlier
        // test would spoil their counts.
        testplatform::ResetAudio();
        for (const char* image : {"sky.png", "cliff.png", "leaf.png", "pillar.png", "forehead.png"})
            WriteImage(image, 32, 32);
        // The leaf layer stands between sky and cliff on purpose: the step 0 test shows that it is
        // nevertheless drawn last. Its list has a single leaf, so leaf.png gives exactly one quad.
        Write("waterfall_bk.lua", R"(waterfall_bk = {
            { Type = 0, Image = "sky.png" },
            { Type = 4, Image = "leaf.png", Velocity = 0, SrcRectList = { { 0, 0, 8, 8, 0, 0 } },
              LeavesList = { { 10, 10, 0, 1, 0, 1, 1, 1, 1 } } },
            { Type = 0, Image = "cliff.png", Pos = { 0, 400 } },
        })");

        std::string extras = "Pillar = { Image = 'pillar.png', Pos = { 700, 0 } }\n"
                             "RockForehead = { Image = 'forehead.png', Pos = { 300, 10 } }\n";
        // Rocks stand at x = 100, 250 and 400 and reach from y = 300 to 500. The wipe tests rely
        // on the height of 200, which is also the value at which a wipe is complete.
        for (int i = 0; i < 3; ++i)
        {
            const std::string name = "WaterfallRock" + std::to_string(i);
            WriteImage(name + ".png", 140, 200);
            extras += name + " = { Image = '" + name + ".png', Pos = { " + std::to_string(100 + 150 * i) +
                      ", 300 } }\n";
        }
        // Heads are as tall as the rocks, so the same wipe length of 200 clears either kind. They
        // reach from y = 50 to 250.
        for (int i = 0; i < 2; ++i)
        {
            const std::string name = "WaterfallHead" + std::to_string(i);
            WriteImage(name + ".png", 140, 200);
            extras += name + " = { Image = '" + name + ".png', Pos = { " + std::to_string(100 + 150 * i) +
                      ", 50 } }\n";
        }
        for (int i = 0; i < 4; ++i)
        {
            const std::string name = "RockHead" + std::to_string(i);
            WriteImage(name + ".png", 32, 32);
            extras +=
                name + " = { Image = '" + name + ".png', Pos = { " + std::to_string(40 * i) + ", 250 } }\n";
        }
        Write("waterfall_bk_ex.lua", extras);

        Effect("waterfall_watfall", Looping("waterfall_watfall"));
        // File names count from 1 while the tests count lights from 0, so light 2 is drawn with
        // waterfall_light3.png.
        for (int i = 1; i <= 4; ++i)
            Effect("waterfall_light" + std::to_string(i), Looping("waterfall_light" + std::to_string(i)));
        Effect("waterfall_sun_ray", Looping("waterfall_sun_ray"));
        // Emitter 2 of a ray head ends first (its rock head goes), then emitter 0.
        for (int i = 1; i <= 4; ++i)
        {
            const std::string name = "waterfall_ray_head" + std::to_string(i);
            // The gap between 0.6 and 1.1 seconds lets a test look at the moment when the rock
            // head has gone but the next ray head has not yet taken over.
            Effect(name, Ending(name, {10, 10, 5}));
        }
        Effect("waterfall_head_light", Looping("waterfall_head_light"));
        Effect("waterfall_pillar_light", Looping("waterfall_pillar_light"));
        // These are the late lights, again counted from 0 in the tests: late light 1 is
        // waterfall_light32.
        for (int i = 1; i <= 3; ++i)
            Effect("waterfall_light3" + std::to_string(i), Looping("waterfall_light3" + std::to_string(i)));
        // Pillar ray 0 ends by itself at 0.6 seconds, which late light 1 waits for. Pillar ray 1
        // below loops, so it goes on until its step is finished.
        Effect("waterfall_rey_pillar1", Ending("waterfall_rey_pillar1", {5}));
        Effect("waterfall_rey_pillar2", Looping("waterfall_rey_pillar2"));
        // Emitter 5 ends at 0.6 seconds while the other five last until 3.1. That keeps the start
        // of the burst apart from the end of the whole crystal effect.
        Effect("waterfall_crystal", Ending("waterfall_crystal", {30, 30, 30, 30, 30, 5}));
        Effect("waterfall_crystal_m", Ending("waterfall_crystal_m", {10}));
        Effect("waterfall_fog", Looping("waterfall_fog"));
        Effect("waterfall_spume", Looping("waterfall_spume"));

        WriteSoundList(kSounds, 3);

        mParticles = std::make_unique<ParticleManager>();
        mSounds = std::make_unique<SoundManager>(nullptr);
        scene = std::make_unique<WaterfallScene>();
        scene->Load();
        // A fatal failure in SetUp makes the test framework skip the test body, so a scene that
        // loaded with reports is not tested any further.
        ASSERT_EQ(AllReports(), "");
        for (const char* image : {"sky.png", "cliff.png", "leaf.png", "pillar.png", "forehead.png"})
            mSerials[image] = ImageSerial(image);
    }

    // Quads of that image with an area: a sprite clipped to nothing draws no pixel.
    std::vector<DrawnQuad> Visible(const std::string& image, const std::vector<DrawnQuad>& quads)
    {
        // Quads stay in the order Of returns them. The result is empty when the image drew
        // nothing, so check Count before taking element 0.
        std::vector<DrawnQuad> out;
        for (const DrawnQuad& q : Of(Serial(image), quads))
            if (q.HasArea())
                out.push_back(q);
        return out;
    }

    std::size_t Count(const std::string& image, const std::vector<DrawnQuad>& quads)
    {
        return Visible(image, quads).size();
    }

    int PlayingTotal()
    {
        // Comparing this sum before and after a run shows that no listed sound was started,
        // without naming a particular one.
        int total = 0;
        for (const char* name : kSounds)
            total += Playing(name);
        return total;
    }
};

TEST_F(WaterfallSceneTest, StepZeroShowsEveryRockWholeBetweenTheLayersAndTheLeaves)
{
    scene->SetStep(0);
    // The spume needs some time to emit before it can be seen: 0.1 seconds at 200 a second gives
    // about 20 particles.
    Run(0.1);
    const std::vector<DrawnQuad> quads = Frame();
    for (const char* image :
         {"WaterfallRock0.png", "WaterfallRock1.png", "WaterfallRock2.png", "WaterfallHead0.png",
          "WaterfallHead1.png", "RockHead0.png", "RockHead1.png", "RockHead2.png", "RockHead3.png",
          "forehead.png", "pillar.png", "sky.png", "cliff.png", "leaf.png"})
        EXPECT_EQ(Count(image, quads), 1u) << image;
    EXPECT_GT(Count("waterfall_spume.png", quads), 0u);
    EXPECT_EQ(Count("waterfall_light1.png", quads), 0u);

    // A whole rock shows all of its 140 x 200 pixels at its own place.
    const DrawnQuad rock = Visible("WaterfallRock1.png", quads)[0];
    // Rock 1 stands at x = 100 + 150 * 1 = 250, and its bottom edge is 300 + 200 = 500.
    EXPECT_FLOAT_EQ(rock.Left(), 250.0f);
    EXPECT_FLOAT_EQ(rock.Top(), 300.0f);
    EXPECT_FLOAT_EQ(rock.Bottom(), 500.0f);

    // Sky and cliff first, the leaves over everything, although they lie between them in the file.
    ASSERT_FALSE(quads.empty());
    EXPECT_EQ(quads.front().texture, Serial("sky.png"));
    EXPECT_EQ(quads[1].texture, Serial("cliff.png"));
    EXPECT_EQ(quads.back().texture, Serial("leaf.png"));

    // A second load fetches nothing again.
    const std::size_t layers = scene->GetLayers().size();
    // Layer and effect counts are taken before the second Load, so anything added twice would show
    // as a larger number.
    const std::size_t effects = mParticles->GetCount();
    scene->Load();
    EXPECT_EQ(scene->GetLayers().size(), layers);
    EXPECT_EQ(mParticles->GetCount(), effects);
    EXPECT_EQ(AllReports(), "");
}

TEST_F(WaterfallSceneTest, StepOneTurnsTheFourLightsOnOneAfterAnother)
{
    scene->SetStep(1);
    EXPECT_EQ(Playing("ray1"), 1);
    // Lights 0 to 3 run from 0.8, 1.9, 3.0 and 5.1 seconds into the step.
    struct Moment
    {
        // Moments lie 0.1 seconds before and after each light's start, so a light that comes early
        // or late fails on one side. The last one, at 8.0, shows that nothing more happens after
        // the fourth light.
        double at;
        int lights;
    } moments[] = {{0.7, 0}, {0.9, 1}, {1.8, 1}, {2.0, 2}, {2.9, 2}, {3.1, 3}, {5.0, 3}, {5.2, 4}, {8.0, 4}};
    double now = 0.0;
    for (const Moment& m : moments)
    {
        // Run gets the time since the previous moment, for example 0.9 - 0.7 = 0.2, so the moments
        // have to be listed in rising order.
        Run(m.at - now, 0.01);
        now = m.at;
        EXPECT_EQ(scene->GetCounter(), m.lights) << m.at;
        const std::vector<DrawnQuad> quads = Frame();
        // Light i has to be visible exactly when i is at most the expected number, so this also
        // catches lights coming on in the wrong order.
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(Count("waterfall_light" + std::to_string(i) + ".png", quads) > 0, i <= m.lights)
                << m.at << " light " << i;
        EXPECT_GT(Count("waterfall_sun_ray.png", quads), 0u);
    }
    // One "ray1" for the step and one for each of lights 1 to 3.
    EXPECT_EQ(Playing("ray1"), 3);

    // Finishing stops the step's sound and takes the sun ray away at once, but the lights stay on
    // as the step's lasting result.
    scene->FinishStep();
    EXPECT_EQ(Playing("ray1"), 0);
    const std::vector<DrawnQuad> quads = Frame();
    EXPECT_EQ(Count("waterfall_sun_ray.png", quads), 0u);
    EXPECT_GT(Count("waterfall_light4.png", quads), 0u);
}

TEST_F(WaterfallSceneTest, RayHeadsStrikeTheRockHeadsAwayTwoPerStep)
{
    scene->SetStep(2);
    EXPECT_EQ(Playing("waterfall_l"), 1);
    EXPECT_EQ(scene->GetRockHeadsShown(), 4);
    // Emitter 2 of ray head 0 ends at 0.6 s: the last rock head goes.
    Run(0.8);
    // At 0.8 seconds emitter 2 is over and emitter 0 is not, so one rock head has gone while the
    // counter still names ray head 0.
    EXPECT_EQ(scene->GetRockHeadsShown(), 3);
    EXPECT_EQ(scene->GetCounter(), 0);
    std::vector<DrawnQuad> quads = Frame();
    EXPECT_EQ(Count("RockHead3.png", quads), 0u);
    EXPECT_EQ(Count("RockHead2.png", quads), 1u);
    EXPECT_GT(Count("waterfall_ray_head1.png", quads), 0u);
    // Its emitter 0 ends at 1.1 s: "waterfall_l" again, and ray head 1 takes over.
    Run(0.5);
    EXPECT_EQ(scene->GetCounter(), 1);
    EXPECT_EQ(Playing("waterfall_l"), 2);
    // Ray head 1 began at about 1.1 seconds, so it takes its rock head at about 1.7 and is over at
    // about 2.2. At 3.3 seconds the counter is still 1 and no third sound has come: the step stops
    // after two ray heads.
    Run(2.0);
    EXPECT_EQ(scene->GetRockHeadsShown(), 2);
    EXPECT_EQ(scene->GetCounter(), 1);
    EXPECT_EQ(Playing("waterfall_l"), 2);

    // Step 3 picks up with two rock heads and ray head 2.
    scene->SetStep(3);
    EXPECT_EQ(scene->GetRockHeadsShown(), 2);
    EXPECT_EQ(scene->GetCounter(), 2);
    Run(0.8);
    EXPECT_EQ(scene->GetRockHeadsShown(), 1);
    // By 3.8 seconds both ray heads of this step are done. Ray head 2 raised the counter to 3 at
    // about 1.1 seconds, and ray head 3 took the last rock head at about 1.7.
    Run(3.0);
    EXPECT_EQ(scene->GetRockHeadsShown(), 0);
    EXPECT_EQ(scene->GetCounter(), 3);
    quads = Frame();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Count("RockHead" + std::to_string(i) + ".png", quads), 0u) << i;
    EXPECT_GT(Count("waterfall_light4.png", quads), 0u);
}

TEST_F(WaterfallSceneTest, FinishedRayStepsShowTheirRestingLook)
{
    scene->SetStep(2);
    Run(0.1);
    // Only 0.1 seconds have passed, so no ray head has struck yet; the two missing rock heads come
    // from FinishStep alone.
    scene->FinishStep();
    EXPECT_EQ(Playing("waterfall_l"), 0);
    EXPECT_EQ(scene->GetRockHeadsShown(), 2);
    // Three seconds would be enough for both ray heads to run through. The count staying at 2
    // shows that a finished step no longer plays them.
    Run(3.0);
    std::vector<DrawnQuad> quads = Frame();
    EXPECT_EQ(scene->GetRockHeadsShown(), 2);
    EXPECT_EQ(Count("waterfall_ray_head1.png", quads), 0u);
    // Rock heads go from the highest index down, so with two left these are 0 and 1.
    EXPECT_EQ(Count("RockHead1.png", quads), 1u);
    EXPECT_EQ(Count("RockHead2.png", quads), 0u);

    scene->SetStep(3);
    scene->FinishStep();
    EXPECT_EQ(scene->GetRockHeadsShown(), 0);
    quads = Frame();
    EXPECT_EQ(Count("RockHead0.png", quads), 0u);
}

TEST_F(WaterfallSceneTest, StepFourWipesHeadZeroThenRockTwoFromTheTopDown)
{
    scene->SetStep(4);
    EXPECT_EQ(Playing("waterfall"), 1);
    // Drawn without running first, so this is the very start of the step with both wipes at 0.
    std::vector<DrawnQuad> quads = Frame();
    EXPECT_EQ(Count("WaterfallHead0.png", quads), 1u);
    EXPECT_EQ(Count("WaterfallHead1.png", quads), 1u);
    // Whole and wiped with offset 0.
    EXPECT_EQ(Count("WaterfallRock2.png", quads), 2u);
    EXPECT_EQ(Count("RockHead0.png", quads), 0u);

    // Two seconds in, the first wipe is half way: the head's upper half is gone.
    Run(2.0);
    quads = Frame();
    // The assertion guards the element access below, which would be invalid if the head were not
    // drawn.
    ASSERT_EQ(Count("WaterfallHead0.png", quads), 1u);
    const DrawnQuad head = Visible("WaterfallHead0.png", quads)[0];
    // A wipe covers 200 pixels in 4 seconds, or 50 a second. After 2 seconds 100 are gone, so the
    // head's top edge has moved from 50 to 150 while its bottom edge stays at 250.
    EXPECT_NEAR(head.Top(), 150.0f, 0.5f);
    EXPECT_NEAR(head.Bottom(), 250.0f, 0.5f);
    EXPECT_EQ(Count("WaterfallRock2.png", quads), 2u);

    // Four seconds in the head is gone and the rock starts to go; eight seconds in it has gone.
    Run(2.1);
    // At 4.1 seconds the whole copy of rock 2 is no longer drawn, which leaves the wiped copy.
    // That one has lost about 0.1 * 50 = 5 pixels, hence a top edge between 300 and 310.
    EXPECT_EQ(scene->GetRocksShown(), 2);
    EXPECT_EQ(Playing("waterfall"), 2);
    quads = Frame();
    EXPECT_EQ(Count("WaterfallHead0.png", quads), 0u);
    ASSERT_EQ(Count("WaterfallRock2.png", quads), 1u);
    EXPECT_GT(Visible("WaterfallRock2.png", quads)[0].Top(), 300.0f);
    EXPECT_LT(Visible("WaterfallRock2.png", quads)[0].Top(), 310.0f);
    Run(4.0);
    // At 8.1 seconds the wipe would have passed 200 if it were not held there, so the exact
    // comparison checks the limit too.
    EXPECT_FLOAT_EQ(scene->GetWipe2(), 200.0f);
    quads = Frame();
    EXPECT_EQ(Count("WaterfallRock2.png", quads), 0u);
    EXPECT_EQ(Count("WaterfallRock1.png", quads), 1u);
    EXPECT_EQ(Playing("waterfall"), 2);
}

TEST_F(WaterfallSceneTest, StepFiveLetsTheWaterFallOnlyOnceTheSecondWipeEnds)
{
    scene->SetStep(5);
    std::vector<DrawnQuad> quads = Frame();
    // Step 5 starts from the result of step 4: head 0 and rock 2 are gone. The two remaining rocks
    // are each drawn whole and wiped, hence two quads apiece.
    EXPECT_EQ(Count("WaterfallHead0.png", quads), 0u);
    EXPECT_EQ(Count("WaterfallHead1.png", quads), 1u);
    EXPECT_EQ(Count("WaterfallRock0.png", quads), 2u);
    EXPECT_EQ(Count("WaterfallRock1.png", quads), 2u);
    EXPECT_EQ(Count("WaterfallRock2.png", quads), 0u);

    Run(7.9);
    // At 7.9 seconds the second wipe stands near 3.9 * 50 = 195. The count of whole rocks is
    // already 0, so it alone does not tell that the water may fall.
    EXPECT_LT(scene->GetWipe2(), 200.0f);
    quads = Frame();
    EXPECT_EQ(Count("waterfall_watfall.png", quads), 0u);
    EXPECT_EQ(scene->GetRocksShown(), 0);
    // The water starts to move in the frame after the wipe reached 200, 8 seconds in.
    Run(0.4);
    EXPECT_FLOAT_EQ(scene->GetWipe2(), 200.0f);
    quads = Frame();
    EXPECT_GT(Count("waterfall_watfall.png", quads), 0u);
    // The forehead is not part of either wipe and stays, so it is the one image here that is
    // expected once.
    for (const char* image :
         {"WaterfallRock0.png", "WaterfallRock1.png", "WaterfallHead1.png", "forehead.png"})
        EXPECT_EQ(Count(image, quads), std::string(image) == "forehead.png" ? 1u : 0u) << image;
}

TEST_F(WaterfallSceneTest, FinishedWipeStepsJumpToTheirEnd)
{
    scene->SetStep(5);
    Run(1.0);
    scene->FinishStep();
    EXPECT_EQ(Playing("waterfall"), 0);
    EXPECT_FLOAT_EQ(scene->GetWipe(), 200.0f);
    EXPECT_FLOAT_EQ(scene->GetWipe2(), 200.0f);
    // Finishing sets the wipes at once, but the water needs some running time before it has
    // particles to draw.
    Run(0.1);
    std::vector<DrawnQuad> quads = Frame();
    EXPECT_GT(Count("waterfall_watfall.png", quads), 0u);
    for (const char* image : {"WaterfallRock0.png", "WaterfallRock1.png", "WaterfallHead1.png"})
        EXPECT_EQ(Count(image, quads), 0u) << image;
    // No second "waterfall": the rocks were already gone.
    EXPECT_EQ(Playing("waterfall"), 0);

    // Going back from step 5 to step 4 has to bring rock 1 back, so the step's look must come from
    // its number and not from what the previous step left behind.
    scene->SetStep(4);
    scene->FinishStep();
    quads = Frame();
    EXPECT_EQ(Count("WaterfallHead0.png", quads), 0u);
    EXPECT_EQ(Count("WaterfallRock2.png", quads), 0u);
    EXPECT_EQ(Count("WaterfallRock1.png", quads), 1u);
}

TEST_F(WaterfallSceneTest, BackgroundTurnsDuringStepSeven)
{
    RenderSystem* renderer = mRenderer.get();
    // Checks the clear colour, whose alpha is expected to be 0 throughout. The text names the
    // moment in a failure message.
    auto expectColour = [renderer](float r, float g, float b, const char* where)
    {
        const Colour c = renderer->GetClearColour();
        EXPECT_NEAR(c.r, r, 1e-3f) << where;
        EXPECT_NEAR(c.g, g, 1e-3f) << where;
        EXPECT_NEAR(c.b, b, 1e-3f) << where;
        EXPECT_NEAR(c.a, 0.0f, 1e-3f) << where;
    };
    scene->SetStep(6);
    EXPECT_EQ(Playing("statue_l"), 1);
    Run(0.1);
    expectColour(0.0f, 0.5f, 0.5f, "step 6");
    std::vector<DrawnQuad> quads = Frame();
    EXPECT_GT(Count("waterfall_head_light.png", quads), 0u);
    // From step 6 on no rock is drawn.
    for (const char* image : {"WaterfallRock0.png", "WaterfallHead1.png", "RockHead0.png", "forehead.png"})
        EXPECT_EQ(Count(image, quads), 0u) << image;
    EXPECT_EQ(Count("pillar.png", quads), 1u);

    scene->SetStep(7);
    EXPECT_EQ(Playing("ambient2"), 1);
    Run(1.0);
    // Half way from (0, 0.5, 0.5) to (1, 0, 1), each channel is the mean of its two ends: 0.5,
    // 0.25 and 0.75.
    expectColour(0.5f, 0.25f, 0.75f, "half way");
    EXPECT_GT(Count("waterfall_fog.png", Frame()), 0u);
    // This goes to 2.5 seconds, past the end of the two-second change, so it also shows that the
    // colour stops at its final value.
    Run(1.5);
    expectColour(1.0f, 0.0f, 1.0f, "two seconds in");

    // Setting the same step again starts it over. Without the jump in FinishStep, red would be
    // only about 0.15 / 2 = 0.075 at the check below.
    scene->SetStep(7);
    Run(0.1);
    scene->FinishStep();
    EXPECT_EQ(Playing("ambient2"), 0);
    Run(0.05);
    expectColour(1.0f, 0.0f, 1.0f, "finished");
    EXPECT_EQ(Count("waterfall_fog.png", Frame()), 0u);

    // Step 9 has the final colour right from its start, without running through the change again.
    scene->SetStep(9);
    Run(0.05);
    expectColour(1.0f, 0.0f, 1.0f, "step 9");
}

TEST_F(WaterfallSceneTest, PillarStepsHandTheLightsOnToTheLateLights)
{
    scene->SetStep(7);
    Run(1.0);
    EXPECT_GT(Count("waterfall_light3.png", Frame()), 0u);
    // Light 2 stops emitting and dies out; the others go on.
    scene->SetStep(8);
    EXPECT_EQ(Playing("waterfall_p"), 1);
    // Longer than the one second a particle lives, so the last particles of light 2 are gone even
    // though they were left to die out.
    Run(1.5);
    std::vector<DrawnQuad> quads = Frame();
    EXPECT_GT(Count("waterfall_pillar_light.png", quads), 0u);
    EXPECT_GT(Count("waterfall_light31.png", quads), 0u);
    EXPECT_GT(Count("waterfall_light1.png", quads), 0u);
    EXPECT_EQ(Count("waterfall_light3.png", quads), 0u);

    scene->SetStep(9);
    EXPECT_EQ(Playing("ray2"), 1);
    Run(0.2);
    quads = Frame();
    // Light 2 is off; late light 1 waits for pillar ray 0.
    EXPECT_EQ(Count("waterfall_light3.png", quads), 0u);
    EXPECT_GT(Count("waterfall_rey_pillar1.png", quads), 0u);
    EXPECT_EQ(Count("waterfall_light32.png", quads), 0u);
    // This makes 1.2 seconds in all. Pillar ray 0 was over at 0.6, so late light 1 has had time to
    // appear.
    Run(1.0);
    quads = Frame();
    EXPECT_EQ(Count("waterfall_rey_pillar1.png", quads), 0u);
    EXPECT_GT(Count("waterfall_light32.png", quads), 0u);

    scene->FinishStep();
    EXPECT_EQ(Playing("ray2"), 0);
    quads = Frame();
    EXPECT_EQ(Count("waterfall_light1.png", quads), 0u);

    scene->SetStep(10);
    EXPECT_EQ(Playing("ray1"), 1);
    Run(0.2);
    quads = Frame();
    EXPECT_GT(Count("waterfall_rey_pillar2.png", quads), 0u);
    EXPECT_GT(Count("waterfall_light33.png", quads), 0u);
    // Pillar ray 1 loops and would not end by itself; FinishStep has to remove it together with
    // the pillar light, while late light 2 remains.
    scene->FinishStep();
    EXPECT_EQ(Playing("ray1"), 0);
    quads = Frame();
    EXPECT_EQ(Count("waterfall_rey_pillar2.png", quads), 0u);
    EXPECT_EQ(Count("waterfall_pillar_light.png", quads), 0u);
    EXPECT_GT(Count("waterfall_light33.png", quads), 0u);
}

TEST_F(WaterfallSceneTest, FinaleRunsUntilTheCrystalHasFormed)
{
    scene->SetStep(11);
    EXPECT_EQ(Playing("teleport"), 1);
    EXPECT_TRUE(scene->IsFinaleRunning());
    Run(0.3);
    std::vector<DrawnQuad> quads = Frame();
    EXPECT_GT(Count("waterfall_crystal.png", quads), 0u);
    EXPECT_EQ(Count("waterfall_crystal_m.png", quads), 0u);
    EXPECT_EQ(Playing("door_crystal2"), 0);

    // Emitter 5 of the crystal ends at 0.6 s: the burst runs and its sound plays once.
    Run(0.5);
    EXPECT_EQ(Playing("door_crystal2"), 1);
    Run(0.3);
    EXPECT_GT(Count("waterfall_crystal_m.png", Frame()), 0u);
    EXPECT_TRUE(scene->IsFinaleRunning());
    // At 2.6 seconds the burst, which began at about 0.6 and lasts 1.1, is over, but the crystal's
    // longer emitters would run until 3.1. The finale's end therefore follows the burst and not
    // the crystal.
    Run(1.5);
    EXPECT_FALSE(scene->IsFinaleRunning());
    EXPECT_EQ(Playing("door_crystal2"), 1);

    // Finishing the finale only sets the flag; another step is no finale.
    scene->FinishStep();
    EXPECT_TRUE(scene->IsStepFinished());
    scene->SetStep(11);
    EXPECT_TRUE(scene->IsFinaleRunning());
    scene->SetStep(10);
    EXPECT_FALSE(scene->IsFinaleRunning());
}

TEST_F(WaterfallSceneTest, StepKeyAdvancesPastTheLastStep)
{
    scene->SetStep(0);
    // The key stays down for the whole run, yet the step goes up by one, and the new step starts
    // with its sound just as it does through SetStep.
    testplatform::SetKey(Scene::kStepKey, true);
    Run(0.05);
    EXPECT_EQ(scene->GetStep(), 1);
    EXPECT_EQ(Playing("ray1"), 1);
    // The scene runs for a moment with the key up, so that the press below counts as a new one.
    testplatform::SetKey(Scene::kStepKey, false);
    Run(0.05);

    scene->SetStep(11);
    testplatform::SetKey(Scene::kStepKey, true);
    Run(0.05);
    testplatform::SetKey(Scene::kStepKey, false);
    EXPECT_EQ(scene->GetStep(), 12);
    EXPECT_FALSE(scene->IsFinaleRunning());
    // Sounds of step 11 may still be playing, so the check is that their number does not change
    // and not that it is zero.
    const int sounds = PlayingTotal();
    Run(0.5);
    EXPECT_EQ(PlayingTotal(), sounds);
    // Past the table: the layers, the spume and the pillar only.
    const std::vector<DrawnQuad> quads = Frame();
    EXPECT_EQ(Count("pillar.png", quads), 1u);
    EXPECT_GT(Count("waterfall_spume.png", quads), 0u);
    EXPECT_EQ(Count("waterfall_crystal.png", quads), 0u);
    EXPECT_EQ(Count("waterfall_watfall.png", quads), 0u);
    EXPECT_EQ(Count("WaterfallRock0.png", quads), 0u);
}

} // namespace
