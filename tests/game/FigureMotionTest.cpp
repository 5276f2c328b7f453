// Figure motion: the fly-in of a level, the fly-out and shuffle, the glide into a new cell and
// the particles that ride on the cells.

#include "Bezier.h"
#include "FieldFixture.h"
#include "FigureKind.h"

#include <cmath>
#include <map>
#include <memory>

namespace
{

// A cell particle that reports where it was put, how often it ran and when it is deleted. The
// report outlives it: a cell that keeps its particle deletes it with the field.
class ProbeEffect : public CellEffect
{
public:
    struct Log
    {
        Vector2 pos;
        float updated = 0.0f;
        int draws = 0;
        bool deleted = false;
    };

    explicit ProbeEffect(std::shared_ptr<Log> log, bool alive = true) : mLog(std::move(log)), mAlive(alive) {}
    ~ProbeEffect() override { mLog->deleted = true; }
    void SetPos(const Vector2& pos) override { mLog->pos = pos; }
    void Update(float dt) override { mLog->updated += dt; }
    void Draw() override { ++mLog->draws; }
    bool IsAlive() const override { return mAlive; }
    bool IsEmitterAlive(int) const override { return mAlive; }

private:
    std::shared_ptr<Log> mLog;
    bool mAlive;
};

::testing::AssertionResult Same(const Vector2& a, const Vector2& b)
{
    if (a.x == b.x && a.y == b.y)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
}

// Screen top-left of grid cell (column, row).
Vector2 GridTopLeft(int column, int row)
{
    return Vector2(22.0f + (column - 1) * 36.0f, 70.0f + (row - 1) * 36.0f);
}

} // namespace

class FigureMotionTest : public FieldTest
{
protected:
    Figures& figures() { return field.GetFigures(); }

    // Loads a full refill field and leaves it at the start of its fly-in.
    void LoadFlyIn()
    {
        LevelFileBuilder builder;
        builder.AllGround(1).AllContent(1);
        const std::string bytes = builder.Bytes();
        level.LoadFromMemory(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &field, 7);
        sounds.playedIfFree.clear();
    }

    int CountFilledCells()
    {
        int n = 0;
        for (auto& column : figures().mCells)
            for (Figure& cell : column)
                n += cell.mKind != 0 ? 1 : 0;
        return n;
    }
};

TEST_F(FigureMotionTest, FlyInStaggersTheCellsAndLandsEachOnceWithItsSound)
{
    LoadFlyIn();
    ASSERT_EQ(figures().mMode, 1);
    const int filled = CountFilledCells();
    ASSERT_GT(filled, 19 * 14);

    // Every cell starts above the screen at (400, -100) and waits (column + row) steps.
    EXPECT_TRUE(Same(figures().CellAt(5, 3)->mOffset, Vector2(-400.0f, 100.0f)));
    EXPECT_NEAR(figures().CellAt(5, 3)->mDelay, -8 * 0.14925374f, 1e-5f);

    const float dt = 0.01f;
    std::map<int, float> landedAt; // grid index -> time
    float t = 0.0f;
    while (figures().mMode == 1 && t < 10.0f)
    {
        figures().Update(dt, &sounds);
        t += dt;
        for (int c = 0; c < Figures::kGridColumns; ++c)
            for (int r = 0; r < Figures::kGridRows; ++r)
                if (figures().mCells[c][r].mDelay == 1.0f && !landedAt.count(c * 100 + r))
                    landedAt[c * 100 + r] = t;
    }
    // The flight clock runs at 2 per second from its staggered start: the last cell (20, 15)
    // starts 35 steps of 0.149 behind the first, and every flight takes half a second.
    EXPECT_NEAR(t, (35 * 0.14925374f + 1.0f) / 2.0f, 0.02f);
    EXPECT_EQ(figures().mMode, 0);
    EXPECT_EQ(static_cast<int>(sounds.playedIfFree.size()), filled);
    for (const std::string& name : sounds.playedIfFree)
        EXPECT_EQ(name, "piece");
    EXPECT_NEAR(landedAt[0], 0.5f, 0.02f);
    EXPECT_NEAR(landedAt[3 * 100 + 4], (7 * 0.14925374f + 1.0f) / 2.0f, 0.02f);

    // At rest every figure stands in its cell.
    for (auto& column : figures().mCells)
        for (Figure& cell : column)
            EXPECT_TRUE(Same(cell.mOffset, Vector2()));
}

TEST_F(FigureMotionTest, FlightFollowsItsCurveFromAboveTheScreenIntoTheCell)
{
    LoadFlyIn();
    Figure& cell = *figures().CellAt(1, 1);
    const Vector2 home = GridTopLeft(1, 1);
    // Cell (1, 1) waits 2 steps; step until its clock has just started.
    while (cell.mDelay < 0.0f)
        figures().Update(0.001f, &sounds);
    // Drawn at -offset: near (400, -100) at the start of its flight.
    EXPECT_NEAR(-cell.mOffset.x, 400.0f, 3.0f);
    EXPECT_NEAR(-cell.mOffset.y, -100.0f, 3.0f);
    // Half way along: the curve's own middle point.
    while (cell.mDelay < 0.5f)
        figures().Update(0.001f, &sounds);
    Vector2 expected;
    BezierPoint(Vector2(-400.0f, 100.0f), Vector2(-500.0f, -200.0f), Vector2(0, 0) - home - Vector2(100, 50),
                Vector2(0, 0) - home, cell.mDelay, expected);
    EXPECT_NEAR(cell.mOffset.x, expected.x, 1e-3f);
    EXPECT_NEAR(cell.mOffset.y, expected.y, 1e-3f);
    while (cell.mDelay < 1.0f)
        figures().Update(0.001f, &sounds);
    EXPECT_NEAR(-cell.mOffset.x, home.x, 1e-3f);
    EXPECT_NEAR(-cell.mOffset.y, home.y, 1e-3f);
}

TEST_F(FigureMotionTest, FlyOutLeavesFromTheBottomRightThenShufflesAndFliesBackIn)
{
    LoadField({"1111", "1111", "1111"});
    field.GetFigures().SetKindCount(6);
    Cell(0, 0).mState = FS_BLAST;
    Cell(1, 0).mState = FS_GOAL;
    Cell(2, 0).mState = FS_CHAIN;
    Cell(3, 0).mKind = KIND_DROP;
    figures().SetMode(2);

    // The far corner starts first; the near one waits 37 steps and stays drawn in its cell.
    EXPECT_NEAR(figures().CellAt(20, 15)->mDelay, -2 * 0.14925374f, 1e-5f);
    figures().Update(0.1f, &sounds);
    EXPECT_TRUE(Same(figures().CellAt(1, 1)->mOffset, Vector2(0, 0) - GridTopLeft(1, 1)));

    platform::SeedRandom(3);
    std::vector<int> before;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r)
            before.push_back(Cell(c, r).mKind);
    float t = 0.1f;
    while (figures().mMode == 2 && t < 10.0f)
    {
        figures().Update(0.01f, &sounds);
        t += 0.01f;
    }
    EXPECT_NEAR(t, (37 * 0.14925374f + 1.0f) / 2.0f, 0.02f);
    EXPECT_EQ(figures().mMode, 1);
    // No landing sounds on the way out.
    EXPECT_TRUE(sounds.playedIfFree.empty());
    // Back to the start of a fly-in.
    EXPECT_TRUE(Same(Cell(0, 0).mOffset, Vector2(-400.0f, 100.0f)));

    // The bonus, the goal figure, the chained figure and the drop piece keep their kinds.
    EXPECT_EQ(Cell(0, 0).mKind, 1);
    EXPECT_EQ(Cell(1, 0).mKind, 1);
    EXPECT_EQ(Cell(2, 0).mKind, 1);
    EXPECT_EQ(Cell(3, 0).mKind, KIND_DROP);
    int changed = 0;
    for (int c = 0; c < 4; ++c)
    {
        for (int r = 1; r < 3; ++r)
        {
            EXPECT_GE(Cell(c, r).mKind, 1);
            EXPECT_LE(Cell(c, r).mKind, 6);
            changed += Cell(c, r).mKind != 1 ? 1 : 0;
        }
    }
    EXPECT_GT(changed, 0);
}

TEST_F(FigureMotionTest, ShuffleLeavesFeedersAndEveryStateButPlainAlone)
{
    LoadField({"##1##", "12121", "12121"}, true);
    figures().SetKindCount(6);
    // The feeder above column 2 holds a figure; it keeps it.
    ASSERT_TRUE(figures().IsFeeder(3, 0));
    const std::uint8_t feederKind = figures().CellAt(3, 0)->mKind;
    Cell(0, 1).mState = FS_FROST1;
    Cell(1, 1).mState = FS_ICE;
    Cell(2, 1).mState = FS_FLASH;
    platform::SeedRandom(11);
    for (int i = 0; i < 5; ++i)
        figures().Shuffle();
    EXPECT_EQ(figures().CellAt(3, 0)->mKind, feederKind);
    EXPECT_EQ(Cell(0, 1).mKind, 1);
    EXPECT_EQ(Cell(1, 1).mKind, 2);
    EXPECT_EQ(Cell(2, 1).mKind, 1);
    int changed = 0;
    for (int c = 0; c < 5; ++c)
        changed += Cell(c, 2).mKind != (c % 2 == 0 ? 1 : 2) ? 1 : 0;
    EXPECT_GT(changed, 0);
}

TEST_F(FigureMotionTest, FallOfOneCellGlidesInAbout0144SecondsAndSoundsOnlyOnAFigureAtRest)
{
    // Column 0 lands on a figure, column 1 on the floor of the field's last row.
    LoadField({"1.", "..", "2."});
    Cell(0, 1).mKind = 1;
    Cell(0, 0).mKind = 0;
    Cell(0, 1).mOffset = Vector2(0.0f, 36.0f);
    Cell(1, 2).mKind = 3;
    Cell(1, 2).mOffset = Vector2(0.0f, 36.0f);
    Cell(1, 2).mDelay = 4.0f;

    const float dt = 1.0f / 60.0f;
    int frames = 0;
    while (Cell(0, 1).mOffset.y > 0.0f && frames < 100)
    {
        figures().Update(dt, &sounds);
        ++frames;
        // While it glides it has not been at rest.
        EXPECT_EQ(Cell(1, 2).mDelay, 0.0f);
    }
    // 36 pixels at 250 per second: 0.144 s, the ninth frame of 1/60 s.
    EXPECT_EQ(frames, 9);
    EXPECT_TRUE(Same(Cell(1, 2).mOffset, Vector2()));
    ASSERT_EQ(sounds.playedIfFree.size(), 1u);
    EXPECT_EQ(sounds.playedIfFree[0], "piece");

    // Now at rest, the clock counts the time since the last move.
    figures().Update(0.25f, &sounds);
    EXPECT_FLOAT_EQ(Cell(1, 2).mDelay, 0.25f);
}

TEST_F(FigureMotionTest, SideGlideStopsAtItsCellWithoutSound)
{
    LoadField({"..", "1."});
    Cell(1, 1).mKind = 2;
    Cell(1, 1).mOffset = Vector2(-36.0f, 0.0f);
    for (int i = 0; i < 20; ++i)
        figures().Update(1.0f / 60.0f, &sounds);
    EXPECT_TRUE(Same(Cell(1, 1).mOffset, Vector2()));
    EXPECT_TRUE(sounds.playedIfFree.empty());
}

TEST_F(FigureMotionTest, CellParticlesRideOnTheFigureAsDrawn)
{
    LoadField({"1", "."});
    auto glow = std::make_shared<ProbeEffect::Log>();
    auto effect = std::make_shared<ProbeEffect::Log>();
    Cell(0, 0).mKind = 0;
    Cell(0, 1).mKind = 1;
    Cell(0, 1).mState = FS_GOAL;
    Cell(0, 1).mOffset = Vector2(0.0f, 36.0f);
    Cell(0, 1).mGlow = new ProbeEffect(glow);
    Cell(0, 1).mEffect = new ProbeEffect(effect);

    figures().Update(0.02f, &sounds);
    // 5 pixels of the glide done: the middle of the cell 31 pixels above its place.
    const Vector2 middle(22.0f + 18.0f, 70.0f + 36.0f + 18.0f - 31.0f);
    EXPECT_NEAR(effect->pos.x, middle.x, 1e-4f);
    EXPECT_NEAR(effect->pos.y, middle.y, 1e-4f);
    EXPECT_NEAR(glow->pos.y, middle.y, 1e-4f);
    EXPECT_FLOAT_EQ(effect->updated, 0.02f);
    // A goal figure keeps both while it falls.
    EXPECT_FALSE(glow->deleted);
    EXPECT_FALSE(effect->deleted);
}

struct ParticleCase
{
    const char* name;
    std::uint8_t kind;
    std::uint8_t state;
    bool falling;
    bool glowAlive;
    bool effectAlive;
    bool glowKept;
    bool effectKept;
};

class CellParticleTest : public FigureMotionTest, public ::testing::WithParamInterface<ParticleCase>
{
};

TEST_P(CellParticleTest, DiesWithItsSystemOrWhenItsCellMoves)
{
    const ParticleCase& p = GetParam();
    LoadField({".", "."});
    auto glow = std::make_shared<ProbeEffect::Log>();
    auto effect = std::make_shared<ProbeEffect::Log>();
    Figure& cell = Cell(0, 1);
    cell.mKind = p.kind;
    cell.mState = p.state;
    cell.mOffset = Vector2(0.0f, p.falling ? 36.0f : 0.0f);
    cell.mGlow = new ProbeEffect(glow, p.glowAlive);
    cell.mEffect = new ProbeEffect(effect, p.effectAlive);
    figures().Update(1.0f / 60.0f, &sounds);
    EXPECT_EQ(cell.mGlow != nullptr, p.glowKept);
    EXPECT_EQ(!glow->deleted, p.glowKept);
    EXPECT_EQ(cell.mEffect != nullptr, p.effectKept);
    EXPECT_EQ(!effect->deleted, p.effectKept);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, CellParticleTest,
    ::testing::Values(ParticleCase{"GoalFalling", 1, FS_GOAL, true, true, true, true, true},
                      ParticleCase{"BlastFalling", 2, FS_BLAST, true, true, true, false, true},
                      ParticleCase{"FlashFalling", 2, FS_FLASH, true, true, true, false, true},
                      ParticleCase{"FlashAtRest", 2, FS_FLASH, false, true, true, true, true},
                      ParticleCase{"DropFalling", KIND_DROP, FS_NONE, true, true, true, true, false},
                      ParticleCase{"DropAtRest", KIND_DROP, FS_NONE, false, true, true, true, true},
                      ParticleCase{"DeadSystems", 3, FS_NONE, false, false, false, false, false}),
    [](const ::testing::TestParamInfo<ParticleCase>& testCase) { return std::string(testCase.param.name); });

TEST_F(FigureMotionTest, FieldUpdateRunsTheGlideAfterGravityOnlyWhileActive)
{
    LoadField({"1", ".", "."});
    input.dt = 1.0f / 60.0f;
    field.Update();
    // Fell one cell in gravity and glided one step in the same frame.
    EXPECT_EQ(Cell(0, 1).mKind, 1);
    EXPECT_NEAR(Cell(0, 1).mOffset.y, 36.0f - 250.0f / 60.0f, 1e-4f);

    field.SetActive(false);
    const float y = Cell(0, 1).mOffset.y;
    field.Update();
    EXPECT_EQ(Cell(0, 1).mOffset.y, y);
}

TEST_F(FigureMotionTest, ScoreTextsRiseFortyPixelsAndFadeOutInTwoSeconds)
{
    LoadField({"111"});
    ClickCell(0, 0);
    ASSERT_EQ(field.mFloatingTexts.size(), 1u);
    const Vector2 start = field.mFloatingTexts[0].mPos;
    input.dt = 0.5f;
    field.Draw();
    EXPECT_FLOAT_EQ(field.mFloatingTexts[0].mLife, 0.75f);
    EXPECT_FLOAT_EQ(field.mFloatingTexts[0].mColour.a, 0.75f);
    EXPECT_FLOAT_EQ(field.mFloatingTexts[0].mPos.y, start.y - 10.0f);
    EXPECT_EQ(field.mFloatingTexts[0].mPos.x, start.x);
    for (int i = 0; i < 3; ++i)
        field.Draw();
    // At life 0 it is still shown, 40 pixels up; it goes once its life is below 0.
    ASSERT_EQ(field.mFloatingTexts.size(), 1u);
    EXPECT_FLOAT_EQ(field.mFloatingTexts[0].mPos.y, start.y - 40.0f);
    input.dt = 0.01f;
    field.Draw();
    EXPECT_TRUE(field.mFloatingTexts.empty());
    // The effects are drawn in every frame of the field.
    EXPECT_EQ(launcher.draws, 5);
}
