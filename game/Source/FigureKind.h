#pragma once
// The content of a play-field cell (8 bits).

#include <cstdint>

enum FigureKind : std::uint8_t
{
    KIND_EMPTY = 0,
    // 1 to 39: a figure of that colour.
    KIND_FIGURE_LAST = 39,
    KIND_DROP = 40,
    KIND_WALL_FIRST = 41,
    KIND_WALL_LAST = 90,
    // 91 and up: frost pieces, numbered in the order the level places them.
    KIND_FROST_FIRST = 91,
};

inline bool IsFigureKind(std::uint8_t kind)
{
    return kind >= 1 && kind <= KIND_FIGURE_LAST;
}

inline bool IsWallKind(std::uint8_t kind)
{
    return kind >= KIND_WALL_FIRST && kind <= KIND_WALL_LAST;
}

inline bool IsFrostPieceKind(std::uint8_t kind)
{
    return kind >= KIND_FROST_FIRST;
}
