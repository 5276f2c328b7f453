// The figures of the statistics window: the share of time left, the medal and the line texts.

#include "Statistics.h"
#include "GameGlobals.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// The clock angle with 'left' of 'total' seconds to go, as the top panel turns it.
float AngleWithSecondsLeft(float left, float total)
{
    const float speed = 3.14159265f / total;
    return g_halfPi - left * speed;
}

TEST(Statistics, MedalByTheSecondsLeftOfAFiveHundredSecondLevel)
{
    const float total = 500.0f;
    const float speed = 3.14159265f / total;
    // Half a second off each bound keeps clear of the rounding of the angle.
    const struct
    {
        float left;
        std::int32_t medal;
    } cases[] = {{400.0f, 5}, {345.5f, 5}, {344.5f, 4}, {245.5f, 4}, {244.5f, 3},
                 {145.5f, 3}, {144.5f, 2}, {45.5f, 2},  {44.5f, 1},  {0.0f, 1}};
    for (const auto& c : cases)
    {
        const std::int32_t p =
            Statistics::TimeLeftPercent(AngleWithSecondsLeft(c.left, total), speed, 100.0f, total);
        EXPECT_EQ(Statistics::Medal(p), c.medal) << c.left << " s left, " << p << "%";
    }
    // At the start of such a level, 400 seconds remain.
    EXPECT_EQ(Statistics::TimeLeftPercent(speed * 100.0f - g_halfPi, speed, 100.0f, total), 81);
}

TEST(Statistics, WithoutAClockNothingIsLeft)
{
    EXPECT_EQ(Statistics::TimeLeftPercent(0.0f, 0.0f, 100.0f, 500.0f), 1);
    EXPECT_EQ(Statistics::TimeLeftPercent(0.0f, 0.1f, 100.0f, 0.0f), 1);
}

TEST(Statistics, LineTexts)
{
    EXPECT_EQ(Statistics::PercentText(81), "81%");
    EXPECT_EQ(Statistics::TimeText(0.0f), "00:00");
    EXPECT_EQ(Statistics::TimeText(65.9f), "01:05");
    // Beyond an hour the minutes wrap.
    EXPECT_EQ(Statistics::TimeText(3725.0f), "02:05");
}

} // namespace
