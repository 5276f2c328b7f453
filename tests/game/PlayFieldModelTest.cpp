// The cell model: accessors, their ranges, feeders, marks, ownership of cell effects.

#include "FieldFixture.h"

#include "File/FileSysManager.h"
#include "Render/Animation.h"
#include "Render/TextureManager.h"

// These cases drive the cell model straight through the fixture's field: they write into a cell
// reached with CellAt or through a setter, call one method of Figures, Ground or the field, and
// check the same cell again. Two coordinate systems meet here. CellAt, GetKind and the feeders
// count a border of one cell around the 19 by 14 field, while the ground, marks and hints count
// the field alone. Effects are raw pointers owned by their cell, and CountedEffect counts
// deletions through the int it is given.
TEST_F(FieldTest, AccessorsOutsideTheirRangesDoNothingAndReturnZero)
{
    Ground& ground = field.GetGround();
    ground.SetCell(0, 0, 5);
    // Columns run from 0 to 18 and rows from 0 to 13, so these three writes each miss by one. The
    // 5 in the corner must survive them.
    ground.SetCell(-1, 0, 7);
    ground.SetCell(19, 0, 7);
    ground.SetCell(0, 14, 7);
    EXPECT_EQ(ground.GetCell(0, 0), 5);
    for (auto [c, r] : {std::pair{-1, 0}, {19, 0}, {0, -1}, {0, 14}})
        EXPECT_EQ(ground.GetCell(c, r), 0) << c << "," << r;

    Figures& figures = field.GetFigures();
    EXPECT_EQ(figures.CellAt(-1, 0), nullptr);
    // The figure grid is 21 by 16, the field plus its border, so (20, 15) is the last corner that
    // still has a cell.
    EXPECT_EQ(figures.CellAt(21, 0), nullptr);
    EXPECT_EQ(figures.CellAt(0, 16), nullptr);
    EXPECT_NE(figures.CellAt(20, 15), nullptr);
    EXPECT_EQ(figures.GetKind(21, 3), 0);
    // Marks and hints leave out the border, so column 19 is already outside for them although
    // CellAt(19, 0) exists.
    EXPECT_FALSE(figures.SetMark(19, 0, 1));
    EXPECT_EQ(figures.GetMark(-1, 0), 0);
    figures.SetHint(19, 0, 1);
    EXPECT_EQ(figures.GetHint(19, 0), 0);
    EXPECT_EQ(figures.IsFeeder(0, 16), 0);
}

TEST_F(FieldTest, FeederCellHidesItsFigureFromGetKind)
{
    Figures& figures = field.GetFigures();
    figures.SetCellKind(3, 0, 4, false);
    // The kind has to be set first, because SetCellKind leaves a cell alone once it is a feeder.
    figures.SetFeeder(3, 0, 1);
    EXPECT_EQ(figures.GetKind(3, 0), 0);
    EXPECT_EQ(figures.CellAt(3, 0)->mKind, 4);
}

TEST_F(FieldTest, IceRefusesTheMark)
{
    Figures& figures = field.GetFigures();
    // Cell (3, 4) with the border is field cell (2, 3) without it, which is the cell the refused
    // mark names.
    figures.CellAt(3, 4)->mState = FS_ICE;
    EXPECT_FALSE(figures.SetMark(2, 3, 1));
    EXPECT_EQ(figures.GetMark(2, 3), 0);
    EXPECT_TRUE(figures.SetMark(3, 3, 1));
    EXPECT_EQ(figures.GetMark(3, 3), 1);
}

TEST_F(FieldTest, SetCellKindSkipsFeedersAndDeletesEffectsOnlyWhenEmptying)
{
    Figures& figures = field.GetFigures();
    int deleted = 0;
    Figure* feeder = figures.CellAt(5, 0);
    // The content is written directly and before the feeder flag, so that the skipped SetCellKind
    // below has something it could have destroyed.
    feeder->mKind = 2;
    feeder->mEffect = new CountedEffect(&deleted);
    figures.SetFeeder(5, 0, 1);
    figures.SetCellKind(5, 0, 0, true);
    EXPECT_EQ(feeder->mKind, 2);
    EXPECT_EQ(deleted, 0);

    Figure* cell = figures.CellAt(6, 6);
    cell->mKind = 3;
    cell->mState = FS_BLAST;
    cell->mGlow = new CountedEffect(&deleted);
    cell->mEffect = new CountedEffect(&deleted);
    cell->mOffset = Vector2(4.0f, 5.0f);
    // Changing one figure into another replaces the kind only; state and both effects stay.
    figures.SetCellKind(6, 6, 7, true);
    EXPECT_EQ(cell->mKind, 7);
    EXPECT_EQ(cell->mState, FS_BLAST);
    EXPECT_EQ(deleted, 0);

    // Kind 0 empties the cell: the state is cleared, glow and effect are deleted and their
    // pointers nulled, which takes the count from 0 to 2.
    figures.SetCellKind(6, 6, 0, true);
    EXPECT_EQ(cell->mKind, 0);
    EXPECT_EQ(cell->mState, FS_NONE);
    EXPECT_EQ(cell->mGlow, nullptr);
    EXPECT_EQ(cell->mEffect, nullptr);
    EXPECT_EQ(deleted, 2);
    // Offset and delay belong to the motion, not to the content.
    EXPECT_FALSE(cell->mOffset != Vector2(4.0f, 5.0f));
}

TEST_F(FieldTest, CopyFromMovesContentAndEffectsButNotMotion)
{
    int deleted = 0;
    Figure from;
    from.mKind = 9;
    from.mState = FS_GOAL;
    from.mEffect = new CountedEffect(&deleted);
    from.mDying = 1;
    from.mFrostFlags = 4;
    from.mStateFade = 0.5f;
    from.mOffset = Vector2(1.0f, 2.0f);
    from.mDelay = 3.0f;
    Figure to;
    to.CopyFrom(from);
    // Release makes the source forget its effect without deleting it. The target then holds the
    // only pointer, which is why the count is exactly 1 after the delete below.
    from.Release();
    EXPECT_EQ(to.mKind, 9);
    EXPECT_EQ(to.mState, FS_GOAL);
    EXPECT_NE(to.mEffect, nullptr);
    EXPECT_EQ(to.mDying, 1);
    EXPECT_EQ(to.mFrostFlags, 4);
    EXPECT_EQ(to.mStateFade, 0.5f);
    EXPECT_FALSE(to.mOffset != Vector2());
    EXPECT_EQ(to.mDelay, 0.0f);
    EXPECT_EQ(from.mKind, 0);
    EXPECT_EQ(from.mEffect, nullptr);
    delete to.mEffect;
    EXPECT_EQ(deleted, 1);
}

TEST_F(FieldTest, FiguresDeleteTheEffectsTheirCellsStillOwn)
{
    int deleted = 0;
    {
        // The inner scope ends the life of the figures before the count is read. Cell (20, 15)
        // lies in the border, so the cleanup has to cover the whole grid, not just the field.
        Figures figures;
        figures.CellAt(1, 1)->mGlow = new CountedEffect(&deleted);
        figures.CellAt(20, 15)->mEffect = new CountedEffect(&deleted);
    }
    EXPECT_EQ(deleted, 2);
}

TEST_F(FieldTest, FlashFlagsCoverSixColours)
{
    field.SetFlashEnabled(5, true);
    // Colours run from 0 to 5. Setting colour 6 is ignored without a report, whereas reading it
    // returns false and files one.
    field.SetFlashEnabled(6, true);
    EXPECT_TRUE(field.GetFlashEnabled(5));
    EXPECT_FALSE(field.GetFlashEnabled(4));
    EXPECT_TRUE(testplatform::Reports().empty());

    EXPECT_FALSE(field.GetFlashEnabled(6));
    ASSERT_EQ(testplatform::Reports().size(), 1u);
    EXPECT_NE(testplatform::Reports()[0].text.find("b>NUMFIGURES (PlayField::GetFlashEnabled)"),
              std::string::npos);
    EXPECT_NE(testplatform::Reports()[0].text.find("Game.exe"), std::string::npos);

    field.ClearFlashEnabled();
    EXPECT_FALSE(field.GetFlashEnabled(5));
}

TEST_F(FieldTest, RandomFiguresStayWithinTheKindCountEvenWhenItIsZero)
{
    Figures& figures = field.GetFigures();
    platform::SeedRandom(5);
    figures.SetKindCount(3);
    bool seen[4] = {};
    for (int i = 0; i < 200; ++i)
    {
        // The state is dirtied in each round so that the check for FS_NONE tests the reset by
        // RandomizeCell.
        figures.CellAt(2, 2)->mState = FS_CROSS;
        figures.RandomizeCell(2, 2);
        const int kind = figures.CellAt(2, 2)->mKind;
        // Kinds start at 1. These asserts also keep the index into seen, which has entries 0 to 3,
        // within bounds.
        ASSERT_GE(kind, 1);
        ASSERT_LE(kind, 3);
        EXPECT_EQ(figures.CellAt(2, 2)->mState, FS_NONE);
        seen[kind] = true;
    }
    EXPECT_TRUE(seen[1] && seen[2] && seen[3]);

    // With no kinds to choose from the cell still gets kind 1, never an empty one.
    figures.SetKindCount(0);
    figures.RandomizeCell(2, 2);
    EXPECT_EQ(figures.CellAt(2, 2)->mKind, 1);
}

TEST_F(FieldTest, SetModeGivesTheFlightOffsetsAndDelays)
{
    Figures& figures = field.GetFigures();
    figures.SetMode(1);
    EXPECT_FALSE(figures.CellAt(3, 4)->mOffset != Vector2(-400.0f, 100.0f));
    EXPECT_FLOAT_EQ(figures.CellAt(3, 4)->mDelay, -7 * 0.14925374f);
    figures.SetMode(2);
    EXPECT_FALSE(figures.CellAt(3, 4)->mOffset != Vector2());
    EXPECT_FLOAT_EQ(figures.CellAt(3, 4)->mDelay, -30 * 0.14925374f);
    // Mode 0 leaves the delays as the previous mode set them, so the value from mode 2 is still
    // there.
    figures.SetMode(0);
    EXPECT_EQ(figures.mMode, 0);
    EXPECT_FLOAT_EQ(figures.CellAt(3, 4)->mDelay, -30 * 0.14925374f);
}

TEST_F(FieldTest, WallStyleReplacesTheWallSheetsImageWithinTheList)
{
    FileSysManager files;
    TextureManager textures(nullptr);
    Animation walls("empty");
    Figures& figures = field.GetFigures();
    figures.mWallsList = {"walls_a.png", "walls_b.png"};
    // No sprite has been handed over yet, so the call must leave the sheet's image name empty.
    figures.SetWallStyle(1);
    EXPECT_EQ(walls.GetImageName(), "");
    figures.mWallSprite = &walls;
    figures.SetWallStyle(1);
    EXPECT_EQ(walls.GetImageName(), "walls_b.png");
    for (int outside : {-1, 2})
    {
        figures.SetWallStyle(outside);
        EXPECT_EQ(walls.GetImageName(), "walls_b.png");
    }
    figures.SetWallStyle(0);
    EXPECT_EQ(walls.GetImageName(), "walls_a.png");
    // The sheet is a local of this test while the field belongs to the fixture and outlives it, so
    // the pointer must not stay behind.
    figures.mWallSprite = nullptr;
}
