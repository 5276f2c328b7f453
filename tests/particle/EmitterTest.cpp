/*
 * Steps particle emitters by hand and compares their live and free counts, particle fields and
 * drawn vertices with numbers worked out beforehand. Tests build an emitter through MakeEmitter or
 * from Lua text through Load, then drive it in one of two ways: Update on the emitter takes the
 * frame time and a clock chosen by the test, while Update on the system keeps its own clock and
 * runs its emitters. Particles move from the free pool to the live list and back. One emitted in
 * an update is first moved and aged in the next, and the expected values rely on that.
 */
#include "ParticleFixture.h"
#include "Util/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

using particletest::ParticleFixture;

// The setters take file units: a particle's LifeTime in hundredths of a second, the emitter's
// start and life times in tenths, spin in tenths of a radian over the life, gravity at twice its
// px/s^2, sizes and key times in percent.
class EmitterTest : public ParticleFixture
{
protected:
    // An emitter of a plain animation with a pool and a rate; it loops unless a test says not.
    BaseParticleSystem& MakeEmitter(int quota, float perSecond)
    {
        // The emitter belongs to mSystem and callers keep the reference, so adding another must
        // leave earlier ones in place; the test with mover and still uses both.
        BaseParticleSystem* emitter = mSystem.AddBaseParticleSystem("dot.png");
        emitter->SetParticlesQuota(quota);
        emitter->SetPerSecond(perSecond);
        // Without loop and without an emission life an emitter ends before it emits anything.
        emitter->SetLoop(true);
        return *emitter;
    }

    ParticleSystem mSystem;
};

TEST_F(EmitterTest, RateCarriesTheRemainderFromFrameToFrame)
{
    // Each step asks for 10 * 0.03 = 0.3 particles. The sum reaches 1.2 on the fourth step, one
    // particle leaves and 0.2 stays; 0.5, 0.8 and 1.1 follow, so the second comes on the seventh.
    // Dropping the fraction every frame would emit nothing at all.
    BaseParticleSystem& e = MakeEmitter(100, 10.0f);
    std::vector<std::size_t> counts;
    for (int i = 0; i < 8; ++i)
    {
        e.Update(0.03f, 0.03f * static_cast<float>(i + 1));
        counts.push_back(e.GetLiveCount());
    }
    EXPECT_EQ(counts, (std::vector<std::size_t>{0, 0, 0, 1, 1, 1, 2, 2}));
}

TEST_F(EmitterTest, AnEmptyPoolLosesTheParticlesAskedFor)
{
    // One second at 8 per second asks for 8 from a pool of 5. The other three are dropped and the
    // remainder is 0, not 3, so slots that come free later bring no burst of overdue particles.
    BaseParticleSystem& e = MakeEmitter(5, 8.0f);
    e.Update(1.0f, 1.0f);
    EXPECT_EQ(e.GetLiveCount(), 5u);
    EXPECT_EQ(e.GetFreeCount(), 0u);
    EXPECT_FLOAT_EQ(e.GetEmissionRemainder(), 0.0f);
    // The pool only grows.
    e.SetParticlesQuota(3);
    EXPECT_EQ(e.GetParticlesQuota(), 5);
    e.SetParticlesQuota(7);
    EXPECT_EQ(e.GetParticlesQuota(), 7);
    EXPECT_EQ(e.GetFreeCount(), 2u);
    // Again 8 are asked for, but only the two new slots are free, and the first five still have
    // life left.
    e.Update(1.0f, 2.0f);
    EXPECT_EQ(e.GetLiveCount(), 7u);
}

TEST_F(EmitterTest, ParticlesAgeOutAndTheEmitterEndsAfterTheLast)
{
    BaseParticleSystem& e = MakeEmitter(4, 2.0f);
    e.SetLoop(false);
    e.SetPartSysLifeTime(5); // 0.5 s of emission
    e.SetLifeTime(100);      // 1 s of life
    // The clock is still 0 here, inside the 0.5 s window, and 2 * 0.5 gives one particle with its
    // full life. The later clocks begin at 0.5, where the window has shut, so the count stays at
    // one.
    e.Update(0.5f, 0.0f);
    ASSERT_EQ(e.GetLiveCount(), 1u);
    EXPECT_FLOAT_EQ(e.GetLiveParticles()[0]->life, 1.0f);

    const float clocks[] = {0.5f, 1.0f, 1.5f};
    // An update checks a life before it takes the frame time off. A life of 0.0 is not below 0, so
    // the particle goes on to -0.5 and stays in the live list for one more update.
    const float lives[] = {0.5f, 0.0f, -0.5f};
    for (int i = 0; i < 3; ++i)
    {
        e.Update(0.5f, clocks[i]);
        ASSERT_EQ(e.GetLiveCount(), 1u) << i;
        EXPECT_FLOAT_EQ(e.GetLiveParticles()[0]->life, lives[i]);
        EXPECT_TRUE(e.IsActive());
    }
    // A life below 0 goes back to the pool, and the next update finds nothing left to run.
    e.Update(0.5f, 2.0f);
    EXPECT_EQ(e.GetLiveCount(), 0u);
    EXPECT_EQ(e.GetFreeCount(), 4u);
    EXPECT_TRUE(e.IsActive());
    e.Update(0.5f, 2.5f);
    EXPECT_FALSE(e.IsActive());
}

TEST_F(EmitterTest, WithoutLoopOrEmissionLifeNothingIsEmittedAfterTheStart)
{
    BaseParticleSystem& e = MakeEmitter(10, 100.0f);
    e.SetLoop(false);
    // The start is at 1 s. At 0.5 the emitter is only waiting and must stay active although it has
    // no particles; at 1.0 it ends at once. With this rate a single emitting step would show as 50
    // asked for.
    e.SetPartSysStartTime(10);
    e.Update(0.5f, 0.5f);
    EXPECT_TRUE(e.IsActive());
    e.Update(0.5f, 1.0f);
    EXPECT_FALSE(e.IsActive());
    EXPECT_EQ(e.GetLiveCount(), 0u);
}

TEST_F(EmitterTest, SystemClockOpensAndClosesTheEmissionWindow)
{
    BaseParticleSystem& e = MakeEmitter(100, 4.0f);
    e.SetLoop(false);
    e.SetPartSysStartTime(10); // from 1 s
    e.SetPartSysLifeTime(5);   // until 1.5 s
    e.SetLifeTime(1000);
    std::vector<std::size_t> counts;
    for (int i = 0; i < 8; ++i)
    {
        // Every step inside the window adds 4 * 0.25 = 1 particle. The clock moves before the
        // emission, so the fourth step runs at 1.0 and emits, the fifth at 1.25 emits too, and the
        // sixth at 1.5 does not: the start belongs to the window, the end does not. The life of 10
        // s keeps both particles to the end.
        mSystem.Update(0.25f);
        counts.push_back(e.GetLiveCount());
    }
    EXPECT_FLOAT_EQ(mSystem.GetTime(), 2.0f);
    EXPECT_EQ(counts, (std::vector<std::size_t>{0, 0, 0, 1, 2, 2, 2, 2}));
    EXPECT_TRUE(mSystem.IsAlive());
}

TEST_F(EmitterTest, LoopingEmitterRunsOnWithinItsPool)
{
    BaseParticleSystem& e = MakeEmitter(20, 30.0f);
    // Three particles a step, each with 0.5 s of life, turn the pool over for 30 s. The live count
    // may vary, but live and free together must stay at the quota, or a slot was lost or listed
    // twice.
    e.SetLifeTime(50);
    for (int i = 0; i < 300; ++i)
        mSystem.Update(0.1f);
    EXPECT_TRUE(e.IsActive());
    EXPECT_GT(e.GetLiveCount(), 0u);
    EXPECT_EQ(e.GetLiveCount() + e.GetFreeCount(), 20u);
}

TEST_F(EmitterTest, VelocityAndGravityMoveTheParticle)
{
    BaseParticleSystem& e = MakeEmitter(10, 2.0f);
    e.SetPos(Vector2(100, 50));
    // Angles are measured from straight down: x takes the sine and y the cosine, with y growing
    // downwards. So 90 degrees sends the particle right, and a gravity direction of 0 pulls it
    // down.
    e.SetDirection(90);
    e.SetRandDirection(0);
    e.SetVelocity(100);
    e.SetGravityDirection(0);
    e.SetGravity(20); // 10 px/s^2 downwards
    e.Update(0.5f, 0.5f);
    ASSERT_EQ(e.GetLiveCount(), 1u);
    const Particle& p = *e.GetLiveParticles()[0];
    EXPECT_FLOAT_EQ(p.position.x, 100.0f);
    EXPECT_NEAR(p.velocity.x, 100.0f, 1e-3f);
    EXPECT_NEAR(p.velocity.y, 0.0f, 1e-3f);
    EXPECT_NEAR(p.gravity.y, 10.0f, 1e-4f);

    // Velocity changes first and the position then uses the new value: 0 + 10 * 0.5 = 5, then 50 +
    // 5 * 0.5 = 52.5. Moving first would leave y at 50 after this step.
    e.Update(0.5f, 1.0f);
    EXPECT_NEAR(p.velocity.y, 5.0f, 1e-3f);
    EXPECT_NEAR(p.position.x, 150.0f, 1e-3f);
    EXPECT_NEAR(p.position.y, 52.5f, 1e-3f);
    e.Update(0.5f, 1.5f);
    EXPECT_NEAR(p.velocity.y, 10.0f, 1e-3f);
    EXPECT_NEAR(p.position.y, 57.5f, 1e-3f);
}

TEST_F(EmitterTest, RandomSpreadsComeFromTheSeededGeneratorInOrder)
{
    BaseParticleSystem& e = MakeEmitter(10, 1.0f);
    e.SetPos(Vector2(10, 20));
    e.SetRandPos(Vector2(30, 40));
    e.SetLifeTime(100);
    e.SetRandLifeTime(50);
    e.SetDirection(45);
    e.SetRandDirection(10);
    e.SetVelocity(50);
    e.SetRandVelocity(4);
    e.SetSpin(20);
    e.SetRandSpin(6);
    e.SetGravityDirection(30);
    e.SetGravity(8);
    e.SetRandGravity(2);

    // The same seed is set again below, so the test can draw the very numbers the emission drew.
    // This ties the emission to the order and the number of its draws: one added or moved shifts
    // the values after it.
    platform::SeedRandom(77);
    e.Update(1.0f, 1.0f);
    ASSERT_EQ(e.GetLiveCount(), 1u);
    const Particle& p = *e.GetLiveParticles()[0];

    platform::SeedRandom(77);
    const float x = RandRange(0, 30);
    const float y = RandRange(0, 40);
    const float life = RandRange(1.0f, 1.5f);
    // A direction spread of 10 is 1 radian in total, centred on the direction by taking off half.
    const float a = DegToRad(45) + RandRange(0, 1.0f) - 0.5f;
    // The random velocity is a factor cut to a whole number, not an amount added: 50 becomes 50,
    // 100 or 150, and 200 only if the draw hits the upper end.
    const float k = std::trunc(RandRange(1, 4));
    const float angle = RandRange(0, 0.6f);
    // The gravity spread turns its direction and leaves its strength at 4. It is halved like
    // gravity itself, so 2 gives 1 radian.
    const float g = DegToRad(30) + RandRange(0, 1.0f) - 0.5f;

    EXPECT_FLOAT_EQ(p.position.x, 10 + x);
    EXPECT_FLOAT_EQ(p.position.y, 20 + y);
    EXPECT_FLOAT_EQ(p.life, life);
    EXPECT_FLOAT_EQ(p.velocity.x, Sin(a) * 50 * k);
    EXPECT_FLOAT_EQ(p.velocity.y, Cos(a) * 50 * k);
    EXPECT_FLOAT_EQ(p.angle, angle);
    // Spin 20 means 2 radians over the life, so the rate divides by the life just drawn, not by
    // the 1 s that was set.
    EXPECT_FLOAT_EQ(p.spin, 2.0f / life);
    EXPECT_FLOAT_EQ(p.gravity.x, Sin(g) * 4);
    EXPECT_FLOAT_EQ(p.gravity.y, Cos(g) * 4);
    EXPECT_GE(k, 1.0f);
    EXPECT_LE(k, 4.0f);
}

TEST_F(EmitterTest, SpinDirectionTurnsTheParticleAgainstItsEmissionAngle)
{
    BaseParticleSystem& e = MakeEmitter(10, 1.0f);
    e.SetDirection(60);
    e.SetRandDirection(0);
    e.SetSpinDirection(true);
    e.SetSpin(10); // 1 rad over the life of 2 s
    e.Update(1.0f, 1.0f);
    const Particle& p = *e.GetLiveParticles()[0];
    EXPECT_FLOAT_EQ(p.angle, -DegToRad(60));
    // The turn starts from the negated emission angle: 1 radian over 2 s is 0.5 a second, so half
    // a second adds 0.25.
    e.Update(0.5f, 1.5f);
    EXPECT_FLOAT_EQ(p.angle, -DegToRad(60) + 0.25f);
}

TEST_F(EmitterTest, SizeAndColourFollowTheirKeysAndHoldTheLast)
{
    BaseParticleSystem& e = MakeEmitter(10, 1.0f);
    e.SetLifeTime(100);
    // The arguments are the value, its time in percent of the life, and the key's index. With a
    // life of 1 s the percentage equals hundredths of a second, so after 0.25 s a value has gone a
    // quarter of the way.
    e.SetSizeList(Vector2(100, 100), 0, 0);
    e.SetSizeList(Vector2(0, 0), 100, 1);
    e.SetColourList(Colour(1, 0, 0, 1), 0, 0);
    e.SetColourList(Colour(0, 0, 1, 0), 100, 1);
    e.Update(1.0f, 1.0f);
    const Particle& p = *e.GetLiveParticles()[0];
    EXPECT_FLOAT_EQ(p.scale.x, 1.0f);
    EXPECT_FLOAT_EQ(p.colour.r, 1.0f);

    // No further particles join, so p stays the only one in the list.
    e.SetPerSecond(0);
    e.Update(0.25f, 1.25f);
    EXPECT_FLOAT_EQ(p.scale.x, 0.75f);
    EXPECT_FLOAT_EQ(p.scale.y, 0.75f);
    EXPECT_FLOAT_EQ(p.colour.r, 0.75f);
    EXPECT_FLOAT_EQ(p.colour.b, 0.25f);
    EXPECT_FLOAT_EQ(p.colour.a, 0.75f);
    e.Update(0.5f, 1.75f);
    EXPECT_FLOAT_EQ(p.scale.x, 0.25f);
    // Past the last key the particle keeps it.
    e.Update(0.5f, 2.25f);
    // This step takes the life to -0.25, but the particle is still live until the next update.
    // Without a stop at the last key the scale would run on to -0.25.
    EXPECT_FLOAT_EQ(p.scale.x, 0.0f);
    EXPECT_FLOAT_EQ(p.colour.b, 1.0f);
    EXPECT_FLOAT_EQ(p.colour.a, 0.0f);
}

TEST_F(EmitterTest, OneSizeKeyHoldsForTheWholeLife)
{
    BaseParticleSystem& e = MakeEmitter(10, 1.0f);
    e.SetSizeList(Vector2(250, 50), 0, 0);
    e.Update(1.0f, 1.0f);
    const Particle& p = *e.GetLiveParticles()[0];
    // Four steps of 0.4 s use 1.6 of the 2 s of life, so the particle is not returned to the pool
    // while its scale is read.
    for (int i = 0; i < 4; ++i)
    {
        e.Update(0.4f, 1.0f + 0.4f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(p.scale.x, 2.5f);
        EXPECT_FLOAT_EQ(p.scale.y, 0.5f);
    }
}

TEST_F(EmitterTest, KeyIndicesOutsideTheListAreIgnoredOrReported)
{
    BaseParticleSystem& e = MakeEmitter(1, 1.0f);
    e.SetSizeList(Vector2(300, 300), 50, 7);
    e.SetSizeList(Vector2(300, 300), 50, -1);
    e.SetColourList(Colour(0, 0, 0, 0), 50, 7);
    e.SetColourList(Colour(0, 0, 0, 0), 50, -3);
    // Setting a key outside the list must neither move the last key's index nor touch the default
    // key, and it stays silent. Reading one, further down, is reported.
    EXPECT_EQ(e.GetSizeKeyIndex(), 0);
    EXPECT_FLOAT_EQ(e.GetSizeKey(0).scale.x, 1.0f);
    EXPECT_EQ(e.GetColourKeyIndex(), 0);
    EXPECT_FLOAT_EQ(e.GetColourKey(0).colour.r, 1.0f);
    EXPECT_TRUE(testplatform::Reports().empty());

    // These odd starting values show whether a failed read writes to its outputs; both must come
    // back unchanged.
    Colour colour(0.5f, 0.5f, 0.5f, 0.5f);
    float time = 42.0f;
    e.GetColourList(colour, time, 7);
    ASSERT_EQ(testplatform::Reports().size(), 1u);
    EXPECT_NE(testplatform::Reports()[0].text.find("index>7 (BaseParticleSystem::GetColourList)"),
              std::string::npos);
    EXPECT_FLOAT_EQ(colour.r, 0.5f);
    EXPECT_FLOAT_EQ(time, 42.0f);
    e.GetColourList(colour, time, -1);
    EXPECT_EQ(testplatform::Reports().size(), 2u);
    // The default key reads back in file units.
    e.GetColourList(colour, time, 0);
    EXPECT_FLOAT_EQ(time, 10000.0f);
    EXPECT_FLOAT_EQ(colour.r, 1.0f);
}

TEST_F(EmitterTest, ParticlesThatNeverAgeGoWithTheEmission)
{
    BaseParticleSystem& e = MakeEmitter(10, 4.0f);
    e.SetLoop(false);
    e.SetPartSysLifeTime(10);
    // Exactly -100, which is -1 after scaling, marks particles that do not age. Their life then
    // stands at 1.0 instead of counting down.
    e.SetLifeTime(-100);
    EXPECT_TRUE(e.NeverAges());
    mSystem.Update(0.5f);
    ASSERT_EQ(e.GetLiveCount(), 2u);
    mSystem.Update(0.25f);
    EXPECT_FLOAT_EQ(e.GetLiveParticles()[0]->life, 1.0f);
    EXPECT_TRUE(mSystem.IsAlive());
    // The clock reaches 1.0 and the emission window shuts. Such particles would never run out, so
    // the emitter cannot wait for the last one as it does with ageing ones, and it turns inactive
    // in the same update.
    mSystem.Update(0.25f);
    EXPECT_FALSE(e.IsActive());
    EXPECT_FALSE(mSystem.IsAlive());
    // Still in the live list, but no longer drawn.
    EXPECT_EQ(e.GetLiveCount(), 3u);
    const std::vector<Vertex> drawn = DrawInPass([&] { mSystem.Draw(); });
    EXPECT_TRUE(drawn.empty());
}

TEST_F(EmitterTest, NearMinusOneIsAnOrdinaryLife)
{
    BaseParticleSystem& e = MakeEmitter(10, 1.0f);
    // This scales to -0.9999, so a loose comparison with -1 would wrongly take it for the mark.
    e.SetLifeTime(-99.99f);
    EXPECT_FALSE(e.NeverAges());
    e.SetLifeTime(-100);
    EXPECT_TRUE(e.NeverAges());
}

TEST_F(EmitterTest, ZeroLifeGivesFiniteRatesAndEndsTwoStepsLater)
{
    ParticleSystem* system = Load("zero", R"(
      { Sprite = { Image = 'dot.png', SrcRect = {0, 0, 8, 8}, Animation = { FramesCols = 2, FramesRows = 2 } },
        Loop = 1, ParticlesQuota = 4, PerSecond = 1, LifeTime = 0, Spin = 10,
        SizeList = { {100, 100, 0}, {0, 0, 100} }, ColourList = { {1, 1, 1, 1, 0}, {0, 0, 0, 0, 100} } },
    )");
    BaseParticleSystem& e = *system->GetBaseParticleSystem(0);
    e.Update(1.0f, 1.0f);
    ASSERT_EQ(e.GetLiveCount(), 1u);
    const Particle& p = *e.GetLiveParticles()[0];
    // Each of these rates is an amount divided by the life. With a life of 0 they are set to 0, as
    // an infinity or a NaN would spread into the angle, the size, the colour and the frame.
    EXPECT_EQ(p.spin, 0.0f);
    EXPECT_EQ(p.sizeKeyRate, 0.0f);
    EXPECT_EQ(p.colourKeyRate, 0.0f);
    EXPECT_EQ(p.frameRate, 0.0f);
    e.SetPerSecond(0);
    // The life of 0 is not yet below 0, so this step only takes it to -0.5, with size and colour
    // still at their first key. The next update returns the particle to the pool.
    e.Update(0.5f, 1.5f);
    EXPECT_FLOAT_EQ(p.scale.x, 1.0f);
    EXPECT_FLOAT_EQ(p.colour.a, 1.0f);
    EXPECT_TRUE(std::isfinite(p.angle));
    EXPECT_EQ(e.GetLiveCount(), 1u);
    e.Update(0.5f, 2.0f);
    EXPECT_EQ(e.GetLiveCount(), 0u);
}

TEST_F(EmitterTest, FramesLoopAtTheAnimationSpeedOrPlayOnceOverTheLife)
{
    ParticleSystem* system = Load("frames", R"(
      { Sprite = { Image = 'dot.png', SrcRect = {0, 0, 8, 8},
                   Animation = { FramesCols = 2, FramesRows = 2, Speed = 10, Loop = 1 } },
        Loop = 1, ParticlesQuota = 4, PerSecond = 1, LifeTime = 1000 },
      { Sprite = { Image = 'dot.png', SrcRect = {0, 0, 8, 8}, Animation = { FramesCols = 2, FramesRows = 2 } },
        Loop = 1, ParticlesQuota = 4, PerSecond = 1, LifeTime = 200 },
    )");
    BaseParticleSystem& looping = *system->GetBaseParticleSystem(0);
    BaseParticleSystem& once = *system->GetBaseParticleSystem(1);
    system->Update(1.0f);
    looping.SetPerSecond(0);
    once.SetPerSecond(0);
    const Particle& a = *looping.GetLiveParticles()[0];
    const Particle& b = *once.GetLiveParticles()[0];
    EXPECT_FLOAT_EQ(a.frameRate, 10.0f);
    // Without an animation loop the speed comes from the life instead of the script, so the frames
    // play through once.
    EXPECT_FLOAT_EQ(b.frameRate, 2.0f); // 4 frames over 2 s

    system->Update(0.25f);
    EXPECT_FLOAT_EQ(a.frame, 2.5f);
    EXPECT_FLOAT_EQ(b.frame, 0.5f);
    system->Update(0.25f);
    // 2.5 + 2.5 = 5 lies past the four frames and restarts at 0; the excess is dropped, or this
    // would be 1.
    EXPECT_FLOAT_EQ(a.frame, 0.0f);
    EXPECT_FLOAT_EQ(b.frame, 1.0f);
    system->Update(1.25f);
    // 1 + 2 * 1.25 = 3.5 is held at 3, the last frame. The same step restarts the looping particle
    // at 0, so 0.1 s later it stands at frame 1.
    EXPECT_FLOAT_EQ(b.frame, 3.0f);

    // Drawing picks each particle's frame: the last one drawn is the one the animation keeps.
    system->Update(0.1f);
    DrawInPass([&] { looping.Render(Vector2(0, 0)); });
    const Rect expected = looping.GetAnimation()->GetFrameRect(1);
    EXPECT_EQ(looping.GetAnimation()->GetSrcRect().x1, expected.x1);
    EXPECT_EQ(looping.GetAnimation()->GetSrcRect().y1, expected.y1);
}

TEST_F(EmitterTest, NegativeAnimationSpeedStaysInsideTheFrameList)
{
    ParticleSystem* system = Load("backwards", R"(
      { Sprite = { Image = 'dot.png', SrcRect = {0, 0, 8, 8},
                   Animation = { FramesCols = 2, FramesRows = 2, Speed = -10, Loop = 1 } },
        Loop = 1, ParticlesQuota = 4, PerSecond = 1, LifeTime = 1000 },
    )");
    BaseParticleSystem& e = *system->GetBaseParticleSystem(0);
    Animation& animation = *e.GetAnimation();
    system->Update(1.0f);
    system->Update(0.35f);
    // 0 - 10 * 0.35 = -3.5: a frame running backwards is not wrapped, so it is the drawing that
    // has to keep the index inside the list.
    ASSERT_LT(e.GetLiveParticles()[0]->frame, 0.0f);
    // A rectangle that belongs to no frame shows that the drawing really chose frame 0 and did not
    // just leave the old one.
    animation.SetSrcRect(100, 100, 101, 101);
    const std::vector<Vertex> drawn = DrawInPass([&] { system->Draw(); });
    EXPECT_EQ(drawn.size(), 4u);
    EXPECT_EQ(animation.GetSrcRect().x1, animation.GetFrameRect(0).x1);
    EXPECT_EQ(animation.GetSrcRect().x2, animation.GetFrameRect(0).x2);
}

TEST_F(EmitterTest, RenderDrawsOneQuadPerLiveParticleInItsColour)
{
    BaseParticleSystem& e = MakeEmitter(10, 3.0f);
    e.SetRandDirection(0);
    e.SetColourList(Colour(1, 0, 0, 1), 0, 0);
    e.Update(1.0f, 1.0f);
    ASSERT_EQ(e.GetLiveCount(), 3u);
    const std::vector<Vertex> drawn = DrawInPass([&] { e.Render(Vector2(5, 7)); });
    ASSERT_EQ(drawn.size(), 12u);
    // The vertex colour is packed as alpha, red, green, blue, so opaque red is FFFF0000.
    EXPECT_EQ(drawn[0].colour, 0xFFFF0000u);
    // The quad is centred on the particle shifted by the offset: (400 + 5, 300 + 7).
    float cx = 0.0f;
    float cy = 0.0f;
    for (int i = 0; i < 4; ++i)
    {
        // The mean of the four corners is the centre whatever the quad's rotation.
        cx += drawn[static_cast<std::size_t>(i)].x * 0.25f;
        cy += drawn[static_cast<std::size_t>(i)].y * 0.25f;
    }
    EXPECT_NEAR(cx, 405.0f, 1.0f);
    EXPECT_NEAR(cy, 307.0f, 1.0f);

    e.SetActive(false);
    EXPECT_TRUE(DrawInPass([&] { e.Render(Vector2(0, 0)); }).empty());
}

TEST_F(EmitterTest, PathMovesTheEmitterAndItsEndStopsTheEmission)
{
    BaseParticleSystem& e = MakeEmitter(50, 10.0f);
    e.SetLoop(false);
    // The emission window is 100 s, far longer than the test runs, so only the end of the path can
    // stop the emitter.
    e.SetPartSysLifeTime(1000);
    e.SetLifeTime(50);
    Moveable& path = e.GetMoveable();
    path.AddPoint(Vector2(0, 0));
    path.AddPoint(Vector2(100, 0));
    path.SetVelocity(200);
    // The path moves the emitter before it emits: 200 * 0.25 = 50, and the new particles already
    // start there. Of the 2.5 asked for, two appear.
    mSystem.Update(0.25f);
    EXPECT_FLOAT_EQ(e.GetPos().x, 50.0f);
    ASSERT_EQ(e.GetLiveCount(), 2u);
    EXPECT_FLOAT_EQ(e.GetLiveParticles()[0]->position.x, 50.0f);
    mSystem.Update(0.25f);
    const std::size_t atEnd = e.GetLiveCount();
    mSystem.Update(0.25f);
    // The path has ended: particles run out, none are added.
    EXPECT_LE(e.GetLiveCount(), atEnd);
    // Another 2.5 s outlasts the 0.5 s of particle life, which lets the emitter find its live list
    // empty and end.
    for (int i = 0; i < 10; ++i)
        mSystem.Update(0.25f);
    EXPECT_FALSE(e.IsActive());
}

TEST_F(EmitterTest, MovingParticlesFollowTheEmitterToWholeNumbers)
{
    BaseParticleSystem& mover = MakeEmitter(10, 2.0f);
    BaseParticleSystem& still = MakeEmitter(10, 2.0f);
    mover.SetMoveParticles(true);
    mSystem.Update(0.5f);
    ASSERT_EQ(mover.GetLiveCount(), 1u);
    ASSERT_EQ(still.GetLiveCount(), 1u);
    const Vector2 before = still.GetLiveParticles()[0]->position;

    // The fraction is cut towards zero, so -3.2 becomes -3 and not -4. This holds only for the
    // emitter that carries its particles along; the other keeps its exact position and leaves its
    // particles behind.
    mSystem.SetPos(Vector2(10.7f, -3.2f));
    EXPECT_FLOAT_EQ(mover.GetPos().x, 10.0f);
    EXPECT_FLOAT_EQ(mover.GetPos().y, -3.0f);
    EXPECT_FLOAT_EQ(still.GetPos().x, 10.7f);
    EXPECT_FLOAT_EQ(still.GetPos().y, -3.2f);
    EXPECT_FLOAT_EQ(mover.GetLiveParticles()[0]->position.x, 10.0f);
    EXPECT_FLOAT_EQ(mover.GetLiveParticles()[0]->position.y, -3.0f);
    EXPECT_FLOAT_EQ(still.GetLiveParticles()[0]->position.x, before.x);
}

TEST_F(EmitterTest, ResetReturnsParticlesAndRestartReactivates)
{
    BaseParticleSystem& e = MakeEmitter(10, 4.0f);
    e.GetMoveable().AddPoint(Vector2(0, 0));
    e.GetMoveable().AddPoint(Vector2(1000, 0));
    mSystem.Update(1.0f);
    ASSERT_EQ(e.GetLiveCount(), 4u);
    mSystem.SetActive(false);
    // Switched off, the system must not age or recycle anything, so the four particles wait
    // unchanged.
    mSystem.Update(1.0f);
    EXPECT_FALSE(mSystem.IsAlive());
    EXPECT_EQ(e.GetLiveCount(), 4u);

    // Restart undoes both the switching off and the progress made: the clock and the path go back
    // to 0 and the live particles return to the pool.
    mSystem.Restart();
    EXPECT_TRUE(e.IsActive());
    EXPECT_EQ(mSystem.GetTime(), 0.0f);
    EXPECT_EQ(e.GetLiveCount(), 0u);
    EXPECT_EQ(e.GetFreeCount(), 10u);
    EXPECT_EQ(e.GetMoveable().GetPosition(), 0.0f);
}

TEST_F(EmitterTest, CopyTakesSettingsPoolAndAnimationButNoParticles)
{
    ParticleSystem* source = Load("burst", R"(
      { Sprite = { Image = 'dot.png', Pos = {30, 40}, SrcRect = {0, 0, 8, 8}, BlendMode = 'add',
                   Animation = { FramesCols = 2, FramesRows = 1, Speed = 5, Loop = 1 } },
        ParticlesQuota = 9, PerSecond = 30, LifeTime = 70, Direction = 15, Velocity = 12, Gravity = 4,
        RandPos = {3, 4}, PartSysLifeTime = 20, SizeList = { {100, 100, 0}, {10, 10, 100} },
        ColourList = { {1, 1, 1, 1, 0}, {1, 0, 0, 0, 100} }, Moveable = { List2 = { {0, 0}, {500, 0} } } },
      { Sprite = { Image = 'dot.png', SrcRect = {0, 0, 4, 4} }, Loop = 1, ParticlesQuota = 2 },
    )");
    source->Update(0.5f);
    // The source is switched off before the copy, so an active copy below shows that this state is
    // not taken over.
    source->SetActive(false);

    ParticleSystem copy;
    copy.CopyFrom(*source);
    ASSERT_EQ(copy.GetCount(), 2);
    EXPECT_FLOAT_EQ(copy.GetTime(), 0.5f);
    for (std::uint16_t i = 0; i < 2; ++i)
    {
        const BaseParticleSystem& a = *source->GetBaseParticleSystem(i);
        const BaseParticleSystem& b = *copy.GetBaseParticleSystem(i);
        // Drawing changes the source rectangle of an animation, so sharing one would let the two
        // systems disturb each other's frames.
        EXPECT_NE(a.GetAnimation(), b.GetAnimation());
        EXPECT_EQ(b.GetParticlesQuota(), a.GetParticlesQuota());
        EXPECT_EQ(b.GetLiveCount(), 0u);
        EXPECT_TRUE(b.IsActive());
        EXPECT_EQ(b.GetPos().x, a.GetPos().x);
        EXPECT_EQ(b.GetPerSecond(), a.GetPerSecond());
        EXPECT_EQ(b.GetLifeTime(), a.GetLifeTime());
        EXPECT_EQ(b.GetDirection(), a.GetDirection());
        EXPECT_EQ(b.GetGravity(), a.GetGravity());
        EXPECT_EQ(b.GetRandPos().y, a.GetRandPos().y);
        EXPECT_EQ(b.GetPartSysLifeTime(), a.GetPartSysLifeTime());
        EXPECT_EQ(b.IsLoop(), a.IsLoop());
        EXPECT_EQ(b.GetEmissionRemainder(), a.GetEmissionRemainder());
        EXPECT_EQ(b.GetSizeKeyIndex(), a.GetSizeKeyIndex());
        EXPECT_EQ(b.GetSizeKey(1).scale.x, a.GetSizeKey(1).scale.x);
        EXPECT_EQ(b.GetColourKeyIndex(), a.GetColourKeyIndex());
        EXPECT_EQ(b.GetColourKey(1).colour.g, a.GetColourKey(1).colour.g);
        EXPECT_EQ(b.GetMoveable().GetKeyCount(), a.GetMoveable().GetKeyCount());
        EXPECT_EQ(b.GetMoveable().GetPosition(), a.GetMoveable().GetPosition());
        EXPECT_EQ(b.GetAnimation()->GetImageName(), a.GetAnimation()->GetImageName());
        EXPECT_EQ(b.GetAnimation()->GetFrameCount(), a.GetAnimation()->GetFrameCount());
        EXPECT_EQ(b.GetAnimation()->GetBlendMode(), a.GetAnimation()->GetBlendMode());
        EXPECT_EQ(b.GetAnimation()->GetSrcRect().x2, a.GetAnimation()->GetSrcRect().x2);
    }
    // The copy runs on its own.
    const std::size_t sourceLive = source->GetBaseParticleSystem(0)->GetLiveCount();
    copy.Update(0.25f);
    EXPECT_GT(copy.GetBaseParticleSystem(0)->GetLiveCount(), 0u);
    // The copy goes on from the path position it took over: 50 after the source's 0.5 s, plus 100
    // * 0.25 gives 75. Starting the path afresh would give 25.
    EXPECT_FLOAT_EQ(copy.GetBaseParticleSystem(0)->GetPos().x, 75.0f);
    EXPECT_EQ(source->GetBaseParticleSystem(0)->GetLiveCount(), sourceLive);
}

} // namespace
