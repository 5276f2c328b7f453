#pragma once
// Level layouts that the level file allows but that break the game: a level that can never be
// won, or one that is won at once, or content the figure sheet cannot show. The level compiler
// refuses them, and the data set's test checks every built level against them.

#include <cstddef>
#include <cstdint>
#include <string>

namespace levelrules
{

const int kColumns = 19;
const int kRows = 14;
const std::size_t kRecord = 810;
// The figure sheet has six colours.
const int kMaxKind = 6;

// The fault of a level file's bytes, or an empty string when it has none.
inline std::string LevelFault(const std::uint8_t* data, std::size_t size)
{
    if (size != kRecord && size != kRecord + 1)
        return "a level file has 810 or 811 bytes, this one " + std::to_string(size);
    auto number = [&](std::size_t at)
    {
        return static_cast<std::int32_t>(data[at] | (data[at + 1] << 8) | (data[at + 2] << 16) |
                                         (static_cast<std::uint32_t>(data[at + 3]) << 24));
    };
    const std::int32_t colourField = number(4);
    if (colourField < 3 || colourField > kMaxKind + 2)
        return "the colour field must be 3 to 8 (1 to 6 colours), it is " + std::to_string(colourField);
    const bool noRefill = size > kRecord && data[kRecord] != 0;
    const std::uint8_t* ground = data + 12;
    const std::uint8_t* content = data + 278;
    const std::uint8_t* chains = data + 544;
    long goal = 0;
    int flashes[kMaxKind + 1] = {0};
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
        {
            const int i = c * kRows + r;
            const int g = ground[i], k = content[i], chain = chains[i];
            const std::string at = " at column " + std::to_string(c + 1) + ", row " + std::to_string(r + 1);
            if (g == 0 && (k != 0 || chain != 0))
                return "content or a chain without ground" + at;
            if (chain > 2)
                return "chain code " + std::to_string(chain) + at;
            const bool plain = k >= 1 && k <= 14;
            const bool bonus = k >= 15 && k <= 58;
            const bool goalFigure = k >= 131 && k <= 141;
            int kind = 0;
            if (k >= 2 && k <= 14)
                kind = k - 1;
            else if (bonus)
                kind = (k - 15) % 11 + 1;
            else if (goalFigure)
                kind = k - 130;
            if (kind > kMaxKind)
                return "figure kind " + std::to_string(kind) + " (the figures have six colours)" + at;
            if (chain != 0 && !plain && !(k >= 100 && k <= 130) && k != 142 && k != 143)
                return std::string(goalFigure ? "a chain on a goal figure"
                                              : (bonus ? "a chain on a bonus" : "a chain on an empty cell")) +
                       at;
            if (k >= 37 && k <= 47 && ++flashes[kind] > 1)
                return "a second flash bonus of colour " + std::to_string(kind) + at;
            if (k == 142 && noRefill)
                return "a drop piece in a level without refill is never collected" + at;
            if (g > 0)
                goal += g - 1;
            if ((k >= 100 && k <= 143) || (noRefill && plain))
                ++goal;
        }
    if (goal == 0)
        return "the level has no goal, so it is won at once";
    return {};
}

} // namespace levelrules
