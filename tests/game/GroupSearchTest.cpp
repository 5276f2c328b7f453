// The group search: which cells join the group under the pointer.

#include "FieldFixture.h"

#include <algorithm>

// One start cell on one small field and the group size expected from it; the name becomes the
// suffix of the test's name, so it must be unique and a valid identifier part.
struct GroupCase
{
    const char* name;
    // Top row first, one character per cell: a digit is a figure's kind, '.' an empty cell, '#' a
    // cell without ground, and W, D and F are the wall, drop and frost pieces.
    std::vector<std::string> rows;
    int column;
    int row;
    // 0 means that no group can start at the cell, while a lone figure counts as 1.
    int expected;
};

class GroupSizeTest : public FieldTest, public ::testing::WithParamInterface<GroupCase>
{
};

TEST_P(GroupSizeTest, CountsFourConnectedFiguresOfOneKind)
{
    const GroupCase& c = GetParam();
    LoadField(c.rows);
    // False leaves out the check for moving cells, which would answer -1 instead of a size.
    EXPECT_EQ(field.GetGroupSize(c.column, c.row, false), c.expected);
}

// ManyAroundACorner starts at the bottom left: 4 cells in the bottom row, 1 in the right column
// and 4 in the top row make 9.
INSTANTIATE_TEST_SUITE_P(
    Shapes, GroupSizeTest,
    ::testing::Values(GroupCase{"Single", {"121", "212"}, 1, 0, 1},
                      GroupCase{"Pair", {"112", "223"}, 0, 0, 2},
                      GroupCase{"Three", {"1112", "2223"}, 2, 0, 3},
                      GroupCase{"DiagonalDoesNotJoin", {"12", "21"}, 0, 0, 1},
                      GroupCase{"ManyAroundACorner", {"1111", "2221", "1111"}, 0, 2, 9},
                      GroupCase{"WallSplitsTheRow", {"11W11"}, 4, 0, 2},
                      GroupCase{"GapInTheGroundSplitsTheRow", {"111#11"}, 0, 0, 3},
                      GroupCase{"EmptyCell", {".11"}, 0, 0, 0}, GroupCase{"NoGround", {"#11"}, 0, 0, 0},
                      GroupCase{"Wall", {"WWW"}, 1, 0, 0}, GroupCase{"DropPiece", {"DDD"}, 1, 0, 0},
                      GroupCase{"FrostPiece", {"FFF"}, 1, 0, 0},
                      GroupCase{"OutsideTheField", {"111"}, -1, 0, 0}),
    [](const ::testing::TestParamInfo<GroupCase>& testCase) { return testCase.param.name; });

TEST_F(FieldTest, SquareHasTheSameSizeFromEachCellAndStaysMarked)
{
    LoadField({"2222", "2112", "2112", "2222"});
    for (auto [c, r] : {std::pair{1, 1}, {2, 1}, {1, 2}, {2, 2}})
    {
        EXPECT_EQ(field.GetGroupSize(c, r, false), 4);
        int marked = 0;
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y)
                marked += field.GetFigures().GetMark(x, y);
        // The sum covers the ring of 2s as well, so a mark outside the square would push it past
        // 4.
        EXPECT_EQ(marked, 4);
        EXPECT_EQ(field.GetFigures().GetMark(1, 1), 1);
    }
}

TEST_F(FieldTest, IceStopsTheGroupAndAloneIsAGroupOfOne)
{
    LoadField({"11111"});
    Cell(2, 0).mState = FS_ICE;
    EXPECT_EQ(field.GetGroupSize(0, 0, false), 2);
    EXPECT_EQ(field.GetGroupSize(2, 0, false), 1);
    // The ice figure is counted as 1 without keeping a mark, unlike the cells of an ordinary
    // group.
    EXPECT_EQ(field.GetFigures().GetMark(2, 0), 0);
}

// These are states on a figure that still has kind 1, unlike the frost piece F, which is a kind of
// its own and gives 0.
TEST_F(FieldTest, ProtectedAndBonusFiguresJoinTheirColour)
{
    LoadField({"1111"});
    Cell(1, 0).mState = FS_CHAIN;
    Cell(2, 0).mState = FS_FROST2;
    Cell(3, 0).mState = FS_BLAST;
    EXPECT_EQ(field.GetGroupSize(0, 0, false), 4);
}

TEST_F(FieldTest, FiguresInFeederCellsNeverJoin)
{
    LoadField({"11", "11"}, true);
    Figures& figures = field.GetFigures();
    // CellAt counts columns from one further left than the field, so this feeder stands over field
    // column 0. If it joined the 1s below it, the size would be 5.
    figures.CellAt(1, 0)->mKind = 1;
    ASSERT_EQ(figures.IsFeeder(1, 0), 1);
    EXPECT_EQ(field.GetGroupSize(0, 0, false), 4);
}

TEST_F(FieldTest, LongWindingGroupIsFoundWhole)
{
    // A snake that runs back toward lower columns and rows again and again: the marks spread
    // only one cell per sweep that way, so it needs far more than 39 sweeps.
    const std::vector<std::string> rows = {
        "1111111111111111111", "2222222222222222221", "1111111111111111111", "1222222222222222222",
        "1111111111111111111", "2222222222222222221", "1111111111111111111", "1222222222222222222",
        "1111111111111111111", "2222222222222222221", "1111111111111111111", "1222222222222222222",
        "1111111111111111111", "2222222222222222222",
    };
    LoadField(rows);
    int ones = 0;
    for (const std::string& row : rows)
        ones += static_cast<int>(std::count(row.begin(), row.end(), '1'));
    // Seven full rows of 19 and six linking cells make 139. Both starts are turns of the snake;
    // its two ends are the cells whose marks are checked below.
    EXPECT_EQ(field.GetGroupSize(0, 12, false), ones);
    EXPECT_EQ(field.GetGroupSize(18, 0, false), ones);
    EXPECT_EQ(field.GetFigures().GetMark(0, 0), 1);
    EXPECT_EQ(field.GetFigures().GetMark(18, 12), 1);
}

TEST_F(FieldTest, MovingCellInTheSearchedAreaAnswersMinusOne)
{
    LoadField({"1112", "2221"});
    EXPECT_EQ(field.GetGroupSize(0, 0, true), 3);
    // Outside the window the search reaches, motion does not matter.
    Cell(3, 1).mOffset = Vector2(0.0f, 12.0f);
    EXPECT_EQ(field.GetGroupSize(0, 0, true), 3);
    // This cell is a 2 and not in the group, but it touches the group's last cell from below, so
    // its motion alone turns the answer to -1.
    Cell(2, 1).mOffset = Vector2(5.0f, 0.0f);
    EXPECT_EQ(field.GetGroupSize(0, 0, true), -1);
    EXPECT_EQ(field.GetGroupSize(0, 0, false), 3);
}
