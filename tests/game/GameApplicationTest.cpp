// The whole game application on the test backend with the built data set: the start-up with its
// loading frames, the splash after loading, the two render passes and what closing the window
// saves.

#include "GameApplication.h"
#include "GameGlobals.h"
#include "Gui/CursorManager.h"
#include "MainMenu.h"
#include "Render/Sprite.h"
#include "Sound/SoundManager.h"
#include "TestFolders.h"
#include "TestGraphics.h"
#include "TestPlatform.h"
#include "TestShell.h"
#include "TestSupport.h"
#include "TestWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

// The game application with its frames, renders and destruction recorded.
class ProbeGame : public GameApplication
{
public:
    std::vector<float> loadingFrames;
    std::vector<int> renderedScreens;
    // Frames after start-up.
    int updates = 0;
    int closeAfter = 3;
    // Steps the clock after each frame and, when set, clicks every other frame until the main
    // menu is current.
    bool clickThrough = false;
    // For each frame after start-up: the screen before and after its update, and the main
    // menu's light timer before and after (it moves only in the menu's update).
    struct Frame
    {
        int before, after;
        float menuTimerBefore, menuTimerAfter;
    };
    std::vector<Frame> updateFrames;
    // Screen to make current when the window is being destroyed, before the game sees it.
    int screenAtDestroy = -1;
    bool destroyed = false;
    // The settings in force at the first frame after start-up.
    float musicVolume = -1.0f;
    float soundVolume = -1.0f;
    bool systemCursor = false;
    int tips = -1;

protected:
    void OnRender() override
    {
        renderedScreens.push_back(g_currentScreen);
        if (g_currentScreen == SCREEN_LOADING)
            loadingFrames.push_back(GetLoadingProgress());
        GameApplication::OnRender();
    }
    bool OnUpdate() override
    {
        const bool loading = g_currentScreen == SCREEN_LOADING;
        Frame frame{g_currentScreen, 0, g_menuButlightTimer, 0.0f};
        const bool result = GameApplication::OnUpdate();
        frame.after = g_currentScreen;
        frame.menuTimerAfter = g_menuButlightTimer;
        if (!loading)
            updateFrames.push_back(frame);
        if (!loading && updateFrames.size() == 1)
        {
            musicVolume = SoundManager::GetSingleton()->GetVolume(1);
            soundVolume = SoundManager::GetSingleton()->GetVolume(0);
            systemCursor = CursorManager::GetSingleton()->IsSystemCursor();
            tips = g_tipsEnabled;
        }
        testplatform::AdvanceSeconds(0.02);
        // The window has the focus, so the game reads the mouse.
        if (clickThrough && updates == 1)
            testplatform::SendMessage(platform::WM_ACTIVATE, 1);
        if (clickThrough)
            testplatform::SetMouseButton(0, g_currentScreen == SCREEN_SPLASH && updates % 2 == 0);
        // Frames after start-up only: the loading frames run inside OnInit.
        if (!loading && ++updates == closeAfter)
            testplatform::PostMessage(platform::WM_CLOSE);
        return result;
    }
    platform::LResult WndProc(platform::WindowHandle window, std::uint32_t message, platform::WParam wParam,
                              platform::LParam lParam) override
    {
        if (message == platform::WM_DESTROY && screenAtDestroy >= 0)
            g_currentScreen = screenAtDestroy;
        return GameApplication::WndProc(window, message, wParam, lParam);
    }
    void OnDestroy() override
    {
        destroyed = true;
        GameApplication::OnDestroy();
    }
};

class GameApplicationTest : public testing::Test
{
protected:
    void SetUp() override
    {
        testplatform::ResetWindowing();
        testplatform::ResetClock();
        testplatform::ResetInput();
        testplatform::ResetShell();
        testplatform::ClearReports();
        fs::current_path(TestScratchFolder());
        const fs::path run = fs::path(BRANNOX_BINARY_DIR) / "run";
        for (const char* folder : {"media", "fsdata"})
        {
            std::error_code ec;
            fs::remove_all(TestScratchFolder() / folder, ec);
            fs::create_directory_symlink(run / folder, TestScratchFolder() / folder);
        }
        mAppData = TestScratchFolder() / "appdata";
        fs::remove_all(mAppData);
        fs::create_directories(mAppData);
        testplatform::SetAppDataFolder(mAppData.string());
        mScreen = g_currentScreen;
        mUserFile = g_currentUserFile;
    }
    void TearDown() override
    {
        testplatform::ResetWindowing();
        testplatform::ResetFolders();
        g_currentScreen = mScreen;
        g_currentUserFile = mUserFile;
    }

    // The progress files written under the application-data folder.
    std::vector<std::string> UserFiles() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(mAppData))
            if (entry.path().filename().string().rfind("User", 0) == 0)
                names.push_back(entry.path().filename().string());
        return names;
    }

    // An fsdata folder of the data set's files with a config.cfg of the given text instead.
    static void UseConfig(const std::string& text)
    {
        const fs::path folder = TestScratchFolder() / "fsdata";
        // A link to the data set's folder goes, not what it links to.
        fs::remove_all(folder);
        fs::create_directory(folder);
        for (const auto& entry : fs::directory_iterator(fs::path(BRANNOX_BINARY_DIR) / "run" / "fsdata"))
            if (entry.path().filename() != "config.cfg")
                fs::create_symlink(entry.path(), folder / entry.path().filename());
        WriteWholeFile((folder / "config.cfg").string(), text);
    }

    int Run(ProbeGame& game)
    {
        return game.Run(GameApplication::kTitle, GameApplication::kWidth, GameApplication::kHeight, true, 0);
    }

    fs::path mAppData;
    int mScreen = 0;
    int mUserFile = 0;
};

TEST_F(GameApplicationTest, LoadsInSixFramesThenShowsTheSplashAndClosesCleanly)
{
    ProbeGame game;
    ASSERT_EQ(Run(game), 0);

    EXPECT_EQ(game.loadingFrames, (std::vector<float>{0.1f, 0.5f, 0.6f, 0.8f, 0.9f, 1.0f}));
    ASSERT_GT(game.renderedScreens.size(), 6u);
    // Loading frames come first, one each; the first frame after start-up shows the splash.
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(game.renderedScreens[i], SCREEN_LOADING) << i;
    EXPECT_EQ(game.renderedScreens[6], SCREEN_SPLASH);
    EXPECT_TRUE(game.destroyed);
    EXPECT_TRUE(testplatform::Window().destroyed);
    // The files the start-up itself reads are all in the data set.
    for (const auto& report : testplatform::Reports())
        for (const char* name : {"config.cfg", "cursor.lua", "audiolist1", "loading_bk.jpg", "\"empty\""})
            EXPECT_EQ(report.text.find(name), std::string::npos) << report.text;

    // The loading picture, the black side bars and the five scene slots were made.
    ASSERT_NE(game.GetLoadingSprite(), nullptr);
    EXPECT_EQ(game.GetLoadingSprite()->GetImageName(), "loading_bk.jpg");
    ASSERT_NE(game.GetSideBarSprite(), nullptr);
    ASSERT_EQ(g_scenes.mUsed, 5u);
    EXPECT_NE(g_scenes[0], nullptr);
    EXPECT_NE(g_scenes[1], nullptr);

    // Only the web shortcut is handed over at exit; no program is started.
    ASSERT_EQ(testplatform::ShortcutPaths().size(), 1u);
    EXPECT_NE(testplatform::ShortcutPaths()[0].find("play.url"), std::string::npos);
}

TEST_F(GameApplicationTest, TheMainMenusFirstUpdateRunsInTheFrameTheSplashEnds)
{
    ProbeGame game;
    game.clickThrough = true;
    game.closeAfter = 400;
    ASSERT_EQ(Run(game), 0);

    bool handedOver = false;
    for (const ProbeGame::Frame& frame : game.updateFrames)
    {
        if (frame.before != SCREEN_SPLASH || frame.after != SCREEN_MAIN_MENU)
            continue;
        handedOver = true;
        EXPECT_NE(frame.menuTimerAfter, frame.menuTimerBefore);
        break;
    }
    ASSERT_TRUE(handedOver) << game.updateFrames.size() << " frames, last screen "
                            << (game.updateFrames.empty() ? -1 : game.updateFrames.back().after);
    // Splash frames do not move the menu.
    for (const ProbeGame::Frame& frame : game.updateFrames)
    {
        if (frame.before == SCREEN_SPLASH && frame.after == SCREEN_SPLASH)
        {
            EXPECT_EQ(frame.menuTimerAfter, frame.menuTimerBefore);
        }
    }
}

TEST_F(GameApplicationTest, WithoutSavedSettingsTheConfigurationGivesTheVolumes)
{
    struct Case
    {
        const char* config;
        float music, sound;
    };
    for (const Case& c : {Case{"DefaultSettings = { Music = 0.25, Sound = 0.5 }", 0.25f, 0.5f},
                          Case{"DefaultSettings = { Music = 3, Sound = -1 }", 1.0f, 0.0f},
                          Case{"DefaultSettings = { Music = 'loud', Sound = 0.4 }", 0.7f, 0.4f},
                          Case{"DefaultSettings = 5", 0.7f, 0.7f}, Case{"", 0.7f, 0.7f}})
    {
        SCOPED_TRACE(c.config);
        UseConfig(c.config);
        testplatform::ResetWindowing();
        ProbeGame game;
        ASSERT_EQ(Run(game), 0);
        EXPECT_FLOAT_EQ(game.musicVolume, c.music);
        EXPECT_FLOAT_EQ(game.soundVolume, c.sound);
        // The system cursor and the tips on, as for a first start.
        EXPECT_TRUE(game.systemCursor);
        EXPECT_EQ(game.tips, 1);
    }
}

TEST_F(GameApplicationTest, ClosingSavesProgressOnlyWhileALevelIsPlayed)
{
    struct Case
    {
        int screen;
        bool saves;
    };
    for (const Case& c : {Case{SCREEN_SPLASH, false}, Case{SCREEN_MAIN_MENU, false}, Case{SCREEN_MAP, false},
                          Case{SCREEN_GAME, true}})
    {
        SCOPED_TRACE(c.screen);
        fs::remove_all(mAppData);
        fs::create_directories(mAppData.string() + g_saveFolderName);
        testplatform::ResetWindowing();
        g_currentUserFile = 7;
        ProbeGame game;
        game.screenAtDestroy = c.screen;
        ASSERT_EQ(Run(game), 0);
        EXPECT_EQ(UserFiles(), c.saves ? std::vector<std::string>{"User7.dat"} : std::vector<std::string>{});
    }
}

} // namespace
