/*
 * Checks the angle, root, random range and number and text helpers against fixed values. The
 * random tests share one global generator, so each seeds it first and seeds it again with the same
 * number to replay the sequence. That replay shows how many values RandRange draws as well as what
 * it returns.
 */
#include "PlatformRandom.h"
#include "Util/MathUtil.h"
#include "Util/StringUtil.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace
{

TEST(MathUtilTest, TrigonometryAndRoots)
{
    EXPECT_FLOAT_EQ(DegToRad(180.0f), 3.14159265f);
    // Compared exactly, as one degree yields the conversion factor itself; the other angles allow
    // for float rounding.
    EXPECT_EQ(DegToRad(1.0f), 0.0174532924f);
    EXPECT_FLOAT_EQ(DegToRad(-90.0f), -1.57079633f);
    EXPECT_NEAR(Sin(DegToRad(90.0f)), 1.0f, 1e-6f);
    EXPECT_NEAR(Cos(DegToRad(180.0f)), -1.0f, 1e-6f);
    EXPECT_NEAR(Sin(DegToRad(30.0f)), 0.5f, 1e-6f);
    EXPECT_NEAR(Cos(DegToRad(60.0f)), 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(Sqrt(2.25f), 1.5f);
    EXPECT_EQ(Sqrt(0.0f), 0.0f);
}

TEST(RandRangeTest, EmptyOrReversedRangeReturnsLowerBoundAndDrawsNothing)
{
    platform::SeedRandom(77);
    const int first = platform::Random();
    platform::SeedRandom(77);
    EXPECT_EQ(RandRange(5.0f, 5.0f), 5.0f);
    EXPECT_EQ(RandRange(5.0f, 1.0f), 5.0f);
    // The next draw is still the first of the seed, which proves that neither call above advanced
    // the generator.
    EXPECT_EQ(platform::Random(), first);
}

TEST(RandRangeTest, DrawsOneValueAndMapsItOntoTheRange)
{
    platform::SeedRandom(12345);
    std::vector<int> draws;
    for (int i = 0; i < 64; ++i)
        draws.push_back(platform::Random());

    // Replaying the seed pairs each call with one recorded draw; a call that took two would put
    // the later values out of step.
    platform::SeedRandom(12345);
    for (int draw : draws)
    {
        // A draw of 0 maps to -3 and one of 32767 to 7, so both bounds can be reached.
        const float expected = -3.0f + static_cast<float>(draw) * 10.0f / 32767.0f;
        const float value = RandRange(-3.0f, 7.0f);
        EXPECT_NEAR(value, expected, 1e-5f);
        EXPECT_GE(value, -3.0f);
        EXPECT_LE(value, 7.0f);
    }
}

TEST(RandRangeTest, FixedSeedGivesFixedSequence)
{
    platform::SeedRandom(1);
    std::vector<float> a;
    for (int i = 0; i < 16; ++i)
        a.push_back(RandRange(0.0f, 100.0f));
    platform::SeedRandom(1);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(RandRange(0.0f, 100.0f), a[i]) << i;
    // The generator must not be stuck: a fixed seed still spreads over the range.
    float lowest = a[0], highest = a[0];
    for (float v : a)
    {
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_GT(highest - lowest, 10.0f);
}

TEST(StringUtilTest, NumberText)
{
    // INT_MIN is the edge case: its magnitude does not fit in an int, so plain negation would
    // overflow.
    const struct
    {
        std::int32_t value;
        const char* text;
    } ints[] = {{0, "0"},
                {7, "7"},
                {-7, "-7"},
                {1234567, "1234567"},
                {INT_MAX, "2147483647"},
                {INT_MIN, "-2147483648"}};
    for (const auto& c : ints)
        EXPECT_EQ(IntToString(c.value), c.text);

    // The last two values exceed INT_MAX and would come out negative if converted through a signed
    // int.
    const struct
    {
        std::uint32_t value;
        const char* text;
    } uints[] = {{0u, "0"}, {42u, "42"}, {4294967295u, "4294967295"}, {2147483648u, "2147483648"}};
    for (const auto& c : uints)
        EXPECT_EQ(UIntToString(c.value), c.text);
}

TEST(StringUtilTest, LowerCasesOnlyAsciiLetters)
{
    // The characters @ [ ` { sit just outside the letter ranges and catch off-by-one bounds. Bytes
    // above 0x7F must stay as they are, and the explicit lengths keep the embedded zero, past
    // which conversion must continue.
    const struct
    {
        std::string in;
        std::string out;
    } cases[] = {
        {"", ""},
        {"Media/Sprites/Button.SPR", "media/sprites/button.spr"},
        {"AZaz@[`{09", "azaz@[`{09"},
        {std::string("\xC4\xD6pfel", 6), std::string("\xC4\xD6pfel", 6)},
        {std::string("A\0B", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : cases)
    {
        std::string text = c.in;
        StringToLower(text);
        EXPECT_EQ(text, c.out);
    }
}

} // namespace
