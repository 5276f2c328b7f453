#pragma once
// The game's shared values that the play field reads and writes.

#include "Util/Array.h"
#include "Util/Vector2.h"

#include <cstdint>
#include <string>

class GuiContainer;
class Scene;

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
// Sum of the medals of the won levels.
extern std::int32_t g_medalTotal;
// Score of the last won level, and the total score.
extern std::int32_t g_levelScore;
extern std::int32_t g_totalScore;
// The current player's name and the number of the player's progress file; progress is neither
// saved nor loaded while the number is negative.
extern std::string g_currentUserName;
extern std::int32_t g_currentUserFile;
// The players' folder under the user's application-data folder, with its leading separator.
extern std::string g_saveFolderName;
// Top-left of the play field's first cell, moved by the field shake.
extern Vector2 g_fieldOrigin;
extern Vector2 g_cellSize;
// pi/2, the limits of the level clock: it runs from -g_halfPi to g_halfPi, where the time is up.
extern float g_halfPi;
// The location scenes by location - 1 (0 tree, 1 waterfall, 2 statue, 3 island, 4 cave), shared by
// the map and the play screen; each slot is filled once at start-up.
extern Array<Scene*> g_scenes;

// The screens, the values of g_currentScreen; a screen becomes current only through its own
// entry operation.
enum Screen
{
    SCREEN_LOADING = 0,
    SCREEN_GAME = 1,
    SCREEN_MAP = 2,
    SCREEN_MAIN_MENU = 3,
    SCREEN_SPLASH = 4
};
extern std::int32_t g_currentScreen;
// Tutorial hint step in the level; 100 silences the remaining hints of the level.
extern std::int32_t g_hintStep;
// The options window, shared by the main menu and the play screen; owned by the GUI manager,
// null until the options dialog makes it.
extern GuiContainer* g_optionsWindow;

class Sound;
class SoundQueue;

// The play screen's states, the values of g_gameState.
enum GameState
{
    GS_PLAYING = 0,
    GS_WAIT_START = 1,
    GS_STATISTICS = 2,
    GS_OPTIONS = 3,
    GS_GAME_MENU = 4,
    GS_TIME_UP = 5,
    GS_HINT = 6,
    GS_TRY_AGAIN = 7
};
extern std::int32_t g_gameState;
// Seconds played in the current level.
extern float g_levelTime;
// The play screen's one looping music or ambience; null when none plays.
extern Sound* g_ambientSound;
// Clock zone of this and of the previous frame: 1 within a radian of the end, 2 otherwise, 0
// before the first frame.
extern std::uint8_t g_clockZone;
extern std::uint8_t g_prevClockZone;
// The time-up branch has run for this end of the clock.
extern std::uint8_t g_timeUpHandled;
// The level music has been started for the current run of play.
extern std::uint8_t g_levelMusicStarted;
// The voice limiter of the play field's one-shot sounds.
extern SoundQueue g_soundQueue;
