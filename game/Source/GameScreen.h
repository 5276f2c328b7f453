#pragma once
// The screen on which the levels of a location are played: the location scene behind the play
// field and the top panel, the windows of the play screen (game menu, statistics, time up, try
// again, the "Continue" prompt, the tutorial hints and the misclick warning) and the play-screen
// state machine g_gameState.

#include "EngineFrameInput.h"
#include "FieldSounds.h"
#include "Level.h"
#include "PlayField.h"
#include "PlayState.h"
#include "TopPanel.h"

#include "Particle/ParticleSystemList.h"
#include "Util/Array.h"
#include "Util/Vector2.h"

#include <cstdint>
#include <string>

class Animation;
class Application;
class GuiContainer;
class GuiElement;
class GuiManager;
class LocationSceneMaker;
class ParticleSystem;
class Scene;
class Sprite;

class GameScreen : public PlayState
{
public:
    // The play field's one-shot sounds through the shared voice limiter.
    class QueuedSounds : public FieldSounds
    {
    public:
        void Play(const char* name) override;
        void PlayIfFree(const char* name) override;
        void PlayDestroyItem() override;
        void PlayDirect(const char* name) override;
        void Update() override;
    };

    // What a frame asks of the screens around the play screen.
    enum Leave
    {
        kStay,
        kMainMenu
    };

    PlayField mPlayField;
    Scene* mScene = nullptr;
    GuiContainer* mGameMenuWindow = nullptr;
    GuiContainer* mStatisticsWindow = nullptr;
    GuiContainer* mTimeIsUpWindow = nullptr;
    GuiContainer* mContinueWindow = nullptr;
    Array<GuiContainer*> mHintsLevel01;
    Array<GuiContainer*> mHintsLevel02;
    Array<GuiContainer*> mHintsLevel03;
    GuiContainer* mHintLevel04 = nullptr;
    GuiContainer* mHintLevel05 = nullptr;
    GuiContainer* mHintLevel08 = nullptr;
    GuiContainer* mHintLevel09 = nullptr;
    Array<GuiContainer*> mHintsLevel011;
    GuiContainer* mHintLevel13 = nullptr;
    GuiContainer* mHintLevel17 = nullptr;
    GuiContainer* mHintLevel111 = nullptr;
    GuiContainer* mWarningWindow = nullptr;
    GuiContainer* mTryAgainWindow = nullptr;
    ParticleSystem* mCapsuleLight = nullptr;
    ParticleSystem* mLevelCompleted = nullptr;
    std::int32_t mMedal = 0;
    Array<ParticleSystem*> mMedalParticles;
    float mMedalsAlpha = 0.0f;
    float mMedalTimer = 0.0f;
    float mRankScale = 2.0f;
    std::int32_t mMedalsShown = 0;
    Animation* mMedalsAnim = nullptr;
    Animation* mRankAnim = nullptr;
    Vector2 mMedalsPos;
    TopPanel mTopPanel;
    Level mLevel;
    Sprite* mDimSprite = nullptr;
    bool mLoaded = false;
    bool mMayStart = true;
    float mHintTimer = 0.0f;
    float mHintAlpha = 0.0f;
    float mStatsTimer = 0.0f;
    std::int32_t mStatsStep = 0;
    ParticleSystemList mParticles;
    ParticleSystem* mStatsParticle = nullptr;

    GameScreen();
    ~GameScreen() override;
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;

    // Where a location's scene comes from when its slot of g_scenes is still empty; without a
    // maker such a location plays without a scene.
    void SetSceneMaker(LocationSceneMaker* maker) { mSceneMaker = maker; }

    // Enters the play screen for g_location and g_level.
    void Start();

    // One frame; false after it has made another screen current in this frame. The map needs
    // Load () and SetMode (mode), the menu Show (withMusic).
    template <class Map, class Menu> bool Update(Map& map, Menu& menu, Application& application)
    {
        BeginFrame();
        if (const int mode = LocationEndMode())
        {
            map.Load();
            map.SetMode(mode);
            LeaveLocation();
            return false;
        }
        if (RunFrame(application) == kMainMenu)
        {
            menu.Show(true);
            return false;
        }
        return true;
    }

    void Render();
    void OpenGameMenu();
    void DeleteScene();
    bool LoadProgress();
    void PlayLevelMusic();
    void PlayAmbience();
    void UpdateHints();
    void UpdateStatistics();
    void HideStatistics();

    // The hint window of that name ("Warning" included); null when it was not read.
    GuiContainer* GetHintWindow(const std::string& name);

    // What the play field's move search asks.
    bool IsPlaying() const override;
    void StopMusic() override;
    void TryAgain() override;

    // Parts of Update, in the order it runs them.
    // The try-again window, the GUI message and the finale flag of this frame.
    void BeginFrame();
    // The map mode in which the map brings back the crystal of a finished location 1 to 4, 0
    // while the location goes on (or its finale still runs).
    int LocationEndMode();
    // After the map has been opened: the next location, saved.
    void LeaveLocation();
    // The click, the win, the hints, the level start, the clock and the scene of this frame.
    Leave RunFrame(Application& application);

private:
    // Parts of Start. The location's scene, made the first time through the scene maker.
    void LoadScene();
    // The play field, pictures, windows and effects of the play screen, the first time only.
    void LoadOnce();
    // Every hint window of "gamehints.gui" and the misclick warning.
    void ReadHintWindows(GuiManager& gui);
    Leave OnClick(GuiElement* clicked, Application& application);
    // The buttons of the play screen's windows, chosen by OnClick.
    Leave OnGameMenuButton(Application& application);
    Leave OnEyeButton(Application& application);
    Leave OnResumeButton(Application& application);
    Leave OnOptionsButton(Application& application);
    Leave OnStatisticsOk(Application& application);
    Leave OnExitButton(Application& application);
    Leave OnOptionsOk(Application& application);
    Leave OnTimeIsUpOk(Application& application);
    Leave OnTryAgainSkip(Application& application);
    Leave OnTryAgainTry(Application& application);
    Leave OnWarningOk(Application& application);
    Leave OnRestartButton(Application& application);
    // A hint window's button (its name less "_OK"): the window closes and the hint step moves on.
    void CloseHint(const std::string& windowName, Application& application);
    // Parts of RunFrame, in the order it runs them.
    // While the capsule is full: the win effects, then the statistics window; true meanwhile.
    bool UpdateWin(float dt);
    void OpenStatistics();
    // The click that starts or resumes a level, and the level music of the first move.
    Leave UpdateLevelStart(std::int32_t mode);
    void LoadLevel();
    // The time-up window once the clock has run out.
    void UpdateTimeUp(float angle);
    // The warning music in the last radian of the clock, the level music again after it.
    void UpdateClockMusic(float angle);
    void OpenHint(GuiContainer* window);
    // The open hint window of g_hintStep, faded in by mHintAlpha.
    void DrawHint();
    // The line of the statistics window that mStatsStep shows, with its sound and sparkle.
    void ShowStatisticsStep(std::int32_t percent);
    // The medals fade in and are won one by one, then the rank shrinks into place.
    void UpdateMedals(float dt);
    // The five medals of the statistics window (mMedalsShown of them won) and the rank.
    void DrawMedals();
    void Sparkle(const char* textName);
    void ShowLine(const char* label, const char* value, const std::string& text);
    void PlaySound(const char* name);
    void StopAmbient();
    bool IsLocationOver() const;

    EngineFrameInput mInput;
    QueuedSounds mSounds;
    LocationSceneMaker* mSceneMaker = nullptr;
    GuiElement* mMessage = nullptr;
    bool mFinale = false;
};
