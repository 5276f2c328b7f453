#pragma once
// The play screen on the test backend with the built data set: the managers it works with, the
// shipped sound lists (the engine's, read by the sound manager, and the game's), stand-ins for
// the map and the main menu that record what the screen asks of them, and frames in the order of
// the application's frame.

#include "../gui/GuiFixture.h"

#include "GameGlobals.h"
#include "GameScreen.h"
#include "LocationSceneMaker.h"
#include "Scene.h"

#include "App/Application.h"
#include "Gui/CursorManager.h"
#include "Gui/GuiCheckBox.h"
#include "Gui/GuiContainer.h"
#include "Particle/ParticleManager.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"
#include "Sound/SoundQueue.h"
#include "TestAudio.h"
#include "TestFolders.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace gamescreentest
{

class ScreenApp : public Application
{
public:
    explicit ScreenApp(RenderSystem* renderer)
    {
        mRenderSystem = renderer;
        mWindowed = true;
        mActive = true;
    }
    ~ScreenApp() override { mRenderSystem = nullptr; }
    void SetActive(bool active) { mActive = active; }
};

// What the map and the menu were asked for, in order.
struct Calls
{
    std::vector<std::string> list;
};

struct RecordingMap
{
    Calls* calls;
    void Load() { calls->list.push_back("map.Load"); }
    void SetMode(int mode) { calls->list.push_back("map.SetMode " + std::to_string(mode)); }
};

struct RecordingMenu
{
    Calls* calls;
    void Show(bool music) { calls->list.push_back(std::string("menu.Show ") + (music ? "1" : "0")); }
};

// A scene that counts the calls the play screen makes on it.
class CountingScene : public Scene
{
public:
    int loads = 0;
    int finishes = 0;
    int updates = 0;
    int lastStep = -1;
    bool finale = false;

    void Load() override { ++loads; }
    void Update() override { ++updates; }
    void Render() override {}
    void SetStep(int step) override { lastStep = step; }
    bool IsFinaleRunning() override { return finale; }
    void FinishStep() override { ++finishes; }
};

class CountingMaker : public LocationSceneMaker
{
public:
    std::vector<int> made;
    Scene* MakeScene(int location) override
    {
        made.push_back(location);
        return new CountingScene;
    }
};

class GameScreenTest : public guitest::GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        testplatform::ResetAudio();
        mAppData = TestScratchFolder() / "appdata";
        std::filesystem::remove_all(mAppData);
        std::filesystem::create_directories(mAppData / "Vellmora");
        testplatform::SetAppDataFolder(mAppData.string());

        const std::string run = std::string(BRANNOX_BINARY_DIR) + "/run/";
        mFiles->AddPath(run + "media");
        mFiles->AddPath(run + "fsdata");

        mParticles = std::make_unique<ParticleManager>();
        // The search folders are in place, so the sound manager reads the shipped engine list;
        // the game's list follows as at the application's start-up.
        mSound = std::make_unique<SoundManager>(nullptr);
        mSound->LoadScript("audiolist1.audio", "audiolist1");
        mCursor = std::make_unique<CursorManager>();
        mApp = std::make_unique<ScreenApp>(mRenderer.get());

        for (unsigned i = 0; i < g_scenes.mUsed; ++i)
            g_scenes[i] = nullptr;
        g_location = 1;
        g_level = 0;
        // The tutorial hints would hold the first levels; the hint tests switch them on.
        g_tipsEnabled = 0;
        g_warningShown = 0;
        g_expertMode = 0;
        g_medalTotal = 0;
        g_levelScore = 0;
        g_totalScore = 0;
        g_currentUserName = "Tester";
        g_currentUserFile = 1;
        g_clockZone = 0;
        g_prevClockZone = 0;
        g_timeUpHandled = 0;
        g_levelMusicStarted = 0;
        g_ambientSound = nullptr;
        g_currentScreen = SCREEN_LOADING;

        screen = std::make_unique<GameScreen>();
        screen->SetSceneMaker(&maker);
    }

    void TearDown() override
    {
        screen.reset();
        for (unsigned i = 0; i < g_scenes.mUsed; ++i)
        {
            delete g_scenes[i];
            g_scenes[i] = nullptr;
        }
        g_ambientSound = nullptr;
        // The limiter remembers sounds of this test's sound manager.
        g_soundQueue = SoundQueue();
        mApp.reset();
        mCursor.reset();
        mParticles.reset();
        GuiFixture::TearDown();
        g_optionsWindow = nullptr;
        mSound.reset();
        testplatform::ResetAudio();
        testplatform::ResetFolders();
        g_tipsEnabled = 1;
        g_expertMode = 0;
        g_location = 1;
        g_level = 4;
    }

    // Starts the screen and checks that the data set held every window and effect.
    void StartScreen()
    {
        screen->Start();
        ASSERT_TRUE(testplatform::Reports().empty()) << testplatform::Reports()[0].text;
    }

    // One frame of the application on the play screen; an element given here is the oldest
    // GUI message of the frame, clicked. The result is the screen's.
    bool Frame(GuiElement* clicked = nullptr, double seconds = 1.0 / 60.0)
    {
        testplatform::AdvanceSeconds(seconds);
        mTimer->Update();
        mInput->Update();
        mGui->Update();
        if (clicked)
        {
            DrainMessages();
            clicked->SetState(GUI_CLICKED);
            mGui->SetMessages(clicked);
        }
        RecordingMap map{&calls};
        RecordingMenu menu{&calls};
        const bool result = screen->Update(map, menu, *mApp);
        mGui->PopMessage();
        return result;
    }
    void Frames(int count, double seconds = 1.0 / 60.0)
    {
        for (int i = 0; i < count; ++i)
            Frame(nullptr, seconds);
    }
    // A click of the left button away from every window and the field, as the level start
    // takes it.
    void ClickAway()
    {
        Pointer(790, 590);
        Button(true);
        Frame();
        Button(false);
        Frame();
    }
    // Frames until the figures have landed (at most ten seconds).
    void UntilFiguresRest()
    {
        for (int i = 0; i < 600 && screen->mPlayField.GetFigures().mMode != 0; ++i)
            Frame();
        ASSERT_EQ(screen->mPlayField.GetFigures().mMode, 0);
    }
    // The start click on level g_level, until the figures rest.
    void StartLevel()
    {
        ClickAway();
        ASSERT_EQ(g_gameState, GS_PLAYING);
        UntilFiguresRest();
    }

    static GuiElement* In(GuiContainer* window, const char* name)
    {
        return window ? window->GetElement(name) : nullptr;
    }
    GuiElement* Element(const char* window, const char* name)
    {
        return In(screen->GetHintWindow(window), name);
    }
    CountingScene* SceneOf(int location) { return static_cast<CountingScene*>(g_scenes[location - 1u]); }
    // A sound of the shipped lists; a name they lack fails the test.
    Sound* Named(const char* name)
    {
        Sound* sound = mSound->GetByName(name, false);
        EXPECT_NE(sound, nullptr) << name << " is in no shipped sound list";
        return sound;
    }

    std::filesystem::path mAppData;
    std::unique_ptr<ParticleManager> mParticles;
    std::unique_ptr<SoundManager> mSound;
    std::unique_ptr<CursorManager> mCursor;
    std::unique_ptr<ScreenApp> mApp;
    CountingMaker maker;
    Calls calls;
    std::unique_ptr<GameScreen> screen;
};

} // namespace gamescreentest
