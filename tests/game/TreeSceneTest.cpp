// The tree scene: its resources, the steps and their choreography, the lights, the leaves and
// the closing crystal, run on small layer, extras, leaves, particle and sound files.

#include "SceneFixture.h"

#include "OggFixture.h"

#include "TreeScene.h"

#include "Particle/ParticleManager.h"
#include "Render/TextureManager.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"

#include "PlatformGraphics.h"
#include "TestAudio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

using scenetest::DrawnQuad;

// SetUp registers exactly these names in the audio list. The step sound test calls StopAll on the
// result of GetByName without a null check, so a name that a test loops over has to be in this
// array.
const char* const kStepSounds[] = {"rain1",     "ambient1",    "ray1",       "tree_chain",   "tree_lock",
                                   "tree_ray",  "tree_leaves", "tree_night", "ambient3",     "tree_l",
                                   "tree_part", "tree_l1",     "teleport",   "door_crystal2"};

// One emitter of an image of its own: emits for emit tenths of a second, each particle lives
// life hundredths.
std::string Emitter(const std::string& image, int emit, int life)
{
    // The trailing comma lets several emitters be joined into one table, as the chains and the
    // crystal do. With emit 3 and life 20 a system emits for 0.3 seconds and its last particle
    // dies 0.2 seconds later, so it is gone after about half a second.
    return "{ Sprite = { Image = '" + image + "', SrcRect = {0, 0, 8, 8} }, ParticlesQuota = 20, Loop = 0," +
           " PerSecond = 30, PartSysLifeTime = " + std::to_string(emit) +
           ", LifeTime = " + std::to_string(life) + " },";
}

// Each picture is a file of its own, so a test can tell from the texture of a quad what was drawn
// and in which order. The short emitter times keep the sequences down to a few seconds of stepped
// time.
class TreeSceneTest : public scenetest::SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        testplatform::ResetAudio();

        WriteImage("layer.png", 16, 16);
        WriteImage("leaflayer.png", 8, 8);
        Write(
            "tree_bk.lua",
            "tree_bk = {\n"
            "  { Type = 0, Image = 'layer.png', SrcRect = {0, 0, 16, 16}, Pos = {10, 10} },\n"
            "  { Type = 4, Image = 'leaflayer.png', SrcRect = {0, 0, 8, 8},\n"
            "    SrcRectList = { {0, 0, 8, 8, 4, 4} }, LeavesList = { {300, 300, 0, 1, 0, 1, 1, 1, 1} } },\n"
            "}\n");

        // Four leaf pictures side by side, 16 pixels each.
        WriteImage("leaves.png", 64, 16);
        std::string extras =
            "Leaves = { Image = 'leaves.png', SrcRect = {0, 0, 64, 16}, Animation = { FramesCols = 4 } }\n";
        // All of these pictures stand at (50, 60), so only their textures tell them apart. The
        // moon test relies on this position.
        for (const char* name : {"MoonMove", "Moon", "TreeLight", "Sky_01", "Sky_02", "Sky_03", "Shackle",
                                 "Chains_01", "Chains_02", "Chains_03", "Chains_04"})
        {
            WriteImage(std::string(name) + ".png", 16, 16);
            extras += std::string(name) + " = { Image = '" + name +
                      ".png', SrcRect = {0, 0, 16, 16}, Pos = {50, 60},"
                      " Animation = { FramesCols = 1 }, DrawEx = { {50, 60, 1, 1, 0, 0, 0, 0}, {50, 60, 1, "
                      "1, 0, 0, 0, 10} } }\n";
        }
        Write("tree_bk_ex.lua", extras);
        // The third number picks one of the four pictures in leaves.png, counted from 0. Tests
        // that need other leaves call WriteLeaves again before LoadScene.
        WriteLeaves("Leaves = { {100, 200, 0}, {120, 220, 3} }\n");

        // tree_fire is among these names and is written again below with a much longer emission,
        // so that later write has to stay after this loop.
        for (const std::string& name : SystemNames())
            WriteSystem(name, Emitter("p_" + name + ".png", 3, 20));
        // A chain's picture goes with the first part of its break, the break itself lasts longer.
        for (int k = 1; k <= 4; ++k)
        {
            // The first emitter is done after about 0.6 + 0.2 = 0.8 seconds, the second after 0.1
            // + 0.1 = 0.2. This gap lets the chain test see the count of broken chains run ahead
            // of the step's counter. Both use the one picture that WriteSystem makes for the name.
            const std::string name = "tree_chain" + std::to_string(k);
            WriteSystem(name, Emitter("p_" + name + ".png", 6, 20) + Emitter("p_" + name + ".png", 1, 10));
        }
        // The fire burns on through the whole step.
        WriteSystem("tree_fire", Emitter("p_tree_fire.png", 200, 20));
        // The crystal's last emitter ends first; the finale waits on the second system.
        WriteSystem("tree_crystal",
                    Emitter("p_tree_crystal.png", 8, 20) + Emitter("p_tree_crystal.png", 8, 20) +
                        Emitter("p_tree_crystal.png", 8, 20) + Emitter("p_tree_crystal.png", 2, 10));

        // One signal serves all the names, since the tests ask only whether a name is playing and
        // not what is heard.
        Write("step.ogg", EncodeOgg(TestSignal(44100, 1, 44100), 1, 44100));
        std::string list = "audiolist = {\n";
        for (const char* name : kStepSounds)
            list += std::string("{ Name = '") + name + "', File = 'step.ogg', Volume = 1, Cache = 2 },\n";
        Write("audiolist.audio", list + "}\n");
        // No script is loaded by a call here: the manager picks up audiolist.audio while it is
        // built, so the file must be written before this line.
        mSounds = std::make_unique<SoundManager>(nullptr);
        mParticles = std::make_unique<ParticleManager>();
    }

    void TearDown() override
    {
        // The scene goes first because it uses the particles and sounds, and all three go before
        // the base fixture takes its managers down. This can't be left to the destructors of the
        // members, which run only after TearDown.
        mScene.reset();
        mParticles.reset();
        mSounds.reset();
        testplatform::ResetAudio();
        SceneFixture::TearDown();
    }

    // Gives 5 single systems and 3 stems with 4 numbers each, 17 names in all. The four chain
    // breaks and tree_crystal are missing here because SetUp builds them from several emitters.
    static std::vector<std::string> SystemNames()
    {
        std::vector<std::string> names = {"tree_rain", "tree_shackle_balst", "tree_fire", "tree_crystal_m",
                                          "tree_l_l"};
        for (const char* stem : {"tree_pillar_light", "tree_rey_pillar", "tree_energy"})
            for (int k = 1; k <= 4; ++k)
                names.push_back(stem + std::to_string(k));
        return names;
    }

    // File, table and picture all take their names from the system, so the emitters passed in must
    // use the image "p_" + name + ".png"; no other picture is made.
    static void WriteSystem(const std::string& name, const std::string& emitters)
    {
        WriteImage("p_" + name + ".png", 8, 8);
        Write(name + ".particle", name + " = {\n" + emitters + "\n}\n");
    }

    static void WriteLeaves(const std::string& text) { Write("leaves.lua", text); }

    // A report made while loading fails the test, so a test that provokes one on purpose has to
    // clear it first. The reference points into mScene, and a second call in the same test would
    // leave the earlier one dangling.
    TreeScene& LoadScene()
    {
        mScene = std::make_unique<TreeScene>();
        mScene->Load();
        EXPECT_EQ(AllReports(), "");
        return *mScene;
    }

    // Frames of dt seconds, the scene updated in each.
    void Run(int frames, double dt = 0.1)
    {
        // The clock moves before the update, so each update sees its own frame's time. At the
        // default of 0.1 seconds a frame count reads as tenths of a second: Run(25) is 2.5
        // seconds.
        for (int i = 0; i < frames; ++i)
        {
            Tick(dt);
            mScene->Update();
        }
    }

    std::vector<DrawnQuad> Frame()
    {
        // Renders without moving time on, so it can be called several times between updates and
        // right after SetStep or FinishStep to see what they changed by themselves.
        return DrawPass([this] { mScene->Render(); });
    }

    static unsigned Serial(const std::string& image)
    {
        // The result 0 means no texture. Untextured quads carry the same value, which is how the
        // load test picks out the dark overlay with Of(0, quads).
        const Texture* texture = TextureManager::GetSingleton()->FindTexture(image);
        return texture != nullptr ? testplatform::TextureSerial(texture->GetDeviceTexture()) : 0;
    }

    static std::size_t CountOf(const std::string& image, const std::vector<DrawnQuad>& quads)
    {
        return Of(Serial(image), quads).size();
    }

    // The images of the quads in drawing order, runs of one image counted once.
    static std::vector<std::string> Sequence(const std::vector<DrawnQuad>& quads,
                                             const std::vector<std::string>& images)
    {
        // Quads of images outside the list are passed over and do not break a run, while an image
        // that comes back after another listed one is entered again. Drawn as A, A, B, A the
        // result is A, B, A.
        std::vector<std::string> out;
        for (const DrawnQuad& q : quads)
            for (const std::string& image : images)
                if (q.texture == Serial(image) && (out.empty() || out.back() != image))
                    out.push_back(image);
        return out;
    }

    static bool Playing(const std::string& name)
    {
        // A name without a sound counts as not playing.
        Sound* sound = SoundManager::GetSingleton()->GetByName(name, false);
        return sound != nullptr && sound->IsPlaying(0);
    }

    // The blend factors that the draws of an image ran with.
    static std::vector<std::uint32_t> DestBlends(const std::string& image)
    {
        // Reads the draws recorded by the last pass, so call it straight after Frame. There is one
        // entry for a draw call, not for a quad.
        std::vector<std::uint32_t> out;
        for (const testplatform::GraphicsDraw& d : testplatform::Draws())
            if (d.textureSerial == Serial(image))
                out.push_back(d.State(platform::RenderState::DestBlend));
        return out;
    }

    std::unique_ptr<SoundManager> mSounds;
    std::unique_ptr<ParticleManager> mParticles;
    std::unique_ptr<TreeScene> mScene;
};

TEST_F(TreeSceneTest, LoadFetchesOnceAndShowsTheRainyChainedTree)
{
    TreeScene& scene = LoadScene();
    // Taken before the second Load, which must add no layers, leaves or particle systems to those
    // already there.
    const std::size_t systems = mParticles->GetCount();
    EXPECT_EQ(scene.GetStep(), 0);
    EXPECT_EQ(scene.GetLayers().size(), 2u);
    EXPECT_EQ(scene.GetTreeLeaves().size(), 2u);
    scene.Load();
    EXPECT_EQ(scene.GetLayers().size(), 2u);
    EXPECT_EQ(scene.GetTreeLeaves().size(), 2u);
    EXPECT_EQ(mParticles->GetCount(), systems);

    // Two frames are 0.2 seconds, enough at 30 particles a second for the rain to have something
    // to draw.
    Run(2);
    const std::vector<DrawnQuad> quads = Frame();
    // Sky_03 is in the list of images looked for but not in the expected result, so this also
    // checks that the last sky stays hidden at step 0.
    EXPECT_EQ(Sequence(quads, {"Sky_01.png", "Sky_02.png", "Sky_03.png", "layer.png", "leaflayer.png",
                               "Chains_01.png", "Chains_04.png", "Shackle.png", "p_tree_rain.png"}),
              (std::vector<std::string>{"Sky_01.png", "Sky_02.png", "layer.png", "leaflayer.png",
                                        "Chains_01.png", "Chains_04.png", "Shackle.png", "p_tree_rain.png"}));
    // The dark overlay: an untextured quad over the whole screen at alpha 0.4.
    const std::vector<DrawnQuad> plain = Of(0, quads);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_FLOAT_EQ(plain[0].Left(), 0.0f);
    EXPECT_FLOAT_EQ(plain[0].Top(), 0.0f);
    EXPECT_FLOAT_EQ(plain[0].Right(), 800.0f);
    EXPECT_FLOAT_EQ(plain[0].Bottom(), 600.0f);
    // The top byte of the vertex colour is alpha: 0.4 * 255 = 102.
    EXPECT_EQ(plain[0].v[0].colour >> 24, static_cast<std::uint32_t>(std::lround(0.4 * 255)));
    EXPECT_EQ(mRenderer->GetClearColour().b, 0.6f);
}

TEST_F(TreeSceneTest, AMissingLeavesFileIsAFailureReportAndOddFramesAreSkippedOrTruncated)
{
    {
        std::remove((TestScratchFolder() / "leaves.lua").string().c_str());
        TreeScene scene;
        scene.LoadLeaves("leaves.lua");
        EXPECT_NE(AllReports().find("leaves.lua"), std::string::npos) << AllReports();
        EXPECT_TRUE(scene.GetTreeLeaves().empty());
        // LoadScene below expects an empty report list and would fail on the report just provoked.
        testplatform::ClearReports();
    }

    // Four of the six entries are kept but only two are drawn. 2.5 is cut to picture 2, whereas
    // 3.5 and -0.5 are skipped and not cut to 3 and 0: the two quads found start at u = 32/64 and
    // 16/64, which are pictures 2 and 1.
    WriteLeaves("Leaves = { {10, 20, 2.5}, {30, 40, 3.5}, {50, 60, -0.5}, {70, 80}, 'x', {90, 100, 1} }\n");
    TreeScene& scene = LoadScene();
    ASSERT_EQ(scene.GetTreeLeaves().size(), 4u);
    scene.SetStep(7);
    scene.FinishStep(); // the leaves at full size
    const std::vector<DrawnQuad> leaves = Of(Serial("leaves.png"), Frame());
    ASSERT_EQ(leaves.size(), 2u);
    // Frame 2 of four side by side starts half way across the picture; frame 1 a quarter.
    float u0 = std::fmin(std::fmin(leaves[0].v[0].u, leaves[0].v[1].u), leaves[0].v[2].u);
    // Three corners of a quad always include one on its left edge, so the smallest u is that edge
    // whichever corner comes first.
    float u1 = std::fmin(std::fmin(leaves[1].v[0].u, leaves[1].v[1].u), leaves[1].v[2].u);
    EXPECT_FLOAT_EQ(u0, 0.5f);
    EXPECT_FLOAT_EQ(u1, 0.25f);
}

TEST_F(TreeSceneTest, StepSoundsPlayWhenSetAndStopWhenFinished)
{
    TreeScene& scene = LoadScene();
    // The flag tells whether FinishStep silences the step's sound. The rain of step 1 and the
    // teleport of step 11 play on past the end of their steps.
    struct Case
    {
        int step;
        const char* sound;
        bool stopped;
    } cases[] = {{1, "rain1", false},      {2, "ambient1", true},   {3, "ray1", true},
                 {4, "tree_chain", true},  {5, "tree_lock", true},  {6, "tree_ray", true},
                 {7, "tree_leaves", true}, {8, "tree_night", true}, {9, "ambient3", true},
                 {10, "tree_l", true},     {11, "teleport", false}};
    for (const Case& c : cases)
    {
        // Sounds that outlast their step, such as rain1, are cleared here so that each case starts
        // in silence. No time passes between SetStep and the checks, so a sound cannot simply run
        // out.
        for (const char* name : kStepSounds)
            SoundManager::GetSingleton()->GetByName(name, false)->StopAll();
        scene.SetStep(c.step);
        EXPECT_TRUE(Playing(c.sound)) << c.step;
        scene.FinishStep();
        EXPECT_TRUE(scene.IsStepFinished());
        EXPECT_EQ(Playing(c.sound), !c.stopped) << c.step;
    }
    for (const char* name : kStepSounds)
        SoundManager::GetSingleton()->GetByName(name, false)->StopAll();
    // Step 0 has no sound of its own, so setting it must start none of them.
    scene.SetStep(0);
    for (const char* name : kStepSounds)
        EXPECT_FALSE(Playing(name)) << name;
}

TEST_F(TreeSceneTest, RaysLightThePillarsOneAfterAnother)
{
    TreeScene& scene = LoadScene();
    scene.SetStep(3);
    EXPECT_EQ(scene.GetCounter(), 1);
    EXPECT_EQ(scene.GetLitCount(), 0);
    int lastCounter = 1;
    std::vector<int> lit;
    // The limit of 80 frames, 8 seconds, makes a scene that gets stuck fail the checks below and
    // not hang the test.
    for (int frame = 0; frame < 80 && scene.GetLitCount() < 4; ++frame)
    {
        Run(1);
        EXPECT_GE(scene.GetCounter(), lastCounter);
        EXPECT_LE(scene.GetCounter(), lastCounter + 1);
        lastCounter = scene.GetCounter();
        // Only changes are recorded, so the expected list 0 to 4 proves that the pillars light
        // singly and none is skipped.
        if (lit.empty() || lit.back() != scene.GetLitCount())
            lit.push_back(scene.GetLitCount());
    }
    EXPECT_EQ(lit, (std::vector<int>{0, 1, 2, 3, 4}));
    // The counter starts at 1 while no pillar is lit and ends level with the lit count. It must
    // stop at 4 and not move on to a fifth pillar.
    EXPECT_EQ(scene.GetCounter(), 4);
    const std::vector<DrawnQuad> running = Frame();
    EXPECT_GT(CountOf("p_tree_pillar_light1.png", running), 0u);
    EXPECT_EQ(CountOf("Chains_01.png", running), 1u);

    // Finished straight after it was set: all four lights and no rays.
    scene.SetStep(3);
    // No frame has run since SetStep, so the lights cannot come from the rays having played out;
    // FinishStep must switch them on itself. The three frames after it only give the emitters time
    // to put out particles.
    scene.FinishStep();
    Run(3);
    const std::vector<DrawnQuad> quads = Frame();
    for (int k = 1; k <= 4; ++k)
    {
        EXPECT_GT(CountOf("p_tree_pillar_light" + std::to_string(k) + ".png", quads), 0u) << k;
        EXPECT_EQ(CountOf("p_tree_rey_pillar" + std::to_string(k) + ".png", quads), 0u) << k;
    }
}

TEST_F(TreeSceneTest, ChainsBreakOneByOneAndAFinishedStepLeavesNoneOfThem)
{
    TreeScene& scene = LoadScene();
    scene.SetStep(4);
    std::vector<int> broken = {scene.GetChainsBroken()};
    for (int frame = 0; frame < 200 && scene.GetCounter() < 4; ++frame)
    {
        Run(1);
        if (broken.back() != scene.GetChainsBroken())
            broken.push_back(scene.GetChainsBroken());
        // The chain picture goes before its break has ended.
        EXPECT_GE(scene.GetChainsBroken(), scene.GetCounter());
    }
    // Each count shows up once and in order, so no two chains go in the same frame.
    EXPECT_EQ(broken, (std::vector<int>{0, 1, 2, 3, 4}));
    std::vector<DrawnQuad> quads = Frame();
    for (const char* chain : {"Chains_01.png", "Chains_02.png", "Chains_03.png", "Chains_04.png"})
        EXPECT_EQ(CountOf(chain, quads), 0u) << chain;
    EXPECT_EQ(CountOf("Shackle.png", quads), 1u);

    // Setting the step again puts the chains back. FinishStep then has to remove all four without
    // a single update in between.
    scene.SetStep(4);
    quads = Frame();
    EXPECT_EQ(CountOf("Chains_01.png", quads), 1u);
    scene.FinishStep();
    quads = Frame();
    for (const char* chain : {"Chains_01.png", "Chains_02.png", "Chains_03.png", "Chains_04.png"})
        EXPECT_EQ(CountOf(chain, quads), 0u) << chain;
}

TEST_F(TreeSceneTest, ResumingAtTheShackleDropsTheChainsAtOnceAndTheShackleWithTheBurst)
{
    TreeScene& scene = LoadScene();
    // The scene jumps here from step 0 without playing step 4, as when a game is resumed, so
    // SetStep itself has to leave out the chains that step 4 would have broken.
    scene.SetStep(5);
    std::vector<DrawnQuad> quads = Frame();
    EXPECT_EQ(CountOf("Chains_01.png", quads), 0u);
    EXPECT_EQ(CountOf("Chains_04.png", quads), 0u);
    EXPECT_EQ(CountOf("Shackle.png", quads), 1u);
    int frames = 0;
    while (scene.IsShackleShown() && frames < 50)
    {
        Run(1);
        ++frames;
    }
    EXPECT_FALSE(scene.IsShackleShown());
    // The shackle has to stay for at least three frames, 0.3 seconds, which is as long as the
    // burst's emitter runs. A shackle that vanished along with SetStep would fail here.
    EXPECT_GT(frames, 2);
    EXPECT_EQ(CountOf("Shackle.png", Frame()), 0u);
}

TEST_F(TreeSceneTest, EnergiesLeaveThePillarsInTurn)
{
    TreeScene& scene = LoadScene();
    scene.SetStep(6);
    EXPECT_FALSE(scene.IsShackleShown());
    // Unlike step 3, which starts with no pillar lit, this step starts its count at 1.
    std::vector<int> lit = {scene.GetLitCount()};
    // The loop runs its full 8 seconds and does not stop at 4, so a count that went on to 5 or
    // started over would show in the list.
    for (int frame = 0; frame < 80; ++frame)
    {
        Run(1);
        if (lit.back() != scene.GetLitCount())
            lit.push_back(scene.GetLitCount());
    }
    EXPECT_EQ(lit, (std::vector<int>{1, 2, 3, 4}));
    scene.FinishStep();
    Run(1);
    const std::vector<DrawnQuad> quads = Frame();
    EXPECT_EQ(CountOf("p_tree_energy4.png", quads), 0u);
    EXPECT_EQ(CountOf("p_tree_pillar_light1.png", quads), 0u);
}

TEST_F(TreeSceneTest, LeavesGrowInFiveSecondsAndNightFallsOverTheLayers)
{
    TreeScene& scene = LoadScene();
    scene.SetStep(7);
    EXPECT_FLOAT_EQ(scene.GetFade(), 0.0f);
    Run(25);
    EXPECT_NEAR(scene.GetFade(), 0.5f, 1e-4);
    // At 0.2 a second the 55 frames would give 1.1, so this also checks that the growth is capped
    // at 1.
    Run(30);
    EXPECT_FLOAT_EQ(scene.GetFade(), 1.0f);
    std::vector<DrawnQuad> leaves = Of(Serial("leaves.png"), Frame());
    ASSERT_EQ(leaves.size(), 2u);
    // The distance between two neighbouring corners is the length of a side however the leaf is
    // turned. Full size is one picture of the sheet, 64 / 4 = 16 pixels.
    EXPECT_NEAR(std::hypot(leaves[0].v[1].x - leaves[0].v[0].x, leaves[0].v[1].y - leaves[0].v[0].y), 16.0f,
                0.01f);

    scene.SetStep(8);
    Run(5); // half way at 0.3 a second: the blend is 0.15
    const float b = scene.GetBlend();
    EXPECT_NEAR(b, 0.15f, 1e-4);
    std::vector<DrawnQuad> quads = Frame();
    const DrawnQuad layer = Of(Serial("layer.png"), quads).at(0);
    const DrawnQuad sky = Of(Serial("Sky_03.png"), quads).at(0);
    auto red = [](const DrawnQuad& q) { return static_cast<int>((q.v[0].colour >> 16) & 0xFF); };
    auto blue = [](const DrawnQuad& q) { return static_cast<int>(q.v[0].colour & 0xFF); };
    // Night takes more red than blue from the layers: at a blend of 0.15 red is 255 * 0.895, about
    // 228, and blue 255 * 0.97, about 247. The sky loses both by the same 0.7. The tolerance of 1
    // covers rounding to whole colour values.
    EXPECT_NEAR(red(layer), 255 * (1.0f - 0.7f * b), 1.0);
    EXPECT_NEAR(blue(layer), 255 * (1.0f - 0.2f * b), 1.0);
    EXPECT_NEAR(red(sky), 255 * (1.0f - 0.7f * b), 1.0);
    EXPECT_NEAR(blue(sky), 255 * (1.0f - 0.7f * b), 1.0);
    // The leaves layer is tinted as well.
    EXPECT_NEAR(red(Of(Serial("leaflayer.png"), quads).at(0)), 255 * (1.0f - 0.7f * b), 1.0);

    scene.FinishStep();
    Run(1);
    quads = Frame();
    // FinishStep takes the blend to 1, which leaves 0.3 of the red and 0.8 of the blue, about 76
    // and 204.
    EXPECT_NEAR(red(Of(Serial("layer.png"), quads).at(0)), 255 * 0.3f, 1.0);
    EXPECT_NEAR(blue(Of(Serial("layer.png"), quads).at(0)), 255 * 0.8f, 1.0);
}

TEST_F(TreeSceneTest, TheMoonMovesUntilTheStepIsFinishedThenRests)
{
    TreeScene& scene = LoadScene();
    scene.SetStep(9);
    // No update runs in this test, so SetStep and FinishStep must swap the two moon pictures on
    // their own.
    std::vector<DrawnQuad> quads = Frame();
    EXPECT_EQ(CountOf("MoonMove.png", quads), 1u);
    EXPECT_EQ(CountOf("Moon.png", quads), 0u);
    scene.FinishStep();
    quads = Frame();
    EXPECT_EQ(CountOf("MoonMove.png", quads), 0u);
    const std::vector<DrawnQuad> moon = Of(Serial("Moon.png"), quads);
    ASSERT_EQ(moon.size(), 1u);
    // Drawn unscaled about its centre at its own position.
    EXPECT_FLOAT_EQ(moon[0].CentreX(), 50.0f);
    EXPECT_FLOAT_EQ(moon[0].CentreY(), 60.0f);
}

TEST_F(TreeSceneTest, TheTreeLightsUpWithFireAtTheCapAndAdditiveLeavesAfterTheCountdown)
{
    TreeScene& scene = LoadScene();
    scene.SetStep(10);
    EXPECT_FALSE(Playing("tree_part"));
    int fireFrame = -1;
    int additiveFrame = -1;
    bool countdownOver = false;
    // Twelve seconds cover both events: the fire at about 3 seconds and the additive leaves at a
    // little over 10.
    for (int frame = 1; frame <= 120; ++frame)
    {
        Run(1);
        // From 4 at half speed the countdown drops below 0 after about 8 seconds. That starts the
        // second sound, well before the leaves change their blending.
        if (scene.GetCountdown() < 0.0f && !countdownOver)
        {
            countdownOver = true;
            EXPECT_TRUE(Playing("tree_l1")) << frame;
        }
        const std::vector<DrawnQuad> quads = Frame();
        const bool fire = CountOf("p_tree_fire.png", quads) > 0;
        if (fire && fireFrame < 0)
        {
            // The fire must not show before the light has reached its cap, and its sound starts
            // with it.
            fireFrame = frame;
            EXPECT_FLOAT_EQ(scene.GetBlend(), 0.3f);
            EXPECT_TRUE(Playing("tree_part"));
        }
        if (fire)
        {
            EXPECT_FLOAT_EQ(scene.GetBlend(), 0.3f) << frame;
        }
        // Depends on the Frame call above in the same pass of the loop. A destination factor of
        // one adds the leaves to what lies behind them.
        const std::vector<std::uint32_t> blends = DestBlends("leaves.png");
        ASSERT_FALSE(blends.empty());
        if (blends[0] == platform::kBlendOne && additiveFrame < 0)
            additiveFrame = frame;
    }
    // The light grows by 0.1 a second to its cap of 0.3.
    EXPECT_GE(fireFrame, 30);
    EXPECT_LE(fireFrame, 32);
    // The countdown from 4 at half speed passes -1.1 after 10.2 seconds.
    EXPECT_GE(additiveFrame, 102);
    EXPECT_LE(additiveFrame, 104);
    EXPECT_TRUE(countdownOver);

    // Finished at once: the fire shows in the next frame, the sounds stop.
    scene.SetStep(10);
    scene.FinishStep();
    EXPECT_FALSE(Playing("tree_l"));
    EXPECT_FALSE(Playing("tree_l1"));
    Run(1);
    EXPECT_GT(CountOf("p_tree_fire.png", Frame()), 0u);
}

TEST_F(TreeSceneTest, TheCrystalFinaleRunsUntilItsSecondSystemEnds)
{
    TreeScene& scene = LoadScene();
    scene.SetStep(11);
    EXPECT_TRUE(scene.IsFinaleRunning());
    EXPECT_EQ(CountOf("p_tree_crystal_m.png", Frame()), 0u);
    int frames = 0;
    bool crystalShown = false;
    while (scene.IsFinaleRunning() && frames < 200)
    {
        Run(1);
        ++frames;
        // The middle crystal is missing when the step is set and must appear while the finale
        // still runs, together with the door sound.
        if (!crystalShown && CountOf("p_tree_crystal_m.png", Frame()) > 0)
        {
            crystalShown = true;
            EXPECT_TRUE(Playing("door_crystal2"));
        }
    }
    EXPECT_FALSE(scene.IsFinaleRunning());
    EXPECT_TRUE(crystalShown);
    Sound* door = SoundManager::GetSingleton()->GetByName("door_crystal2", false);
    EXPECT_FALSE(door->IsPlaying(1)); // played once only

    // The step key carries the scene past its last step: the last sky alone over the night.
    testplatform::SetKey(Scene::kStepKey, true);
    // The key is down for exactly one update and released at once, so the scene moves on by one
    // step, from 11 to 12.
    Run(1);
    testplatform::SetKey(Scene::kStepKey, false);
    EXPECT_EQ(scene.GetStep(), 12);
    EXPECT_FALSE(scene.IsFinaleRunning());
    const std::vector<DrawnQuad> quads = Frame();
    EXPECT_EQ(Sequence(quads, {"Sky_01.png", "Sky_02.png", "Sky_03.png", "Moon.png", "TreeLight.png",
                               "leaves.png", "layer.png", "p_tree_fire.png", "p_tree_crystal.png"}),
              (std::vector<std::string>{"Sky_03.png", "layer.png"}));
    const DrawnQuad layer = Of(Serial("layer.png"), quads).at(0);
    // The night tint of step 8 stays on the layers to the end: red is still 0.3 of full.
    EXPECT_NEAR(static_cast<int>((layer.v[0].colour >> 16) & 0xFF), 255 * 0.3f, 1.0);
}

// The scene on the data set as the build makes it: every resource is found, each step's
// effects reach their resting look in the time a level takes, and the crystal finale ends.
class TreeSceneData : public scenetest::SceneFixture
{
protected:
    void SetUp() override
    {
        const std::filesystem::path run = std::filesystem::path(BRANNOX_BINARY_DIR) / "run";
        ASSERT_TRUE(std::filesystem::is_directory(run / "fsdata")) << "the build makes " << run / "fsdata";
        SceneFixture::SetUp();
        mFiles->AddPath((run / "media").string());
        mFiles->AddPath((run / "fsdata").string());
        testplatform::ResetAudio();
        // The manager reads the sound lists as it is built, so the data folders must be added
        // before this line.
        mSounds = std::make_unique<SoundManager>(nullptr);
        mSounds->LoadScript("audiolist1.audio", "audiolist1");
        mParticles = std::make_unique<ParticleManager>();
    }

    void TearDown() override
    {
        mScene.reset();
        mParticles.reset();
        mSounds.reset();
        testplatform::ResetAudio();
        SceneFixture::TearDown();
    }

    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            // Frames are half as long as in the other fixture, 20 to a second, and each one must
            // draw something, so a blank frame in the middle of a step fails.
            Tick(0.05);
            mScene->Update();
            EXPECT_FALSE(DrawPass([this] { mScene->Render(); }).empty());
        }
    }

    std::unique_ptr<SoundManager> mSounds;
    std::unique_ptr<ParticleManager> mParticles;
    std::unique_ptr<TreeScene> mScene;
};

TEST_F(TreeSceneData, EveryStepReachesItsRestAndTheFinaleEnds)
{
    mScene = std::make_unique<TreeScene>();
    mScene->Load();
    ASSERT_EQ(AllReports(), "");
    EXPECT_GT(mScene->GetTreeLeaves().size(), 20u);
    // One scene goes through the steps in order, as in a game. The finale is left out because it
    // ends by itself and is timed below.
    for (int step = 0; step <= 10; ++step)
    {
        mScene->SetStep(step);
        Run(400); // twenty seconds, about the shortest level
        // Checked before FinishStep, which would force the end state and so hide a sequence that
        // is too slow for the level.
        switch (step)
        {
        case 3:
            EXPECT_EQ(mScene->GetLitCount(), 4);
            break;
        case 4:
            EXPECT_EQ(mScene->GetChainsBroken(), 4);
            EXPECT_EQ(mScene->GetCounter(), 4);
            break;
        case 5:
            EXPECT_FALSE(mScene->IsShackleShown());
            break;
        case 6:
            EXPECT_EQ(mScene->GetLitCount(), 4);
            break;
        default:
            break;
        }
        mScene->FinishStep();
        Run(2);
    }
    mScene->SetStep(TreeScene::kFinaleStep);
    int frames = 0;
    // The limit is 1200 frames of 0.05 seconds, one minute. The lower bound after the loop asks
    // for more than a second, so a finale that ends at once fails too.
    while (mScene->IsFinaleRunning() && frames < 1200)
    {
        Run(1);
        ++frames;
    }
    EXPECT_FALSE(mScene->IsFinaleRunning());
    EXPECT_GT(frames, 20);
    EXPECT_EQ(AllReports(), "");
}

} // namespace
