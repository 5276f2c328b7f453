#pragma once
// Text conversions the backends share.

#include <cstddef>

namespace platform
{

// The first code point of UTF-8 text, or 0 for empty or malformed text.
char32_t FirstCodePoint(const char* utf8);

// A code point as one Windows-1252 byte; 0 when the code page has no such character (and for
// the C1 control range, which it uses for printable characters instead).
unsigned char CodePointToCp1252(char32_t codePoint);

} // namespace platform
