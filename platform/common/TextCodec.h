#pragma once
// Text conversions the backends share.

#include <cstddef>
#include <string>

namespace platform
{

// The first code point of UTF-8 text, or 0 for empty or malformed text.
char32_t FirstCodePoint(const char* utf8);

// A code point as one Windows-1252 byte; 0 when the code page has no such character (and for
// the C1 control range, which it uses for printable characters instead).
unsigned char CodePointToCp1252(char32_t codePoint);

// The character of one Windows-1252 byte; 0 for the five bytes the code page leaves unassigned.
char32_t Cp1252ToCodePoint(unsigned char byte);

// Windows-1252 text as UTF-8. Control characters and the unassigned bytes become the
// replacement, '?' unless told otherwise.
std::string Cp1252ToUtf8(const std::string& text, char replacement = '?');

} // namespace platform
