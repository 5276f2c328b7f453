#pragma once
// The typewriter shared by the map's story and the cave finale's book, and the reader of the
// line lists of "intro_text.gui".

#include "IntroLine.h"

#include "Util/Array.h"

#include <cstdint>

class LuaObject;

// The map's typewriter: characters of the current line to show at the next tick, and the
// seconds since the last tick.
extern std::int32_t g_introTypedChars;
extern float g_introTypeTimer;

// Seconds between two ticks of the typewriter.
constexpr float kIntroTickSeconds = 0.02f;

// Appends one line per table entry of list, in traversal order. An entry without a string
// "Caption" or a number pair "Pos" repeats the one before it; the first falls back to an empty
// text at (0, 0). Entries that are no tables are skipped.
void ReadIntroLines(const LuaObject& list, Array<IntroLine>& lines);

// One frame of typing: at most one tick once more than a tick's time has passed (the rest of
// the time is dropped). A tick shows the first typed characters of the current line, plays
// "intro_text1" on the line's first tick and moves to the next line after its last character.
// True when a tick happened.
bool TypeIntroLines(Array<IntroLine>& lines, std::int32_t& lineIndex, std::int32_t& typed, float& timer,
                    float dt);
