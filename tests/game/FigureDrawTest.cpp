// Drawing of the figures: the sheet frames of every kind and state, the overlays with their
// fades, the clip under a feeder, the wall wobble and what a faded or flying field leaves out.

#include "EngineFrameInput.h"
#include "FieldDrawFixture.h"
#include "FigureKind.h"

#include "App/TimerManager.h"
#include "Log/LogManager.h"
#include "TestWindow.h"

#include <cmath>
#include <filesystem>

namespace
{

// A cell particle that counts its drawing.
class DrawnEffect : public CellEffect
{
public:
    explicit DrawnEffect(int* draws) : mDraws(draws) {}
    void SetPos(const Vector2&) override {}
    void Update(float) override {}
    void Draw() override { ++*mDraws; }
    // Stays alive for good, so a count that does not rise means a skipped draw and not an effect
    // that ran out.
    bool IsAlive() const override { return true; }
    bool IsEmitterAlive(int) const override { return true; }

private:
    // Not owned: the counter is a local of the test and has to stay valid for as long as the
    // effect can be drawn.
    int* mDraws;
};

// Left edge of a field column on screen, with cells 36 pixels wide from x 22: column 2 starts at
// 22 + 72 = 94.
float CellX(int column)
{
    return 22.0f + 36.0f * column;
}

// Top edge of a field row, counted from y 70: row 1 starts at 106.
float CellY(int row)
{
    return 70.0f + 36.0f * row;
}

} // namespace

// Looks the sprites up in the field on each call instead of keeping pointers, so a test that
// changes the wall style reads the sprite then in use.
class FigureDrawTest : public FieldDrawTest
{
protected:
    Animation* sheet() { return field.mFigures.mFigureSprite; }
    Animation* walls() { return field.mFigures.mWallSprite; }

    // Frames of the figure sheet drawn with their top-left on field cell (column, row).
    std::vector<int> FramesAt(const std::vector<DrawnQuad>& quads, int column, int row)
    {
        // Keeps the order of the quads, so the figure's own frame comes first and its overlays
        // follow.
        std::vector<int> frames;
        for (const DrawnQuad& q : At(sheet(), quads, CellX(column), CellY(row)))
            frames.push_back(FrameOf(sheet(), q));
        return frames;
    }
};

TEST_F(FigureDrawTest, LoadTakesTheSheetsAndTheWallImagesThatAreStrings)
{
    Figures& figures = field.GetFigures();
    ASSERT_NE(sheet(), nullptr);
    ASSERT_NE(walls(), nullptr);
    EXPECT_EQ(sheet()->GetFrameCount(), 80u);
    EXPECT_EQ(walls()->GetFrameCount(), 50u);
    EXPECT_EQ(figures.mWallsList, (std::vector<std::string>{"walls2.png", "walls3.png"}));
    EXPECT_EQ(figures.mMode, 1);
    EXPECT_EQ(figures.mKindCount, 0);
    // Styles count from 0 in the list above, so style 0 is its first name.
    figures.SetWallStyle(0);
    EXPECT_EQ(walls()->GetImageName(), "walls2.png");
}

TEST_F(FigureDrawTest, MissingWallListIsAFailureReport)
{
    std::filesystem::remove(TestScratchFolder() / "walls_list.lua");
    testplatform::ClearReports();
    // Drops the names loaded during set-up, so the last check shows that the failed load put none
    // in.
    field.GetFigures().mWallsList.clear();
    field.GetFigures().Load();
    ASSERT_EQ(testplatform::Reports().size(), 1u);
    EXPECT_NE(testplatform::Reports()[0].text.find("walls_list.lua"), std::string::npos);
    EXPECT_TRUE(field.GetFigures().mWallsList.empty());
}

// One figure and the sheet frame expected for it; an overlay drawn on top does not count towards
// the frame.
struct FrameCase
{
    const char* name;
    std::uint8_t kind;
    std::uint8_t state;
    bool marked;
    int frame;
};

class FigureFrameTest : public FigureDrawTest, public ::testing::WithParamInterface<FrameCase>
{
};

TEST_P(FigureFrameTest, DrawsItsFrameAtItsCell)
{
    const FrameCase& p = GetParam();
    LoadField({"...", "..."});
    // Kind and state are written after loading because the notation has no characters for states.
    Cell(1, 1).mKind = p.kind;
    Cell(1, 1).mState = p.state;
    if (p.marked)
        field.GetFigures().SetMark(1, 1, 1);
    // FigureFrame takes grid coordinates, one higher than the field's in both directions: field
    // cell (1, 1) is grid cell (2, 2).
    EXPECT_EQ(field.GetFigures().FigureFrame(2, 2), p.frame);
    const std::vector<DrawnQuad> quads = DrawField();
    const std::vector<int> frames = FramesAt(quads, 1, 1);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames[0], p.frame);
    // Equal counts show that no other cell drew from the figure sheet.
    EXPECT_EQ(Of(sheet(), quads).size(), frames.size());
}

// The looks lie 12 frames apart: plain from 0, goal 12, blast 24, cross 36, time 48, flash 60.
// Kind - 1 is added and a mark adds 6, so a marked blast of kind 2 is 24 + 1 + 6 = 31. Chained and
// frozen figures use the plain frames because their state is an overlay. The drop piece is frame
// 72 with or without a mark, and frost pieces count up from 73.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FigureFrameTest,
    ::testing::Values(FrameCase{"Plain", 3, FS_NONE, false, 2}, FrameCase{"PlainMarked", 3, FS_NONE, true, 8},
                      FrameCase{"Goal", 3, FS_GOAL, false, 14}, FrameCase{"Blast", 2, FS_BLAST, false, 25},
                      FrameCase{"BlastMarked", 2, FS_BLAST, true, 31},
                      FrameCase{"Cross", 2, FS_CROSS, false, 37}, FrameCase{"Time", 4, FS_TIME, false, 51},
                      FrameCase{"Flash", 6, FS_FLASH, false, 65},
                      FrameCase{"UnderChain", 5, FS_CHAIN, false, 4},
                      FrameCase{"FrozenMarked", 1, FS_FROST1, true, 6},
                      FrameCase{"Drop", KIND_DROP, FS_NONE, false, 72},
                      FrameCase{"DropMarked", KIND_DROP, FS_NONE, true, 72},
                      FrameCase{"FrostPiece", KIND_FROST_FIRST + 3, FS_NONE, false, 76}),
    [](const ::testing::TestParamInfo<FrameCase>& testCase) { return std::string(testCase.param.name); });

// A state at a given fade and field alpha, with what one frame must draw and the fade it must
// leave behind.
struct OverlayCase
{
    const char* name;
    std::uint8_t state;
    float fade;
    float alpha;
    // Frames drawn over the figure, with their alpha.
    std::vector<std::pair<int, float>> overlays;
    float fadeAfter;
};

class OverlayTest : public FigureDrawTest, public ::testing::WithParamInterface<OverlayCase>
{
};

TEST_P(OverlayTest, CrossFadesByTheFrameTime)
{
    const OverlayCase& p = GetParam();
    LoadField({"1"});
    Cell(0, 0).mState = p.state;
    Cell(0, 0).mStateFade = p.fade;
    field.mFade = p.alpha;
    // The fade moves on before it is used for drawing, so a fade of 0.5 already shows as 0.75 in
    // this frame.
    input.dt = 0.25f;
    const std::vector<DrawnQuad> quads = At(sheet(), DrawField(), CellX(0), CellY(0));
    // One quad more than the overlays, for the figure beneath them.
    ASSERT_EQ(quads.size(), p.overlays.size() + 1);
    EXPECT_EQ(FrameOf(sheet(), quads[0]), 0);
    EXPECT_NEAR(quads[0].alpha, p.alpha, 0.003f);
    for (std::size_t i = 0; i < p.overlays.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(FrameOf(sheet(), quads[i + 1]), p.overlays[i].first);
        EXPECT_NEAR(quads[i + 1].alpha, p.overlays[i].second, 0.003f);
    }
    EXPECT_FLOAT_EQ(Cell(0, 0).mStateFade, p.fadeAfter);
}

// While a stage fades in, the stage before it fades out: FS_FROST2 at 0.5 moves to 0.75, which
// gives frame 77 at 0.25 and frame 78 at 0.75. The fade stops at 1, so 0.9 + 0.25 ends at 1 with
// the old stage still drawn at alpha 0, while a fade that starts at 1 leaves the old stage out.
// Chains do not fade in. The field's alpha scales the overlays too, as the two settled cases show.
INSTANTIATE_TEST_SUITE_P(
    States, OverlayTest,
    ::testing::Values(OverlayCase{"Chain", FS_CHAIN, 0.0f, 1.0f, {{74, 1.0f}}, 0.0f},
                      OverlayCase{"DoubleChain", FS_CHAIN2, 0.0f, 1.0f, {{75, 1.0f}}, 0.0f},
                      OverlayCase{"FrostFadesIn", FS_FROST1, 0.0f, 1.0f, {{77, 0.25f}}, 0.25f},
                      OverlayCase{"FrostSettled", FS_FROST1, 1.0f, 0.5f, {{77, 0.5f}}, 1.0f},
                      OverlayCase{"SecondStage", FS_FROST2, 0.5f, 1.0f, {{77, 0.25f}, {78, 0.75f}}, 0.75f},
                      OverlayCase{"SecondStageEnds", FS_FROST2, 0.9f, 1.0f, {{77, 0.0f}, {78, 1.0f}}, 1.0f},
                      OverlayCase{"Ice", FS_ICE, 0.5f, 1.0f, {{78, 0.25f}, {79, 0.75f}}, 0.75f},
                      OverlayCase{"IceSettled", FS_ICE, 1.0f, 0.8f, {{79, 0.8f}}, 1.0f}),
    [](const ::testing::TestParamInfo<OverlayCase>& testCase) { return std::string(testCase.param.name); });

TEST_F(FigureDrawTest, FigureGlidingOutOfItsFeederIsNeverDrawnAboveItsCell)
{
    LoadField({".", "."}, true);
    // The feeder is in grid row 0, directly above field cell (0, 0).
    ASSERT_TRUE(field.GetFigures().IsFeeder(1, 0));
    Cell(0, 0).mKind = 2;
    // An offset of 20 puts the figure 20 pixels above its place, so 36 - 20 = 16 pixels lie below
    // the cell's top edge.
    Cell(0, 0).mOffset = Vector2(0.0f, 20.0f);
    const std::vector<DrawnQuad> quads = Of(sheet(), DrawField());
    // The feeder's own figure is not drawn; the new one shows only its lower 16 pixels.
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].x, CellX(0));
    EXPECT_EQ(quads[0].y, CellY(0));
    EXPECT_EQ(quads[0].h, 16.0f);
    // The source is cut by the same 20 pixels as the target, so the visible part keeps its scale.
    EXPECT_EQ(quads[0].src.y2 - quads[0].src.y1, 16.0f);

    // A figure falling between two field cells is drawn whole above its cell.
    Cell(0, 0).mOffset = Vector2();
    Cell(0, 1).mKind = 3;
    Cell(0, 1).mOffset = Vector2(0.0f, 20.0f);
    const std::vector<DrawnQuad> whole = At(sheet(), DrawField(), CellX(0), CellY(1) - 20.0f);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].h, 36.0f);
    EXPECT_EQ(FrameOf(sheet(), whole[0]), 2);
}

struct WobbleCase
{
    const char* name;
    int walls;
    float clock;
    bool wobbles;
};

class WallWobbleTest : public FigureDrawTest, public ::testing::WithParamInterface<WobbleCase>
{
};

TEST_P(WallWobbleTest, FewWallsWobbleInTheLastSecondOfEverySix)
{
    const WobbleCase& p = GetParam();
    LoadField({std::string(static_cast<std::size_t>(p.walls), 'W') + "."});
    // Small enough to keep the clock on its side of second 5: 4.5 becomes 4.51 and 5.5 becomes
    // 5.51.
    input.dt = 0.01f;
    input.time = 3.7f;
    // The first frame counts the walls; the second can wobble them.
    DrawField();
    // Set after the first frame because drawing itself moves this global clock on.
    g_figuresDrawTimer = p.clock;
    const std::vector<DrawnQuad> quads = Of(walls(), DrawField());
    ASSERT_EQ(quads.size(), static_cast<std::size_t>(p.walls));
    for (int c = 0; c < p.walls; ++c)
    {
        SCOPED_TRACE(c);
        const int gc = c + 1;
        // The swing is 2 pixels at most and its phase grows with the grid column, so neighbours
        // move differently. In column 0 the sine of 0.925 gives about 1.6, and 23.6 is cut to the
        // whole pixel 23.
        const float w = p.wobbles ? 2.0f * std::sin(3.7f * 1 * gc * 0.25f) : 0.0f;
        EXPECT_EQ(quads[c].x, static_cast<float>(static_cast<int>(CellX(c) + w)));
        EXPECT_EQ(quads[c].y, CellY(0));
        EXPECT_EQ(FrameOf(walls(), quads[c]), 0);
    }
    // The flag depends on the number of walls alone: with nine it is set at 4.5 too, although
    // nothing moves then.
    EXPECT_EQ(field.GetFigures().mWobble, p.walls < 10);
}

INSTANTIATE_TEST_SUITE_P(Walls, WallWobbleTest,
                         ::testing::Values(WobbleCase{"NineInTheLastSecond", 9, 5.5f, true},
                                           WobbleCase{"NineEarlier", 9, 4.5f, false},
                                           WobbleCase{"TenInTheLastSecond", 10, 5.5f, false}),
                         [](const ::testing::TestParamInfo<WobbleCase>& testCase)
                         { return std::string(testCase.param.name); });

TEST_F(FigureDrawTest, WallClockRestartsAfterSixSecondsAndWallKindsPickTheirFrames)
{
    LoadField({"W."});
    // The wall frame is the kind's distance from KIND_WALL_FIRST, so this cell must show frame 30.
    Cell(1, 0).mKind = KIND_WALL_FIRST + 30;
    // The step of 0.01 takes the clock past 6, and it restarts at exactly 0 instead of keeping the
    // 0.005 left over.
    g_figuresDrawTimer = 5.995f;
    input.dt = 0.01f;
    const std::vector<DrawnQuad> quads = Of(walls(), DrawField());
    EXPECT_EQ(g_figuresDrawTimer, 0.0f);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(FrameOf(walls(), quads[1]), 30);
    // Walls are not drawn from the figure sheet.
    EXPECT_TRUE(At(sheet(), DrawField(), CellX(0), CellY(0)).empty());
}

TEST_F(FigureDrawTest, GlowsAndCellEffectsShowOnlyOnAFieldAtRestAtFullAlpha)
{
    LoadField({"12"});
    int glowDraws = 0;
    int effectDraws = 0;
    // The cells take over both effects and delete them, so the test must not.
    Cell(0, 0).mGlow = new DrawnEffect(&glowDraws);
    Cell(1, 0).mEffect = new DrawnEffect(&effectDraws);
    // A raised hit flag, to see which of the following draws clears it.
    Cell(0, 0).mDying = 1;

    // Fading: the figures at the field's alpha, no particles, the hit flags stay.
    field.mFade = 0.5f;
    std::vector<DrawnQuad> quads = Of(sheet(), DrawField());
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_NEAR(quads[0].alpha, 0.5f, 0.003f);
    EXPECT_EQ(glowDraws + effectDraws, 0);
    EXPECT_EQ(Cell(0, 0).mDying, 1);

    // Invisible: nothing at all.
    field.mFade = 0.0f;
    EXPECT_TRUE(DrawField().empty());
    EXPECT_EQ(Cell(0, 0).mDying, 1);

    // Only this draw at full alpha reaches the particles and clears the flag; the two before it
    // must leave both alone.
    field.mFade = 1.0f;
    DrawField();
    EXPECT_EQ(glowDraws, 1);
    EXPECT_EQ(effectDraws, 1);
    EXPECT_EQ(Cell(0, 0).mDying, 0);

    // In flight the figures are drawn at their negated offsets and the particles wait.
    field.GetFigures().SetMode(1);
    // In mode 1 the offset alone gives the place on screen and no cell position is added: (-300,
    // -200) is drawn at (300, 200).
    Cell(0, 0).mOffset = Vector2(-300.0f, -200.0f);
    quads = Of(sheet(), DrawField());
    EXPECT_EQ(glowDraws, 1);
    EXPECT_EQ(effectDraws, 1);
    // The other cell's figure is drawn as well, so the quad is searched for by place and by frame
    // 0, the plain frame of kind 1.
    bool found = false;
    for (const DrawnQuad& q : quads)
        found = found || (q.x == 300.0f && q.y == 200.0f && FrameOf(sheet(), q) == 0);
    EXPECT_TRUE(found);
}

TEST_F(FigureDrawTest, WobbleFollowsTheEngineClock)
{
    // Done before the timer is built, so that its time starts from the reset clock.
    testplatform::ResetClock();
    LogManager log(0);
    TimerManager timer;
    EngineFrameInput frameInput;
    LoadField({"WWW."});
    field.SetInput(&frameInput);
    testplatform::AdvanceSeconds(2.3);
    timer.Update();
    // Counts the three walls, without which the next frame could not wobble them.
    DrawField();
    testplatform::AdvanceSeconds(0.02);
    timer.Update();
    EXPECT_FLOAT_EQ(frameInput.GetTime(), timer.GetTime());
    ASSERT_GT(timer.GetTime(), 2.3f);
    g_figuresDrawTimer = 5.5f;
    const std::vector<DrawnQuad> quads = Of(walls(), DrawField());
    ASSERT_EQ(quads.size(), 3u);
    for (int c = 0; c < 3; ++c)
    {
        // The same curve as in WallWobbleTest, but fed with the engine's total time instead of a
        // fixed value.
        const float w = 2.0f * std::sin(timer.GetTime() * 1 * (c + 1) * 0.25f);
        EXPECT_EQ(quads[c].x, static_cast<float>(static_cast<int>(CellX(c) + w))) << c;
    }
    // The wall clock adds up frame deltas, while the sine above uses the total time, so both
    // values have to come through the input.
    EXPECT_FLOAT_EQ(g_figuresDrawTimer, 5.5f + timer.GetDelta());
    // The field outlives the local frameInput, so it gets the fixture's input back before the
    // local is destroyed.
    field.SetInput(&input);
}
