/*
 * Runs TimerManager on a counter that the tests move by hand, so deltas and totals can be
 * predicted. Update() takes a reading: the delta is measured from the reading before, the total
 * from construction or the last Reset(). The fixture resets the clock and the reports first,
 * because both live outside it.
 */
#include "App/TimerManager.h"
#include "TestPlatform.h"
#include "TestWindow.h"

#include <gtest/gtest.h>

namespace
{

class TimerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        testplatform::ResetClock();
        testplatform::ClearReports();
    }
};

TEST_F(TimerTest, ReadsZeroUntilTheFirstUpdateAndZeroDeltaWithoutCounterChange)
{
    // A start away from zero shows that time counts from construction, not from the counter's own
    // origin.
    testplatform::SetCounter(5000);
    TimerManager timer;
    EXPECT_EQ(timer.GetDelta(), 0.0f);
    EXPECT_EQ(timer.GetTime(), 0.0f);
    timer.Update();
    EXPECT_EQ(timer.GetDelta(), 0.0f);
    EXPECT_EQ(timer.GetTime(), 0.0f);
    testplatform::AdvanceSeconds(0.5);
    timer.Update();
    EXPECT_FLOAT_EQ(timer.GetDelta(), 0.5f);
    EXPECT_FLOAT_EQ(timer.GetTime(), 0.5f);
    timer.Update();
    EXPECT_EQ(timer.GetDelta(), 0.0f);
    EXPECT_FLOAT_EQ(timer.GetTime(), 0.5f);
}

TEST_F(TimerTest, CounterGoingBackwardsGivesZeroDelta)
{
    TimerManager timer;
    testplatform::AdvanceSeconds(3.0);
    timer.Update();
    testplatform::AdvanceSeconds(-1.0);
    timer.Update();
    EXPECT_EQ(timer.GetDelta(), 0.0f);
    // The total follows the counter, backwards too.
    EXPECT_FLOAT_EQ(timer.GetTime(), 2.0f);
    // Measured from the lowered reading of 2 seconds, not from the earlier peak of 3, so the timer
    // recovers at once.
    testplatform::AdvanceSeconds(0.25);
    timer.Update();
    EXPECT_FLOAT_EQ(timer.GetDelta(), 0.25f);
}

TEST_F(TimerTest, ResetRestartsAtZeroAndReadsTheFrequencyAgain)
{
    TimerManager timer;
    testplatform::AdvanceSeconds(10.0);
    timer.Update();
    testplatform::SetCounterFrequency(250);
    timer.Reset();
    EXPECT_EQ(timer.GetDelta(), 0.0f);
    EXPECT_EQ(timer.GetTime(), 0.0f);
    // 500 ticks at the new 250 per second are 2 seconds, which holds only if Reset() read the
    // frequency again.
    testplatform::AdvanceCounter(500);
    timer.Update();
    EXPECT_FLOAT_EQ(timer.GetDelta(), 2.0f);
    EXPECT_FLOAT_EQ(timer.GetTime(), 2.0f);
}

TEST_F(TimerTest, LongStallIsPassedOnWhole)
{
    TimerManager timer;
    testplatform::AdvanceSeconds(90.0);
    timer.Update();
    EXPECT_FLOAT_EQ(timer.GetDelta(), 90.0f);
}

TEST_F(TimerTest, KeepsAndRestoresTheThreadMask)
{
    const platform::AffinityMask before = testplatform::LastAffinityMask();
    {
        TimerManager timer;
        EXPECT_EQ(testplatform::LastAffinityMask(), 1u);
        EXPECT_EQ(TimerManager::GetSingleton(), &timer);
    }
    // The inner scope has destroyed the timer, whose destructor puts back the mask that was
    // replaced with 1.
    EXPECT_EQ(testplatform::LastAffinityMask(), before);
    EXPECT_EQ(TimerManager::mSingleton, nullptr);
    EXPECT_TRUE(testplatform::Reports().empty());
}

TEST_F(TimerTest, MissingTimerIsReportedByName)
{
    EXPECT_EQ(TimerManager::GetSingleton(), nullptr);
    ASSERT_EQ(testplatform::Reports().size(), 1u);
    EXPECT_NE(testplatform::Reports()[0].text.find("TimerManager::mSingleton==NULL"), std::string::npos);
}

} // namespace
