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
        if ((s[i] & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (s[i] & 0x3F);
    }
    // Overlong forms, surrogates and values past the last plane are not text.
    static const char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
        return 0;
    return value;
}

unsigned char CodePointToCp1252(char32_t codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<unsigned char>(codePoint);
    // The printable characters the code page keeps in 0x80..0x9F.
    static const char32_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                       0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    if (codePoint == 0)
        return 0;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == codePoint)
            return static_cast<unsigned char>(0x80 + i);
    return 0;
}

} // namespace platform
