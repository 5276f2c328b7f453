// Gravity: falls, slides along the edges of the ground, refill with bonus rolls, drop pieces.

#include "FieldFixture.h"
#include "FigureKind.h"

TEST_F(FieldTest, FigureFallsOneCellPerStepWhateverTheFrameTime)
{
    LoadField({"1", ".", "."});
    input.dt = 5.0f;
    field.UpdateGravity();
    EXPECT_EQ(Text(1, 3), JoinRows({".", "1", "."}));
    EXPECT_FALSE(Cell(0, 1).mOffset != Vector2(0.0f, 36.0f));
    // Still gliding: it does not fall again until it has arrived.
    field.UpdateGravity();
    EXPECT_EQ(Text(1, 3), JoinRows({".", "1", "."}));
    Settle();
    field.UpdateGravity();
    EXPECT_EQ(Text(1, 3), JoinRows({".", ".", "1"}));
}

TEST_F(FieldTest, WholeColumnAboveAGapDropsInOneStep)
{
    LoadField({"1W3", "2D1", ".3.", "..."});
    field.UpdateGravity();
    EXPECT_EQ(Text(3, 4), JoinRows({"...", "1W3", "2D1", ".3."}));
    Fall();
    EXPECT_EQ(Text(3, 4), JoinRows({"...", ".W.", "1D3", "231"}));
}

TEST_F(FieldTest, FigureOverAGapSlidesDownLeftElseDownRight)
{
    LoadField({"#1#", ".#."});
    Fall();
    EXPECT_EQ(Text(3, 2), JoinRows({"#.#", "1#."}));
    EXPECT_EQ(launcher.figureBursts.size(), 0u);

    LoadField({"#1#", "##."});
    Fall();
    EXPECT_EQ(Text(3, 2), JoinRows({"#.#", "##1"}));
}

TEST_F(FieldTest, FigureOnAnotherSlidesIntoAnEmptyCellBesideIt)
{
    LoadField({"#1", "#2", "..", ".3"});
    field.UpdateGravity();
    EXPECT_EQ(Text(2, 4), JoinRows({"#.", "#1", ".2", ".3"}));
    Fall();
    EXPECT_EQ(Text(2, 4), JoinRows({"#.", "#.", ".1", "23"}));
}

TEST_F(FieldTest, SlideIsRefusedWhileSomethingAboveTheTargetWouldFallIntoIt)
{
    LoadField({"21#", ".##"});
    // The figure above the target is still gliding in: it will fall there itself.
    Cell(0, 0).mOffset = Vector2(0.0f, -10.0f);
    field.UpdateGravity();
    EXPECT_EQ(Text(2, 2), JoinRows({"21", ".#"}));
    Settle();
    Fall();
    EXPECT_EQ(Text(2, 2), JoinRows({".1", "2#"}));
}

TEST_F(FieldTest, AtMostOneSlideEachWayPerStep)
{
    LoadField({"#1#1#1#", ".#.#.#."});
    field.UpdateGravity();
    EXPECT_EQ(Text(7, 2), JoinRows({"#.#1#.#", "1#.#.#1"}));
    Settle();
    field.UpdateGravity();
    EXPECT_EQ(Text(7, 2), JoinRows({"#.#.#.#", "1#1#.#1"}));
}

TEST_F(FieldTest, LockedCellsNeverMoveAndHoldWhatIsAboveThem)
{
    for (std::uint8_t state : {FS_CHAIN, FS_CHAIN2, FS_ICE})
    {
        LoadField({"1", "2", "."});
        Cell(0, 1).mState = state;
        Fall();
        EXPECT_EQ(Text(1, 3), JoinRows({"1", "2", "."})) << int(state);
    }
    LoadField({"1", "F", "."});
    Fall();
    EXPECT_EQ(Text(1, 3), JoinRows({"1", "F", "."}));

    // Frost stages still fall.
    LoadField({"1", "2", "."});
    Cell(0, 1).mState = FS_FROST2;
    Fall();
    EXPECT_EQ(Text(1, 3), JoinRows({".", "1", "2"}));
    EXPECT_EQ(Cell(0, 2).mState, FS_FROST2);
}

TEST_F(FieldTest, SlideStopsItsUpwardScanAtALockedCell)
{
    // The chained 2 above the target never falls, and nothing above it can pass it, so the 1
    // may slide under it although the 3 stands higher up in that column; the 3 then slides
    // off the chain into the cell the 1 left, by the right slide of the same step.
    LoadField({"3#", "21", ".#"});
    Cell(0, 1).mState = FS_CHAIN;
    field.UpdateGravity();
    EXPECT_EQ(Text(2, 3), JoinRows({".#", "23", "1#"}));

    LoadField({"3#", "21", ".#"});
    Cell(0, 1).mState = FS_FROST2;
    Cell(0, 1).mOffset = Vector2(0.0f, -1.0f);
    Cell(0, 0).mOffset = Vector2(0.0f, -1.0f);
    field.UpdateGravity();
    EXPECT_EQ(Text(2, 3), JoinRows({"3#", "21", ".#"}));
}

TEST_F(FieldTest, MovedFigureTakesItsEffectsAlong)
{
    LoadField({"1", "."});
    int deleted = 0;
    Cell(0, 0).mState = FS_GOAL;
    Cell(0, 0).mEffect = new CountedEffect(&deleted);
    Cell(0, 0).mFrostFlags = 4;
    field.UpdateGravity();
    EXPECT_EQ(Cell(0, 1).mState, FS_GOAL);
    EXPECT_NE(Cell(0, 1).mEffect, nullptr);
    EXPECT_EQ(Cell(0, 1).mFrostFlags, 4);
    EXPECT_EQ(Cell(0, 0).mEffect, nullptr);
    EXPECT_EQ(Cell(0, 0).mState, FS_NONE);
    EXPECT_EQ(deleted, 0);
}

TEST_F(FieldTest, RemovalDelayHoldsGravityAndTheIdleClock)
{
    LoadField({"1", "."});
    field.GetEffects().mIdleTime = 3.0f;
    field.GetEffects().mGlowTime = 0.0f;
    field.mRemovalDelay = 0.1f;
    input.dt = 0.05f;
    field.UpdateGravity();
    EXPECT_EQ(Text(1, 2), JoinRows({"1", "."}));
    EXPECT_EQ(field.GetEffects().mIdleTime, 0.0f);
    // A delay that has just reached 0 still holds this step.
    field.UpdateGravity();
    EXPECT_EQ(Text(1, 2), JoinRows({"1", "."}));
    field.UpdateGravity();
    EXPECT_EQ(Text(1, 2), JoinRows({".", "1"}));
    EXPECT_EQ(field.mRemovalDelay, 0.0f);
    EXPECT_FLOAT_EQ(field.GetEffects().mIdleTime, 0.05f);
    EXPECT_FLOAT_EQ(field.GetEffects().mGlowTime, 0.05f);
}

TEST_F(FieldTest, LevelWithoutRefillEmptiesItsFeedersEveryStep)
{
    LoadField({"..", ".."});
    field.GetFigures().CellAt(1, 0)->mKind = 3;
    field.UpdateGravity();
    // The feeder's figure falls in the step (feeders fall like any cell) but no new one comes.
    EXPECT_EQ(Text(2, 2), JoinRows({"3.", ".."}));
    EXPECT_EQ(field.GetFigures().CellAt(1, 0)->mKind, 0);
    Fall();
    EXPECT_EQ(Text(2, 2), JoinRows({"..", "3."}));
}

TEST_F(FieldTest, RefillFeedsNewFiguresFromTheGenerator)
{
    LoadField({"...", "..."}, true);
    Figures& figures = field.GetFigures();
    const int kinds = figures.mKindCount;
    // The feeders' first figures fall; each empty feeder then draws its kind in column order.
    platform::SeedRandom(321);
    int expected[3];
    for (int& kind : expected)
        kind = platform::Random() % kinds + 1;
    const int falling[3] = {figures.CellAt(1, 0)->mKind, figures.CellAt(2, 0)->mKind,
                            figures.CellAt(3, 0)->mKind};
    platform::SeedRandom(321);
    field.UpdateGravity();
    for (int c = 0; c < 3; ++c)
    {
        EXPECT_EQ(Cell(c, 0).mKind, falling[c]);
        EXPECT_EQ(figures.CellAt(c + 1, 0)->mKind, expected[c]);
        EXPECT_EQ(figures.CellAt(c + 1, 0)->mState, FS_NONE);
    }
    Fall();
    for (int c = 0; c < 3; ++c)
    {
        EXPECT_GE(Cell(c, 0).mKind, 1);
        EXPECT_EQ(Cell(c, 1).mKind, falling[c]);
    }
}

TEST_F(FieldTest, NothingMovedMeansNoRefill)
{
    LoadField({"1"}, true);
    Figures& figures = field.GetFigures();
    figures.CellAt(1, 0)->mKind = 0;
    field.UpdateGravity();
    EXPECT_EQ(figures.CellAt(1, 0)->mKind, 0);
}

namespace
{

struct BonusDraws
{
    int kind;
    std::uint8_t state;
    bool flash;
};

// What the rolls of one new figure give from the generator, in the order blast, cross, flash,
// time, each with chance 1 in 2.
BonusDraws Replay(int kinds, bool flashAllowed)
{
    BonusDraws d;
    d.kind = platform::Random() % kinds + 1;
    d.state = FS_NONE;
    d.flash = false;
    if (platform::Random() % 2 == 1)
        d.state = FS_BLAST;
    if (platform::Random() % 2 == 1)
        d.state = FS_CROSS;
    if (flashAllowed && platform::Random() % 2 == 1)
    {
        d.state = FS_FLASH;
        d.flash = true;
    }
    if (platform::Random() % 2 == 1)
        d.state = FS_TIME;
    return d;
}

} // namespace

TEST_F(FieldTest, NewFiguresRollTheBonusesOnAFixedSeed)
{
    g_location = 2;
    LoadField({"."}, true);
    Figures& figures = field.GetFigures();
    int created = 0;
    for (int seed = 1; seed <= 40; ++seed)
    {
        field.mBlastOdds = field.mCrossOdds = field.mFlashOdds = field.mTimeOdds = 2;
        field.ClearFlashEnabled();
        // The feeder's figure falls into the emptied cell, and the feeder gets a new one.
        Cell(0, 0).mKind = 0;
        Settle();
        const int falling = figures.CellAt(1, 0)->mKind;
        platform::SeedRandom(seed);
        const BonusDraws expected = Replay(figures.mKindCount, true);
        platform::SeedRandom(seed);
        field.UpdateGravity();
        const Figure& fresh = *figures.CellAt(1, 0);
        ASSERT_EQ(fresh.mKind, expected.kind) << seed;
        ASSERT_EQ(fresh.mState, expected.state) << seed;
        ASSERT_EQ(Cell(0, 0).mKind, falling) << seed;
        // A time bonus rolled after a flash overwrites it, but the flag and the odds stay.
        EXPECT_EQ(field.GetFlashEnabled(static_cast<std::uint8_t>(fresh.mKind - 1)), expected.flash) << seed;
        EXPECT_EQ(field.mFlashOdds, expected.flash ? 1000 : 2);
        EXPECT_EQ(field.mTimeOdds, expected.state == FS_TIME ? 1000 : 2);
        if (expected.state != FS_NONE)
            ++created;
    }
    EXPECT_GT(created, 0);
}

TEST_F(FieldTest, BonusesArriveByLevelInTheFirstLocation)
{
    struct Case
    {
        int level;
        bool blast, cross, flash, time;
    };
    for (const Case& c : {Case{0, false, false, false, false}, Case{1, true, false, false, false},
                          Case{2, true, true, false, false}, Case{8, true, true, false, true},
                          Case{11, true, true, true, true}})
    {
        g_location = 1;
        g_level = c.level;
        LoadField({"."}, true);
        bool seen[FS_ICE + 1] = {};
        for (int i = 0; i < 400; ++i)
        {
            field.mBlastOdds = field.mCrossOdds = field.mFlashOdds = field.mTimeOdds = 2;
            field.ClearFlashEnabled();
            Cell(0, 0).mKind = 0;
            Settle();
            field.UpdateGravity();
            ASSERT_NE(field.GetFigures().CellAt(1, 0)->mKind, 0);
            seen[field.GetFigures().CellAt(1, 0)->mState] = true;
        }
        EXPECT_EQ(seen[FS_BLAST], c.blast) << c.level;
        EXPECT_EQ(seen[FS_CROSS], c.cross) << c.level;
        EXPECT_EQ(seen[FS_FLASH], c.flash) << c.level;
        EXPECT_EQ(seen[FS_TIME], c.time) << c.level;
    }
}

TEST_F(FieldTest, NoSecondFlashOfAColourAndNoneBeyondSixColours)
{
    g_location = 3;
    LevelFileBuilder builder;
    builder.ColourField(9).Field({"."});
    LoadBytes(builder.Bytes());
    testplatform::ClearReports();
    // The level reader holds a file's colours to six; a larger count still meets the flash rule.
    field.GetFigures().SetKindCount(7);
    for (std::uint8_t i = 0; i < 6; ++i)
        field.SetFlashEnabled(i, true);
    int sevens = 0;
    for (int i = 0; i < 300; ++i)
    {
        field.mFlashOdds = 2;
        field.mBlastOdds = field.mCrossOdds = field.mTimeOdds = 1 << 30;
        Cell(0, 0).mKind = 0;
        Settle();
        field.UpdateGravity();
        const Figure& fresh = *field.GetFigures().CellAt(1, 0);
        ASSERT_NE(fresh.mKind, 0);
        ASSERT_NE(fresh.mState, FS_FLASH);
        sevens += fresh.mKind == 7 ? 1 : 0;
    }
    EXPECT_GT(sevens, 0);
    EXPECT_EQ(field.mFlashOdds, 2);
    // Kind 7 came up and rolled no flash, so nothing reached the six-colour check.
    EXPECT_TRUE(testplatform::Reports().empty());
}

TEST_F(FieldTest, DropPieceAboveAGapIsCollectedWhenSomethingMoved)
{
    LoadField({"D", "."}, true);
    field.UpdateGravity();
    // It fell to the bottom row in this step, and the same step collects it.
    EXPECT_EQ(Cell(0, 1).mKind, 0);
    EXPECT_EQ(sounds.Count("destroy_d"), 1);
    EXPECT_EQ(panel.score, 400);
    EXPECT_EQ(launcher.capsuleFlights.size(), 1u);
    EXPECT_EQ(launcher.CountBursts("blastdown"), 1);
}

TEST_F(FieldTest, DropPieceWaitsForAStepInWhichSomethingMoves)
{
    LoadField({"1.", "D."}, true);
    Figures& figures = field.GetFigures();
    // Nothing can move: the feeders' figures stand on the field, the right column is full.
    Cell(1, 0).mKind = 2;
    Cell(1, 1).mKind = 3;
    field.UpdateGravity();
    EXPECT_EQ(Cell(0, 1).mKind, KIND_DROP);
    Cell(1, 1).mKind = 0;
    field.UpdateGravity();
    EXPECT_EQ(Cell(0, 1).mKind, 0);
    EXPECT_EQ(sounds.Count("destroy_d"), 1);
    EXPECT_GE(figures.CellAt(2, 0)->mKind, 1);
}

TEST_F(FieldTest, DropPieceIsNeverCollectedWithoutRefill)
{
    LoadField({"D", "."});
    Fall();
    EXPECT_EQ(Text(1, 2), JoinRows({".", "D"}));
    EXPECT_EQ(sounds.Count("destroy_d"), 0);
}
