/*
 * Builds animations from script tables, advances them by fixed time steps and checks the frame,
 * the key track and the vertices that come out. An animation can carry a list of frames, whose
 * time is counted in frames, and one key track (DrawEx, DrawScale or DrawClip) whose time runs
 * along the key times. Update() moves both and Draw() uses the track, so most tests call them in
 * that order. The quads start at the bottom left corner and go on to bottom right, top right and
 * top left, with y pointing down, which the vertex indexes in the checks depend on.
 */
#include "Render/Animation.h"
#include "SpriteTestFixture.h"

#include <gtest/gtest.h>

namespace
{

using spritetest::QuadOf;
using spritetest::SpriteFixture;

class AnimationTest : public SpriteFixture
{
protected:
    // Each call assigns the global A anew, so a test can build several animations one after
    // another.
    Animation* Make(const std::string& table)
    {
        RunScript("A = " + table);
        return mSprites->CreateAnimation(Global("A"));
    }
};

TEST_F(AnimationTest, FramesFromAGridStopAtTheCount)
{
    WriteImage("sheet.png", 256, 128);
    Animation* a =
        Make("{ Image = 'sheet.png', Animation = { FramesCols = 4, FramesRows = 2, NumFrames = 6 } }");
    // The grid has 4 * 2 = 8 cells of 64 by 64, numbered along the rows, so frame 4 opens the
    // second row. NumFrames leaves out the last two cells, and an index past the end gives an
    // empty rectangle.
    ASSERT_EQ(a->GetFrameCount(), 6u);
    EXPECT_EQ(a->GetFrameRect(0), Rect(0, 0, 64, 64));
    EXPECT_EQ(a->GetFrameRect(3), Rect(192, 0, 256, 64));
    EXPECT_EQ(a->GetFrameRect(4), Rect(0, 64, 64, 128));
    EXPECT_EQ(a->GetFrameRect(5), Rect(64, 64, 128, 128));
    EXPECT_EQ(a->GetFrameRect(6), Rect());

    // Without a count every cell is a frame; the grid covers the source rectangle.
    Animation* b =
        Make("{ Image = 'sheet.png', SrcRect = { 0, 64, 256, 128 }, Animation = { FramesCols = 2 } }");
    // FramesRows is absent and counts as one row, so the 256 by 64 source splits into two cells
    // 128 wide.
    ASSERT_EQ(b->GetFrameCount(), 2u);
    EXPECT_EQ(b->GetFrameRect(1), Rect(128, 64, 256, 128));
}

// An explicit list replaces the grid, so FramesCols = 3 does not decide the count. The entry with
// three numbers and the plain 7 are left out, and the last rectangle moves up to index 1.
TEST_F(AnimationTest, FramesListKeepsOnlyRectangles)
{
    Animation* a = Make("{ Animation = { FramesCols = 3, FramesList = { { 0, 0, 32, 32 }, { 32, 0, 64 }, 7,"
                        " { 64, 0, 96, 32 } } } }");
    ASSERT_EQ(a->GetFrameCount(), 2u);
    EXPECT_EQ(a->GetFrameRect(0), Rect(0, 0, 32, 32));
    EXPECT_EQ(a->GetFrameRect(1), Rect(64, 0, 96, 32));
}

struct FrameCase
{
    const char* name;
    float speed;
    int loop;
    // Seconds passed to Update() one after another; frames holds the expected frame after each and
    // must have at least as many entries.
    std::vector<float> steps;
    std::vector<int> frames;
    // Position after the last step, counted in frames and not in seconds.
    float finalTime;
};

class AnimationFrameTest : public AnimationTest, public ::testing::WithParamInterface<FrameCase>
{
};

TEST_P(AnimationFrameTest, PlaysFrames)
{
    const FrameCase& c = GetParam();
    WriteImage("sheet.png", 256, 64);
    Animation* a =
        Make("{ Image = 'sheet.png', Animation = { FramesCols = 4, Speed = " + std::to_string(c.speed) +
             ", Loop = " + std::to_string(c.loop) + " } }");
    ASSERT_EQ(a->GetFrameCount(), 4u);
    for (std::size_t i = 0; i < c.steps.size(); ++i)
    {
        a->Update(c.steps[i]);
        SCOPED_TRACE("step " + std::to_string(i));
        EXPECT_EQ(a->GetFrame(), c.frames[i]);
        // The source rectangle follows the frame.
        EXPECT_EQ(a->GetSrcRect(), a->GetFrameRect(a->GetFrame()));
    }
    // A tolerance is needed because the float products of speed and step are summed up.
    EXPECT_NEAR(a->GetFrameTime(), c.finalTime, 1e-5);
}

// Position is speed times elapsed time. SlowSpeed goes 0.8, 1.6, 2.4 and shows frames 0, 1, 2. The
// two directions wrap differently: forwards a loop restarts at exactly 0, but backwards the
// overshoot is kept, so -0.5 becomes 3.5 in a list of four frames and the next step gives 2.5.
const FrameCase kFrameCases[] = {
    // 3.5 frames, then 4.1: the remainder is dropped.
    {"LoopRestartsAtZero", 10.0f, 1, {0.35f, 0.06f}, {3, 0}, 0.0f},
    {"NoLoopHoldsTheLastFrame", 10.0f, 0, {0.35f, 0.06f, 5.0f}, {3, 3, 3}, 3.0f},
    {"SlowSpeed", 2.0f, 1, {0.4f, 0.4f, 0.4f}, {0, 1, 2}, 2.4f},
    // Played backwards, a loop wraps to the end and a single run stops at the first frame.
    {"NegativeSpeedLoopWraps", -10.0f, 1, {0.05f, 0.1f}, {3, 2}, 2.5f},
    {"NegativeSpeedNoLoopStopsAtZero", -10.0f, 0, {0.05f, 1.0f}, {0, 0}, 0.0f},
};

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Speeds, AnimationFrameTest, ::testing::ValuesIn(kFrameCases),
                         [](const ::testing::TestParamInfo<FrameCase>& testCase)
                         { return testCase.param.name; });

// Speeds and frame times that no data set should hold still index inside the frame list.
TEST_F(AnimationTest, WildSpeedsAndTimesKeepTheFrameInTheList)
{
    // Written as script expressions because the division by zero has to happen in the script,
    // where it yields NaN or an infinity.
    const char* const speeds[] = {"0/0", "1/0", "-1/0", "1e30", "-1e30", "-3"};
    // The steps run on one animation without a reset, so a position spoilt by 1e30 is carried into
    // the later, ordinary steps.
    const float steps[] = {0.016f, 1e30f, -1e30f, 0.0f, 1e-30f, 7.0f};
    for (const char* speed : speeds)
        for (int loop = 0; loop <= 1; ++loop)
        {
            SCOPED_TRACE(std::string("speed ") + speed + " loop " + std::to_string(loop));
            Animation* a = Make(
                std::string("{ Animation = { FramesCols = 5, FramesList = { { 0, 0, 1, 1 }, { 1, 0, 2, 1 },"
                            " { 2, 0, 3, 1 } }, Speed = ") +
                speed + ", Loop = " + std::to_string(loop) + " } }");
            ASSERT_EQ(a->GetFrameCount(), 3u);
            for (float dt : steps)
            {
                a->Update(dt);
                ASSERT_LT(a->GetFrame(), 3);
                EXPECT_EQ(a->GetSrcRect(), a->GetFrameRect(a->GetFrame()));
            }
        }
}

TEST_F(AnimationTest, ScrollMovesCoordinatesOnlyWithoutFrames)
{
    WriteImage("water.png", 64, 64);
    Animation* scroll = Make("{ Image = 'water.png', MoveUV = { 0.5, -0.25 } }");
    scroll->Update(0.5f);
    scroll->Update(0.5f);
    const std::vector<Vertex> q = QuadOf(scroll->GetRenderData());
    // Two half seconds move the coordinates by (0.5, -0.25). The bottom left corner goes from (0,
    // 1) to (0.5, 0.75) and the top right from (1, 0) to (1.5, -0.25); values outside 0 to 1 are
    // left as they are.
    EXPECT_FLOAT_EQ(q[0].u, 0.5f);
    EXPECT_FLOAT_EQ(q[0].v, 0.75f);
    EXPECT_FLOAT_EQ(q[2].u, 1.5f);
    EXPECT_FLOAT_EQ(q[2].v, -0.25f);

    // With frames every update sets the frame's coordinates again.
    Animation* framed = Make("{ Image = 'water.png', MoveUV = { 0.5, 0 }, Animation = { FramesCols = 2 } }");
    framed->Update(0.5f);
    // Frame 0 of two columns covers u from 0 to 0.5, with nothing added by MoveUV.
    EXPECT_FLOAT_EQ(framed->GetRenderData().mVertexData[0].u, 0.0f);
    EXPECT_FLOAT_EQ(framed->GetRenderData().mVertexData[1].u, 0.5f);
}

// A DrawEx key is eight numbers: position x and y, scale x and y, angle, origin x and y, and the
// key time. Type 0 runs back and forth between the first and the last key.
const char* const kPingPong =
    "{ DrawEx = { Type = 0, { 0, 0, 1, 1, 0, 0, 0, 0 }, { 100, 50, 3, 1, 2, 4, 6, 2 } } }";

TEST_F(AnimationTest, DrawExPingPongRunsToTheEndHoldsAndReturns)
{
    Animation* a = Make(kPingPong);
    ASSERT_EQ(a->GetDrawExKeyCount(), 2u);

    a->Update(1.0f);
    // One second is halfway to the key at 2.0, so each value is the mean of both keys: scale x is
    // (1 + 3) / 2 = 2 and origin y is (0 + 6) / 2 = 3.
    EXPECT_FLOAT_EQ(a->GetDrawEx().pos.x, 50.0f);
    EXPECT_FLOAT_EQ(a->GetDrawEx().pos.y, 25.0f);
    EXPECT_FLOAT_EQ(a->GetDrawEx().scale.x, 2.0f);
    EXPECT_FLOAT_EQ(a->GetDrawEx().angle, 1.0f);
    EXPECT_FLOAT_EQ(a->GetDrawEx().origin.y, 3.0f);

    // The frame that reaches the end and the next one show the last key.
    a->Update(1.5f);
    EXPECT_FLOAT_EQ(a->GetTrackTime(), 2.0f);
    EXPECT_FLOAT_EQ(a->GetDrawEx().pos.x, 100.0f);
    // The turn uses up this step: the time stays at 2.0 and only the next update moves back.
    a->Update(0.5f);
    EXPECT_FLOAT_EQ(a->GetTrackTime(), 2.0f);
    EXPECT_FLOAT_EQ(a->GetTrackRate(), -1.0f);

    a->Update(0.5f);
    EXPECT_FLOAT_EQ(a->GetTrackTime(), 1.5f);
    EXPECT_FLOAT_EQ(a->GetDrawEx().pos.x, 75.0f);
    a->Update(2.0f);
    // 1.5 - 2.0 falls below the start and is held at 0. Unlike at the far end, the rate is already
    // forward again after the same update, so no step is lost here.
    EXPECT_FLOAT_EQ(a->GetTrackTime(), 0.0f);
    EXPECT_FLOAT_EQ(a->GetTrackRate(), 1.0f);
    a->Update(0.5f);
    EXPECT_FLOAT_EQ(a->GetDrawEx().pos.x, 25.0f);
}

TEST_F(AnimationTest, PingPongTurnsAtRateMinusOneEvenAfterFramesOfNoTime)
{
    Animation* a = Make(kPingPong);
    a->Update(2.0f);
    // The time now sits exactly on the last key. Updates of zero length must neither flip the
    // direction again nor scale the rate, or the next step would not arrive at 2.0 - 0.5 = 1.5.
    a->Update(0.0f);
    a->Update(0.0f);
    a->Update(0.0f);
    EXPECT_FLOAT_EQ(a->GetTrackRate(), -1.0f);
    a->Update(0.5f);
    EXPECT_FLOAT_EQ(a->GetTrackTime(), 1.5f);
}

TEST_F(AnimationTest, TrackModesAtTheEnd)
{
    // Loop: back to the start on reaching the last key time.
    Animation* loop =
        Make("{ DrawEx = { Type = 1, { 0, 0, 1, 1, 0, 0, 0, 0 }, { 10, 0, 1, 1, 0, 0, 0, 1 } } }");
    loop->Update(0.5f);
    // 0.5 + 0.6 passes the last key at 1.0; the track restarts at 0 and the extra 0.1 is dropped.
    loop->Update(0.6f);
    EXPECT_FLOAT_EQ(loop->GetTrackTime(), 0.0f);
    EXPECT_FLOAT_EQ(loop->GetDrawEx().pos.x, 0.0f);

    // Any other DrawEx mode runs on and stays at the last key.
    Animation* other =
        Make("{ DrawEx = { Type = 2, { 0, 0, 1, 1, 0, 0, 0, 0 }, { 10, 0, 1, 1, 0, 0, 0, 1 } } }");
    other->Update(3.0f);
    EXPECT_FLOAT_EQ(other->GetDrawEx().pos.x, 10.0f);
    EXPECT_TRUE(other->IsRunning());

    // DrawClip hold: stops at the last key and reports it; a rewind starts it again.
    Animation* hold =
        Make("{ DrawClip = { Type = 2, { 0, 0, 0, 0, 10, 10, 0 }, { 20, 0, 0, 0, 30, 10, 1 } } }");
    // A DrawClip key is seven numbers: position, the four edges of the clip rectangle and the
    // time. Type 2 stops here, while the same number in DrawEx above keeps running, so the meaning
    // of Type depends on the track.
    hold->Update(0.5f);
    EXPECT_TRUE(hold->IsRunning());
    EXPECT_FLOAT_EQ(hold->GetDrawClip().clip.x2, 20.0f);
    hold->Update(0.7f);
    EXPECT_FALSE(hold->IsRunning());
    EXPECT_FLOAT_EQ(hold->GetTrackTime(), 1.0f);
    EXPECT_FLOAT_EQ(hold->GetDrawClip().pos.x, 20.0f);
    // A stopped track ignores further time and keeps showing its last key.
    hold->Update(0.3f);
    EXPECT_FLOAT_EQ(hold->GetDrawClip().clip.x2, 30.0f);
    hold->RewindTrack();
    EXPECT_TRUE(hold->IsRunning());
}

TEST_F(AnimationTest, SingleKeysAndEqualTimes)
{
    Animation* single = Make("{ DrawScale = { { 7, 8, 30, 40, 0 } } }");
    for (float dt : {0.0f, 0.25f, 3.0f})
    {
        single->Update(dt);
        EXPECT_FLOAT_EQ(single->GetDrawScale().pos.x, 7.0f);
        EXPECT_FLOAT_EQ(single->GetDrawScale().size.y, 40.0f);
    }

    // Two keys at one time: the divisor is 1, so nothing is divided by zero.
    Animation* equal = Make("{ DrawEx = { Type = 3, { 0, 0, 1, 1, 0, 0, 0, 1 }, { 10, 0, 1, 1, 0, 0, 0, 1 },"
                            " { 20, 0, 1, 1, 0, 0, 0, 1 } } }");
    // Between the first two keys the span is 1 - 1 = 0, replaced by 1. At time 0.5 the fraction is
    // (0.5 - 1) / 1 = -0.5, and 0 + 10 * -0.5 gives -5. The second step reaches the last key time,
    // so the last key is taken as it is.
    equal->Update(0.5f);
    EXPECT_FLOAT_EQ(equal->GetDrawEx().pos.x, -5.0f);
    equal->Update(0.5f);
    EXPECT_FLOAT_EQ(equal->GetDrawEx().pos.x, 20.0f);
}

// The tracks are tried in the order DrawEx, DrawScale, DrawClip, and the first that yields a valid
// key shuts out the rest. What counts is a valid key, not the presence of the table.
TEST_F(AnimationTest, OnlyTheFirstTrackWithKeysIsRead)
{
    // A DrawEx table without one valid key lets the DrawScale keys in.
    Animation* a =
        Make("{ DrawEx = { { 1, 2, 3 } }, DrawScale = { { 0, 0, 10, 10, 0 }, { 4, 4, 20, 20, 1 } },"
             " DrawClip = { { 0, 0, 0, 0, 1, 1, 0 } } }");
    EXPECT_EQ(a->GetDrawExKeyCount(), 0u);
    EXPECT_EQ(a->GetDrawScaleKeyCount(), 2u);
    EXPECT_EQ(a->GetDrawClipKeyCount(), 0u);
    a->Update(0.5f);
    const std::vector<Vertex> drawn = DrawInPass([&] { a->Draw(); });
    ASSERT_EQ(drawn.size(), 4u);
    // Halfway between the keys the position is 2 and the size 15, so the quad runs from 2 to 17.
    EXPECT_FLOAT_EQ(drawn[3].x, 2.0f);
    EXPECT_FLOAT_EQ(drawn[1].x, 17.0f);
    EXPECT_FLOAT_EQ(drawn[1].y, 17.0f);

    Animation* both =
        Make("{ DrawEx = { { 1, 2, 1, 1, 0, 0, 0, 0 } }, DrawScale = { { 0, 0, 10, 10, 0 } } }");
    EXPECT_EQ(both->GetDrawExKeyCount(), 1u);
    EXPECT_EQ(both->GetDrawScaleKeyCount(), 0u);
}

TEST_F(AnimationTest, DrawUsesTheTrackAndNothingWithoutOne)
{
    WriteImage("leaf.png", 32, 32);
    Animation* none = Make("{ Image = 'leaf.png' }");
    // An image alone is not enough: Draw() takes its position from a track.
    EXPECT_TRUE(DrawInPass([&] { none->Draw(); }).empty());

    Animation* ex = Make("{ Image = 'leaf.png', DrawEx = { { 100, 100, 2, 2, 0, 0, 0, 0 } } }");
    const std::vector<Vertex> turned = DrawInPass([&] { ex->Draw(); });
    ASSERT_EQ(turned.size(), 4u);
    // DrawEx places the middle of the image on the position. 32 pixels at scale 2 reach 32 to each
    // side of 100, so the bottom left corner is (68, 132). No Update() came before, so the first
    // key already applies after loading.
    EXPECT_FLOAT_EQ(turned[0].x, 68.0f);
    EXPECT_FLOAT_EQ(turned[0].y, 132.0f);

    // The clip track trims the current frame and leaves the frame rectangle in place.
    Animation* clip = Make("{ Image = 'leaf.png', DrawClip = { { 10, 0, 0, 0, 20, 600, 0 } } }");
    const std::vector<Vertex> clipped = DrawInPass([&] { clip->Draw(); });
    ASSERT_EQ(clipped.size(), 4u);
    // The image would span x from 10 to 42, but the clip ends at 20, which leaves 10 of its 32
    // pixels and cuts u in the same proportion.
    EXPECT_FLOAT_EQ(clipped[1].x, 20.0f);
    EXPECT_FLOAT_EQ(clipped[1].u, 10.0f / 32.0f);
    EXPECT_EQ(clip->GetSrcRect(), Rect(0, 0, 32, 32));
}

// The DrawFrame calls take the frame as an argument. They change the source rectangle and the
// vertices, but not the playing position, which the last checks compare with the 1.5 set at the
// start.
TEST_F(AnimationTest, FrameDrawingLeavesTheFrameTime)
{
    WriteImage("sheet.png", 128, 32);
    Animation* a = Make("{ Image = 'sheet.png', Animation = { FramesCols = 4, Speed = 1 } }");
    a->Update(1.5f);
    a->DrawFrame(10, 20, 2);
    EXPECT_EQ(a->GetSrcRect(), Rect(64, 0, 96, 32));
    EXPECT_FLOAT_EQ(a->GetRenderData().mVertexData[1].x, 42.0f);
    // Past the list: the last frame.
    a->DrawFrame(Vector2(0, 0), 99);
    EXPECT_EQ(a->GetSrcRect(), Rect(96, 0, 128, 32));
    a->DrawFrameEx(50, 50, 0, 1, 1, 0, 0, 0);
    EXPECT_EQ(a->GetSrcRect(), Rect(0, 0, 32, 32));
    // Like the DrawEx track, this call centres the frame: 50 - 32 / 2 = 34.
    EXPECT_FLOAT_EQ(a->GetRenderData().mVertexData[0].x, 34.0f);
    a->DrawFrameClip(-16, 0, 1, Rect(0, 0, 800, 600));
    // Frame 1 covers 32 to 64 in the sheet. At x = -16 its left half lies outside the clip, so the
    // rectangle starts at 48. Here the source rectangle itself is trimmed, which the clip track
    // does not do.
    EXPECT_EQ(a->GetSrcRect(), Rect(48, 0, 64, 32));
    EXPECT_FLOAT_EQ(a->GetFrameTime(), 1.5f);
    EXPECT_EQ(a->GetFrame(), 1);

    // No frames: nothing drawn.
    Animation* bare = mSprites->CreateAnimation("sheet.png");
    EXPECT_TRUE(DrawInPass([&] { bare->DrawFrame(0, 0, 0); }).empty());
}

TEST_F(AnimationTest, CopyLooksLikeItsTemplate)
{
    WriteImage("spark.png", 64, 32);
    Animation* model = Make("{ Image = 'spark.png', SrcRect = { 0, 0, 32, 32 }, Colour = { 1, 0, 0, 0.5 },"
                            " BlendMode = 'add', MirrorH = 1, MoveUV = { 1, 0 },"
                            " Animation = { FramesCols = 2, Speed = 5, Loop = 1 } }");
    // 0.3 s at speed 5 gives position 1.5, so the template is on frame 1 and the copy has to take
    // over a running state, not just the settings.
    model->Update(0.3f);
    // The copy is created with the template's image name first and then filled by CopyFrom().
    Animation* copy = mSprites->CreateAnimation(model->GetImageName());
    copy->CopyFrom(*model);

    EXPECT_EQ(copy->GetBlendMode(), 2);
    EXPECT_EQ(copy->GetSrcRect(), model->GetSrcRect());
    EXPECT_EQ(copy->GetFrameCount(), 2u);
    EXPECT_EQ(copy->GetFrame(), model->GetFrame());
    EXPECT_FLOAT_EQ(copy->GetFrameTime(), model->GetFrameTime());
    EXPECT_FLOAT_EQ(copy->GetSpeed(), 5.0f);
    EXPECT_TRUE(copy->IsLoop());
    // Mirrored and tinted at once, as the template is.
    const std::vector<Vertex> a = QuadOf(model->GetRenderData());
    const std::vector<Vertex> b = QuadOf(copy->GetRenderData());
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(b[i].u, a[i].u) << i;
        EXPECT_FLOAT_EQ(b[i].v, a[i].v) << i;
        EXPECT_EQ(b[i].colour, a[i].colour) << i;
    }
    // The colour is packed as alpha, red, green, blue; an alpha of 0.5 becomes 0x80.
    EXPECT_EQ(b[0].colour, 0x80FF0000u);

    // The key track is not copied; an empty frame list leaves the copy's own.
    Animation* framed = Make("{ Animation = { FramesCols = 3 }, DrawScale = { { 0, 0, 1, 1, 0 } } }");
    Animation* bare = mSprites->CreateAnimation("empty");
    framed->CopyFrom(*bare);
    EXPECT_EQ(framed->GetFrameCount(), 3u);
    bare->CopyFrom(*framed);
    EXPECT_EQ(bare->GetDrawScaleKeyCount(), 0u);
}

TEST_F(AnimationTest, FromScriptFileAndTableName)
{
    WriteImage("sheet.png", 128, 32);
    WriteScript("anims.lua", "Walk = { Image = 'sheet.png', Animation = { FramesCols = 4 } }");
    // The file was written as anims.lua, so the lookup ignores the case of the name.
    Animation* walk = mSprites->CreateAnimation("Anims.lua", "Walk");
    EXPECT_EQ(walk->GetFrameCount(), 4u);

    // A missing table leaves the defaults with initialised vertices.
    Animation* missing = mSprites->CreateAnimation("anims.lua", "Run");
    EXPECT_EQ(missing->GetFrameCount(), 0u);
    // No table means no image either, so the texture is null, yet the vertices are already white
    // and opaque. Unlike a missing particle table, this makes no report.
    EXPECT_EQ(missing->GetTexture(), nullptr);
    EXPECT_EQ(missing->GetRenderData().mVertexData[0].colour, 0xFFFFFFFFu);
    EXPECT_TRUE(testplatform::Reports().empty());

    // A missing file is the script loader's report.
    mSprites->CreateAnimation("nothere.lua", "Walk");
    ASSERT_EQ(testplatform::Reports().size(), 1u);
    EXPECT_NE(testplatform::Reports()[0].text.find("File not load: nothere.lua"), std::string::npos);
}

} // namespace
