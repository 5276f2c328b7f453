#pragma once
// The title screen: an animated background with waterfalls, sparkles running along the title
// and a pulsing light over the buttons, a logo that opens the web shortcut, a greeting for the
// current player, and a stack of dialogs for the player profiles, the options and the choice
// between continuing and starting anew. Its windows come from layout files; it learns of clicks
// through the GUI message queue, one message a frame.

#include "MenuScreens.h"
#include "Particle/ParticleSystemList.h"
#include "Scene.h"
#include "Util/Array.h"
#include "Util/Moveable.h"

#include <cstdint>
#include <string>

class Application;
class Font;
class GuiContainer;
class GuiElement;
class GuiList;
class ParticleSystem;
class Sound;
class Sprite;

// Seconds into the button light's 10-second cycle and the sparkles' 0.2-second cycle; they run
// on across every showing of the menu.
extern float g_menuButlightTimer;
extern float g_menuSparkleTimer;

// What the menu shows, and which one window takes input.
enum MainMenuState
{
    MM_FIRST_NAME = 0,
    MM_MAIN = 1,
    MM_OPTIONS = 2,
    MM_PROFILES = 3,
    MM_NEW_NAME = 4,
    MM_DELETE = 5,
    MM_DELETE_LAST = 6,
    MM_CONTINUE = 7,
    MM_NEW_GAME = 8
};

class MainMenu : public Scene
{
public:
    // The logo's place on screen and the shortcut it opens, under the start-up folder.
    static constexpr int kLogoX = 591;
    static constexpr int kLogoY = 350;
    static constexpr int kLogoWidth = 209;
    static constexpr int kLogoHeight = 86;
    static constexpr const char* kWebShortcut = "website.url";

    MainMenu();
    // Windows, particle systems, sprites, fonts and sounds stay with their managers.
    ~MainMenu() override;

    // Makes the menu current and resets its dialogs; the first call loads everything.
    void Show(bool playMusic);

    // One frame; false only when "MainMenu_Play" has just made the map current for a new game,
    // so the map's update can run in the same frame.
    template <class Map, class Game> bool Update(Application& application, Map& map, Game& game)
    {
        MenuScreens::ScreenLink<Map, Game> screens(map, game);
        return Update(application, static_cast<MenuScreens&>(screens));
    }
    bool Update(Application& application, MenuScreens& screens);
    // The background layers alone, as every scene advances them.
    using Scene::Update;

    void Render() override;

    int GetState() const { return mState; }
    bool IsLogoHover() const { return mLogoHover; }
    const ParticleSystemList& GetSparkles() const { return mSparkles; }
    const Moveable& GetTitlePath() const { return mTitlePath; }
    Sound* GetMusic() const { return mMusic; }
    GuiContainer* GetWindow(const std::string& name) const;

    // The one fixed line drawn under the menu.
    static const char* const kLegalNotice;

private:
    // The action of one clicked control; false when the map was entered from "MainMenu_Play".
    bool OnMessage(Application& application, MenuScreens& screens, const std::string& name);
    // Parts of OnMessage. "MainMenu_Play": false when it has opened the map.
    bool OnPlay(MenuScreens& screens);
    // The buttons of the continue and new-game windows; false for any other name.
    bool OnStartButton(MenuScreens& screens, const std::string& name);
    // The options and exit buttons; false for any other name.
    bool OnOptionsButton(Application& application, const std::string& name);
    // The buttons of the profile and delete-player windows.
    void OnProfilesButton(const std::string& name);
    // The buttons that create a player and name it; false for any other name.
    bool OnPlayerNameButton(const std::string& name);
    void OnNewName();
    void OnFirstName();
    void StopMusic();
    void EnterMap(MenuScreens& screens);
    GuiList* ProfileList() const;
    bool LogoReady() const;
    void DrawDialog(GuiContainer* window);

    GuiContainer* mMainWindow = nullptr;
    GuiContainer* mProfiles = nullptr;
    GuiContainer* mPlayerName = nullptr;
    GuiContainer* mFirstPlayerName = nullptr;
    GuiContainer* mDeletePlayer = nullptr;
    GuiContainer* mDeleteLastPlayer = nullptr;
    GuiContainer* mContinueGame = nullptr;
    GuiContainer* mNewGame = nullptr;

    ParticleSystem* mWaterfall = nullptr;
    ParticleSystem* mButlight = nullptr;
    ParticleSystem* mWaterfallLeft = nullptr;

    Sprite* mOverlay = nullptr;
    Array<Sprite*> mLogo;
    bool mLogoHover = false;
    Font* mNoticeFont = nullptr;

    std::int32_t mState = MM_MAIN;

    std::string mNamePrompt;
    std::string mNameTaken;
    std::string mContinuePrompt;
    std::string mExpertContinuePrompt;

    Moveable mTitlePath;
    ParticleSystemList mSparkles;
    ParticleSystem* mSparkleTemplate = nullptr;

    Sound* mMusic = nullptr;
};
