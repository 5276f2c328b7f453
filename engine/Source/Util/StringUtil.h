#pragma once
// Number text and lower-casing.

#include <cstdint>
#include <string>

// Decimal text, with a leading "-" when negative.
std::string IntToString(std::int32_t value);
std::string UIntToString(std::uint32_t value);

// Lower-cases in place; only A to Z change, whatever the locale.
void StringToLower(std::string& text);
