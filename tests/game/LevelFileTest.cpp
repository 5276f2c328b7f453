// The level file: its record byte by byte, the content and chain codes, the goal, the feeders,
// and what a broken file turns into.

#include "FieldFixture.h"
#include "FigureKind.h"

#include "File/FileSysManager.h"
#include "TestSupport.h"
#include "TestWindow.h"

namespace
{

// Where the grids start: 12 bytes of numbers, then 266 bytes for each grid, so 12 + 266 = 278 and
// 278 + 266 = 544. The chain grid ends at 544 + 266 = 810.
constexpr int kGround = 12;
constexpr int kContent = 278;
constexpr int kChain = 544;

// The smallest complete file: no ground, no content, no chains and no closing byte. The colour
// field holds the number of colours plus two, hence 8 for six.
std::string Record()
{
    std::string bytes(810, '\0');
    bytes[4] = 8; // six colours
    return bytes;
}

// Takes an absolute file offset; at() throws when it lies beyond the record, so a wrong offset
// cannot pass silently.
void PutByte(std::string& bytes, int offset, int value)
{
    bytes.at(offset) = static_cast<char>(value);
}

} // namespace

// Feeds byte strings straight to the level loader and lets the tests look at the field and the
// panel it fills. The fixed default seed makes random figures come out the same in each run.
class LevelFileTest : public FieldTest
{
protected:
    void Load(const std::string& bytes, unsigned int seed = 1)
    {
        level.LoadFromMemory(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &field, seed);
    }
};

// The bytes are placed by hand and not through LevelFileBuilder, so a mistake in the builder's
// layout could not hide the same mistake in the loader.
TEST_F(LevelFileTest, GridsAreColumnMajorAfterThreeLittleEndianNumbers)
{
    std::string bytes = Record();
    // Level time 0x0102 = 258 seconds, colour field 7, wall style 0.
    PutByte(bytes, 0, 0x02);
    PutByte(bytes, 1, 0x01);
    PutByte(bytes, 4, 7);
    // Field cell (2, 0) and (0, 2): only column-major offsets tell them apart.
    PutByte(bytes, kGround + 2 * 14 + 0, 1);
    PutByte(bytes, kContent + 2 * 14 + 0, 4); // kind 3
    PutByte(bytes, kGround + 0 * 14 + 2, 3);
    PutByte(bytes, kContent + 0 * 14 + 2, 5); // kind 4
    PutByte(bytes, kChain + 0 * 14 + 2, 2);
    // The last cell has index 18 * 14 + 13 = 265, so these are ground byte 277 and content byte
    // 543, each directly before the next grid. An offset that is off by one would show here.
    PutByte(bytes, kGround + 18 * 14 + 13, 1);
    PutByte(bytes, kContent + 18 * 14 + 13, 142);
    Load(bytes);

    EXPECT_FLOAT_EQ(panel.timeElapsed, 100.0f);
    EXPECT_FLOAT_EQ(panel.timeTotal, 258.0f);
    // Colour field 7 less two.
    EXPECT_EQ(field.GetFigures().mKindCount, 5);
    EXPECT_EQ(field.GetGround().GetCell(2, 0), 1);
    EXPECT_EQ(field.GetGround().GetCell(0, 2), 3);
    EXPECT_EQ(field.GetGround().GetCell(0, 0), 0);
    EXPECT_EQ(Cell(2, 0).mKind, 3);
    EXPECT_EQ(Cell(0, 2).mKind, 4);
    EXPECT_EQ(Cell(0, 2).mState, FS_CHAIN2);
    EXPECT_EQ(Cell(18, 13).mKind, KIND_DROP);
    // Target 3 counts 2, the drop piece 1.
    EXPECT_EQ(panel.capsuleMax, 3);
    EXPECT_EQ(g_noRefill, 0);
    EXPECT_TRUE(testplatform::Reports().empty());
}

TEST_F(LevelFileTest, LevelTimeZeroOrNegativeMeansFiveHundred)
{
    // Zero and a negative time are replaced by 500, while 300 is taken as it stands. The elapsed
    // time begins at 100 in all three cases.
    for (std::int32_t time : {0, -40, 300})
    {
        LevelFileBuilder builder;
        builder.Time(time);
        Load(builder.Bytes());
        EXPECT_FLOAT_EQ(panel.timeElapsed, 100.0f);
        EXPECT_FLOAT_EQ(panel.timeTotal, time == 300 ? 300.0f : 500.0f) << time;
    }
}

TEST_F(LevelFileTest, ClosingByteSetsNoRefillAndLaterBytesAreIgnored)
{
    struct Case
    {
        std::size_t size;
        int byte810;
        int expected;
    };
    // The closing byte is stored as it is, so 7 stays 7 and is not reduced to 1. A file of 810
    // bytes has none and must give 0.
    for (const Case& c :
         {Case{810, 0, 0}, Case{811, 0, 0}, Case{811, 1, 1}, Case{811, 7, 7}, Case{900, 1, 1}})
    {
        std::string bytes = Record();
        // The filler is not zero, so a loader that read past byte 810 would be noticed.
        bytes.resize(c.size, '\x55');
        if (c.size > 810)
            PutByte(bytes, 810, c.byte810);
        // A value that no case expects, so a load that leaves the global untouched fails.
        g_noRefill = 99;
        Load(bytes);
        EXPECT_EQ(g_noRefill, c.expected) << c.size;
    }
    EXPECT_TRUE(testplatform::Reports().empty());
}

// The sizes cut the file before the first number, inside the third, inside the ground and just
// before the last chain byte.
TEST_F(LevelFileTest, ShortFileIsReportedAndReadsAsZeros)
{
    for (std::size_t size : {0u, 11u, 100u, 809u})
    {
        testplatform::ClearReports();
        LevelFileBuilder builder;
        builder.Time(250).ColourField(6).AllGround(1).AllContent(3);
        std::string bytes = builder.Bytes().substr(0, size);
        Load(bytes);
        ASSERT_FALSE(testplatform::Reports().empty()) << size;
        // The first report is the one examined, because a missing colour field reads as zero and
        // can bring a report of its own after it.
        EXPECT_NE(testplatform::Reports()[0].text.find("level file too short"), std::string::npos);
        // Even an empty file must leave at least one colour, since random figures are drawn modulo
        // this count.
        EXPECT_GE(field.GetFigures().mKindCount, 1);
        if (size == 100)
        {
            // The numbers came through; the ground ends at byte 100.
            EXPECT_FLOAT_EQ(panel.timeTotal, 250.0f);
            // Bytes 12 to 99 are 88 ground cells, and 88 = 6 * 14 + 4. Cell (6, 3) is therefore
            // the last one present, and (6, 4) already reads as zero.
            EXPECT_EQ(field.GetGround().GetCell(6, 3), 1);
            EXPECT_EQ(field.GetGround().GetCell(6, 4), 0);
            EXPECT_EQ(Cell(0, 0).mKind, 0);
        }
    }
}

TEST_F(LevelFileTest, ColourFieldBelowThreeIsReportedAndGivesOneColour)
{
    // The last value is the smallest 32-bit integer, from which two cannot be subtracted without
    // overflow. It is written as a difference because 2147483648 does not fit an int.
    for (std::int32_t colourField : {2, 0, -2147483647 - 1})
    {
        testplatform::ClearReports();
        LevelFileBuilder builder;
        builder.ColourField(colourField).AllGround(1).AllContent(1);
        Load(builder.Bytes());
        ASSERT_EQ(testplatform::Reports().size(), 1u) << colourField;
        EXPECT_NE(testplatform::Reports()[0].text.find("colour field"), std::string::npos);
        EXPECT_EQ(field.GetFigures().mKindCount, 1);
        // Content 1 asks for a random colour, and with a single colour the result can be nothing
        // but kind 1.
        EXPECT_EQ(Cell(7, 7).mKind, 1);
    }
}

// The sheet draws six colours; more are reported and held to six, so no random figure (field or
// feeder) wraps into a drop, wall or frost kind or draws another colour's highlighted frame.
TEST_F(LevelFileTest, MoreThanSixColoursIsReportedAndHeldToSix)
{
    // Besides 9, the first value too high, there are values that look harmless once cut to a byte:
    // 258 less two is 256, whose low byte is 0. The limit has to be applied to the full number.
    for (std::int32_t colourField : {9, 258, 300, 2147483647})
    {
        testplatform::ClearReports();
        LevelFileBuilder builder;
        builder.ColourField(colourField).AllGround(1).AllContent(1);
        Load(builder.Bytes());
        ASSERT_EQ(testplatform::Reports().size(), 1u) << colourField;
        EXPECT_NE(testplatform::Reports()[0].text.find("more than 6 colours"), std::string::npos);
        Figures& figures = field.GetFigures();
        EXPECT_EQ(figures.mKindCount, PlayField::kFlashColours) << colourField;
        for (int c = 0; c < Figures::kGridColumns; ++c)
        {
            for (int r = 0; r < Figures::kGridRows; ++r)
            {
                const Figure* cell = figures.CellAt(c, r);
                // CellAt uses grid coordinates, in which the field starts at (1, 1) inside a
                // border. Feeders can stand in that border, so they are checked separately from
                // the field cells.
                const bool inField = c >= 1 && c <= Ground::kColumns && r >= 1 && r <= Ground::kRows;
                if (inField || figures.IsFeeder(c, r))
                {
                    EXPECT_GE(cell->mKind, 1) << colourField << " " << c << "," << r;
                    EXPECT_LE(cell->mKind, PlayField::kFlashColours) << colourField << " " << c << "," << r;
                }
            }
        }
    }
}

// One content code with the figure it must produce and the goal it adds, once for a level that
// refills and once for one that does not.
struct ContentCase
{
    int code;
    int kind; // -1: random
    int state;
    int goalRefill;
    int goalNoRefill;
};

class ContentCodeTest : public LevelFileTest, public ::testing::WithParamInterface<ContentCase>
{
};

// Cell (5, 5) is the sole one with ground or content, so the goal comes from this code alone. Each
// code is loaded without and with the closing byte.
TEST_P(ContentCodeTest, CodeGivesKindStateAndGoal)
{
    const ContentCase& c = GetParam();
    for (int noRefill : {0, 1})
    {
        field.ClearFlashEnabled();
        LevelFileBuilder builder;
        builder.Ground(5, 5, 1).Content(5, 5, static_cast<std::uint8_t>(c.code));
        if (noRefill)
            builder.NoRefill(1);
        Load(builder.Bytes());
        const Figure& cell = Cell(5, 5);
        if (c.kind < 0)
        {
            EXPECT_GE(cell.mKind, 1);
            EXPECT_LE(cell.mKind, 6);
        }
        else
        {
            EXPECT_EQ(cell.mKind, c.kind);
        }
        EXPECT_EQ(cell.mState, c.state);
        EXPECT_EQ(panel.capsuleMax, noRefill ? c.goalNoRefill : c.goalRefill);
        // Among these cases the goal figures are the ones that carry an effect; the other states
        // must leave the pointer null.
        EXPECT_EQ(cell.mEffect != nullptr, c.state == FS_GOAL);
    }
}

// The cases take the ends of each range, where a wrong boundary or offset shows. Within a range
// the kind is the code less a constant: 26 - 25 = 1 and 36 - 25 = 11 for the cross figures, 100 -
// 59 = 41 and 130 - 59 = 71 for the plain pieces that count towards the goal. Codes 59, 99, 144
// and 255 lie outside and give an empty cell.
INSTANTIATE_TEST_SUITE_P(
    AllRanges, ContentCodeTest,
    ::testing::Values(ContentCase{0, 0, FS_NONE, 0, 0}, ContentCase{1, -1, FS_NONE, 0, 1},
                      ContentCase{2, 1, FS_NONE, 0, 1}, ContentCase{14, 13, FS_NONE, 0, 1},
                      ContentCase{15, 1, FS_BLAST, 0, 0}, ContentCase{25, 11, FS_BLAST, 0, 0},
                      ContentCase{26, 1, FS_CROSS, 0, 0}, ContentCase{36, 11, FS_CROSS, 0, 0},
                      ContentCase{37, 1, FS_FLASH, 0, 0}, ContentCase{47, 11, FS_FLASH, 0, 0},
                      ContentCase{48, 1, FS_TIME, 0, 0}, ContentCase{58, 11, FS_TIME, 0, 0},
                      ContentCase{59, 0, FS_NONE, 0, 0}, ContentCase{99, 0, FS_NONE, 0, 0},
                      ContentCase{100, 41, FS_NONE, 1, 1}, ContentCase{130, 71, FS_NONE, 1, 1},
                      ContentCase{131, 1, FS_GOAL, 1, 1}, ContentCase{141, 11, FS_GOAL, 1, 1},
                      ContentCase{142, KIND_DROP, FS_NONE, 1, 1},
                      ContentCase{143, KIND_FROST_FIRST, FS_NONE, 1, 1}, ContentCase{144, 0, FS_NONE, 0, 0},
                      ContentCase{255, 0, FS_NONE, 0, 0}));

TEST_F(LevelFileTest, FlashCodesSetTheFlagOfTheirColourUpToSix)
{
    LevelFileBuilder builder;
    // Code 37 is kind 1 and sets flag 0, code 42 is kind 6 and sets flag 5. Code 43 gives kind 7,
    // for which there is no flag; the figure is still made and nothing is reported.
    builder.AllGround(1).Content(0, 0, 37).Content(1, 0, 42).Content(2, 0, 43);
    Load(builder.Bytes());
    EXPECT_TRUE(field.GetFlashEnabled(0));
    EXPECT_TRUE(field.GetFlashEnabled(5));
    for (std::uint8_t i = 1; i < 5; ++i)
        EXPECT_FALSE(field.GetFlashEnabled(i));
    EXPECT_EQ(Cell(2, 0).mKind, 7);
    EXPECT_TRUE(testplatform::Reports().empty());
}

TEST_F(LevelFileTest, GoalCountsTargetsAndInANoRefillLevelEveryPlainFigure)
{
    LevelFileBuilder builder;
    builder.AllGround(1).AllContent(1);
    Load(builder.Bytes());
    EXPECT_EQ(panel.capsuleMax, 0);
    builder.NoRefill(1);
    Load(builder.Bytes());
    // One for each of the 19 * 14 = 266 cells. The same field with refilling has no goal at all,
    // as the load above shows.
    EXPECT_EQ(panel.capsuleMax, 266);

    LevelFileBuilder targets;
    // Ground 3 counts 2, ground 1 nothing and ground 2 counts 1, which makes 3. The blast figure
    // of code 20 adds nothing.
    targets.Ground(0, 0, 3).Ground(1, 0, 1).Ground(2, 0, 2).Content(2, 0, 20);
    Load(targets.Bytes());
    EXPECT_EQ(panel.capsuleMax, 3);
}

TEST_F(LevelFileTest, FrostPiecesAreNumberedInColumnMajorOrderAndSaturate)
{
    LevelFileBuilder builder;
    // The cells are set in another order than the file stores them. Their indices are 33, 7 and
    // 14, so numbering by file position gives 91 to (0, 7), 92 to (1, 0) and 93 to (2, 5).
    builder.AllGround(1).Content(2, 5, 143).Content(0, 7, 143).Content(1, 0, 143);
    Load(builder.Bytes());
    EXPECT_EQ(Cell(0, 7).mKind, 91);
    EXPECT_EQ(Cell(1, 0).mKind, 92);
    EXPECT_EQ(Cell(2, 5).mKind, 93);

    LevelFileBuilder full;
    full.AllGround(1).AllContent(143);
    Load(full.Bytes());
    // Cells in file order: index 163 is kind 254, and from the 165th on all stay at 255.
    EXPECT_EQ(Cell(163 / 14, 163 % 14).mKind, 254);
    EXPECT_EQ(Cell(164 / 14, 164 % 14).mKind, 255);
    EXPECT_EQ(Cell(165 / 14, 165 % 14).mKind, 255);
    EXPECT_EQ(Cell(18, 13).mKind, 255);
    // Pieces that share kind 255 are still counted one by one.
    EXPECT_EQ(panel.capsuleMax, 266);
}

// Chain codes 1 and 2 replace whatever state the content gave, while code 3 is ignored. Kind and
// effect stay, so a chained goal figure keeps its effect although its state no longer says
// FS_GOAL.
TEST_F(LevelFileTest, ChainsOverwriteTheStateOfAnyContent)
{
    LevelFileBuilder builder;
    builder.AllGround(1)
        .Content(0, 0, 131)
        .Chain(0, 0, 1)
        .Content(1, 0, 16)
        .Chain(1, 0, 2)
        .Content(2, 0, 3)
        .Chain(2, 0, 3)
        .Chain(3, 0, 1);
    Load(builder.Bytes());
    EXPECT_EQ(Cell(0, 0).mState, FS_CHAIN);
    EXPECT_NE(Cell(0, 0).mEffect, nullptr);
    EXPECT_EQ(Cell(1, 0).mState, FS_CHAIN2);
    EXPECT_EQ(Cell(1, 0).mKind, 2);
    EXPECT_EQ(Cell(2, 0).mState, FS_NONE);
    // A chain needs no figure: the cell is chained while its kind stays 0.
    EXPECT_EQ(Cell(3, 0).mKind, 0);
    EXPECT_EQ(Cell(3, 0).mState, FS_CHAIN);
    // The chained goal figure still counts.
    EXPECT_EQ(panel.capsuleMax, 1);
}

TEST_F(LevelFileTest, FeedersStandAboveTheGroundWhereNothingIsBesideThem)
{
    LevelFileBuilder builder;
    // The builder fills what is not drawn here with '#', so there is nothing to the right of
    // column 5.
    builder.Field({
        "..#.##",
        "......",
        "......",
    });
    Load(builder.Bytes());
    Figures& figures = field.GetFigures();
    // Columns 0, 1 and 3 have ground on top: feeders in the row above the field.
    for (int c : {0, 1, 3})
    {
        // The grid has a border, so field column c is grid column c + 1 and grid row 0 lies above
        // the field.
        EXPECT_EQ(figures.IsFeeder(c + 1, 0), 1) << c;
        EXPECT_GE(figures.CellAt(c + 1, 0)->mKind, 1);
        EXPECT_LE(figures.CellAt(c + 1, 0)->mKind, 6);
    }
    // Column 5's top cell has no ground and none to its right, so its feeder is in row 0;
    // column 2's and column 4's top cells have ground beside them and feed nothing.
    EXPECT_EQ(figures.IsFeeder(6, 1), 1);
    EXPECT_EQ(figures.IsFeeder(6, 0), 0);
    EXPECT_EQ(figures.IsFeeder(3, 1), 0);
    EXPECT_EQ(figures.IsFeeder(5, 1), 0);
    EXPECT_EQ(figures.IsFeeder(3, 0), 0);
    // The total rules out further feeders in places not named above: three over the columns and
    // one beside the field make four.
    int feeders = 0;
    for (int c = 0; c < Figures::kGridColumns; ++c)
        for (int r = 0; r < Figures::kGridRows; ++r)
            feeders += figures.IsFeeder(c, r);
    EXPECT_EQ(feeders, 4);
}

TEST_F(LevelFileTest, MinimalLevelIsAFullRandomFieldWithAFeederOverEachColumn)
{
    LevelFileBuilder builder;
    builder.AllGround(1).AllContent(1);
    Load(builder.Bytes());
    // The builder leaves the level time at 0 by default, which the loader turns into 500.
    EXPECT_FLOAT_EQ(panel.timeTotal, 500.0f);
    EXPECT_EQ(panel.capsuleMax, 0);
    for (int c = 0; c < 19; ++c)
    {
        EXPECT_EQ(field.GetFigures().IsFeeder(c + 1, 0), 1);
        for (int r = 0; r < 14; ++r)
        {
            ASSERT_GE(Cell(c, r).mKind, 1);
            ASSERT_LE(Cell(c, r).mKind, 6);
        }
    }
}

// Fixes the order in which a load uses random numbers. An extra draw, or one moved before the
// content, would change the levels a given seed produces.
TEST_F(LevelFileTest, GeneratorIsSeededAfterTheGroundAndDrawsContentThenFeeders)
{
    LevelFileBuilder builder;
    builder.Ground(0, 0, 1).Ground(4, 3, 1).Content(0, 0, 1).Content(4, 3, 1);
    Load(builder.Bytes(), 4242);
    // Seeding again replays the numbers the load consumed: two for the content in file order, then
    // two for the feeders. Separate statements keep the order of the draws fixed.
    platform::SeedRandom(4242);
    const int first = platform::Random() % 6 + 1;
    const int second = platform::Random() % 6 + 1;
    const int feederA = platform::Random() % 6 + 1;
    const int feederB = platform::Random() % 6 + 1;
    EXPECT_EQ(Cell(0, 0).mKind, first);
    EXPECT_EQ(Cell(4, 3).mKind, second);
    EXPECT_EQ(field.GetFigures().CellAt(1, 0)->mKind, feederA);
    // Field cell (4, 3) is grid cell (5, 4), so its feeder stands at (5, 3).
    EXPECT_EQ(field.GetFigures().CellAt(5, 3)->mKind, feederB);
}

TEST_F(LevelFileTest, LoadResetsThePlayStateOfTheLastLevel)
{
    // Everything a played level can leave behind is set to a non-default value first, since a load
    // that forgot to reset one of them would otherwise pass.
    field.mMisclicks = 3;
    field.mBusy = true;
    field.GetGround().mPulse = true;
    field.GetFigures().SetHint(2, 2, 1);
    field.SetFlashEnabled(2, true);
    panel.clockRunning = true;
    int deleted = 0;
    Cell(4, 4).mKind = 1;
    // The load has to free the glow still hanging on the cell; the counter must then be 1, which
    // rules out both a leak and a second deletion.
    Cell(4, 4).mGlow = new CountedEffect(&deleted);
    Load(LevelFileBuilder().Bytes());
    EXPECT_EQ(launcher.clears, 1);
    EXPECT_EQ(field.mMisclicks, 0);
    EXPECT_FALSE(field.mBusy);
    EXPECT_FALSE(field.GetGround().mPulse);
    EXPECT_EQ(field.GetFigures().GetHint(2, 2), 0);
    EXPECT_FALSE(field.GetFlashEnabled(2));
    EXPECT_FALSE(panel.clockRunning);
    EXPECT_EQ(panel.capsuleRestarts, 1);
    EXPECT_EQ(panel.levelScore, 0);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(field.GetFigures().mMode, 1);
    EXPECT_FALSE(Cell(4, 4).mOffset != Vector2(-400.0f, 100.0f));
}

TEST_F(LevelFileTest, FileNameHasLocationAndThreeDigitLevel)
{
    // The level index counts from zero and the file name from one, so index 6 gives 007.
    EXPECT_EQ(Level::FileName(2, 6), "2level007.lev");
    EXPECT_EQ(Level::FileName(1, 0), "1level001.lev");
    EXPECT_EQ(Level::FileName(5, 19), "5level020.lev");
}

TEST_F(LevelFileTest, LoadFindsTheFileThroughTheSearchFolders)
{
    FileSysManager files;
    files.AddPath("media");
    LevelFileBuilder builder;
    builder.Time(321).Ground(3, 3, 1).Content(3, 3, 120).NoRefill(1);
    // The file lies in the added folder and not in the scratch folder itself, so it can be found
    // through the search path alone. Location 2 and index 6 make up its name.
    WriteWholeFile(TestScratchFolder() / "media" / "2level007.lev", builder.Bytes());
    g_location = 2;
    level.Load(6, &field, 9);
    EXPECT_TRUE(testplatform::Reports().empty());
    EXPECT_FLOAT_EQ(panel.timeTotal, 321.0f);
    // Code 120 lies in the range from 100 to 130, so its kind is 120 - 59 = 61.
    EXPECT_EQ(Cell(3, 3).mKind, 61);
    EXPECT_EQ(g_noRefill, 1);
    EXPECT_EQ(panel.capsuleMax, 1);
}

TEST_F(LevelFileTest, MissingFileIsReportedAndLeavesAnEmptyWonField)
{
    FileSysManager files;
    // Leftovers of an earlier level. A load that finds no file must clear them and not let play go
    // on in the old field.
    Cell(2, 2).mKind = 3;
    field.GetGround().SetCell(2, 2, 1);
    g_noRefill = 1;
    g_location = 3;
    level.Load(0, &field, 9);
    ASSERT_EQ(testplatform::Reports().size(), 1u);
    EXPECT_NE(testplatform::Reports()[0].text.find("3level001.lev file not found! (Level::Load)"),
              std::string::npos);
    EXPECT_NE(testplatform::Reports()[0].text.find("Brannox.dll"), std::string::npos);
    EXPECT_EQ(Cell(2, 2).mKind, 0);
    EXPECT_EQ(field.GetGround().GetCell(2, 2), 0);
    EXPECT_EQ(g_noRefill, 0);
    // A goal of zero is what makes the empty field count as won.
    EXPECT_EQ(panel.capsuleMax, 0);
    EXPECT_GE(field.GetFigures().mKindCount, 1);
}

// Without a seed argument the load takes the tick count. Seed 777 must reproduce that field, and
// 778 must not, or the comparison would prove nothing.
TEST_F(LevelFileTest, TickCountSeedsTheGeneratorOfALoad)
{
    FileSysManager files;
    LevelFileBuilder builder;
    builder.AllGround(1).AllContent(1);
    WriteWholeFile(TestScratchFolder() / "1level002.lev", builder.Bytes());
    g_location = 1;
    testplatform::SetTickCount(777);
    level.Load(1, &field);
    const std::string byTicks = Text(19, 14);
    level.Load(1, &field, 778);
    EXPECT_NE(Text(19, 14), byTicks);
    level.Load(1, &field, 777);
    EXPECT_EQ(Text(19, 14), byTicks);
}
