/*
 * Runs the game from start-up to exit around one value, g_currentScreen, by which OnUpdate and
 * OnRender choose the screen to call. OnInit loads the sounds, the settings, the map and the five
 * location scenes in turn, and between these steps LoadingFrame shows the progress. The scenes sit
 * in the global g_scenes and come from the one scene maker that the map and play screens also
 * point to; the destructor deletes them. Managers are fetched where they are needed and tested for
 * null, so a missing one only skips its part.
 */
#include "GameApplication.h"

#include "File/FileSysManager.h"
#include "GameGlobals.h"
#include "Gui/CursorManager.h"
#include "Log/LogManager.h"
#include "PlatformShell.h"
#include "Profiles.h"
#include "Render/RenderSystem.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaObject.h"
#include "Script/LuaScript.h"
#include "Settings.h"
#include "Sound/SoundManager.h"
#include "Sound/SoundQueue.h"

#include <algorithm>

namespace
{

constexpr const char* kConfigFile = "config.cfg";
constexpr int kSceneSlots = 5;
constexpr int kMusic = 1;
constexpr int kSounds = 0;

// A volume from the configuration: only a number counts, clamped to 0..1.
float ConfigVolume(const LuaObject& value, float fallback)
{
    if (!value.IsNumber())
        return fallback;
    // A value of 1.7 becomes 1.0 and -0.2 becomes 0.0, while nil has already taken the fallback.
    return std::clamp(static_cast<float>(value.ToNumber()), 0.0f, 1.0f);
}

void Log(const char* text)
{
    if (LogManager* log = LogManager::GetSingleton())
        log->Print("%s", text);
}

} // namespace

GameApplication::GameApplication()
{
    mGameScreen.SetSceneMaker(&mSceneMaker);
    mMapScreen.SetCaveSceneMaker(&mSceneMaker);
}

GameApplication::~GameApplication()
{
    // The location scenes hold resources of the managers, which the base destroys next; the
    // scenes go first, and a later application in the process makes its own.
    for (unsigned i = 0; i < g_scenes.mUsed; ++i)
    {
        // The members are destroyed after this body, so the play screen must not still point at a
        // scene deleted here.
        if (g_scenes[i] == mGameScreen.mScene)
            mGameScreen.mScene = nullptr;
        delete g_scenes[i];
        // The slot stays in the array as null, which is what LoadSceneSlot tests before it makes a
        // new scene.
        g_scenes[i] = nullptr;
    }
    // Owned by the GUI and sound managers, which go with the base; the voice limiter remembers
    // sounds of the sound manager.
    g_optionsWindow = nullptr;
    g_ambientSound = nullptr;
    g_soundQueue = SoundQueue();
}

void GameApplication::OnPreInit()
{
    FileSysManager* files = FileSysManager::GetSingleton();
    if (files == nullptr)
        return;
    files->AddPath("media");
    files->AddPath("fsdata");

    LuaScript script;
    script.Load(kConfigFile, true);
    const LuaObject local = script.GetGlobal("FileSysLocal");
    if (!local.IsTable())
        return;
    // The list counts from 1 and ends at the first nil. Entries of another type are passed over:
    // from {"a", true, "b"} both a and b are added.
    for (int i = 1;; ++i)
    {
        const LuaObject entry = local.GetAt(i);
        if (entry.IsNil())
            break;
        if (!entry.IsString())
            continue;
        Log(entry.ToString());
        files->AddPath(entry.ToString());
    }
}

void GameApplication::LoadingFrame(float progress)
{
    // Progress and screen are set before RunFrame because OnRender reads both to draw the picture
    // and the bar.
    mLoadingProgress = progress;
    g_currentScreen = SCREEN_LOADING;
    RunFrame();
}

void GameApplication::LoadDefaultSettings()
{
    // Each volume falls back by itself: with only Music = 0.4 in the table, sounds stay at 0.7.
    float music = kDefaultVolume;
    float sounds = kDefaultVolume;
    LuaScript script;
    script.Load(kConfigFile, true);
    const LuaObject defaults = script.GetGlobal("DefaultSettings");
    if (defaults.IsTable())
    {
        music = ConfigVolume(defaults.Get("Music"), music);
        sounds = ConfigVolume(defaults.Get("Sound"), sounds);
    }
    if (SoundManager* sound = SoundManager::GetSingleton())
    {
        sound->SetVolume(music, kMusic);
        sound->SetVolume(sounds, kSounds);
    }
    if (CursorManager* cursor = CursorManager::GetSingleton())
        cursor->SetSystemCursor(true);
    g_tipsEnabled = 1;
}

void GameApplication::LoadSceneSlot(int slot)
{
    // A reference into the array, so a new scene is stored in its slot at once. Slots count from 0
    // and locations from 1: slot 4 asks for location 5.
    Scene*& scene = g_scenes[static_cast<unsigned>(slot)];
    if (scene == nullptr)
        scene = mSceneMaker.MakeScene(slot + 1);
    if (scene != nullptr)
        scene->Load();
}

bool GameApplication::OnInit()
{
    SpriteManager* sprites = SpriteManager::GetSingleton();
    if (sprites != nullptr)
    {
        mSideBarSprite = sprites->CreateSprite("empty");
        if (mSideBarSprite != nullptr)
            mSideBarSprite->SetColour(0.0f, 0.0f, 0.0f, 1.0f);
    }
    // LoadSceneSlot indexes straight into the array, so the slots must exist before the first
    // call. Slots that are already there are kept.
    while (g_scenes.mUsed < static_cast<unsigned>(kSceneSlots))
        g_scenes.Add(nullptr);
    if (sprites != nullptr)
        mLoadingSprite = sprites->CreateSprite("loading_bk.jpg");
    CursorManager* cursor = CursorManager::GetSingleton();
    if (cursor != nullptr)
        cursor->SetCursor(1, "cursor.lua", "cursor");
    LoadingFrame(0.1f);

    SoundManager* sound = SoundManager::GetSingleton();
    if (sound != nullptr)
    {
        sound->LoadScript("audiolist1.audio", "audiolist1");
        // Both volumes stay at zero until the saved settings or the defaults replace them below.
        sound->SetVolume(0.0f, kMusic);
        sound->SetVolume(0.0f, kSounds);
    }
    LoadingFrame(0.5f);

    Settings settings;
    if (settings.Load())
    {
        if (sound != nullptr)
        {
            sound->SetVolume(settings.mMusicVolume, kMusic);
            sound->SetVolume(settings.mSoundVolume, kSounds);
        }
        if (cursor != nullptr)
            cursor->SetSystemCursor(settings.mSystemCursor != 0);
        g_tipsEnabled = settings.mTips;
    }
    else
    {
        LoadDefaultSettings();
    }
    LoadingFrame(0.6f);

    mMapScreen.Load();
    LoadSceneSlot(0);
    LoadSceneSlot(1);
    LoadingFrame(0.8f);
    LoadSceneSlot(2);
    LoadSceneSlot(3);
    LoadingFrame(0.9f);
    LoadSceneSlot(4);
    LoadingFrame(1.0f);

    mMainMenu.Show(false);
    mSplash.Load();
    return true;
}

bool GameApplication::OnUpdate()
{
    // A screen returns false to have the loop choose again in the same frame, so a screen it has
    // switched to is updated without delay. One that kept returning false without switching would
    // hold the loop forever. A value without a case, such as SCREEN_LOADING, ends it at once.
    bool stay = false;
    while (!stay)
    {
        switch (g_currentScreen)
        {
        case SCREEN_GAME:
            stay = mGameScreen.Update(mMapScreen, mMainMenu, *this);
            break;
        case SCREEN_MAP:
            stay = mMapScreen.Update(mGameScreen, mMainMenu);
            break;
        case SCREEN_MAIN_MENU:
            stay = mMainMenu.Update(*this, mMapScreen, mGameScreen);
            break;
        case SCREEN_SPLASH:
            stay = mSplash.Update(mMainMenu);
            break;
        default:
            stay = true;
            break;
        }
    }
    return true;
}

void GameApplication::OnRender()
{
    RenderSystem* render = RenderSystem::GetSingleton();
    if (render == nullptr)
        return;

    render->BeginRender(true, nullptr);
    switch (g_currentScreen)
    {
    case SCREEN_LOADING:
        if (mLoadingSprite != nullptr)
        {
            mLoadingSprite->DrawSrc(0, 0, 0, 0, kWidth, kHeight);
            // The right edge of the source part sets the bar's length, cut to whole pixels:
            // progress 0.1 gives 224 + 35 = 259, 0.5 gives 401 and 1.0 gives 578.
            const int barRight = kBarX + static_cast<int>(kBarWidth * mLoadingProgress);
            mLoadingSprite->DrawSrc(kBarX, kBarY, kBarX, kBarSrcTop, barRight, kBarSrcBottom);
        }
        break;
    case SCREEN_GAME:
        mGameScreen.Render();
        break;
    case SCREEN_MAP:
        mMapScreen.Render();
        break;
    case SCREEN_MAIN_MENU:
        mMainMenu.Render();
        break;
    case SCREEN_SPLASH:
        mSplash.Draw();
        break;
    default:
        break;
    }
    render->EndRender();

    // A second pass over the finished picture, with the inset at 0: the skip button, then the side
    // bars, and the cursor last so that it lies on top.
    render->SetInset(0.0f);
    render->BeginRender(false, nullptr);
    if (g_currentScreen == SCREEN_MAP)
        mMapScreen.RenderSkipButton();
    render->DrawSideBars(mSideBarSprite);
    if (CursorManager* cursor = CursorManager::GetSingleton())
        cursor->Draw();
    render->EndRender();
}

platform::LResult GameApplication::WndProc(platform::WindowHandle window, std::uint32_t message,
                                           platform::WParam wParam, platform::LParam lParam)
{
    // A level being played keeps its progress when the window closes.
    if (message == platform::WM_DESTROY && g_currentScreen == SCREEN_GAME)
        Profiles::SaveUser();
    // The base class gets WM_DESTROY too, but only after the save.
    return Application::WndProc(window, message, wParam, lParam);
}

void GameApplication::OnDestroy()
{
    mGameScreen.DeleteScene();

    std::string workDir;
    if (FileSysManager* files = FileSysManager::GetSingleton())
        workDir = files->GetWorkDir();
    // Only the web shortcut is handed to the desktop; a program lying next to the game is
    // never started.
    platform::OpenShortcut(mWindow, workDir + "/play.url");
    Log("Exit launcher skipped: programs next to the game are not run");
}
