// Frost: cycles that start once every sparkle has died, one stage a cycle for the plain figures
// next to a source, ice becoming a source, and what stops it.

#include "EffectsFixture.h"

#include "FigureKind.h"

namespace
{

constexpr float kStep = 0.125f;

} // namespace

TEST_F(EffectsTest, EachCycleAdvancesAPlainNeighbourOneStageUntilItIsIceAndSpreadsItself)
{
    LoadField({"F12"});
    std::vector<std::uint8_t> stages;
    std::vector<int> changedAt;
    std::uint8_t last = Cell(1, 0).mState;
    for (int frame = 0; frame < 200; ++frame)
    {
        Frames(1, kStep);
        if (Cell(1, 0).mState != last)
        {
            last = Cell(1, 0).mState;
            stages.push_back(last);
            changedAt.push_back(frame);
        }
    }
    ASSERT_EQ(stages, (std::vector<std::uint8_t>{FS_FROST1, FS_FROST2, FS_ICE}));
    // At most one stage a cycle, and a cycle lasts longer than a second.
    EXPECT_GT(changedAt[1] - changedAt[0], 8);
    EXPECT_GT(changedAt[2] - changedAt[1], 8);
    // The ice got its own sparkle and froze the figure beyond it.
    EXPECT_NE(Cell(2, 0).mState, FS_NONE);
    // The frost piece itself never changes.
    EXPECT_EQ(Cell(0, 0).mState, FS_NONE);
}

TEST_F(EffectsTest, FrostSparesBonusesGoalsChainsAndAFigureOfTheHintOnShow)
{
    struct Case
    {
        std::uint8_t state;
        bool hint;
        std::uint8_t expected;
    };
    for (const Case& c :
         {Case{FS_BLAST, false, FS_BLAST}, Case{FS_GOAL, false, FS_GOAL}, Case{FS_CHAIN, false, FS_CHAIN},
          Case{FS_FROST2, true, FS_FROST2}, Case{FS_FROST2, false, FS_ICE}})
    {
        SCOPED_TRACE(static_cast<int>(c.state) * 10 + c.hint);
        LoadField({"F3"});
        // Outside play the search leaves the hint marks alone.
        playState.playing = false;
        Cell(1, 0).mState = c.state;
        field.GetFigures().ClearHints();
        if (c.hint)
            field.GetFigures().SetHint(1, 0, 1);
        Frames(20, kStep);
        EXPECT_EQ(Cell(1, 0).mState, c.expected);
    }
}

TEST_F(EffectsTest, NoNewFrostCycleOnceFortySourcesExist)
{
    for (int sources : {39, 40})
    {
        SCOPED_TRACE(sources);
        std::vector<std::string> rows;
        std::string row;
        for (int i = 0; i < sources; ++i)
        {
            row += 'F';
            if (row.size() == 19)
            {
                rows.push_back(row);
                row.clear();
            }
        }
        rows.push_back(row + "1");
        LoadField(rows);
        const int c = static_cast<int>(row.size());
        const int r = static_cast<int>(rows.size()) - 1;
        bool sparkled = false;
        for (int i = 0; i < 20; ++i)
        {
            Frames(1, kStep);
            sparkled = sparkled || Cell(0, 0).mEffect != nullptr;
        }
        EXPECT_EQ(sparkled, sources < 40);
        EXPECT_EQ(Cell(c, r).mState, sources < 40 ? FS_FROST1 : FS_NONE);
    }
}

TEST_F(EffectsTest, WhileTheFieldIsHeldFrostNeitherSpreadsNorAdvancesItsClock)
{
    LoadField({"F1"});
    field.mBusy = true;
    Frames(40, kStep);
    EXPECT_FLOAT_EQ(effects().mFrostTime, 0.0f);
    EXPECT_EQ(Cell(0, 0).mEffect, nullptr);
    EXPECT_EQ(Cell(1, 0).mState, FS_NONE);
    field.mBusy = false;
    Frames(20, kStep);
    EXPECT_EQ(Cell(1, 0).mState, FS_FROST1);
}
