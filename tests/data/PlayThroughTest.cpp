// The whole game played through on the built data set: the real game application on the test
// backend, its clock stepped one frame at a time, driven by injected input only. A player reads
// what a person sees (the current screen, the state of the play screen, the field's cells, which
// controls are on show) and answers with the mouse and the keyboard: the splash skipped, a first
// player named, a new game, the story on the map, every level of the five locations won by a
// rule-following player clicking cell centres, each way over the map, the finales, the end of the
// game and the main menu; then the game started again and continued from its progress file, a
// level lost by time and tried again, the options changed and found again after a restart.
//
// The application runs on a thread of its own, in lock step with the player: one frame of the
// application, then the player's turn, never both at once. Every stage prints the seconds of
// stepped time it took.

#include "BuiltData.h"
#include "FieldRule.h"
#include "ShippedLevels.h"

#include "GameApplication.h"
#include "GameGlobals.h"
#include "Hints.h"
#include "Profiles.h"

#include "Gui/CursorManager.h"
#include "Gui/GuiCheckBox.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiElement.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiText.h"
#include "Gui/GuiTextLabel.h"
#include "PlatformKeys.h"
#include "Sound/SoundManager.h"
#include "TestFolders.h"
#include "TestGraphics.h"
#include "TestPlatform.h"
#include "TestShell.h"
#include "TestSupport.h"
#include "TestWindow.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace
{

const double kFrame = 1.0 / 60.0;
// A person looks at the field for a moment before the next click.
const double kPause = 0.7;
// A player lost in thought, who runs out of time.
const double kSlowPause = 15.0;
// A window's controls take their places in its updates: a person reads a window a moment first.
const double kReadWindow = 0.5;
const char* const kPlayerName = "ada";

// Turns between the application's thread and the player's: exactly one of them runs.
class LockStep
{
public:
    // The application's side, after each frame it has drawn: the player's turn until it hands
    // the next frame back.
    void Yield()
    {
        std::unique_lock<std::mutex> lock(mMutex);
        mGameTurn = false;
        mChanged.notify_all();
        mChanged.wait(lock, [this] { return mGameTurn; });
    }
    // The application's side: its first frame waits for the player, its end hands over for good.
    void WaitForTurn()
    {
        std::unique_lock<std::mutex> lock(mMutex);
        mChanged.wait(lock, [this] { return mGameTurn; });
    }
    void Finish()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mOver = true;
        mGameTurn = false;
        mChanged.notify_all();
    }
    // The player's side: one frame of the application; false once the application has ended.
    bool Step()
    {
        std::unique_lock<std::mutex> lock(mMutex);
        if (mOver)
            return false;
        mGameTurn = true;
        mChanged.notify_all();
        mChanged.wait(lock, [this] { return !mGameTurn; });
        return !mOver;
    }

private:
    std::mutex mMutex;
    std::condition_variable mChanged;
    bool mGameTurn = false;
    bool mOver = false;
};

class SteppedGame : public GameApplication
{
public:
    explicit SteppedGame(LockStep& step) : mStep(step) {}

protected:
    void OnRender() override
    {
        GameApplication::OnRender();
        mStep.Yield();
    }

private:
    LockStep& mStep;
};

// The game as a process: started, stepped a frame at a time, ended.
class RunningGame
{
public:
    RunningGame()
    {
        mThread = std::thread(
            [this]
            {
                mStep.WaitForTurn();
                {
                    SteppedGame game(mStep);
                    mGame = &game;
                    mStatus = game.Run(GameApplication::kTitle, GameApplication::kWidth,
                                       GameApplication::kHeight, true, 0);
                    mGame = nullptr;
                }
                mStep.Finish();
            });
    }
    ~RunningGame()
    {
        // A player that gave up closes the window and lets the game end; a game that does not
        // end at a close request has its window destroyed.
        testplatform::PostMessage(platform::WM_CLOSE);
        for (int i = 0; i < 600 && Frame(); ++i)
        {
        }
        if (Running())
            mGame->DestroyWindow();
        for (int i = 0; i < 600 && Frame(); ++i)
        {
        }
        if (Running())
        {
            std::fprintf(stderr, "the game does not end\n");
            std::abort();
        }
        mThread.join();
    }
    bool Frame()
    {
        testplatform::AdvanceSeconds(kFrame);
        mSeconds += kFrame;
        return mStep.Step();
    }
    bool Running() const { return mGame != nullptr; }
    GameApplication& Game() { return *mGame; }
    double Seconds() const { return mSeconds; }
    int Status() const { return mStatus; }

private:
    LockStep mStep;
    std::thread mThread;
    SteppedGame* mGame = nullptr;
    int mStatus = -1;
    double mSeconds = 0.0;
};

// The control of that name in a window on show that takes input, or null.
GuiElement* Shown(const std::string& name)
{
    GuiManager* gui = GuiManager::mSingleton;
    if (gui == nullptr)
        return nullptr;
    for (GuiElement* element : gui->GetInputOrder())
    {
        auto* window = dynamic_cast<GuiContainer*>(element);
        if (window == nullptr || window->IsDisabled() || !window->IsVisible())
            continue;
        GuiElement* control = window->GetElement(name);
        if (control != nullptr && control->IsVisible() && !control->IsDisabled())
            return control;
    }
    return nullptr;
}

// The caption of a text control of a window, whether or not it is on show.
std::string Caption(const std::string& window, const std::string& name)
{
    GuiManager* gui = GuiManager::mSingleton;
    auto* container = gui != nullptr ? dynamic_cast<GuiContainer*>(gui->GetElement(window)) : nullptr;
    auto* text = container != nullptr ? dynamic_cast<GuiText*>(container->GetElement(name)) : nullptr;
    return text != nullptr ? text->GetLabel()->GetCaption() : std::string();
}

Vector2 Centre(const GuiElement& control)
{
    Rect hit = control.GetHitRect();
    hit.Offset(control.GetPos());
    return Vector2((hit.x1 + hit.x2) / 2, (hit.y1 + hit.y2) / 2);
}

const char* ScreenName(int screen)
{
    static const char* const names[] = {"loading", "play", "map", "main menu", "splash"};
    return screen >= 0 && screen < 5 ? names[screen] : "?";
}

class PlayThrough : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(builtdata::Made("fsdata"));
        mLevelCounts.clear();
        for (int location = 1; location <= shippedlevels::kLocations; ++location)
        {
            GameScreen screen;
            mLevelCounts.push_back(shippedlevels::LevelCount(screen, location));
        }
        testplatform::ResetWindowing();
        testplatform::ResetClock();
        testplatform::ResetInput();
        testplatform::ResetShell();
        testplatform::ClearReports();
        // Draws are not kept: the game runs for hours of stepped time.
        testplatform::SetRecording(false);
        fs::current_path(TestScratchFolder());
        for (const char* folder : {"media", "fsdata"})
        {
            std::error_code ec;
            fs::remove_all(TestScratchFolder() / folder, ec);
            fs::create_directory_symlink(builtdata::Run() / folder, TestScratchFolder() / folder);
        }
        mAppData = TestScratchFolder() / "appdata";
        fs::remove_all(mAppData);
        fs::create_directories(mAppData);
        testplatform::SetAppDataFolder(mAppData.string());
        SoundManager::SetMissHook([this](const std::string& name) { mMissingSounds.insert(name); });
    }
    void TearDown() override
    {
        mGame.reset();
        SoundManager::SetMissHook(nullptr);
        testplatform::SetRecording(true);
        testplatform::ResetWindowing();
        testplatform::ResetFolders();
    }

    // A fresh process: the values a new start of the program has before it reads its files.
    void Start()
    {
        g_location = 1;
        g_level = 4;
        g_medalTotal = 0;
        g_levelScore = 0;
        g_totalScore = 0;
        g_expertMode = 0;
        g_warningShown = 0;
        g_tipsEnabled = 1;
        g_currentUserName.clear();
        g_currentUserFile = 0;
        g_currentScreen = SCREEN_LOADING;
        g_gameState = GS_PLAYING;
        testplatform::ResetWindowing();
        testplatform::ResetInput();
        mGame = std::make_unique<RunningGame>();
        Stage(
            "start-up", [] { return g_currentScreen == SCREEN_SPLASH; }, 30);
        // The window has the focus, so the game reads the mouse.
        testplatform::SendMessage(platform::WM_ACTIVATE, 1);
    }

    // The window closed as a person closes it; the game ends with status 0.
    void Close()
    {
        testplatform::PostMessage(platform::WM_CLOSE);
        for (int i = 0; i < 100 && mGame->Frame(); ++i)
        {
        }
        EXPECT_FALSE(mGame->Running());
        EXPECT_EQ(mGame->Status(), 0);
        mGame.reset();
    }

    // One frame; a failure report or a sound no list holds ends the play-through.
    void Frame()
    {
        ASSERT_TRUE(mGame->Frame()) << "the game ended at stage " << mStage;
        ASSERT_TRUE(testplatform::Reports().empty())
            << "at stage " << mStage << ": " << testplatform::Reports()[0].text;
        ASSERT_TRUE(mMissingSounds.empty())
            << "at stage " << mStage << ": no sound list holds \"" << *mMissingSounds.begin() << "\"";
    }
    void Wait(double seconds)
    {
        for (double t = 0; t < seconds && !HasFatalFailure(); t += kFrame)
            Frame();
    }

    // The pointer over the point, then a press and a release, a frame each.
    void Click(Vector2 at)
    {
        testplatform::SetCursorPos(static_cast<int>(at.x), static_cast<int>(at.y));
        Frame();
        testplatform::SetMouseButton(0, true);
        Frame();
        testplatform::SetMouseButton(0, false);
        Frame();
    }
    // Waits until the control is on show, reads its window a moment, clicks it.
    void Press(const std::string& name)
    {
        for (double t = 0; !Shown(name); t += kFrame)
        {
            ASSERT_LT(t, 30.0) << "no control \"" << name << "\" on show at stage " << mStage << ", screen "
                               << ScreenName(g_currentScreen) << ", state " << g_gameState;
            ASSERT_NO_FATAL_FAILURE(Frame());
        }
        Wait(kReadWindow);
        GuiElement* control = Shown(name);
        ASSERT_NE(control, nullptr) << name;
        Click(Centre(*control));
    }
    void Type(const std::string& text)
    {
        for (char c : text)
        {
            const int key = c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
            testplatform::SetKey(key, true);
            testplatform::TypeChar(key, static_cast<unsigned char>(c));
            Frame();
            testplatform::SetKey(key, false);
            Frame();
        }
    }

    // The player's answer to what is on screen this frame. While playing, the rule chooses a
    // cell once the field has rested for `pause` seconds.
    void Act(double pause)
    {
        const int screen = g_currentScreen;
        const int state = g_gameState;
        if (screen != mSeenScreen || state != mSeenState)
        {
            mSeenScreen = screen;
            mSeenState = state;
            mSince = 0.0;
        }
        mSince += kFrame;
        switch (screen)
        {
        case SCREEN_SPLASH:
            if (mSince > 0.5)
            {
                Click(Vector2(400, 300));
                mSince = 0.0;
            }
            return;
        case SCREEN_MAP:
            if (Shown("Map_Play") && mSince > 1.0)
                return Press("Map_Play");
            // The story goes on at a click once it is written out.
            if (mSince > 2.0)
            {
                Click(Vector2(400, 300));
                mSince = 0.0;
            }
            return Frame();
        case SCREEN_GAME:
            return ActOnPlayScreen(state, pause);
        default:
            return Frame();
        }
    }

    void ActOnPlayScreen(int state, double pause)
    {
        switch (state)
        {
        case GS_WAIT_START:
            // The scene's step has a moment to show; a click starts the next level (the finale
            // takes no clicks).
            if (mSince > 1.5)
            {
                Click(Vector2(790, 590));
                mSince = 1.0;
            }
            return Frame();
        case GS_STATISTICS:
            return Press("Statistics_OK");
        case GS_TIME_UP:
            ++mLosses;
            return Press("TimeIsUp_OK");
        case GS_TRY_AGAIN:
            ++mLosses;
            return Press("TryAgain_Try");
        case GS_HINT:
            for (const char* window : Hints::kWindows)
                if (Shown(std::string(window) + "_OK"))
                    return Press(std::string(window) + "_OK");
            if (Shown("Warning_OK"))
                return Press("Warning_OK");
            return Frame();
        case GS_PLAYING:
            break;
        default:
            return Frame();
        }
        GameScreen& screen = mGame->Game().GetGameScreen();
        if (!fieldrule::AtRest(screen))
        {
            mQuiet = 0;
            mRested = 0.0;
            return Frame();
        }
        if (++mQuiet < 2 || (mRested += kFrame) < pause)
            return Frame();
        int column = 0, row = 0;
        if (!fieldrule::Chooser(screen).Choose(column, row))
            return Frame();
        mQuiet = 0;
        mRested = 0.0;
        ++mClicks;
        Click(fieldrule::CellCentre(column, row));
    }

    // Plays on until `reached` holds, at most `limit` seconds of stepped time; prints the time.
    void Stage(const std::string& name, const std::function<bool()>& reached, double limit,
               double pause = kPause)
    {
        mStage = name;
        mClicks = 0;
        mLosses = 0;
        const double start = mGame->Seconds();
        while (!reached())
        {
            ASSERT_LT(mGame->Seconds() - start, limit)
                << "stage " << name << " not done: screen " << ScreenName(g_currentScreen) << ", state "
                << g_gameState << ", location " << int(g_location) << ", level " << g_level;
            ASSERT_NO_FATAL_FAILURE(Act(pause));
        }
        std::printf("%-34s %8.1f s  %4d clicks  %d lost\n", name.c_str(), mGame->Seconds() - start, mClicks,
                    mLosses);
        std::fflush(stdout);
    }

    // Every level of a location won in order, then on over the map to the next location (or, at
    // the last, until the game waits for the click that ends it).
    void PlayLocation(int location)
    {
        const int levels = mLevelCounts[static_cast<std::size_t>(location - 1)];
        ASSERT_GT(levels, 0) << location;
        for (int level = 0; level < levels; ++level)
        {
            const std::string name = "level " + std::to_string(location) + "-" + std::to_string(level + 1);
            ASSERT_EQ(int(g_location), location);
            ASSERT_NO_FATAL_FAILURE(Stage(
                name, [&] { return g_currentScreen == SCREEN_GAME && g_gameState == GS_STATISTICS; }, 900));
            // A level whose time is tight may be lost on some fields; the player tries again.
            EXPECT_LE(mLosses, 2) << name;
            ASSERT_EQ(int(g_location), location);
            ASSERT_EQ(g_level, level);
            ASSERT_GT(mClicks, 0) << name;
            ASSERT_NO_FATAL_FAILURE(Press("Statistics_OK"));
            EXPECT_EQ(g_level, level + 1) << name;
        }
        if (location < shippedlevels::kLocations)
        {
            // The finale, the map with its door and crystals, the next location's first level.
            bool mapShown = false;
            ASSERT_NO_FATAL_FAILURE(Stage(
                "finale and map to location " + std::to_string(location + 1),
                [&]
                {
                    mapShown = mapShown || g_currentScreen == SCREEN_MAP;
                    return g_currentScreen == SCREEN_GAME && g_location == location + 1 &&
                           g_gameState == GS_PLAYING;
                },
                600));
            EXPECT_TRUE(mapShown) << location;
            EXPECT_EQ(g_level, 0);
        }
    }

    std::vector<int> mLevelCounts;
    fs::path mAppData;
    std::set<std::string> mMissingSounds;
    std::unique_ptr<RunningGame> mGame;
    std::string mStage;
    int mSeenScreen = -1, mSeenState = -1;
    double mSince = 0.0;
    int mQuiet = 0;
    double mRested = 0.0;
    int mClicks = 0;
    int mLosses = 0;
};

TEST_F(PlayThrough, TheWholeGameThenAContinuedGameALevelLostByTimeAndTheOptionsKept)
{
    // First start: splash, the first player's name, the main menu.
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Stage(
        "splash", [] { return g_currentScreen == SCREEN_MAIN_MENU; }, 60));
    mStage = "first player";
    ASSERT_NO_FATAL_FAILURE(Press("FirstPlayerName_Edit"));
    ASSERT_NO_FATAL_FAILURE(Type(kPlayerName));
    ASSERT_NO_FATAL_FAILURE(Press("FirstPlayerName_OK"));
    ASSERT_NO_FATAL_FAILURE(Stage(
        "main menu", [] { return Shown("MainMenu_Play") != nullptr; }, 10));
    EXPECT_EQ(g_currentUserName, kPlayerName);

    // A new game: the story on the map, then the first location.
    ASSERT_NO_FATAL_FAILURE(Press("MainMenu_Play"));
    ASSERT_NO_FATAL_FAILURE(Stage(
        "story on the map", [] { return g_currentScreen == SCREEN_GAME; }, 600));
    EXPECT_EQ(int(g_location), 1);
    EXPECT_EQ(g_level, 0);

    for (int location = 1; location <= shippedlevels::kLocations; ++location)
        ASSERT_NO_FATAL_FAILURE(PlayLocation(location)) << "location " << location;

    // The last location's finale with the closing book, which writes the player's name; then
    // the click that ends the game leads to the main menu.
    bool bookNamed = false;
    ASSERT_NO_FATAL_FAILURE(Stage(
        "end of the game and the book",
        [&]
        {
            bookNamed = bookNamed || Caption("BookTextLeft", "BookTextLeft_Name") == kPlayerName;
            return g_currentScreen == SCREEN_MAIN_MENU;
        },
        600));
    EXPECT_TRUE(bookNamed);
    EXPECT_EQ(g_expertMode, 1);
    ASSERT_NO_FATAL_FAILURE(Stage(
        "main menu again", [] { return Shown("MainMenu_Play") != nullptr; }, 30));
    mStage = "exit";
    ASSERT_NO_FATAL_FAILURE(Press("MainMenu_Exit"));
    for (int i = 0; i < 100 && mGame->Frame(); ++i)
    {
    }
    EXPECT_FALSE(mGame->Running());
    mGame.reset();

    // Second start: the player continues where the progress file says (the game over, the
    // expert round from the first level).
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Stage(
        "splash", [] { return g_currentScreen == SCREEN_MAIN_MENU && Shown("MainMenu_Play"); }, 60));
    EXPECT_EQ(g_currentUserName, kPlayerName);
    ASSERT_NO_FATAL_FAILURE(Press("MainMenu_Play"));
    ASSERT_NO_FATAL_FAILURE(Press("ContinueGame_Continue"));
    ASSERT_NO_FATAL_FAILURE(Stage(
        "continued game", [] { return g_currentScreen == SCREEN_GAME; }, 30));
    EXPECT_EQ(int(g_location), 1);
    EXPECT_EQ(g_level, 0);
    EXPECT_EQ(g_expertMode, 1);

    // A level lost by time: the player takes long looks at the field (a hint stops the clock
    // until the next removal, so a player who never clicks never runs out of time).
    ASSERT_NO_FATAL_FAILURE(Stage(
        "level 1-1 lost by time", [] { return g_gameState == GS_TIME_UP; }, 1200, kSlowPause));
    EXPECT_EQ(g_level, 0);
    ASSERT_NO_FATAL_FAILURE(Press("TimeIsUp_OK"));
    ASSERT_NO_FATAL_FAILURE(Stage(
        "level 1-1 tried again and won", [] { return g_gameState == GS_STATISTICS; }, 900));
    EXPECT_EQ(g_level, 0);
    ASSERT_NO_FATAL_FAILURE(Press("Statistics_OK"));
    EXPECT_EQ(g_level, 1);

    // Through the game menu to the main menu, where the options change: no tips, the game's
    // own cursor.
    ASSERT_NO_FATAL_FAILURE(Stage(
        "next level shown", [] { return Shown("Game_GameMenu") != nullptr; }, 30));
    mStage = "options";
    ASSERT_NO_FATAL_FAILURE(Press("Game_GameMenu"));
    ASSERT_NO_FATAL_FAILURE(Press("GameMenu_Exit"));
    ASSERT_NO_FATAL_FAILURE(Stage(
        "main menu", [] { return Shown("MainMenu_Options") != nullptr; }, 30));
    ASSERT_NO_FATAL_FAILURE(Press("MainMenu_Options"));
    ASSERT_NO_FATAL_FAILURE(Press("Options_Tips"));
    ASSERT_NO_FATAL_FAILURE(Press("Options_Cursor"));
    ASSERT_NO_FATAL_FAILURE(Press("Options_OK"));
    EXPECT_EQ(g_tipsEnabled, 0);
    ASSERT_NO_FATAL_FAILURE(Close());

    // Third start: the options as they were left, shown in the options window too; the
    // progress as the game menu left it.
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Stage(
        "splash", [] { return g_currentScreen == SCREEN_MAIN_MENU && Shown("MainMenu_Options"); }, 60));
    EXPECT_EQ(g_tipsEnabled, 0);
    EXPECT_FALSE(CursorManager::GetSingleton()->IsSystemCursor());
    ASSERT_NO_FATAL_FAILURE(Press("MainMenu_Options"));
    for (const char* name : {"Options_Tips", "Options_Cursor"})
    {
        auto* box = dynamic_cast<GuiCheckBox*>(Shown(name));
        ASSERT_NE(box, nullptr) << name;
        EXPECT_FALSE(box->IsChecked()) << name;
    }
    ASSERT_NO_FATAL_FAILURE(Press("Options_OK"));
    ASSERT_NO_FATAL_FAILURE(Press("MainMenu_Play"));
    ASSERT_NO_FATAL_FAILURE(Press("ContinueGame_Continue"));
    ASSERT_NO_FATAL_FAILURE(Stage(
        "continued again", [] { return g_currentScreen == SCREEN_GAME; }, 30));
    EXPECT_EQ(int(g_location), 1);
    EXPECT_EQ(g_level, 1);
    ASSERT_NO_FATAL_FAILURE(Close());
}

} // namespace
