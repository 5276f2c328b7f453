// What a hit does to a cell: protections, blockers, targets, the four bonuses and the goal.

#include "FieldFixture.h"
#include "FigureKind.h"

#include <cmath>

namespace
{

// Pixel centre of a cell on the unshaken field: the origin is (22, 70), a cell is 36 wide and
// high, and 18 is half of that. Centre(0, 0) gives (40, 88).
Vector2 Centre(int column, int row)
{
    return Vector2(22.0f + column * 36.0f + 18.0f, 70.0f + row * 36.0f + 18.0f);
}

} // namespace

// The chained cell counts as part of the clicked group, so the score is the full 30 for three, yet
// only its two free neighbours leave the field. The hit on it takes one chain off instead of
// removing the figure.
TEST_F(FieldTest, ChainsBreakOneAtATimeAndTheFigureStays)
{
    LoadField({"111", "222"});
    Cell(1, 0).mState = FS_CHAIN2;
    ClickCell(0, 0);
    EXPECT_EQ(Text(3, 2), JoinRows({".1.", "222"}));
    EXPECT_EQ(Cell(1, 0).mState, FS_CHAIN);
    EXPECT_EQ(sounds.Count("break_chain"), 1);
    EXPECT_EQ(launcher.CountBursts("blast_chain2"), 1);
    EXPECT_EQ(launcher.CountBursts("blast_chain_a"), 2);
    // 250 for the chain, 30 for the group of three.
    EXPECT_EQ(panel.scores, (std::vector<std::int32_t>{250, 30}));

    // A cell takes one hit per frame, so without EndFrame the next DestroyCell on (1, 0) would be
    // ignored.
    EndFrame();
    field.mRemovalDelay = 0.0f;
    field.GetEffects().DestroyCell(1, 0, 0);
    EXPECT_EQ(Cell(1, 0).mState, FS_NONE);
    EXPECT_EQ(Cell(1, 0).mKind, 1);
    // The two chains are worth different amounts: 250 for going from FS_CHAIN2 to FS_CHAIN, then
    // 200 for the last one.
    EXPECT_EQ(panel.scores.back(), 200);
}

// Unlike FS_CHAIN2, which needs two hits, FS_FROST2 goes straight to FS_NONE. The figure under the
// frost or ice survives the hit, and only the score tells the stages apart.
TEST_F(FieldTest, OneHitThawsAnyFrostStageOrIce)
{
    struct Case
    {
        std::uint8_t state;
        std::int32_t score;
    };
    for (const Case& c : {Case{FS_FROST1, 30}, Case{FS_FROST2, 40}, Case{FS_ICE, 50}})
    {
        // Each pass compares the scores and sounds with one-element lists, so the loop relies on
        // LoadField to start the recordings afresh and to make the cell open to a hit again.
        LoadField({"3"});
        Cell(0, 0).mState = c.state;
        field.GetEffects().DestroyCell(0, 0, 1);
        EXPECT_EQ(Cell(0, 0).mState, FS_NONE);
        EXPECT_EQ(Cell(0, 0).mKind, 3);
        EXPECT_EQ(panel.scores, std::vector<std::int32_t>{c.score});
        EXPECT_EQ(sounds.played, std::vector<std::string>{"destroy_ice"});
    }
}

// Three hits are sent but two count: the first turns FS_CHAIN2 into FS_CHAIN, the second falls in
// the same frame and does nothing, and the third, after EndFrame, frees the wall. The wall itself
// still stands, because the hit that breaks a chain is used up by it.
TEST_F(FieldTest, CellIsHitAtMostOncePerFrame)
{
    LoadField({"W"});
    Cell(0, 0).mState = FS_CHAIN2;
    field.GetEffects().DestroyCell(0, 0, 0);
    field.GetEffects().DestroyCell(0, 0, 0);
    EXPECT_EQ(Cell(0, 0).mState, FS_CHAIN);
    EndFrame();
    field.GetEffects().DestroyCell(0, 0, 0);
    EXPECT_EQ(Cell(0, 0).mState, FS_NONE);
    EXPECT_EQ(Cell(0, 0).mKind, KIND_WALL_FIRST);
}

TEST_F(FieldTest, NothingToHitOnEmptyCellsFeedersAndCellsWithoutGround)
{
    LoadField({".#"}, true);
    Figures& figures = field.GetFigures();
    // The cell gets a figure by hand, so that the missing ground, not an empty cell, is the reason
    // the hit does nothing.
    Cell(1, 0).mKind = 2;
    field.GetEffects().DestroyCell(0, 0, 0);
    field.GetEffects().DestroyCell(1, 0, 0);
    field.GetEffects().DestroyCell(0, -1, 0);
    EXPECT_EQ(Cell(1, 0).mKind, 2);
    EXPECT_NE(figures.CellAt(1, 0)->mKind, 0);
    // An ignored hit has to be silent too: a score or a sound here would mean that part of the
    // removal ran before the cell was turned down.
    EXPECT_TRUE(panel.scores.empty());
    EXPECT_TRUE(sounds.played.empty());
}

struct NeighbourCase
{
    // Becomes the last part of the generated test's name, so it must be unique in the list and
    // made of letters, digits or underscores.
    const char* name;
    char content;
    std::uint8_t state;
    bool removed;
    // Compared only when removed is false; for a removed cell the value has no effect.
    std::uint8_t stateAfter;
};

// Joins the field fixture with a parameter, so that each row of the table runs on a newly built
// fixture.
class NeighbourTest : public FieldTest, public ::testing::WithParamInterface<NeighbourCase>
{
};

// Clicking the three 1s removes (2, 0), whose right neighbour (3, 0) is the cell under test. The
// row below holds four different figures, so no other group can form. Nothing lies above row 0, so
// a removed blocker leaves an empty cell even after the gravity of that frame.
TEST_P(NeighbourTest, RemovalNextToABlocker)
{
    const NeighbourCase& c = GetParam();
    std::string top = "111";
    top += c.content;
    LoadField({top, "2345"});
    Cell(3, 0).mState = c.state;
    // Read before the click, as the kind is compared afterwards to show that a blocker which stays
    // has lost at most its state.
    const std::uint8_t kind = Cell(3, 0).mKind;
    ClickCell(0, 0);
    EXPECT_EQ(Cell(3, 0).mKind == 0, c.removed);
    if (!c.removed)
    {
        EXPECT_EQ(Cell(3, 0).mKind, kind);
        EXPECT_EQ(Cell(3, 0).mState, c.stateAfter);
    }
}

// What counts is the pair of content and state, not the state alone: FS_CHAIN on a wall is broken
// by the neighbouring removal, while the same chain on a plain figure holds. Frost and ice thaw on
// plain figures, whereas drop pieces, plain figures and bonuses are left as they were.
INSTANTIATE_TEST_SUITE_P(Blockers, NeighbourTest,
                         ::testing::Values(NeighbourCase{"Wall", 'W', FS_NONE, true, FS_NONE},
                                           NeighbourCase{"FrostPiece", 'F', FS_NONE, true, FS_NONE},
                                           NeighbourCase{"FirstFrost", '4', FS_FROST1, false, FS_NONE},
                                           NeighbourCase{"SecondFrost", '4', FS_FROST2, false, FS_NONE},
                                           NeighbourCase{"Ice", '4', FS_ICE, false, FS_NONE},
                                           NeighbourCase{"ChainedWall", 'W', FS_CHAIN, false, FS_NONE},
                                           NeighbourCase{"Chain", '4', FS_CHAIN, false, FS_CHAIN},
                                           NeighbourCase{"DropPiece", 'D', FS_NONE, false, FS_NONE},
                                           NeighbourCase{"PlainFigure", '4', FS_NONE, false, FS_NONE},
                                           NeighbourCase{"Bonus", '4', FS_BLAST, false, FS_BLAST}),
                         [](const ::testing::TestParamInfo<NeighbourCase>& testCase)
                         { return testCase.param.name; });

// The walls are reached from the two ends of the group, (1, 0) and (3, 0). Their 50 points each
// are booked while the group is being taken apart, and the 30 for the group follows once it is
// done, which fixes the order of the scores.
TEST_F(FieldTest, GroupBetweenTwoWallsRemovesBothWithAFlightEach)
{
    LoadField({"W111W", "23232"});
    ClickCell(2, 0);
    EXPECT_EQ(Text(5, 2), JoinRows({".....", "23232"}));
    EXPECT_EQ(sounds.Count("destroy_wall"), 2);
    EXPECT_EQ(launcher.capsuleFlights.size(), 2u + 3u); // two walls, three figures (no refill)
    EXPECT_EQ(launcher.CountBursts("blastwall"), 2);
    // Gravity of the same frame has already taken one frame off the walls' delay.
    EXPECT_FLOAT_EQ(field.mRemovalDelay, 0.2f - input.dt);
    EXPECT_EQ(panel.scores, (std::vector<std::int32_t>{50, 50, 30}));
}

// Ground 3 takes two clears to reach 1, and each of them sends one flight. At 1 there is nothing
// left to wear off, so the third clear adds no flight. The field is loaded with refill on; without
// it the plain figures would add flights of their own and spoil the count.
TEST_F(FieldTest, TargetGroundWearsDownOneClearAtATime)
{
    LoadField({"1", "2", "3"}, true);
    field.GetGround().SetCell(0, 0, 3);
    for (int i = 0; i < 2; ++i)
    {
        // The previous hit emptied the cell, so a figure has to be put back, and EndFrame has to
        // reopen the cell, before the next hit can reach the ground.
        Cell(0, 0).mKind = 1;
        EndFrame();
        field.GetEffects().DestroyCell(0, 0, 1);
    }
    EXPECT_EQ(field.GetGround().GetCell(0, 0), 1);
    EXPECT_EQ(launcher.capsuleFlights.size(), 2u);
    EXPECT_EQ(launcher.CountBursts("fill_field"), 2);
    EXPECT_EQ(sounds.Count("fill_field"), 2);
    EXPECT_EQ(panel.score, 100);
    Cell(0, 0).mKind = 1;
    EndFrame();
    field.GetEffects().DestroyCell(0, 0, 1);
    EXPECT_EQ(launcher.capsuleFlights.size(), 2u);
}

// The block is three by three around (2, 2), so columns 1 to 3 and rows 1 to 3. Of its 9 cells the
// drop piece at (2, 1) stays and the bonus cell has its own burst, which leaves 7 figure bursts.
// DestroyCell is called without a frame around it, so no gravity closes the holes.
TEST_F(FieldTest, BlastClearsItsBlockButNotDropPieces)
{
    LoadField({"12345", "23D51", "34512", "45123"});
    Cell(2, 2).mState = FS_BLAST;
    field.GetEffects().DestroyCell(2, 2, 0);
    EXPECT_EQ(Text(5, 4), JoinRows({"12345", "2.D.1", "3...2", "4...3"}));
    EXPECT_FLOAT_EQ(field.mRemovalDelay, 0.5f);
    EXPECT_FLOAT_EQ(field.mShakeTime, 0.25f);
    EXPECT_EQ(sounds.Count("blast2"), 1);
    EXPECT_EQ(launcher.CountBursts("blast"), 1);
    EXPECT_EQ(panel.scores.front(), 200);
    EXPECT_EQ(launcher.figureBursts.size(), 7u);
}

TEST_F(FieldTest, BlastInACornerHitsOnlyTheCellsThatExist)
{
    LoadField({"12", "34"});
    Cell(0, 0).mState = FS_BLAST;
    field.GetEffects().DestroyCell(0, 0, 0);
    EXPECT_EQ(Text(2, 2), JoinRows({"..", ".."}));
    EXPECT_EQ(launcher.figureBursts.size(), 3u);
}

// The second bonus lies in the first one's block and widens the cleared area to column 2. Its own
// block covers (0, 0) again, but that cell has had its hit for this frame, so the chain reaction
// ends after two blasts.
TEST_F(FieldTest, BlastSetsOffTheBonusesInItsBlock)
{
    LoadField({"1234", "2345"});
    Cell(0, 0).mState = FS_BLAST;
    Cell(1, 1).mState = FS_BLAST;
    field.GetEffects().DestroyCell(0, 0, 0);
    EXPECT_EQ(Text(4, 2), JoinRows({"...4", "...5"}));
    EXPECT_EQ(sounds.Count("blast2"), 2);
}

TEST_F(FieldTest, CrossArmsRunToTheGapsAndStopAtDropPieces)
{
    LoadField({"1111#11", "2W2D222", "3333333", "4441444"});
    Cell(2, 1).mState = FS_CROSS;
    Cell(2, 2).mState = FS_CHAIN;
    field.GetEffects().DestroyCell(2, 1, 0);
    // Left: the wall and the 2 go; right: stops at the drop piece; up and down run to the edge,
    // and the chained 3 only loses its chain.
    EXPECT_EQ(Text(7, 4), JoinRows({"11.1#11", "...D222", "3333333", "44.1444"}));
    EXPECT_EQ(Cell(2, 2).mState, FS_NONE);
    // One burst for each cell an arm passes: two on the left, none on the right, where the drop
    // piece is the first cell. Vertically there are three, (2, 0), (2, 2) and (2, 3); the chained
    // cell gets its burst and does not stop the arm.
    EXPECT_EQ(launcher.CountBursts("cross_h"), 2);
    EXPECT_EQ(launcher.CountBursts("cross_v"), 3);
    EXPECT_EQ(launcher.CountBursts("cross_c"), 1);
    EXPECT_EQ(sounds.Count("blast"), 1);
    // The wall's 0.2 came first, the cross's own 0.5 last: the last assignment wins.
    EXPECT_FLOAT_EQ(field.mRemovalDelay, 0.5f);
    // The neighbouring wall is damaged before the bonus fires.
    ASSERT_GE(panel.scores.size(), 2u);
    EXPECT_EQ(panel.scores[0], 50);
    EXPECT_EQ(panel.scores[1], 250);
}

// The wall at (1, 0) touches two walls that are hit, (0, 0) and (1, 1), and still stands. If mode
// 1 hits spread like mode 0 hits, the whole field would be eaten away from one cross.
TEST_F(FieldTest, WallHitByACrossArmDoesNotDamageItsNeighbours)
{
    LoadField({"WWW", "1W3", "WWW"});
    Cell(0, 1).mState = FS_CROSS;
    field.GetEffects().DestroyCell(0, 1, 0);
    // The cross cell's removal damages the walls around it and its arm hits (2, 1); those are
    // hits of mode 1, so the walls next to them stay.
    EXPECT_EQ(Text(3, 3), JoinRows({".WW", "...", ".WW"}));
}

// From (3, 1) the right and down arms have no cell to enter, while the other two clear the rest of
// row 1 and (3, 0).
TEST_F(FieldTest, CrossOnTheEdgeOfTheField)
{
    LoadField({"1234", "5678"});
    Cell(3, 1).mState = FS_CROSS;
    field.GetEffects().DestroyCell(3, 1, 0);
    EXPECT_EQ(Text(4, 2), JoinRows({"123.", "...."}));
}

TEST_F(FieldTest, TimeBonusLaunchesItsFlightToTheClock)
{
    LoadField({"5"});
    Cell(0, 0).mState = FS_TIME;
    field.GetEffects().DestroyCell(0, 0, 0);
    EXPECT_EQ(Cell(0, 0).mKind, 0);
    EXPECT_EQ(panel.scores, std::vector<std::int32_t>{250});
    ASSERT_EQ(launcher.timeFlights.size(), 1u);
    // The flight takes the kind of the removed figure with it, here 5, so it has to be read before
    // the cell is emptied.
    EXPECT_EQ(launcher.timeFlights[0].second, 5);
    EXPECT_FLOAT_EQ(launcher.timeFlights[0].first.x, Centre(0, 0).x);
    // The 20 seconds come when the flight arrives, not here.
    EXPECT_TRUE(panel.timeAdded.empty());
}

// The flash has kind 1 and the field holds four more figures of it: one goal, one chained, one
// iced and one plain. Protection does not spare them from being targeted. The flash cell itself
// gets no beam, and its wall neighbour at (1, 1) is damaged first, as with the cross.
TEST_F(FieldTest, FlashSendsABeamToEveryOtherFigureOfItsColour)
{
    LoadField({"2121", "1W31", "3331"}, true);
    Cell(0, 1).mState = FS_FLASH;
    // Set beforehand so that the check below can see the removal clear it.
    field.SetFlashEnabled(0, true);
    Cell(1, 0).mState = FS_GOAL;
    Cell(3, 0).mState = FS_CHAIN;
    Cell(3, 1).mState = FS_ICE;
    // A figure of the colour in a feeder cell gets none.
    field.GetFigures().CellAt(3, 0)->mKind = 1;
    field.GetEffects().DestroyCell(0, 1, 0);

    EXPECT_EQ(Cell(0, 1).mKind, 0);
    EXPECT_FALSE(field.GetFlashEnabled(0));
    // The wall beside the flash sets a delay of 0.2 as well, but the flash's own 2.0 is what
    // remains.
    EXPECT_FLOAT_EQ(field.mRemovalDelay, 2.0f);
    EXPECT_EQ(sounds.Count("blast1"), 1);
    ASSERT_GE(panel.scores.size(), 2u);
    EXPECT_EQ(panel.scores[0], 50); // the wall beside it
    EXPECT_EQ(panel.scores[1], 500);
    EXPECT_EQ(launcher.CountBursts("blast_flash"), 1);
    EXPECT_EQ(launcher.CountBursts("blast_flash_a"), 1);
    ASSERT_EQ(launcher.beams.size(), 4u);
    const int targets[4][2] = {{1, 0}, {3, 0}, {3, 1}, {3, 2}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(launcher.beams[i].column, targets[i][0]) << i;
        EXPECT_EQ(launcher.beams[i].row, targets[i][1]) << i;
    }
    // The beams strike later; nothing of the colour has been hit yet.
    EXPECT_EQ(Cell(1, 0).mKind, 1);
    EXPECT_EQ(Cell(3, 0).mState, FS_CHAIN);
}

// The other 4 lies one column and one row away, so the beam goes from (40, 88) to (76, 106): the
// centre of the flash cell, then the middle of the target's top edge.
TEST_F(FieldTest, FlashBeamRunsFromTheCentreToTheTopOfItsTargetWithAFixedBend)
{
    LoadField({"41", "14"});
    Cell(0, 0).mState = FS_FLASH;
    field.GetEffects().DestroyCell(0, 0, 0);
    ASSERT_EQ(launcher.beams.size(), 1u);
    const RecordingLauncher::BeamRecord& beam = launcher.beams[0];
    EXPECT_EQ(beam.column, 1);
    EXPECT_EQ(beam.row, 1);
    EXPECT_FLOAT_EQ(beam.start.x, 40.0f);
    EXPECT_FLOAT_EQ(beam.start.y, 88.0f);
    EXPECT_FLOAT_EQ(beam.end.x, 22.0f + 36.0f + 18.0f);
    EXPECT_FLOAT_EQ(beam.end.y, 70.0f + 36.0f);
    // 150 sin 1 and 150 cos 1, cut toward zero.
    EXPECT_EQ(beam.bendX, 126);
    EXPECT_EQ(beam.bendY, 81);
    // Both inner points carry the bend: the estimate is |bend| + |end - start|.
    const float length = std::hypot(126.0f, 81.0f) + std::hypot(36.0f, 18.0f);
    EXPECT_NEAR(beam.speed, 300.0f / length, 1e-4f);
}

// With refill on, plain figures do not fly, so the one flight belongs to the goal figure.
TEST_F(FieldTest, GoalFigureScoresAndFliesToTheGoal)
{
    LoadField({"222", "333"}, true);
    Cell(1, 0).mState = FS_GOAL;
    int deleted = 0;
    // The cell takes over the effect: removing the figure deletes it exactly once, so the test
    // must not delete it itself.
    Cell(1, 0).mEffect = new CountedEffect(&deleted);
    ClickCell(0, 0);
    EXPECT_EQ(Cell(1, 0).mKind, 0);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(launcher.capsuleFlights.size(), 1u);
    EXPECT_EQ(sounds.Count("destroy_l"), 1);
    EXPECT_EQ(launcher.CountBursts("blast_light"), 1);
    EXPECT_EQ(panel.scores, (std::vector<std::int32_t>{300, 30}));
}

// The time bonus is part of the clicked group, but its flight goes to the clock and is recorded in
// timeFlights, leaving two of the three figures for the goal.
TEST_F(FieldTest, WithoutRefillPlainFiguresFlyToTheGoalButBonusesDoNot)
{
    LoadField({"222", "333"});
    Cell(2, 0).mState = FS_TIME;
    ClickCell(0, 0);
    EXPECT_EQ(launcher.capsuleFlights.size(), 2u);
    EXPECT_EQ(launcher.timeFlights.size(), 1u);
}

TEST_F(FieldTest, GoalCountOfALevelIsWhatItsRemovalsSendToTheGoal)
{
    // A target under a group, a wall beside it, a drop piece above a gap and a goal figure.
    LevelFileBuilder builder;
    builder.Field({"1114", "W254", "D#3."}).Content(1, 1, 132).Ground(0, 0, 2);
    LoadBytes(builder.Bytes());
    // Target, wall, drop piece and goal figure count one each. The steps below then send these
    // four one after another, so a change to what counts on loading needs the matching change in
    // what flies.
    ASSERT_EQ(panel.capsuleMax, 4);
    ClickCell(0, 0);
    EndFrame();
    // The target and the wall went with the group; the drop piece came down to the gap.
    EXPECT_EQ(launcher.capsuleFlights.size(), 2u);
    field.GetEffects().DestroyCell(1, 1, 0);
    EXPECT_EQ(launcher.capsuleFlights.size(), 3u);
    // Clears what the hits left on the removal delay, so that the few passes below need not wait
    // for it.
    field.mRemovalDelay = 0.0f;
    // The limit of five passes makes a drop piece that does not arrive fail the last check instead
    // of looping for ever.
    for (int i = 0; i < 5 && launcher.capsuleFlights.size() < 4u; ++i)
    {
        Settle();
        EndFrame();
        field.UpdateGravity();
    }
    EXPECT_EQ(launcher.capsuleFlights.size(), 4u);
}
