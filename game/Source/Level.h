#pragma once
// The level loader: resets the play field for a new level and fills it from its file.
//
// A level file: level time, colour field and wall style (32-bit little-endian each), then the
// ground, content and chain grids (19 x 14 bytes each, column-major), then an optional
// no-refill byte.

#include <cstddef>
#include <cstdint>
#include <string>

class PlayField;

class Level
{
public:
    static constexpr std::size_t kRecordSize = 810;

    // "<location>level<level + 1, three digits>.lev".
    static std::string FileName(int location, std::int32_t level);

    // The level of g_location with this index, found through the search folders. The random
    // generator is seeded with the tick count after the ground is read.
    void Load(std::int32_t level, PlayField* field);
    // The same with a given seed.
    void Load(std::int32_t level, PlayField* field, unsigned int seed);
    // The same from the bytes of a level file already in memory.
    void LoadFromMemory(const std::uint8_t* data, std::size_t size, PlayField* field, unsigned int seed);

private:
    void Reset(PlayField* field);
    void Fill(const std::uint8_t* data, std::size_t size, PlayField* field, unsigned int seed,
              bool reportShort);
};
