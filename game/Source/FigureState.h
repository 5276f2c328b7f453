#pragma once
// The state of a play-field cell (8 bits): bonuses, protections and frost stages.

#include <cstdint>

enum FigureState : std::uint8_t
{
    FS_NONE = 0,
    FS_GOAL = 1,
    FS_BLAST = 2,
    FS_CROSS = 3,
    FS_TIME = 4,
    FS_FLASH = 5,
    FS_FROST1 = 6,
    FS_FROST2 = 7,
    FS_CHAIN = 8,
    FS_CHAIN2 = 9,
    FS_ICE = 10,
};
