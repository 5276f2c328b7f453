#pragma once
// The game's shared values that the play field reads and writes.

#include "Util/Vector2.h"

#include <cstdint>

// Current location, 1 to 5.
extern std::uint8_t g_location;
// 0-based index of the current level in its location.
extern std::int32_t g_level;
// The level does not refill its feeders; every plain figure counts toward its goal.
extern std::uint8_t g_noRefill;
extern std::uint8_t g_tipsEnabled;
// The misclick warning has been shown to this player.
extern std::uint8_t g_warningShown;
// Faster clock and a misclick limit of 1.
extern std::uint8_t g_expertMode;
// Top-left of the play field's first cell, moved by the field shake.
extern Vector2 g_fieldOrigin;
extern Vector2 g_cellSize;
