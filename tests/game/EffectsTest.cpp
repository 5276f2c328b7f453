// The field's own effects: flights to the goal counter and the clock, flash beams and their
// ribbons, bursts into their lists, and what runs while the field is faded.

#include "EffectsFixture.h"

#include "Bezier.h"
#include "Render/MeshSprite.h"

#include <cmath>

namespace
{

Vector2 Centre(int column, int row)
{
    return Vector2(22.0f + column * 36.0f + 18.0f, 70.0f + row * 36.0f + 18.0f);
}

void ExpectPoint(const Vector2& actual, const Vector2& expected)
{
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
}

FlyingParticle& FlyerAt(ParticleSystemList& list, int index)
{
    auto it = list.begin();
    std::advance(it, index);
    return *static_cast<FlyingParticle*>(*it);
}

} // namespace

TEST_F(EffectsTest, GoalItemsReachTheCounterOneSecondAfterTheRemovalOneUnitEach)
{
    LoadField({"111", "222"});
    for (int c = 0; c < 3; ++c)
        Cell(c, 0).mState = FS_GOAL;
    ClickCell(0, 0);
    ASSERT_EQ(effects().mCapsuleFlyers.GetCount(), 3);
    const FlyingParticle& first = FlyerAt(effects().mCapsuleFlyers, 0);
    ExpectPoint(first.mStart, Centre(0, 0));
    ExpectPoint(first.mEnd, panel.capsuleTarget);

    // The click's frame already moved them by one dt; 0.9 s in they are still on the way.
    EffectFrames(17);
    EXPECT_EQ(panel.capsules, 0);
    EffectFrames(3);
    EXPECT_EQ(panel.capsules, 3);
    EXPECT_EQ(panel.capsuleFlashes, 3);
    // Each counts once, though it keeps flying while it dies out.
    EffectFrames(10);
    EXPECT_EQ(panel.capsules, 3);
    EffectFrames(40);
    EXPECT_TRUE(effects().mCapsuleFlyers.IsEmpty());
}

TEST_F(EffectsTest, FlightSagsBelowTheStraightLineOnTheWay)
{
    LoadField({"1"});
    const Vector2 from(100.0f, 300.0f);
    panel.capsuleTarget = Vector2(500.0f, 300.0f);
    effects().LaunchToCapsule(from);
    EffectFrames(10);
    FlyingParticle& flyer = FlyerAt(effects().mCapsuleFlyers, 0);
    ASSERT_NEAR(flyer.mProgress, 0.5f, 1e-4f);
    Vector2 expected;
    BezierPoint(from, from + Vector2(0, 150), panel.capsuleTarget + Vector2(0, 150), panel.capsuleTarget,
                0.5f, expected);
    EXPECT_GT(expected.y, 300.0f);
    ExpectPoint(flyer.GetBaseParticleSystem(0)->GetPos(), expected);
}

TEST_F(EffectsTest, TimeBonusAddsItsSecondsWhenItsFlyerReachesTheClock)
{
    LoadField({"4"});
    Cell(0, 0).mState = FS_TIME;
    effects().LaunchTimeBonus(Centre(0, 0), Cell(0, 0));
    ASSERT_EQ(effects().mClockFlyers.GetCount(), 1);
    FlyingParticle& flyer = FlyerAt(effects().mClockFlyers, 0);
    ExpectPoint(flyer.mEnd, Vector2(392.0f, 10.0f));
    // The flyer shows the time bonus of the cell's colour.
    const Rect frame = field.GetFigures().mFigureSprite->GetFrameRect(4 + 47);
    const Rect shown = flyer.GetBaseParticleSystem(0)->GetAnimation()->GetSrcRect();
    EXPECT_EQ(shown.x1, frame.x1);
    EXPECT_EQ(shown.y1, frame.y1);
    EXPECT_EQ(shown.x2, frame.x2);

    EffectFrames(19);
    EXPECT_TRUE(panel.timeAdded.empty());
    EffectFrames(2);
    EXPECT_EQ(panel.timeAdded, std::vector<float>{20.0f});
    EXPECT_EQ(sounds.Count("time_up"), 1);

    // Only a time bonus flies to the clock.
    Cell(0, 0).mState = FS_BLAST;
    effects().LaunchTimeBonus(Centre(0, 0), Cell(0, 0));
    EXPECT_EQ(effects().mClockFlyers.GetCount(), 1);
}

TEST_F(EffectsTest, WhileTheFieldIsFadedFlightsPauseButTheSoundQueueRuns)
{
    LoadField({"1"});
    effects().LaunchToCapsule(Centre(0, 0));
    EffectFrames(4);
    const float progress = FlyerAt(effects().mCapsuleFlyers, 0).mProgress;
    const int updates = sounds.updates;
    field.mFade = 0.5f;
    EffectFrames(40);
    EXPECT_EQ(FlyerAt(effects().mCapsuleFlyers, 0).mProgress, progress);
    EXPECT_EQ(panel.capsules, 0);
    EXPECT_EQ(sounds.updates, updates + 40);
    field.mFade = 1.0f;
    EffectFrames(20);
    EXPECT_EQ(panel.capsules, 1);
}

TEST_F(EffectsTest, BeamStrikesHalfASecondAfterItArrivesWhateverStandsThere)
{
    LoadField({"1234"});
    const Vector2 start = Centre(0, 0);
    const Vector2 end = Centre(3, 0);
    // 108 pixels at 300 a second: 0.36 s of flight.
    const float speed = 300.0f / BezierLength(start, start, end, end);
    effects().AddLightning(start, end, 0, 0, 3, 0, speed);
    EffectFrames(4);
    // Another figure has fallen into the target meanwhile.
    Cell(3, 0).mKind = 2;
    EffectFrames(10); // 0.7 s: arrived, the ribbon still runs out
    EXPECT_EQ(Cell(3, 0).mKind, 2);
    EXPECT_EQ(effects().mLightnings.size(), 1u);
    EffectFrames(10);
    EXPECT_EQ(Cell(3, 0).mKind, 0);
    EXPECT_TRUE(effects().mLightnings.empty());
    EXPECT_FLOAT_EQ(field.mRemovalDelay, 0.5f);
    // A flash beam bursts its own light over the struck figure.
    EXPECT_EQ(effects().mBursts.GetCount(), 1);
}

TEST_F(EffectsTest, ClearDropsFlightsAndBeamsWithoutTheirArrival)
{
    LoadField({"12"});
    effects().LaunchToCapsule(Centre(0, 0));
    Cell(0, 0).mState = FS_TIME;
    effects().LaunchTimeBonus(Centre(0, 0), Cell(0, 0));
    effects().AddLightning(Centre(0, 0), Centre(1, 0), 0, 0, 1, 0, 10.0f);
    effects().Burst("blast", Centre(0, 0), BurstLayer::Bursts);
    effects().Clear();
    EffectFrames(40);
    EXPECT_EQ(panel.capsules, 0);
    EXPECT_TRUE(panel.timeAdded.empty());
    EXPECT_EQ(Cell(1, 0).mKind, 2);
    EXPECT_TRUE(effects().mBursts.IsEmpty());
}

TEST_F(EffectsTest, RemovalBurstsGoToTheirListsAndShowTheRemovedFigure)
{
    LoadField({"333", "W11"});
    ClickCell(0, 0);
    // Three figure bursts; the wall below was hit too: its burst under the others.
    ASSERT_EQ(effects().mFigureBursts.GetCount(), 3);
    EXPECT_EQ(effects().mLowerBursts.GetCount(), 1);
    const ParticleSystem& burst = **effects().mFigureBursts.begin();
    const Rect frame = field.GetFigures().mFigureSprite->GetFrameRect(3 - 1);
    const Rect shown = burst.GetBaseParticleSystem(1)->GetAnimation()->GetSrcRect();
    EXPECT_EQ(shown.x1, frame.x1);
    EXPECT_EQ(shown.y1, frame.y1);
    ExpectPoint(burst.GetBaseParticleSystem(0)->GetPos(), Centre(0, 0));
    // The bursts end and leave their lists.
    EffectFrames(40);
    EXPECT_TRUE(effects().mFigureBursts.IsEmpty());
    EXPECT_TRUE(effects().mLowerBursts.IsEmpty());
}

TEST_F(EffectsTest, GoalFiguresOfALevelCarryTheirOwnParticle)
{
    LevelFileBuilder builder;
    builder.Field({"1"});
    builder.Content(0, 0, 131);
    LoadBytes(builder.Bytes());
    ASSERT_NE(Cell(0, 0).mEffect, nullptr);
    EXPECT_TRUE(Cell(0, 0).mEffect->IsAlive());
}

TEST_F(EffectsTest, FadedFieldDrawsOnlyTheNoMovesSystem)
{
    LoadField({"1"});
    effects().mNoMoves->SetActive(true);
    effects().mNoMoves->Restart();
    effects().LaunchToCapsule(Centre(0, 0));
    EffectFrames(3);
    auto count = [&] { return DrawFrame([&] { effects().Draw(); }).size(); };
    const std::size_t shown = count();
    field.mFade = 0.5f;
    const std::size_t faded = count();
    EXPECT_GT(faded, 0u);
    EXPECT_LT(faded, shown);
}

TEST(TrailTest, StillHeadAddsNoPointsAndTheRibbonEmptiesWithinItsLife)
{
    Trail trail;
    trail.Init("line01.png", 20, 2.0f, 0, 20);
    // Without a sprite manager there is no mesh; the points still run.
    for (int i = 0; i < 30; ++i)
        trail.Update(10 * i, 5, 0.02f);
    const std::size_t moving = trail.mPoints.size();
    EXPECT_GT(moving, 1u);
    EXPECT_LE(moving, 20u);
    for (int i = 0; i < 26; ++i)
        trail.Update(290, 5, 0.02f);
    EXPECT_TRUE(trail.mPoints.empty());
}

TEST(TrailTest, RibbonNeverHoldsMoreThanItsPoints)
{
    Trail trail;
    trail.Init("line01.png", 4, 0.5f, 0, 20);
    for (int i = 0; i < 100; ++i)
        trail.Update(3 * i, 0, 0.05f);
    EXPECT_EQ(trail.mPoints.size(), 4u);
    // Oldest first.
    EXPECT_LT(trail.mPoints.front().point.x, trail.mPoints.back().point.x);
}

TEST_F(EffectsTest, TrailDrawsOneCellBetweenEachPairOfPointsAndLaysItsLowerEdgeAside)
{
    Trail trail;
    trail.Init("line01.png", 20, 2.0f, 4, 20);
    ASSERT_NE(trail.mMesh, nullptr);
    for (int i = 0; i < 3; ++i)
        trail.Update(100 + 30 * i, 200, 0.05f);
    ASSERT_EQ(trail.mPoints.size(), 3u);
    const std::vector<DrawnQuad> quads = DrawFrame([&] { trail.Draw(); });
    ASSERT_EQ(quads.size(), 2u);
    // Upper edge on the path, lower edge 20 below and 4 to the left.
    EXPECT_FLOAT_EQ(quads[0].y, 200.0f);
    EXPECT_FLOAT_EQ(quads[0].h, 20.0f);
    EXPECT_FLOAT_EQ(quads[0].x, 96.0f);
    // The newest point takes the last column of the ribbon's picture strip: with 3 of 20
    // points, columns 17 to 19 of the mesh's cell width.
    float uMin = 100.0f, uMax = -100.0f, vMax = -100.0f;
    for (const testplatform::GraphicsDraw& d : testplatform::Draws())
    {
        std::vector<Vertex> v(d.vertexBytes.size() / sizeof(Vertex));
        std::memcpy(v.data(), d.vertexBytes.data(), v.size() * sizeof(Vertex));
        for (const Vertex& vertex : v)
        {
            uMin = std::min(uMin, vertex.u);
            uMax = std::max(uMax, vertex.u);
            vMax = std::max(vMax, vertex.v);
        }
    }
    const float cell = trail.mMesh->GetCellWidth() / trail.mMesh->GetTextureWidth();
    EXPECT_FLOAT_EQ(uMin, 17.0f * cell);
    EXPECT_FLOAT_EQ(uMax, 19.0f * cell);
    EXPECT_FLOAT_EQ(vMax, trail.mMesh->GetCellHeight() / trail.mMesh->GetTextureHeight());
}
