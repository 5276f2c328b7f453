#pragma once
// The (location, level index) pairs the play screen asks for, derived from the play screen's own
// level bounds: a location is over at the first level index at which the screen leaves it.

#include "GameGlobals.h"
#include "GameScreen.h"

#include <utility>
#include <vector>

namespace shippedlevels
{

const int kLocations = 5;

// The number of levels of a location, as the play screen counts them: locations 1 to 4 end where
// the screen opens the map, location 5 where it waits for the click that ends the game.
inline int LevelCount(GameScreen& screen, int location)
{
    const std::uint8_t keepLocation = g_location;
    const std::int32_t keepLevel = g_level;
    const std::int32_t keepState = g_gameState;
    int count = -1;
    g_location = static_cast<std::uint8_t>(location);
    for (int level = 0; level < 100 && count < 0; ++level)
    {
        g_level = level;
        g_gameState = GS_PLAYING;
        const int mode = screen.LocationEndMode();
        if (mode != 0 || g_gameState != GS_PLAYING)
            count = level;
    }
    g_location = keepLocation;
    g_level = keepLevel;
    g_gameState = keepState;
    return count;
}

// Every (location, level index) pair, location by location.
inline std::vector<std::pair<int, int>> Levels()
{
    GameScreen screen;
    std::vector<std::pair<int, int>> out;
    for (int location = 1; location <= kLocations; ++location)
    {
        const int count = LevelCount(screen, location);
        for (int level = 0; level < count; ++level)
            out.emplace_back(location, level);
    }
    return out;
}

} // namespace shippedlevels
