/*
 * Defines the values that the screens and the play field share, with what they hold until start-up
 * or play changes them.
 */
#include "GameGlobals.h"

#include "Sound/SoundQueue.h"

std::uint8_t g_location = 1;
std::int32_t g_level = 4;
std::uint8_t g_noRefill = 0;
std::uint8_t g_tipsEnabled = 1;
std::uint8_t g_warningShown = 0;
std::uint8_t g_expertMode = 0;
std::int32_t g_medalTotal = 0;
std::int32_t g_levelScore = 0;
std::int32_t g_totalScore = 0;
std::string g_currentUserName;
std::int32_t g_currentUserFile = 0;
std::string g_saveFolderName = "/Vellmora";
// With these start values the field cell at column 2, row 1 has its top left at 22 + 2 * 36 = 94
// and 70 + 36 = 106.
Vector2 g_fieldOrigin(22.0f, 70.0f);
Vector2 g_cellSize(36.0f, 36.0f);
float g_halfPi = 1.5707964f;
Array<Scene*> g_scenes;
std::int32_t g_currentScreen = SCREEN_LOADING;
std::int32_t g_hintStep = 0;
GuiContainer* g_optionsWindow = nullptr;
std::int32_t g_gameState = 0;
float g_levelTime = 0.0f;
Sound* g_ambientSound = nullptr;
std::uint8_t g_clockZone = 0;
std::uint8_t g_prevClockZone = 0;
std::uint8_t g_timeUpHandled = 0;
std::uint8_t g_levelMusicStarted = 0;
SoundQueue g_soundQueue;
