// The conversion of typed text to the 8-bit characters the edit field stores.
#include "../../platform/common/TextCodec.h"

#include <gtest/gtest.h>

#include <string>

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

TEST(TextCodecTest, Windows1252ToUtf8)
{
    struct Case
    {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"", ""},
        {"plain ASCII ~", "plain ASCII ~"},
        {"caf\xE9", "caf\xC3\xA9"},
        {"\xA0\xFF", "\xC2\xA0\xC3\xBF"},
        {"\x80 5", "\xE2\x82\xAC 5"},
        {"\x85\x8A\x9F", "\xE2\x80\xA6\xC5\xA0\xC5\xB8"},
        {"a\x81"
         "b\x8D\x8F\x90\x9D",
         "a?b????"},                  // unassigned bytes
        {"tab\tend\x7F", "tab?end?"}, // control characters
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::Cp1252ToUtf8(c.text), c.expected) << c.text;
    EXPECT_EQ(platform::Cp1252ToUtf8("\x81\x01", ' '), "  ");
}

TEST(TextCodecTest, EveryWindows1252ByteComesBack)
{
    // Each assigned byte names a character that converts back to the same byte, and its UTF-8
    // form decodes to that character.
    int assigned = 0;
    for (unsigned byte = 0x20; byte <= 0xFF; ++byte)
    {
        const char32_t codePoint = platform::Cp1252ToCodePoint(static_cast<unsigned char>(byte));
        if (codePoint == 0 || byte == 0x7F)
            continue;
        ++assigned;
        EXPECT_EQ(platform::CodePointToCp1252(codePoint), byte) << std::hex << byte;
        const std::string utf8 = platform::Cp1252ToUtf8(std::string(1, static_cast<char>(byte)));
        EXPECT_EQ(platform::FirstCodePoint(utf8.c_str()), codePoint) << std::hex << byte;
    }
    // The printable bytes from space on (223, without DEL), less the five left unassigned.
    EXPECT_EQ(assigned, 218);
}

} // namespace
