// The move search: the hint after idle searches, the end of a level without a move, what holds
// the search back, the drop-piece arrows; and the glow of removable goal and bonus figures.

#include "EffectsFixture.h"

#include "FigureKind.h"

namespace
{

// Exact in binary, so the idle clocks add up without rounding.
constexpr float kStep = 0.125f;

// Counts over the whole field, so a mark outside the expected group shows up too.
int HintCount(Figures& figures)
{
    int n = 0;
    for (int c = 0; c < Figures::kFieldColumns; ++c)
        for (int r = 0; r < Figures::kFieldRows; ++r)
            n += figures.GetHint(c, r) ? 1 : 0;
    return n;
}

// Gives an empty string both for a cell without a glow and for a glow that is not a particle
// effect, since the cast yields null for either.
std::string GlowImage(const Figure& cell)
{
    const auto* glow = dynamic_cast<const ParticleCellEffect*>(cell.mGlow);
    if (!glow)
        return "";
    ParticleCellEffect* g = const_cast<ParticleCellEffect*>(glow);
    return g->GetSystem().GetBaseParticleSystem(0)->GetAnimation()->GetImageName();
}

} // namespace

TEST_F(EffectsTest, HintShowsAtTheThirdSearchThatFindsAMoveAndGoesWhenTheGroupIsRemoved)
{
    // The first string is row 0, and its three 1s are the only group in the field.
    LoadField({"111", "232", "454"});
    effects().mIdleTime = 0.0f;
    // A search each idle second; the first two only count.
    Frames(19, kStep);
    EXPECT_EQ(g_moveHintRounds, 2);
    EXPECT_EQ(HintCount(field.GetFigures()), 0);
    // The 19 frames above made 2.375 idle seconds. These eight bring 3.375 and still no hint; the
    // one after them, at 3.5, runs the third search, which marks the group and puts the round
    // count back to 0.
    Frames(8, kStep);
    EXPECT_EQ(HintCount(field.GetFigures()), 0);
    Frames(1, kStep);
    EXPECT_EQ(g_moveHintRounds, 0);
    EXPECT_EQ(HintCount(field.GetFigures()), 3);
    for (int c = 0; c < 3; ++c)
        EXPECT_TRUE(field.GetFigures().GetHint(c, 0));
    ASSERT_EQ(effects().mHintSparkles.GetCount(), 3);
    ExpectPointNear((*effects().mHintSparkles.begin())->GetBaseParticleSystem(0)->GetPos(), Vector2(22, 70));

    // The hint stays while the player waits.
    Frames(40, kStep);
    EXPECT_EQ(HintCount(field.GetFigures()), 3);
    EXPECT_EQ(effects().mHintSparkles.GetCount(), 3);

    ClickCell(0, 0);
    EndFrame();
    // After this frame the marks are gone and no sparkle is alive, but the list may still hold the
    // dead ones; a frame later it must be empty.
    Frames(1, kStep);
    EXPECT_EQ(HintCount(field.GetFigures()), 0);
    for (ParticleSystem* sparkle : effects().mHintSparkles)
        EXPECT_FALSE(sparkle->IsAlive());
    Frames(1, kStep);
    EXPECT_TRUE(effects().mHintSparkles.IsEmpty());
}

TEST_F(EffectsTest, RemovalDoesNotResetTheSearchRoundsSoTheNextSearchShowsTheHint)
{
    LoadField({"111", "222", "333"});
    effects().mIdleTime = 0.0f;
    Frames(19, kStep);
    ASSERT_EQ(g_moveHintRounds, 2);
    // Removes the bottom row, so the two rows above have to fall; the two rounds counted so far
    // must outlast that.
    ClickCell(0, 2);
    EndFrame();
    EXPECT_EQ(g_moveHintRounds, 2);
    // Let the figures above fall and settle; the first search after that shows the hint.
    for (int i = 0; i < 200 && g_moveHintRounds == 2; ++i)
        Frames(1, kStep);
    // The cap of 200 frames, 25 seconds, keeps a search that never comes from hanging the test;
    // this check then fails instead.
    EXPECT_EQ(g_moveHintRounds, 0);
    EXPECT_EQ(HintCount(field.GetFigures()), 3);
}

TEST_F(EffectsTest, SearchPointsOutTheLargestGroupFirstInColumnOrder)
{
    // The three touching 1s come first in column order, but the block of four 2s is larger and
    // must win.
    LoadField({"1122", "1322", "4565"});
    // With two rounds counted and the clock past one second, a single call acts as the third
    // search.
    g_moveHintRounds = 2;
    effects().mIdleTime = 1.5f;
    effects().CheckMoves();
    EXPECT_EQ(HintCount(field.GetFigures()), 4);
    for (const auto& cell : {std::pair<int, int>{2, 0}, {3, 0}, {2, 1}, {3, 1}})
        EXPECT_TRUE(field.GetFigures().GetHint(cell.first, cell.second));
    // The idle clock runs on under the hint.
    EXPECT_FLOAT_EQ(effects().mIdleTime, 1.5f);
}

TEST_F(EffectsTest, WithoutAMoveALevelWithoutRefillIsLostAndOneWithRefillShuffles)
{
    LoadField({"12", "21"});
    Frames(12, kStep);
    EXPECT_EQ(playState.tryAgains, 1);
    EXPECT_EQ(playState.musicStops, 1);
    EXPECT_EQ(sounds.playedDirect, std::vector<std::string>{"time_is_up"});
    EXPECT_EQ(field.GetFigures().mMode, 0);

    sounds.playedDirect.clear();
    playState = RecordingPlayState();
    LoadField({"12", "21"}, true);
    ASSERT_FALSE(effects().mNoMoves->IsAlive());
    effects().mIdleTime = 1.5f;
    effects().CheckMoves();
    EXPECT_EQ(playState.tryAgains, 0);
    EXPECT_EQ(playState.musicStops, 1);
    EXPECT_EQ(sounds.playedDirect, std::vector<std::string>{"nomove"});
    EXPECT_EQ(field.GetFigures().mMode, 2);
    EXPECT_TRUE(effects().mNoMoves->IsAlive());
}

TEST_F(EffectsTest, NoMoveIsDeclaredWhileAGoalFlightAFigureOrABeamIsUnderWay)
{
    struct Case
    {
        const char* what;
        float idleAfter; // the idle clock after the call
    };
    // A goal flight or a moving figure sets the clock back to 0, so the wait starts anew; a beam
    // leaves it at 1.5.
    for (const Case& c : {Case{"flight", 0.0f}, Case{"moving", 0.0f}, Case{"beam", 1.5f}})
    {
        SCOPED_TRACE(c.what);
        LoadField({"12", "21"});
        playState = RecordingPlayState();
        const std::string what = c.what;
        if (what == "flight")
            effects().LaunchToCapsule(Vector2(40, 88));
        else if (what == "moving")
            Cell(0, 0).mOffset = Vector2(0, 10);
        else
            effects().AddLightning(Vector2(40, 88), Vector2(400, 88), 0, 0, 5, 5, 0.01f);
        effects().mIdleTime = 1.5f;
        effects().CheckMoves();
        EXPECT_EQ(playState.tryAgains, 0);
        EXPECT_EQ(playState.musicStops, 0);
        EXPECT_FLOAT_EQ(effects().mIdleTime, c.idleAfter);
        effects().Clear();
    }
}

TEST_F(EffectsTest, SearchWaitsOutsidePlayAndAFullGoalAndDropsTheHintSparkles)
{
    for (int which = 0; which < 3; ++which)
    {
        SCOPED_TRACE(which);
        LoadField({"111", "222"});
        playState = RecordingPlayState();
        panel.capsuleFull = false;
        g_moveHintRounds = 2;
        effects().mIdleTime = 1.5f;
        effects().CheckMoves();
        // A hint has to be showing first, or the empty list below would prove nothing.
        ASSERT_EQ(effects().mHintSparkles.GetCount(), 3);
        if (which == 0)
            playState.playing = false;
        else if (which == 1)
            panel.capsuleFull = true;
        else
            field.GetFigures().mMode = 1;
        effects().mIdleTime = 1.5f;
        effects().CheckMoves();
        EXPECT_TRUE(effects().mHintSparkles.IsEmpty());
        // Showing the hint already put the count at 0, so this checks that the held call added no
        // round.
        EXPECT_EQ(g_moveHintRounds, 0);
        field.GetFigures().mMode = 0;
    }
}

TEST_F(EffectsTest, DropPiecesGetTheirArrowEveryFiveSeconds)
{
    LoadField({"1D2", "345"});
    // Forty frames make exactly 5 seconds, which is not yet enough. The next one, at 5.125, brings
    // the arrow, and the clock restarts at 0 without carrying over the rest.
    EffectFrames(40, kStep);
    EXPECT_EQ(Cell(1, 0).mEffect, nullptr);
    EffectFrames(1, kStep);
    EXPECT_NE(Cell(1, 0).mEffect, nullptr);
    EXPECT_EQ(Cell(0, 0).mEffect, nullptr);
    EXPECT_FLOAT_EQ(effects().mArrowTime, 0.0f);
}

TEST_F(EffectsTest, GoalAndBonusFiguresGlowWhileTheyBelongToARemovableGroup)
{
    LoadField({"151", "262", "343"});
    // Each has another figure of its colour in its row, but a 5 or a 6 lies between them, so
    // neither is in a group yet.
    Cell(0, 0).mState = FS_BLAST;
    Cell(0, 1).mState = FS_GOAL;
    Frames(20, kStep);
    EXPECT_EQ(Cell(0, 0).mGlow, nullptr);
    EXPECT_EQ(Cell(0, 1).mGlow, nullptr);

    // A third figure of their colours joins each: within a second they glow.
    Cell(1, 0).mKind = 1;
    Cell(1, 1).mKind = 2;
    Frames(9, kStep);
    EXPECT_EQ(GlowImage(Cell(0, 0)), "dot.png");
    EXPECT_EQ(GlowImage(Cell(0, 1)), "goal.png");
    // Plain figures never glow.
    EXPECT_EQ(Cell(1, 0).mGlow, nullptr);

    // Breaks the row of 1s only, so the 2s below stay a group and keep their glow.
    Cell(1, 0).mKind = 5;
    Frames(9, kStep);
    EXPECT_EQ(Cell(0, 0).mGlow, nullptr);
    EXPECT_NE(Cell(0, 1).mGlow, nullptr);
}
