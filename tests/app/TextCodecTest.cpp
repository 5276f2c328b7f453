// The conversion of typed text to the 8-bit characters the edit field stores.
#include "../../platform/common/TextCodec.h"

#include <gtest/gtest.h>

namespace
{

TEST(TextCodecTest, FirstCodePointOfUtf8)
{
    struct Case
    {
        const char* text;
        char32_t expected;
    };
    const Case cases[] = {
        {"", 0},
        {"a", U'a'},
        {"Ab", U'A'},
        {"\xC3\xA9t\xC3\xA9", 0xE9},   // é
        {"\xE2\x82\xAC", 0x20AC},      // €
        {"\xF0\x9F\x98\x80", 0x1F600}, // an emoji
        {"\xC3", 0},                   // cut short
        {"\xC0\xAF", 0},               // overlong '/'
        {"\xED\xA0\x80", 0},           // a surrogate
        {"\x80", 0},                   // a continuation byte alone
        {"\xF4\x90\x80\x80", 0},       // past the last plane
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::FirstCodePoint(c.text), c.expected) << c.text;
    EXPECT_EQ(platform::FirstCodePoint(nullptr), 0u);
}

TEST(TextCodecTest, CodePointsToWindows1252)
{
    struct Case
    {
        char32_t codePoint;
        unsigned expected;
    };
    const Case cases[] = {
        {U'A', 'A'},    {U'~', '~'},    {0xA0, 0xA0},   {0xE9, 0xE9},   {0xFF, 0xFF},   {0x20AC, 0x80},
        {0x2026, 0x85}, {0x0160, 0x8A}, {0x017D, 0x8E}, {0x2122, 0x99}, {0x0178, 0x9F}, {0x81, 0},
        {0x9D, 0},      {0x0100, 0},    {0x1F600, 0},   {0x0416, 0}, // a Cyrillic letter the code page lacks
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::CodePointToCp1252(c.codePoint), c.expected) << std::hex << c.codePoint;
}

} // namespace
