// Scenes: the layer file, the scene clock, the layers' update and drawing, the hand-back of
// layer objects, and the step protocol shared by the location scenes.

#include "SceneFixture.h"

#include "OggFixture.h"

#include "LeavesLayer.h"
#include "Scene.h"
#include "SceneParticles.h"

#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Render/Animation.h"
#include "Render/MeshSprite.h"
#include "Render/Sprite.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"
#include "Util/Colour.h"
#include "Util/MathUtil.h"

#include "TestAudio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{

using scenetest::DrawnQuad;

// Drives scenes through an injected clock and injected keys, and checks what they keep and draw. A
// typical test writes small images and a Lua layer file, loads it into a scene, and then inspects
// the layer list, the sprite manager's count or the quads recorded by DrawPass. Time moves in two
// steps: Tick refreshes the timer and the input, then the scene's own Update consumes them, so
// Tick has to come first. Drawn quads carry only a texture serial, so layers that must be told
// apart need different images or positions. StepScene and LeavesLastScene stand in for location
// scenes and expose the step protocol and the split drawing of leaves.
class SceneTest : public scenetest::SceneFixture
{
protected:
    // Steps from the front of the list without a range check, so i must be below the number of
    // layers. The tests that use it assert the list size first.
    const SceneLayer& Layer(const Scene& scene, std::size_t i)
    {
        return *std::next(scene.GetLayers().begin(), static_cast<long>(i));
    }
};

// A scene that follows the step protocol as the location scenes do; its table has steps 0 to 2.
class StepScene : public Scene
{
public:
    // Called by the tests and, through the virtual call, by the step key. The calls list shows
    // that the key took this route and did not change the step behind the scene's back.
    void SetStep(int step) override
    {
        // Entered before the range test, so a step outside the table still becomes the current
        // one: step 3 makes GetStep() return 3 while lastInTable stays 2.
        EnterStep(step);
        calls.push_back(step);
        if (step >= 0 && step <= 2)
            lastInTable = step;
    }
    // The key is read before the base update, which adds the frame time and updates the layers.
    // Without the first call the scene would ignore the step key, as a plain Scene does.
    void Update() override
    {
        UpdateStepKey();
        Scene::Update();
    }

    // These two forward to the scene's step sound functions, so a test can call them by name
    // without making a scene.
    static void Play(const std::string& name) { PlayStepSound(name); }
    static void Stop(const std::string& name) { StopStepSound(name); }

    std::vector<int> calls;
    // Starts at -1, which is no step of the table, until one from 0 to 2 is entered.
    int lastInTable = -1;
};

// A scene that hangs its leaves over everything else, as the waterfall and the island do.
class LeavesLastScene : public Scene
{
public:
    // Walks the layers twice: first those that are not leaves, then the leaves. Within each pass
    // the file order holds, so two leaves layers keep their order among themselves.
    void Render() override
    {
        RenderLayers(false);
        RenderLayers(true);
    }
};

TEST_F(SceneTest, LayerKindComesFromTheIntegerPartOfTypeKeptInEightBits)
{
    // The fraction is cut off towards zero, then the low eight bits are kept. So -0.5 gives 0,
    // -1.5 becomes -1 and then 255, 257 - 256 gives 1, and -258 + 512 gives 254. The value 1e12 +
    // 3 does not fit 32 bits, but 1e12 is a multiple of 256, so 3 remains; a conversion through a
    // 32-bit integer could not be relied on for that.
    struct Case
    {
        double value;
        std::uint8_t type;
    } cases[] = {{0, 0},   {1, 1},   {2, 2},   {3, 3},    {4, 4},      {5, 5},        {255, 255}, {-1, 255},
                 {256, 0}, {257, 1}, {1.9, 1}, {-0.5, 0}, {-1.5, 255}, {1e12 + 3, 3}, {-258, 254}};
    for (const Case& c : cases)
        EXPECT_EQ(SceneLayerType(c.value), c.type) << c.value;
    // NaN and infinity have no integer part, and casting them to an integer is undefined in C++,
    // so they have to be sorted out before the cast; both count as kind 0.
    EXPECT_EQ(SceneLayerType(std::nan("")), 0);
    EXPECT_EQ(SceneLayerType(HUGE_VAL), 0);
}

TEST_F(SceneTest, LayerFileMakesOneObjectPerEntryByKind)
{
    WriteImage("back.png", 64, 32);
    Write("test_bk.lua", R"(
        test_bk = {
            { Type = 0, Image = "back.png" },
            { Type = 1, Image = "back.png", Delay = 2.5 },
            { Type = 2, Image = "back.png" },
            { Type = 3, Image = "back.png", NumsCell = { 3, 2 }, MeshSize = { 60, 20 } },
            { Type = 4, Image = "back.png", SrcRectList = {}, LeavesList = {} },
            { Type = 5, Image = "back.png" },
            { Type = -1, Image = "back.png" },
            { Type = 256, Image = "back.png" },
            { Type = "3", Image = "back.png" },
            "not a layer",
            { Delay = 1, Image = "back.png" },
            { Type = "three", Image = "back.png" },
            { Type = true, Image = "back.png" },
            { Type = 1, Delay = "soon", Image = "back.png" },
        }
    )");
    // Taken before the load, because only the growth of the count belongs to the scene.
    const std::size_t before = mSprites->GetCount();
    Scene scene;
    scene.LoadLayers("test_bk.lua", "test_bk");
    EXPECT_EQ(AllReports(), "");

    // Ten of the fourteen entries become layers. Type -1 is kept as 255, 256 as 0, and the string
    // "3" counts as the number 3. The bare string, the entry without a Type, "three" and true are
    // passed over without a report. The last entry stays, although its delay is not a number.
    const std::vector<std::uint8_t> types = {0, 1, 2, 3, 4, 5, 255, 0, 3, 1};
    ASSERT_EQ(scene.GetLayers().size(), types.size());
    // Every layer object is the manager's, the leaves layer's sprite included.
    EXPECT_EQ(mSprites->GetCount(), before + types.size());
    for (std::size_t i = 0; i < types.size(); ++i)
    {
        const SceneLayer& layer = Layer(scene, i);
        EXPECT_EQ(layer.mType, types[i]) << i;
        ASSERT_NE(layer.mObject, nullptr) << i;
        const bool isAnimation = dynamic_cast<Animation*>(layer.mObject) != nullptr;
        const bool isSprite = dynamic_cast<Sprite*>(layer.mObject) != nullptr;
        const bool isMesh = dynamic_cast<MeshSprite*>(layer.mObject) != nullptr;
        const bool isLeaves = dynamic_cast<LeavesLayer*>(layer.mObject) != nullptr;
        // Kinds 1, 2, 5 and 255 all fall to the default: any kind without an object of its own is
        // made as an animation.
        switch (layer.mType)
        {
        case 0:
            // An animation must not pass for the plain sprite of kind 0, so the cast to Animation
            // has to fail as well.
            EXPECT_TRUE(isSprite && !isAnimation) << i;
            break;
        case 3:
            EXPECT_TRUE(isMesh) << i;
            break;
        case 4:
            EXPECT_TRUE(isLeaves) << i;
            break;
        default:
            EXPECT_TRUE(isAnimation) << i;
            break;
        }
        // Only entry 1 has a usable delay. The last layer, with Delay = "soon", falls back to
        // kNoDelay like the layers that name none.
        EXPECT_EQ(layer.mDelay, i == 1 ? 2.5f : SceneLayer::kNoDelay) << i;
    }
    // The mesh read its own description from the layer table.
    const auto* mesh = static_cast<const MeshSprite*>(Layer(scene, 3).mObject);
    // NumsCell = { 3, 2 } gives the columns first and the rows second.
    EXPECT_EQ(mesh->GetColumns(), 3);
    EXPECT_EQ(mesh->GetRows(), 2);
}

TEST_F(SceneTest, LayersAreAppendedAndHandedBackWhenTheSceneGoes)
{
    WriteImage("back.png", 64, 32);
    Write("one_bk.lua", R"(one_bk = { { Type = 0, Image = "back.png" }, { Type = 3, Image = "back.png" } })");
    Write("two_bk.lua", R"(two_bk = { { Type = 4, Image = "back.png" }, { Type = 1, Image = "back.png" } })");
    const std::size_t before = mSprites->GetCount();
    {
        // The scene lives in a block of its own, so its destructor has run by the time the count
        // is compared again below.
        Scene scene;
        scene.LoadLayers("one_bk.lua", "one_bk");
        // A second load keeps the layers of the first: indices 0 and 1 come from one_bk, 2 and 3
        // from two_bk.
        scene.LoadLayers("two_bk.lua", "two_bk");
        ASSERT_EQ(scene.GetLayers().size(), 4u);
        EXPECT_EQ(Layer(scene, 0).mType, 0);
        EXPECT_EQ(Layer(scene, 1).mType, 3);
        EXPECT_EQ(Layer(scene, 2).mType, 4);
        EXPECT_EQ(Layer(scene, 3).mType, 1);
        EXPECT_EQ(mSprites->GetCount(), before + 4);
    }
    EXPECT_EQ(mSprites->GetCount(), before);
    EXPECT_EQ(AllReports(), "");
}

TEST_F(SceneTest, MissingFileIsReportedWhileAMissingOrPlainGlobalAddsNothing)
{
    // The global plain_bk is a number, and absent_bk is never set. The table in other is there to
    // show that a load takes only the global it was asked for.
    Write("plain_bk.lua", "plain_bk = 7\nother = { { Type = 0 } }\n");
    Scene scene;
    scene.LoadLayers("plain_bk.lua", "plain_bk");
    scene.LoadLayers("plain_bk.lua", "absent_bk");
    EXPECT_TRUE(scene.GetLayers().empty());
    EXPECT_TRUE(testplatform::Reports().empty());

    // Comes after the quiet cases, so the single report can only be from this call. The file is
    // asked for in mixed case, but the report names it in lower case.
    scene.LoadLayers("Missing_BK.lua", "missing_bk");
    EXPECT_TRUE(scene.GetLayers().empty());
    ASSERT_EQ(testplatform::Reports().size(), 1u);
    EXPECT_NE(testplatform::Reports()[0].text.find("File not load: missing_bk.lua"), std::string::npos)
        << testplatform::Reports()[0].text;
}

TEST_F(SceneTest, SceneTimeGrowsByTheFrameTimeAndStopsAtOneHundred)
{
    Scene scene;
    EXPECT_EQ(scene.GetTime(), 0.0f);
    Tick(0.25);
    scene.Update();
    EXPECT_FLOAT_EQ(scene.GetTime(), 0.25f);
    // Frames without an update of the scene do not count.
    Tick(10.0);
    // This tick replaces the frame time of the ten-second one before it. The scene adds only the
    // latest frame, so its time goes from 0.25 to 0.75 and not to 10.75.
    Tick(0.5);
    scene.Update();
    EXPECT_FLOAT_EQ(scene.GetTime(), 0.75f);
    Tick(99.0);
    scene.Update();
    // Quarters are exact in a float, so 0.75 + 99 can be compared without a tolerance.
    EXPECT_EQ(scene.GetTime(), 99.75f);
    // 99.75 + 60 would be 159.75; the scene time is held at kMaxTime instead.
    Tick(60.0);
    scene.Update();
    EXPECT_EQ(scene.GetTime(), Scene::kMaxTime);
}

TEST_F(SceneTest, AnimationLayersRunAndShowFromTheirDelayAndOtherKindsOnlyShow)
{
    // Each layer its own image, so its quads can be told apart; each animation a frame strip
    // and one key of a stretched draw.
    for (const char* name : {"sprite.png", "now.png", "later.png", "frozen.png", "never.png"})
        WriteImage(name, 64, 32);
    // The five layers cover a plain sprite, an animation without delay, one delayed by 2, a kind 2
    // layer delayed by 1, and an animation whose delay of 100.5 lies above the largest scene time.
    Write("anim_bk.lua", R"(
        local strip = { FramesCols = 4, Speed = 2, Loop = 1 }
        anim_bk = {
            { Type = 0, Image = "sprite.png", Pos = { 5, 6 }, SrcRect = { 0, 0, 10, 8 } },
            { Type = 1, Image = "now.png", Animation = strip, DrawScale = { { 100, 0, 16, 16, 0 } } },
            { Type = 1, Image = "later.png", Delay = 2, Animation = strip, DrawScale = { { 200, 0, 16, 16, 0 } } },
            { Type = 2, Image = "frozen.png", Delay = 1, Animation = strip, DrawScale = { { 300, 0, 16, 16, 0 } } },
            { Type = 1, Image = "never.png", Delay = 100.5, Animation = strip, DrawScale = { { 400, 0, 16, 16, 0 } } },
        }
    )");
    Scene scene;
    scene.LoadLayers("anim_bk.lua", "anim_bk");
    ASSERT_EQ(scene.GetLayers().size(), 5u);
    std::vector<unsigned> serial;
    std::vector<const Animation*> anim(5, nullptr);
    for (std::size_t i = 0; i < 5; ++i)
    {
        serial.push_back(SerialOf(Layer(scene, i).mObject));
        // Stays null for layer 0, which is a plain sprite; only indices 1 to 4 may be used below.
        anim[i] = dynamic_cast<const Animation*>(Layer(scene, i).mObject);
    }

    // Gives one flag per layer in file order, true when the pass drew at least one quad with that
    // layer's texture.
    auto shown = [&](const std::vector<DrawnQuad>& quads)
    {
        std::vector<bool> out;
        for (unsigned s : serial)
            out.push_back(!Of(s, quads).empty());
        return out;
    };

    // Before any update: the sprite and the layer without a delay.
    std::vector<DrawnQuad> quads = DrawPass([&] { scene.Render(); });
    EXPECT_EQ(shown(quads), (std::vector<bool>{true, true, false, false, false}));
    // The sprite at its own position and size.
    const std::vector<DrawnQuad> sprite = Of(serial[0], quads);
    ASSERT_EQ(sprite.size(), 1u);
    // The position 5, 6 plus the 10 by 8 source rectangle gives a right edge of 15 and a bottom of
    // 14. The full image size of 64 by 32 plays no part.
    EXPECT_FLOAT_EQ(sprite[0].Left(), 5.0f);
    EXPECT_FLOAT_EQ(sprite[0].Top(), 6.0f);
    EXPECT_FLOAT_EQ(sprite[0].Right(), 15.0f);
    EXPECT_FLOAT_EQ(sprite[0].Bottom(), 14.0f);

    // At time 1.5 the delay of 1 has passed and the delay of 2 has not. Layer 3 is therefore
    // drawn, but as kind 2 its frame time stays 0; layer 2 is neither drawn nor advanced.
    Tick(1.5);
    scene.Update();
    EXPECT_GT(anim[1]->GetFrameTime(), 0.0f);
    EXPECT_EQ(anim[2]->GetFrameTime(), 0.0f);
    EXPECT_EQ(anim[3]->GetFrameTime(), 0.0f);
    quads = DrawPass([&] { scene.Render(); });
    EXPECT_EQ(shown(quads), (std::vector<bool>{true, true, false, true, false}));

    // Brings the time to exactly 2.0, the delay of layer 2. A delay counts as reached when the
    // time equals it, and the layer already advances in that same update, so the scene clock has
    // to move before the layers do.
    Tick(0.5);
    scene.Update();
    EXPECT_GT(anim[2]->GetFrameTime(), 0.0f);
    quads = DrawPass([&] { scene.Render(); });
    EXPECT_EQ(shown(quads), (std::vector<bool>{true, true, true, true, false}));

    // The scene clock stops at 100, so a delay above it never comes.
    for (int i = 0; i < 3; ++i)
    {
        Tick(50.0);
        scene.Update();
    }
    quads = DrawPass([&] { scene.Render(); });
    EXPECT_EQ(shown(quads), (std::vector<bool>{true, true, true, true, false}));
    EXPECT_EQ(anim[4]->GetFrameTime(), 0.0f);
    // Shown but never advanced.
    EXPECT_EQ(anim[3]->GetFrameTime(), 0.0f);
    EXPECT_EQ(anim[3]->GetFrame(), 0);

    // Layers are drawn in file order, first furthest back.
    std::vector<unsigned> order;
    // Neighbouring quads of one texture are folded into one entry. A layer drawn in two separate
    // places would show up twice and fail the comparison.
    for (const DrawnQuad& q : quads)
        if (order.empty() || order.back() != q.texture)
            order.push_back(q.texture);
    EXPECT_EQ(order, (std::vector<unsigned>{serial[0], serial[1], serial[2], serial[3]}));
}

TEST_F(SceneTest, LeavesLayerDrawsBetweenItsNeighboursAndTakesTheColourOfTheScene)
{
    WriteImage("back.png", 32, 32);
    WriteImage("leaf.png", 32, 32);
    Write("leafy_bk.lua", R"(leafy_bk = {
        { Type = 0, Image = "back.png" },
        { Type = 4, Image = "leaf.png", Velocity = 0, SrcRectList = { { 0, 0, 8, 8, 0, 0 } },
          LeavesList = { { 10, 10, 0, 1, 0, 1, 1, 1, 1 }, { 20, 10, 0, 1, 0, 0.5, 0.5, 0.5, 1 } } },
        { Type = 0, Image = "back.png", Pos = { 100, 0 } },
    })");
    Scene scene;
    scene.LoadLayers("leafy_bk.lua", "leafy_bk");
    ASSERT_EQ(scene.GetLayers().size(), 3u);
    const unsigned back = SerialOf(Layer(scene, 0).mObject);
    // The texture of a leaves layer is found through the sprite it owns, so the serial is asked of
    // GetSprite() and not of the layer object.
    const unsigned leaf = SerialOf(static_cast<LeavesLayer*>(Layer(scene, 1).mObject)->GetSprite());
    ASSERT_NE(leaf, 0u);

    // A night colour on every layer object, as a location scene sets it.
    for (const SceneLayer& layer : scene.GetLayers())
        layer.mObject->SetColour(0.3f, 0.3f, 0.8f, 1.0f);
    const std::vector<DrawnQuad> quads = DrawPass([&] { scene.Render(); });
    // One quad for each back sprite and one for each of the two leaves.
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[0].texture, back);
    EXPECT_EQ(quads[1].texture, leaf);
    EXPECT_EQ(quads[2].texture, leaf);
    EXPECT_EQ(quads[3].texture, back);
    EXPECT_EQ(quads[0].v[0].colour, Colour(0.3f, 0.3f, 0.8f, 1.0f).ToARGB());
    EXPECT_EQ(quads[1].v[0].colour, Colour(0.3f, 0.3f, 0.8f, 1.0f).ToARGB());
    // A leaf's own colour is multiplied by the layer's: 0.5 * 0.3 = 0.15 and 0.5 * 0.8 = 0.4. The
    // first leaf is white, so it shows the night colour unchanged.
    EXPECT_EQ(quads[2].v[0].colour, Colour(0.15f, 0.15f, 0.4f, 1.0f).ToARGB());
}

TEST_F(SceneTest, LeavesCanBeDrawnAfterEveryOtherLayerInTheirOwnOrder)
{
    WriteImage("back.png", 32, 32);
    WriteImage("leaf.png", 32, 32);
    WriteImage("leaf2.png", 32, 32);
    Write("leafy_bk.lua", R"(leafy_bk = {
        { Type = 4, Image = "leaf.png", Velocity = 0, SrcRectList = { { 0, 0, 8, 8, 0, 0 } },
          LeavesList = { { 10, 10, 0, 1, 0, 1, 1, 1, 1 } } },
        { Type = 0, Image = "back.png" },
        { Type = 4, Image = "leaf2.png", Velocity = 0, SrcRectList = { { 0, 0, 8, 8, 0, 0 } },
          LeavesList = { { 10, 10, 0, 1, 0, 1, 1, 1, 1 } } },
        { Type = 0, Image = "back.png", Pos = { 100, 0 } },
    })");
    LeavesLastScene scene;
    scene.LoadLayers("leafy_bk.lua", "leafy_bk");
    ASSERT_EQ(scene.GetLayers().size(), 4u);
    // Both back layers use one image and so share this serial; the checks below tell them apart by
    // their left edges, 0 and 100.
    const unsigned back = SerialOf(Layer(scene, 1).mObject);
    const unsigned leaf = SerialOf(static_cast<LeavesLayer*>(Layer(scene, 0).mObject)->GetSprite());
    const unsigned leaf2 = SerialOf(static_cast<LeavesLayer*>(Layer(scene, 2).mObject)->GetSprite());
    // The file lists leaf, back, leaf2, back. The two passes turn that into back, back, leaf,
    // leaf2.
    const std::vector<DrawnQuad> quads = DrawPass([&] { scene.Render(); });
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[0].texture, back);
    EXPECT_FLOAT_EQ(quads[0].Left(), 0.0f);
    EXPECT_EQ(quads[1].texture, back);
    EXPECT_FLOAT_EQ(quads[1].Left(), 100.0f);
    EXPECT_EQ(quads[2].texture, leaf);
    EXPECT_EQ(quads[3].texture, leaf2);
}

TEST_F(SceneTest, AMissingEffectCountsAsEndedAndAnIndexOutsideAListAsMissing)
{
    // No system at all: ended, each emitter too, so nothing that waits on it waits for ever.
    EXPECT_TRUE(scenefx::HasEnded(nullptr));
    EXPECT_TRUE(scenefx::EmitterEnded(nullptr, 0));
    EXPECT_TRUE(scenefx::HasStopped(nullptr));
    // Neither call returns anything to check; the point is that both accept a missing system and
    // come back.
    scenefx::Run(static_cast<ParticleSystem*>(nullptr), 0.1f);
    scenefx::RestartLooping(nullptr);

    // A looping system with two emitters: alive, its emitters too, a third one past the end ended.
    WriteImage("dot.png", 8, 8);
    Write("twin.particle", "twin = { { Sprite = { Image = 'dot.png' }, PerSecond = 10, Loop = 1 },"
                           " { Sprite = { Image = 'dot.png' }, PerSecond = 10, Loop = 1 } }");
    ParticleManager particles;
    // MakeEffect is given only a name, so the particle manager above has to exist before the call.
    ParticleSystem* twin = scenefx::MakeEffect("twin");
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->GetCount(), 2u);
    scenefx::RestartLooping(twin);
    scenefx::Run(twin, 0.1f);
    EXPECT_FALSE(scenefx::HasEnded(twin));
    EXPECT_FALSE(scenefx::EmitterEnded(twin, 1));
    // The system has emitters 0 and 1, so 2 is the first index past the end.
    EXPECT_TRUE(scenefx::EmitterEnded(twin, 2));

    std::vector<ParticleSystem*> list = {twin};
    EXPECT_EQ(scenefx::At(list, 0), twin);
    EXPECT_EQ(scenefx::At(list, 1), nullptr);
    // The index is signed, so At has to check the lower bound too and not only the size.
    EXPECT_EQ(scenefx::At(list, -1), nullptr);
    Array<ParticleSystem*> array;
    array.Add(twin);
    EXPECT_EQ(scenefx::At(array, 0), twin);
    EXPECT_EQ(scenefx::At(array, 1), nullptr);
    EXPECT_EQ(AllReports(), "");
}

TEST_F(SceneTest, MeshTopRowWavesWithTheApplicationClockWhileOtherRowsStay)
{
    WriteImage("water.png", 64, 64);
    Write("mesh_bk.lua", R"(mesh_bk = {
        { Type = 3, Image = "water.png", Pos = { 10, 20 }, NumsCell = { 5, 3 }, MeshSize = { 100, 60 } } })");
    Write("mesh2_bk.lua", R"(mesh2_bk = {
        { Type = 3, Image = "water.png", NumsCell = { 4, 2 }, MeshSize = { 48, 10 } } })");
    Scene early;
    // Two meshes of different grids and sizes are used, so that agreement between them can only
    // come from the shared clock.
    early.LoadLayers("mesh_bk.lua", "mesh_bk");
    Scene late;
    late.LoadLayers("mesh2_bk.lua", "mesh2_bk");
    ASSERT_EQ(early.GetLayers().size(), 1u);
    ASSERT_EQ(late.GetLayers().size(), 1u);
    auto* a = static_cast<MeshSprite*>(Layer(early, 0).mObject);
    auto* b = static_cast<MeshSprite*>(Layer(late, 0).mObject);

    // The first scene runs for a while before the second is updated at all: their scene times
    // differ, the clock they wave by does not.
    for (int i = 0; i < 7; ++i)
    {
        Tick(0.3);
        early.Update();
    }
    // The first scene has run for 7 * 0.3 = 2.1 seconds, this one for a single frame of 0.3. A
    // wave driven by scene time would now be out of step.
    late.Update();
    const float t = mTimer->GetTime();
    ASSERT_GT(t, 2.0f);
    EXPECT_NE(early.GetTime(), late.GetTime());

    for (MeshSprite* mesh : {a, b})
    {
        for (std::uint16_t i = 0; i < mesh->GetColumns(); ++i)
        {
            const Vertex* top = mesh->GetNode(i, 0);
            ASSERT_NE(top, nullptr);
            const float column = static_cast<float>(i);
            // Each top node swings around its grid place by at most 5 to either side, one radian
            // further per column. Where column + t is 4.1, for example, the cosine is about -0.57
            // and the node sits about 2.9 to the left.
            EXPECT_NEAR(top->x, column * mesh->GetCellWidth() + 5.0f * std::cos(column + t), 1e-4f) << i;
            EXPECT_EQ(top->y, 0.0f);
            for (std::uint16_t row = 1; row < mesh->GetRows(); ++row)
            {
                const Vertex* node = mesh->GetNode(i, row);
                // Rows below the top must lie on the grid exactly, hence no tolerance.
                EXPECT_EQ(node->x, column * mesh->GetCellWidth()) << i << "," << row;
                EXPECT_EQ(node->y, static_cast<float>(row) * mesh->GetCellHeight()) << i << "," << row;
            }
        }
    }
    // In step: the same sideways offset for the same column.
    EXPECT_NEAR(a->GetNode(2, 0)->x - 2 * a->GetCellWidth(), b->GetNode(2, 0)->x - 2 * b->GetCellWidth(),
                1e-4f);

    // Drawn at its own position: the bottom-left node of the grid lies there, offset by its
    // place in the grid.
    const std::vector<DrawnQuad> quads = DrawPass([&] { early.Render(); });
    ASSERT_FALSE(quads.empty());
    bool found = false;
    // Looks for column 0 of row 2, the last of three rows, moved by the layer's position 10, 20.
    // That row does not wave, so the match can be exact; a top node would depend on the clock.
    for (const DrawnQuad& q : quads)
        for (const Vertex& v : q.v)
            found = found || (v.x == 10.0f && v.y == 20.0f + 2 * a->GetCellHeight());
    EXPECT_TRUE(found);
}

TEST_F(SceneTest, BaseOperationsKeepTheStepAndOnlyFinishSetsItsFlag)
{
    Scene scene;
    // The base Load neither marks the scene as loaded nor adds layers, and the base SetStep below
    // ignores its argument.
    scene.Load();
    EXPECT_FALSE(scene.IsLoaded());
    EXPECT_TRUE(scene.GetLayers().empty());
    scene.SetStep(5);
    EXPECT_EQ(scene.GetStep(), 0);
    EXPECT_FALSE(scene.IsStepFinished());
    EXPECT_FALSE(scene.IsFinaleRunning());
    scene.FinishStep();
    EXPECT_TRUE(scene.IsStepFinished());
    EXPECT_EQ(scene.GetStep(), 0);

    // The base update has no step key.
    testplatform::SetKey(Scene::kStepKey, true);
    // The input picks up an injected key only when it is updated, which Tick does; without it the
    // check below would prove nothing.
    Tick(0.1);
    scene.Update();
    EXPECT_EQ(scene.GetStep(), 0);
}

TEST_F(SceneTest, StepKeyAdvancesByOneOnEachPressThroughTheScenesOwnSetStep)
{
    StepScene scene;
    scene.SetStep(1);
    // Sets the flag by hand, so that the key press can be seen to clear it on entering the next
    // step.
    scene.FinishStep();
    ASSERT_TRUE(scene.IsStepFinished());

    // Pressed in this frame: the next step, unfinished.
    testplatform::SetKey(Scene::kStepKey, true);
    Tick(0.1);
    scene.Update();
    EXPECT_EQ(scene.GetStep(), 2);
    EXPECT_FALSE(scene.IsStepFinished());
    // Held: no further step.
    Tick(0.1);
    scene.Update();
    EXPECT_EQ(scene.GetStep(), 2);
    // Another key does nothing.
    testplatform::SetKey(Scene::kStepKey, false);
    // The step key is released in the same frame as T goes down, so neither the release nor the
    // other key may advance the step.
    testplatform::SetKey('T', true);
    Tick(0.1);
    scene.Update();
    EXPECT_EQ(scene.GetStep(), 2);
    // Nothing guards the key: it carries the scene past its last step.
    testplatform::SetKey(Scene::kStepKey, true);
    Tick(0.1);
    scene.Update();
    EXPECT_EQ(scene.GetStep(), 3);
    // One entry for the direct call and one for each of the two presses; the frame with the key
    // held added none.
    EXPECT_EQ(scene.calls, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(scene.lastInTable, 2);
    // The scene clock ran in every update.
    EXPECT_FLOAT_EQ(scene.GetTime(), 0.4f);
}

TEST_F(SceneTest, StepSoundsPlayAndStopByNameAndUnlistedNamesAreSkipped)
{
    testplatform::ResetAudio();
    Write("step.ogg", EncodeOgg(TestSignal(44100, 1, 44100), 1, 44100));
    Write("audiolist.audio",
          R"(audiolist = { { Name = "ray1", File = "step.ogg", Volume = 1, Cache = 2 } })");
    // Made after the list and the sound file are written. The step sound functions take no
    // manager, only a name, so this one has to be alive while they run.
    auto sounds = std::make_unique<SoundManager>(nullptr);
    Sound* ray = sounds->GetByName("ray1", true);
    ASSERT_NE(ray, nullptr);
    ASSERT_TRUE(ray->IsEnabled());

    StepScene::Play("ray1");
    EXPECT_TRUE(ray->IsPlaying(0));
    EXPECT_FALSE(ray->IsPlaying(1));
    // The test backend never finishes a sound, so channel 0 is still busy and the second play
    // takes channel 1, which Cache = 2 provides.
    StepScene::Play("ray1");
    EXPECT_TRUE(ray->IsPlaying(1));
    // One stop silences both channels, not just the latest.
    StepScene::Stop("ray1");
    EXPECT_FALSE(ray->IsPlaying(0));
    EXPECT_FALSE(ray->IsPlaying(1));

    // This name is not in the list; playing and stopping it must leave no report.
    StepScene::Play("tree_part");
    StepScene::Stop("tree_part");
    EXPECT_EQ(AllReports(), "");
    sounds.reset();
}

} // namespace
