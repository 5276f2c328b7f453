#pragma once
// Level layouts that the level file allows but that break the game: a level that can never be
// won, or one that is won at once, or content the figure sheet cannot show. The level compiler
// refuses them, and the data set's test checks every built level against them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace levelrules
{

const int kColumns = 19;
const int kRows = 14;
const std::size_t kRecord = 810;
// The figure sheet has six colours.
const int kMaxKind = 6;

// Where a cell stands, for a message: columns and rows counted from 1.
inline std::string Cell(int column, int row)
{
    return " at column " + std::to_string(column + 1) + ", row " + std::to_string(row + 1);
}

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
    const std::int32_t time = number(0);
    // The clock starts at 100 s of the level's time: a time of 100 or less is up at once.
    if (time < 0 || (time > 0 && time <= 100))
        return "the time must be 0 (the default) or above 100, it is " + std::to_string(time);
    const std::int32_t colourField = number(4);
    if (colourField < 3)
        return "random figures need at least one colour (a colour field of 3), the field is " +
               std::to_string(colourField);
    if (colourField > kMaxKind + 2)
        return std::to_string(colourField - 2) +
               " colours, more than the six the figure sheet has (colour field " +
               std::to_string(colourField) + ")";
    const int colours = colourField - 2;
    const bool noRefill = size > kRecord && data[kRecord] != 0;
    const std::uint8_t* ground = data + 12;
    const std::uint8_t* content = data + 278;
    const std::uint8_t* chains = data + 544;
    auto at = [](const std::uint8_t* grid, int c, int r) -> int
    { return c < 0 || r < 0 || c >= kColumns || r >= kRows ? 0 : grid[c * kRows + r]; };
    // The colour of the figure a content code places, 0 for none (random figures included).
    auto kindOf = [](int k)
    {
        if (k >= 2 && k <= 14)
            return k - 1;
        if (k >= 15 && k <= 58)
            return (k - 15) % 11 + 1;
        if (k >= 131 && k <= 141)
            return k - 130;
        return 0;
    };
    // The patch of 4-connected ground of every cell, and the size of each patch: no group of
    // three fits on a patch of one or two cells.
    int patch[kColumns][kRows];
    std::vector<int> patchSize;
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
            patch[c][r] = -1;
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
        {
            if (at(ground, c, r) == 0 || patch[c][r] >= 0)
                continue;
            const int id = static_cast<int>(patchSize.size());
            std::vector<std::pair<int, int>> todo{{c, r}};
            patch[c][r] = id;
            for (std::size_t i = 0; i < todo.size(); ++i)
            {
                const int dc[] = {1, -1, 0, 0}, dr[] = {0, 0, 1, -1};
                for (int k = 0; k < 4; ++k)
                {
                    const int nc = todo[i].first + dc[k], nr = todo[i].second + dr[k];
                    if (at(ground, nc, nr) != 0 && patch[nc][nr] < 0)
                    {
                        patch[nc][nr] = id;
                        todo.emplace_back(nc, nr);
                    }
                }
            }
            patchSize.push_back(static_cast<int>(todo.size()));
        }
    // A frost piece none of whose neighbours can ever hold a figure: no group breaks it.
    auto walledIn = [&](int c, int r)
    {
        const int dc[] = {1, -1, 0, 0}, dr[] = {0, 0, 1, -1};
        for (int k = 0; k < 4; ++k)
            if (at(ground, c + dc[k], r + dr[k]) != 0 && at(content, c + dc[k], r + dr[k]) != 143)
                return false;
        return true;
    };

    long goal = 0;
    bool anyRandom = false;
    int flashes[kMaxKind + 1] = {0};
    int perColour[kMaxKind + 1] = {0};
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
        {
            const int i = c * kRows + r;
            const int g = ground[i], k = content[i], chain = chains[i];
            const std::string where = Cell(c, r);
            if (g == 0 && (k != 0 || chain != 0))
                return "content or a chain without ground" + where;
            if (chain > 2)
                return "chain code " + std::to_string(chain) + where;
            const bool plain = k >= 1 && k <= 14;
            const bool bonus = k >= 15 && k <= 58;
            const bool goalFigure = k >= 131 && k <= 141;
            const int kind = kindOf(k);
            if (kind > kMaxKind)
                return "figure kind " + std::to_string(kind) + " (the figures have six colours)" + where;
            if (chain != 0 && !plain && !(k >= 100 && k <= 130) && k != 142 && k != 143)
                return std::string(goalFigure ? "a chain on a goal figure"
                                              : (bonus ? "a chain on a bonus" : "a chain on an empty cell")) +
                       where;
            if (k >= 37 && k <= 47 && ++flashes[kind] > 1)
                return "a second flash bonus of colour " + std::to_string(kind) + where;
            if (k == 142 && noRefill)
                return "a drop piece in a level without refill is never collected" + where;
            if (goalFigure && !noRefill && kind > colours)
                return "a goal figure of colour " + std::to_string(kind) + " among " +
                       std::to_string(colours) + " colours never finds two more of its colour" + where;
            if (k == 143 && walledIn(c, r))
                return "a frost piece with no neighbour for a group to break it" + where;
            const bool goalItem = g > 1 || (k >= 100 && k <= 143) || (noRefill && plain);
            if (g > 0 && goalItem && k != 142 && patchSize[patch[c][r]] < 3)
                return "a goal on a patch of " + std::to_string(patchSize[patch[c][r]]) +
                       " ground cells, where no group of three fits" + where;
            if (k == 142)
            {
                // The drop piece falls down its column to where the ground ends. A frost piece
                // right under it (or under the drop pieces below it) never moves, and when its
                // other neighbours cannot hold a figure no group breaks it: the piece stays.
                int below = r + 1;
                while (at(content, c, below) == 142)
                    ++below;
                auto closed = [&](int x, int y) { return at(ground, x, y) == 0 || at(content, x, y) == 143; };
                if (at(content, c, below) == 143 && closed(c - 1, below) && closed(c + 1, below) &&
                    closed(c, below + 1))
                    return "a drop piece with no way down: the frost piece" + Cell(c, below) +
                           " under it has no neighbour for a group to break it" + where;
            }
            anyRandom = anyRandom || k == 1;
            if (noRefill && kind > 0)
                ++perColour[kind];
            if (g > 0)
                goal += g - 1;
            if ((k >= 100 && k <= 143) || (noRefill && plain))
                ++goal;
        }
    // Random figures may make up a colour; without them every colour must come to three.
    if (noRefill && !anyRandom)
        for (int kind = 1; kind <= kMaxKind; ++kind)
            if (perColour[kind] > 0 && perColour[kind] < 3)
                return "a level without refill holds " + std::to_string(perColour[kind]) + " figure" +
                       (perColour[kind] == 1 ? "" : "s") + " of colour " + std::to_string(kind) +
                       ", fewer than a group of three";
    if (goal == 0)
        return "the level has no goal, so it is won at once";
    return {};
}

} // namespace levelrules
