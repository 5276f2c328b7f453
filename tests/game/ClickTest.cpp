// A frame of the play field: the pointer, the click, misclicks, scores, combos and bonus odds.

#include "FieldFixture.h"

#include <cmath>

// The three 1s of row 1 go, and the 2, 2 and 3 above them fall into their places, which turns 3111
// into 3223 and leaves only the first 2 in row 0.
TEST_F(FieldTest, ClickOnAGroupOfThreeRemovesItAndScores)
{
    LoadField({"2223", "3111"});
    ClickCell(2, 1);
    // Gravity runs in the same frame: the row above drops by one cell.
    EXPECT_EQ(Text(4, 2), JoinRows({"2...", "3223"}));
    EXPECT_EQ(sounds.destroyItem, 1);
    EXPECT_TRUE(panel.clockRunning);
    EXPECT_EQ(panel.scores, std::vector<std::int32_t>{30});
    EXPECT_TRUE(field.mRemovedThisFrame);
    EXPECT_EQ(launcher.figureBursts.size(), 3u);
    ASSERT_EQ(field.mFloatingTexts.size(), 1u);
    const FloatingText& text = field.mFloatingTexts[0];
    EXPECT_EQ(text.mText, "+30");
    // The text starts at the top left corner of the clicked cell (2, 1), at (94, 106), not at the
    // middle of the group.
    EXPECT_FLOAT_EQ(text.mPos.x, 22.0f + 2 * 36.0f);
    EXPECT_FLOAT_EQ(text.mPos.y, 70.0f + 36.0f);
    EXPECT_FLOAT_EQ(text.mColour.r, 0.5f);
    EXPECT_FLOAT_EQ(text.mColour.g, 0.43f);
    EXPECT_FLOAT_EQ(text.mColour.b, 0.81f);
    EXPECT_FLOAT_EQ(text.mLife, 1.0f);
}

// Pointing at (1, 0) also marks (2, 0), since the whole group is marked. The second Update must
// clear the old marks even though the pair of 3s, being shorter than three, sets none of its own.
TEST_F(FieldTest, PointerOverAGroupMarksItAndOverAPairMarksNothing)
{
    LoadField({"1112", "3322"});
    input.pointer = Vector2(22.0f + 36.0f + 5.0f, 70.0f + 5.0f);
    field.Update();
    EXPECT_EQ(field.GetFigures().GetMark(2, 0), 1);
    input.pointer = Vector2(22.0f + 5.0f, 70.0f + 36.0f + 5.0f);
    field.Update();
    EXPECT_EQ(field.GetFigures().GetMark(0, 1), 0);
    EXPECT_EQ(field.GetFigures().GetMark(2, 0), 0);
}

// Walls, empty cells, drop pieces, frost pieces and gaps are not misclicks: there is no sound and
// the count stays at 0, so such clicks do not lead to the time penalty.
TEST_F(FieldTest, ClickOnSomethingThatIsNoFigureDoesNothing)
{
    LoadField({"W.DF#", "12345"});
    for (int c = 0; c < 5; ++c)
    {
        ClickCell(c, 0);
        EXPECT_TRUE(sounds.played.empty()) << c;
        EXPECT_EQ(field.mMisclicks, 0);
    }
    EXPECT_EQ(Text(5, 2), JoinRows({"W.DF#", "12345"}));
}

// The pointer's cell is cut toward zero: less than a cell left of or above the field is
// still column 0 or row 0, a whole cell or more is outside.
TEST_F(FieldTest, PointerLessThanACellOutsideTheFieldFallsInItsEdgeCell)
{
    const struct
    {
        Vector2 pointer;
        const char* after;
    } cases[] = {
        {{10.0f, 80.0f}, "..."},  // 12 left of column 0
        {{40.0f, 60.0f}, "..."},  // 10 above row 0
        {{-13.0f, 80.0f}, "..."}, // 35 left: still column 0
        {{-15.0f, 80.0f}, "111"}, // 37 left: column -1
        {{40.0f, 33.0f}, "111"},  // 37 above: row -1
    };
    for (const auto& c : cases)
    {
        // The three 1s form one group, so a click on any of its cells empties the row, and the
        // field has to be loaded again for each pointer.
        LoadField({"111"});
        input.pointer = c.pointer;
        input.clicked = true;
        field.Update();
        EXPECT_EQ(Text(3, 1), c.after) << c.pointer.x << "," << c.pointer.y;
    }
}

// Each step lifts the previous obstacle before setting the next, so one cause at a time keeps the
// group standing.
TEST_F(FieldTest, RemovalDelayBusyFlagAndFadeKeepThePointerOff)
{
    LoadField({"111"});
    field.mRemovalDelay = 0.5f;
    ClickCell(1, 0);
    EXPECT_EQ(Text(3, 1), "111");
    // The pointer is not followed at all while the delay runs: besides the click, the marking is
    // left out.
    EXPECT_EQ(field.GetFigures().GetMark(1, 0), 0);

    field.mRemovalDelay = 0.0f;
    field.mBusy = true;
    ClickCell(1, 0);
    EXPECT_EQ(Text(3, 1), "111");

    field.mBusy = false;
    field.mFade = 0.5f;
    ClickCell(1, 0);
    EXPECT_EQ(Text(3, 1), "111");
    // The fade moves by 2 per second, up while the field is active and down once it is not, so a
    // full fade takes half a second.
    EXPECT_FLOAT_EQ(field.mFade, 0.5f + 2.0f * input.dt);

    field.SetActive(false);
    field.mFade = 1.0f;
    ClickCell(1, 0);
    EXPECT_EQ(Text(3, 1), "111");
    EXPECT_FLOAT_EQ(field.mFade, 1.0f - 2.0f * input.dt);
}

// The lone 2 belongs to no group. Four clicks on it only count and play a sound; the fifth takes
// 20 seconds off and starts the count again at 0.
TEST_F(FieldTest, FifthMisclickCostsTwentySeconds)
{
    LoadField({"121", "111"});
    for (int i = 1; i <= 4; ++i)
    {
        ClickCell(1, 0);
        EXPECT_EQ(field.mMisclicks, i);
    }
    EXPECT_EQ(sounds.Count("noclick"), 4);
    EXPECT_TRUE(panel.timeAdded.empty());
    ClickCell(1, 0);
    EXPECT_EQ(field.mMisclicks, 0);
    EXPECT_EQ(sounds.Count("time_down"), 1);
    EXPECT_EQ(panel.timeAdded, std::vector<float>{-20.0f});
    EXPECT_FALSE(field.mWarningDue);
}

TEST_F(FieldTest, MisclickCountSurvivesRemovalsAndExpertModeAllowsOne)
{
    // The 3s lie on top, so removing them makes nothing fall and the 2 stays at (1, 1) for the
    // second misclick.
    LoadField({"333", "121", "111"});
    g_expertMode = 1;
    ClickCell(1, 1);
    ClickCell(0, 0);
    EXPECT_EQ(sounds.destroyItem, 1);
    EXPECT_EQ(field.mMisclicks, 1);
    // The second misclick already costs time, although a successful removal came between the two:
    // in expert mode one is free, against four otherwise.
    ClickCell(1, 1);
    EXPECT_EQ(panel.timeAdded, std::vector<float>{-20.0f});
}

// With tips on, the first fifth misclick raises the warning instead of taking time, and
// g_warningShown records that it was used. The count starts again there too, so the next five
// clicks bring exactly one penalty.
TEST_F(FieldTest, WarningReplacesThePenaltyOncePerPlayer)
{
    LoadField({"121", "313"});
    g_tipsEnabled = 1;
    for (int i = 0; i < 5; ++i)
        ClickCell(1, 0);
    EXPECT_TRUE(field.mWarningDue);
    EXPECT_EQ(g_warningShown, 1);
    EXPECT_TRUE(panel.timeAdded.empty());
    for (int i = 0; i < 5; ++i)
        ClickCell(1, 0);
    EXPECT_EQ(panel.timeAdded, std::vector<float>{-20.0f});
}

// The rows are cleared from the top down, so nothing falls and each click finds its group in
// place. The first two removals score the plain 30. From the third on the score is 10 * figures *
// count - 1, here 10 * 3 * 3 - 1 = 89, and the text shows the count less one.
TEST_F(FieldTest, QuickRemovalsBuildACombo)
{
    LoadField({"111", "222", "333"});
    ClickCell(0, 0);
    ClickCell(0, 1);
    ClickCell(0, 2);
    EXPECT_EQ(panel.scores, (std::vector<std::int32_t>{30, 30, 89}));
    ASSERT_EQ(field.mFloatingTexts.size(), 3u);
    EXPECT_EQ(field.mFloatingTexts[1].mText, "+30");
    EXPECT_EQ(field.mFloatingTexts[2].mText, "COMBO x2");
    EXPECT_FLOAT_EQ(field.mFloatingTexts[2].mPos.x, 22.0f - 60.0f);
    EXPECT_EQ(sounds.Count("combo1"), 1);
    EXPECT_EQ(field.mComboCount, 3);
}

TEST_F(FieldTest, SlowRemovalsStartTheComboAgain)
{
    LoadField({"111", "222"});
    ClickCell(0, 0);
    input.dt = 1.0f;
    field.Update();
    // This count is what shows the combo has ended, since a quick second removal would score 30 as
    // well.
    EXPECT_EQ(field.mComboCount, 0);
    input.dt = 1.0f / 60.0f;
    ClickCell(0, 1);
    EXPECT_EQ(panel.scores, (std::vector<std::int32_t>{30, 30}));
}

TEST_F(FieldTest, TenthRemovalOfAComboIsASuperCombo)
{
    // Ten vertical triples, with gaps between them so nothing slides into an emptied column.
    const std::string row = "1#2#1#2#1#2#1#2#1#2";
    LoadField({row, row, row});
    for (int c = 0; c < 10; ++c)
        ClickCell(2 * c, 0);
    ASSERT_EQ(panel.scores.size(), 10u);
    // The ninth removal gives 269 and the tenth 10 * 3 * 10 - 1 = 299.
    EXPECT_EQ(panel.scores[8], 10 * 3 * 9 - 1);
    EXPECT_EQ(panel.scores[9], 299);
    EXPECT_EQ(panel.timeAdded, std::vector<float>{20.0f});
    EXPECT_EQ(sounds.Count("time_up"), 1);
    // The sounds start with combo1 at the third removal, so the ninth plays combo7 and the tenth
    // combo8.
    EXPECT_EQ(sounds.Count("combo8"), 1);
    EXPECT_EQ(sounds.Count("combo7"), 1);
    EXPECT_EQ(field.mComboCount, 0);
    // Nine removals leave one text each and the tenth leaves two, SUPER with COMBO 30 pixels below
    // it. The tenth also sets the count back to 0, so a new combo has to be built from the start.
    ASSERT_EQ(field.mFloatingTexts.size(), 11u);
    EXPECT_EQ(field.mFloatingTexts[9].mText, "SUPER");
    EXPECT_EQ(field.mFloatingTexts[10].mText, "COMBO");
    EXPECT_FLOAT_EQ(field.mFloatingTexts[10].mPos.y - field.mFloatingTexts[9].mPos.y, 30.0f);
}

// Removing seven figures lowers each of the four odds by its own amount, and none goes below 2.
TEST_F(FieldTest, LargeRemovalsLowerTheBonusOddsDownToTwo)
{
    LoadField({"1111111", "2222222"});
    ClickCell(0, 0);
    EXPECT_EQ(field.mFlashOdds, 1000 - 110);
    EXPECT_EQ(field.mCrossOdds, 1000 - 220);
    EXPECT_EQ(field.mBlastOdds, 1000 - 130);
    EXPECT_EQ(field.mTimeOdds, 1000 - 10);

    panel.clockAngle = 0.7f;
    // With the clock angle at 0.7 the time odds fall from 40 to the floor, so by at least 38,
    // where the first click took only 10. The other three start close enough to 2 for their usual
    // drop to overshoot it.
    field.mTimeOdds = 40;
    field.mBlastOdds = 3;
    field.mCrossOdds = 2;
    field.mFlashOdds = 11;
    ClickCell(0, 1);
    EXPECT_EQ(field.mTimeOdds, 2);
    EXPECT_EQ(field.mBlastOdds, 2);
    EXPECT_EQ(field.mCrossOdds, 2);
    EXPECT_EQ(field.mFlashOdds, 2);
}

TEST_F(FieldTest, ShakeMovesTheOriginAndThePointerFollowsIt)
{
    LoadField({"111", "222"});
    // Update takes dt off before it works out the offset, so exactly 0.02 is left and s is 2 sin
    // 1, about 1.68.
    field.mShakeTime = 0.02f + input.dt;
    input.pointer = Vector2(22.0f + 18.0f, 70.0f + 36.0f + 1.0f);
    field.Update();
    const float s = 2.0f * std::sin(50.0f * 0.02f);
    EXPECT_FLOAT_EQ(g_fieldOrigin.x, 22.0f + s);
    EXPECT_FLOAT_EQ(g_fieldOrigin.y, 70.0f + s);
    // s is above 1 here, so a point one pixel into row 1 still lies in row 0 of the shaken field.
    ASSERT_GT(s, 1.0f);
    // The pointer is at y 107. From the shaken origin, about 71.68, that is 35.3 and still row 0;
    // from the resting origin it would be 37 and row 1. The origin therefore has to be moved
    // before the pointer's cell is worked out.
    EXPECT_EQ(field.GetFigures().GetMark(0, 0), 1);
    field.mShakeTime = 0.0f;
    field.Update();
    EXPECT_FLOAT_EQ(g_fieldOrigin.x, 22.0f);
}
