#pragma once
// The game's top: the screens as members, the start-up with its loading screen, the switch
// between the screens through g_currentScreen, and the exit actions.

#include "App/Application.h"
#include "GameScreen.h"
#include "LocationScenes.h"
#include "MainMenu.h"
#include "MapScreen.h"
#include "Splash.h"

class Sprite;

class GameApplication : public Application
{
public:
    static constexpr const char* kTitle = "Vellmora";
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;
    // The loading bar: its place on screen and its image below the picture's screen part.
    static constexpr int kBarX = 224;
    static constexpr int kBarY = 502;
    static constexpr int kBarSrcTop = 627;
    static constexpr int kBarSrcBottom = 658;
    static constexpr int kBarWidth = 354;
    static constexpr float kDefaultVolume = 0.7f;

    GameApplication();
    ~GameApplication() override;

    Splash& GetSplash() { return mSplash; }
    GameScreen& GetGameScreen() { return mGameScreen; }
    MainMenu& GetMainMenu() { return mMainMenu; }
    MapScreen& GetMapScreen() { return mMapScreen; }
    float GetLoadingProgress() const { return mLoadingProgress; }
    Sprite* GetLoadingSprite() const { return mLoadingSprite; }
    Sprite* GetSideBarSprite() const { return mSideBarSprite; }

protected:
    void OnPreInit() override;
    bool OnInit() override;
    void OnDestroy() override;
    void OnRender() override;
    bool OnUpdate() override;
    platform::LResult WndProc(platform::WindowHandle window, std::uint32_t message, platform::WParam wParam,
                              platform::LParam lParam) override;
    // The volumes of "config.cfg" until the player saves settings of their own.
    void LoadDefaultSettings();

private:
    void LoadingFrame(float progress);
    void LoadSceneSlot(int slot);

    // Before the screens: their constructors and destructors do not use it, but the screens keep
    // pointers to it for as long as they live.
    LocationScenes mSceneMaker;

    Splash mSplash;
    GameScreen mGameScreen;
    MainMenu mMainMenu;
    MapScreen mMapScreen;
    Sprite* mLoadingSprite = nullptr;
    float mLoadingProgress = 0.0f;
    Sprite* mSideBarSprite = nullptr;
};
