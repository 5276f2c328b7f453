/*
 * Converts between UTF-8, code points and single Windows-1252 bytes. The code page and Unicode
 * share their numbers except in 0x80..0x9F, where kHigh translates in both directions. Failure is
 * reported as 0 rather than by a separate flag, and Cp1252ToUtf8 relies on that to spot unassigned
 * bytes.
 */
#include "TextCodec.h"

namespace platform
{

char32_t FirstCodePoint(const char* utf8)
{
    if (!utf8 || !*utf8)
        return 0;
    const auto* s = reinterpret_cast<const unsigned char*>(utf8);
    int length = 0;
    char32_t value = 0;
    if (s[0] < 0x80)
        return s[0];
    // The top bits of the lead byte give the sequence length, and its remaining bits start the
    // value.
    if ((s[0] & 0xE0) == 0xC0)
    {
        length = 2;
        value = s[0] & 0x1F;
    }
    else if ((s[0] & 0xF0) == 0xE0)
    {
        length = 3;
        value = s[0] & 0x0F;
    }
    else if ((s[0] & 0xF8) == 0xF0)
    {
        length = 4;
        value = s[0] & 0x07;
    }
    else
    {
        return 0;
    }
    for (int i = 1; i < length; ++i)
    {
        // The terminating zero fails this test too, so a sequence cut short never reads past the
        // end of the string.
        if ((s[i] & 0xC0) != 0x80)
            return 0;
        // For E2 82 AC the value goes from 0x02 to 0x82 to 0x20AC.
        value = (value << 6) | (s[i] & 0x3F);
    }
    // Overlong forms, surrogates and values past the last plane are not text.
    static const char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    // kSmallest is indexed by length: C1 81 decodes to 0x41, which is below 0x80 and so overlong.
    if (value < kSmallest[length] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
        return 0;
    return value;
}

namespace
{

// The printable characters the code page keeps in 0x80..0x9F (0 where it keeps none).
const char32_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void AppendUtf8(std::string& out, char32_t codePoint)
{
    if (codePoint < 0x80)
    {
        out += static_cast<char>(codePoint);
    }
    else if (codePoint < 0x800)
    {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    else
    {
        // Every character of the code page lies in the basic plane.
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

} // namespace

unsigned char CodePointToCp1252(char32_t codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<unsigned char>(codePoint);
    if (codePoint == 0)
        return 0;
    // The slot index gives the byte: 0x20AC is in slot 0 and becomes 0x80. A C1 control such as
    // 0x81 is in no slot and ends as 0.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == codePoint)
            return static_cast<unsigned char>(0x80 + i);
    return 0;
}

char32_t Cp1252ToCodePoint(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : byte;
}

std::string Cp1252ToUtf8(const std::string& text, char replacement)
{
    std::string out;
    // A lower bound only, as characters from 0x80 up take two or three bytes.
    out.reserve(text.size());
    for (const char c : text)
    {
        const char32_t codePoint = Cp1252ToCodePoint(static_cast<unsigned char>(c));
        // Unassigned bytes arrive here as 0, so the first test covers them. Tabs and line breaks
        // are replaced as well.
        if (codePoint < 0x20 || codePoint == 0x7F)
            out += replacement;
        else
            AppendUtf8(out, codePoint);
    }
    return out;
}

} // namespace platform
