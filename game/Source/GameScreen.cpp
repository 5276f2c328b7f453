/*
 * Runs the play screen as a state machine on g_gameState: button clicks, the win, the clock and
 * the start click change the state, and Render draws the window that belongs to it. Start has to
 * come first on each entry, since it picks the scene, creates the windows once and resets the
 * counters. A frame then goes through BeginFrame, LocationEndMode and RunFrame, which share the
 * GUI message and the finale flag read at its beginning. Level, location, scores and the ambient
 * sound are globals, so the code that moves on to a next level must also tell the scene.
 */
#include "GameScreen.h"

#include "GameGlobals.h"
#include "Hints.h"
#include "LocationSceneMaker.h"
#include "OptionsDialog.h"
#include "Profiles.h"
#include "Scene.h"
#include "SceneParticles.h"
#include "Settings.h"
#include "Statistics.h"

#include "App/Application.h"
#include "App/InputManager.h"
#include "App/TimerManager.h"
#include "Gui/GuiCheckBox.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiElement.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiText.h"
#include "Gui/GuiTextLabel.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Render/Animation.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"
#include "Sound/SoundQueue.h"

#include <string>

namespace
{

// Locations count from 1, so location n uses slot n - 1 of g_scenes.
constexpr int kLocations = 5;

// Null when there is no sound manager, so callers test the result before using it.
Sound* FindSound(const std::string& name)
{
    SoundManager* sounds = SoundManager::mSingleton;
    return sounds ? sounds->GetByName(name, false) : nullptr;
}

// Windows stay null when there is no GUI manager; accepting null here spares the callers that
// test.
void Enable(GuiContainer* window, bool enabled)
{
    if (window)
        window->SetDisabled(!enabled);
}

bool IsEnabled(const GuiContainer* window)
{
    return window != nullptr && !window->IsDisabled();
}

// The last level index of each location is one below its bound.
std::uint32_t LevelBound(int location)
{
    // These bounds equal the limits in LocationEndMode and must change together with them. In
    // location 4, for example, level 7 is still played and level 8 means that the location is
    // over.
    switch (location)
    {
    case 1:
    case 2:
        return 11;
    case 3:
        return 10;
    case 4:
        return 8;
    default:
        return 7;
    }
}

// The levels whose restart button is shown.
bool ShowsRestart(int location, std::int32_t level)
{
    // Each pair is a location, counted from 1, and a level index, counted from 0: {1, 4} is the
    // fifth level of location 1.
    static const int kPairs[][2] = {{1, 4}, {1, 9}, {2, 4}, {2, 9}, {3, 3}, {3, 7}, {4, 3}, {5, 3}};
    for (const auto& pair : kPairs)
        if (pair[0] == location && pair[1] == level)
            return true;
    return false;
}

} // namespace

void GameScreen::QueuedSounds::Play(const char* name)
{
    g_soundQueue.Play(name);
}

void GameScreen::QueuedSounds::PlayIfFree(const char* name)
{
    g_soundQueue.PlayIfFree(name);
}

void GameScreen::QueuedSounds::PlayDestroyItem()
{
    PlayDirect("destroy_item");
}

// Bypasses g_soundQueue, so whatever limits the queue sets do not hold for this sound.
void GameScreen::QueuedSounds::PlayDirect(const char* name)
{
    if (Sound* sound = FindSound(name))
        sound->Play(false);
}

void GameScreen::QueuedSounds::Update()
{
    g_soundQueue.Update();
}

// The play field gets the addresses of this object's own members and of the screen itself as its
// play state, so the screen must stay in place while the field is in use.
GameScreen::GameScreen()
{
    mPlayField.SetInput(&mInput);
    mPlayField.SetSounds(&mSounds);
    mPlayField.GetEffects().SetPlayState(this);
    g_levelTime = 0.0f;
    g_gameState = GS_WAIT_START;
}

GameScreen::~GameScreen() = default;

void GameScreen::Start()
{
    g_currentScreen = SCREEN_GAME;

    // Needed on every entry, because g_location and g_level may have changed since the last one;
    // the windows and effects below are made only once.
    LoadScene();

    if (!mLoaded)
        LoadOnce();

    Enable(mGameMenuWindow, false);
    Enable(mTryAgainWindow, false);
    for (const char* name : Hints::kWindows)
        Enable(GetHintWindow(name), false);
    Enable(mWarningWindow, false);
    g_gameState = GS_WAIT_START;
    Enable(mStatisticsWindow, false);
    Enable(mGameMenuWindow, false);
    Enable(mTimeIsUpWindow, false);
    mTopPanel.Init();
    // The panel and the field stay inactive until the start click in UpdateLevelStart activates
    // them.
    mTopPanel.SetActive(false);
    mPlayField.SetActive(false);
    // Makes the next start click load the level instead of resuming the one on the field.
    mMayStart = true;
    mHintTimer = 0.0f;
    g_hintStep = 0;
    mMedalsAlpha = 0.0f;
    mMedalTimer = 0.0f;
    mMedalsShown = 0;
    mRankScale = 2.0f;
    mMedal = 0;
    // Every way out of the play screen has already stopped the sound this pointed to.
    g_ambientSound = nullptr;
    // With the pointer cleared above, this skips its fade-out and only starts the new sound.
    PlayAmbience();
}

void GameScreen::LoadScene()
{
    // Fills the list up with nulls so that the index below is valid: with two entries present,
    // three are added.
    while (g_scenes.mUsed < kLocations)
        g_scenes.Add(nullptr);
    mScene = nullptr;
    if (g_location >= 1 && g_location <= kLocations)
    {
        // A reference to the slot, so that a newly made scene is stored in g_scenes and found
        // again on the next entry. A location outside 1 to 5 never gets here and leaves mScene
        // null.
        Scene*& slot = g_scenes[g_location - 1u];
        if (slot == nullptr && mSceneMaker != nullptr)
            slot = mSceneMaker->MakeScene(g_location);
        mScene = slot;
    }
    if (mScene)
    {
        // Done for a scene kept from an earlier visit too, which brings it to the current level.
        mScene->Load();
        mScene->SetStep(g_level);
    }
}

void GameScreen::LoadOnce()
{
    // Set even if a manager turns out to be missing: the pointers it would have filled stay null,
    // and later calls of Start do not try again.
    mLoaded = true;
    mPlayField.Init(&mTopPanel);
    SpriteManager* sprites = SpriteManager::GetSingleton();
    GuiManager* gui = GuiManager::GetSingleton();
    ParticleManager* particles = ParticleManager::GetSingleton();
    if (sprites)
    {
        mDimSprite = sprites->CreateSprite("empty");
        if (mDimSprite)
            mDimSprite->SetColour(0.0f, 0.0f, 0.0f, 0.4f);
        mMedalsAnim = sprites->CreateAnimation("medal.lua", "medals");
        mRankAnim = sprites->CreateAnimation("medal.lua", "rank");
        if (mMedalsAnim)
            mMedalsPos = mMedalsAnim->GetPos();
    }
    if (gui)
    {
        mGameMenuWindow = gui->CreateContainer("gamemenu.gui", "GameMenu");
        mStatisticsWindow = gui->CreateContainer("statistics.gui", "Statistics");
        mTimeIsUpWindow = gui->CreateContainer("timeisup.gui", "TimeIsUp");
        mContinueWindow = gui->CreateContainer("gamegui.gui", "Continue");
    }
    OptionsDialog::Create();
    // The flash bonus's beams draw this picture: load it now rather than in the middle of play.
    if (sprites)
        sprites->CreateSprite("line01.png");
    if (particles)
    {
        mCapsuleLight = particles->CreateParticleSystem("capsulelight.particle", "capsulelight");
        mLevelCompleted = particles->CreateParticleSystem("level_completed.particle", "level_completed");
        mStatsParticle = particles->CreateParticleSystem("statistics.particle", "statistics");
        mMedalParticles.Add(particles->CreateParticleSystem("medal.particle", "medal"));
    }
    if (gui)
    {
        ReadHintWindows(*gui);
        mTryAgainWindow = gui->CreateContainer("tryagain.gui", "TryAgain");
    }
}

void GameScreen::PlaySound(const char* name)
{
    if (Sound* sound = FindSound(name))
        sound->Play(false);
}

// The pointer stays set after the stop; it is replaced when the next music or ambience starts.
void GameScreen::StopAmbient()
{
    if (g_ambientSound)
        g_ambientSound->StopAll();
}

void GameScreen::PlayLevelMusic()
{
    // The old sound fades out while the new one fades in, so g_ambientSound must still hold the
    // old one here.
    if (g_ambientSound)
        g_ambientSound->FadeOut();
    // Cycles through three tracks: levels 0, 1, 2 and 3 give music1, music2, music3 and music1
    // again. The unsigned cast keeps the remainder from being negative.
    const int k = static_cast<int>(static_cast<std::uint32_t>(g_level) % 3u) + 1;
    g_ambientSound = FindSound("music" + std::to_string(k));
    if (g_ambientSound)
        g_ambientSound->PlayFadeIn(true);
}

void GameScreen::PlayAmbience()
{
    if (g_ambientSound)
        g_ambientSound->FadeOut();
    const char* name = nullptr;
    switch (g_location)
    {
    case 1:
        // Level 8 and above end up with "night", as would a negative level.
        name = g_level == 0                     ? "rain"
               : g_level == 1                   ? "wind"
               : (g_level >= 2 && g_level <= 7) ? "birds"
                                                : "night";
        break;
    case 2:
        name = "birds";
        break;
    case 3:
        name = "water";
        break;
    case 4:
        name = "wind";
        break;
    case 5:
        name = (g_level >= 0 && g_level <= 6) ? "dulvek" : "mwin";
        break;
    default:
        break;
    }
    // An unknown location clears the pointer, so the sound just faded out is no longer held as the
    // current one.
    g_ambientSound = name ? FindSound(name) : nullptr;
    if (g_ambientSound)
        g_ambientSound->PlayFadeIn(true);
}

void GameScreen::OpenGameMenu()
{
    // A full capsule means that the win is running. UpdateWin only works in GS_PLAYING, so opening
    // the menu now would interrupt it.
    if (mTopPanel.IsCapsuleFull())
        return;
    g_gameState = GS_GAME_MENU;
    Enable(mGameMenuWindow, true);
    mTopPanel.SetActive(false);
    mPlayField.SetActive(false);
}

// Empties the scene's slot as well, so the next LoadScene asks the scene maker for a fresh one.
void GameScreen::DeleteScene()
{
    if (mScene == nullptr)
        return;
    // The slot must not keep a pointer to the deleted scene.
    for (unsigned i = 0; i < g_scenes.mUsed; ++i)
        if (g_scenes[i] == mScene)
            g_scenes[i] = nullptr;
    delete mScene;
    mScene = nullptr;
}

bool GameScreen::LoadProgress()
{
    return Profiles::LoadUser();
}

bool GameScreen::IsPlaying() const
{
    return g_gameState == GS_PLAYING;
}

void GameScreen::StopMusic()
{
    StopAmbient();
}

// Only sets the state; the window itself opens in the next BeginFrame.
void GameScreen::TryAgain()
{
    g_gameState = GS_TRY_AGAIN;
}

void GameScreen::BeginFrame()
{
    // The window still being disabled shows that it has not been opened yet, so this block runs
    // once for each failed try.
    if (g_gameState == GS_TRY_AGAIN && mTryAgainWindow != nullptr && mTryAgainWindow->IsDisabled())
    {
        mTopPanel.SetActive(false);
        mPlayField.SetActive(false);
        mTryAgainWindow->SetDisabled(false);
    }
    GuiManager* gui = GuiManager::mSingleton;
    // Taken once a frame and kept for the click handling in RunFrame.
    mMessage = gui ? gui->GetMessage() : nullptr;
    // Held for the whole frame, so that LocationEndMode and UpdateLevelStart decide on the same
    // answer even if the scene changes in between.
    mFinale = mScene != nullptr && mScene->IsFinaleRunning();
}

int GameScreen::LocationEndMode()
{
    // A running finale holds the location open, whatever the level.
    if (mFinale)
        return 0;
    const std::uint32_t level = static_cast<std::uint32_t>(g_level);
    switch (g_location)
    {
    case 1:
        return level >= 11 ? 12 : 0;
    case 2:
        return level >= 11 ? 10 : 0;
    case 3:
        return level >= 10 ? 9 : 0;
    case 4:
        return level >= 8 ? 11 : 0;
    // This location never opens the map: from level 7 on, UpdateLevelStart turns the next click
    // into the return to the main menu.
    case 5:
        // The game waits for the click that ends it.
        if (level >= 7)
            g_gameState = GS_WAIT_START;
        return 0;
    default:
        return 0;
    }
}

void GameScreen::LeaveLocation()
{
    StopAmbient();
    // The last location has no successor, so the number stays at 5.
    if (g_location < kLocations)
        ++g_location;
    g_level = 0;
    // Saved after both changes, so that the profile is written with the new location at its first
    // level.
    Profiles::SaveUser();
}

GameScreen::Leave GameScreen::OnClick(GuiElement* clicked, Application& application)
{
    using Handler = Leave (GameScreen::*)(Application&);
    static const struct
    {
        const char* name;
        Handler handler;
    } kButtons[] = {
        {"Game_GameMenu", &GameScreen::OnGameMenuButton},
        {"Game_Eye", &GameScreen::OnEyeButton},
        {"GameMenu_ResumeGame", &GameScreen::OnResumeButton},
        {"GameMenu_Options", &GameScreen::OnOptionsButton},
        {"Statistics_OK", &GameScreen::OnStatisticsOk},
        {"GameMenu_Exit", &GameScreen::OnExitButton},
        {"Options_OK", &GameScreen::OnOptionsOk},
        {"TimeIsUp_OK", &GameScreen::OnTimeIsUpOk},
        {"TryAgain_Skip", &GameScreen::OnTryAgainSkip},
        {"TryAgain_Try", &GameScreen::OnTryAgainTry},
        {"Warning_OK", &GameScreen::OnWarningOk},
        {"Restart_Restart", &GameScreen::OnRestartButton},
    };
    const std::string& name = clicked->GetName();
    // The table goes before the suffix rule below; otherwise names such as "Statistics_OK" would
    // be taken for hint windows.
    for (const auto& button : kButtons)
        if (name == button.name)
            return (this->*button.handler)(application);
    // More than three characters ensures a window name in front of the suffix and keeps the
    // subtraction from wrapping around. For "Abc_OK" the comparison starts at position 3 and
    // CloseHint gets "Abc".
    if (name.size() > 3 && name.compare(name.size() - 3, 3, "_OK") == 0)
        CloseHint(name.substr(0, name.size() - 3), application);
    return kStay;
}

GameScreen::Leave GameScreen::OnGameMenuButton(Application&)
{
    OpenGameMenu();
    return kStay;
}

GameScreen::Leave GameScreen::OnEyeButton(Application&)
{
    if (!mTopPanel.IsCapsuleFull())
    {
        PlayAmbience();
        g_gameState = GS_WAIT_START;
        mTopPanel.SetActive(false);
        mPlayField.SetActive(false);
        // The level on the field is kept: the next click goes back to play without LoadLevel.
        mMayStart = false;
    }
    return kStay;
}

GameScreen::Leave GameScreen::OnResumeButton(Application&)
{
    g_gameState = GS_PLAYING;
    Enable(mGameMenuWindow, false);
    mTopPanel.SetActive(true);
    mPlayField.SetActive(true);
    return kStay;
}

GameScreen::Leave GameScreen::OnOptionsButton(Application& application)
{
    OptionsDialog::Fill(application);
    g_gameState = GS_OPTIONS;
    Enable(mGameMenuWindow, false);
    Enable(g_optionsWindow, true);
    return kStay;
}

GameScreen::Leave GameScreen::OnStatisticsOk(Application&)
{
    mMayStart = true;
    // Raised before SetStep and PlayAmbience, which both depend on the new level.
    g_level += 1;
    g_gameState = GS_WAIT_START;
    Enable(mStatisticsWindow, false);
    if (mScene)
        mScene->SetStep(g_level);
    // The panel's scores reach the globals only when the window is confirmed, and by then
    // OpenStatistics has added the time bonus.
    g_levelScore = mTopPanel.mLevelScore;
    g_totalScore = mTopPanel.mTotalScore;
    g_medalTotal += mMedal;
    mParticles.Clear();
    PlayAmbience();
    return kStay;
}

GameScreen::Leave GameScreen::OnExitButton(Application&)
{
    Profiles::SaveUser();
    // Start drops the ambient pointer without stopping the sound, so it has to be stopped before
    // the screen is left.
    StopAmbient();
    Enable(mStatisticsWindow, false);
    Enable(mGameMenuWindow, false);
    Enable(mTopPanel.mRestartWindow, false);
    return kMainMenu;
}

GameScreen::Leave GameScreen::OnOptionsOk(Application& application)
{
    OptionsDialog::Apply(application);
    // Closing the options leads back to the game menu, not straight into play.
    g_gameState = GS_GAME_MENU;
    Enable(mGameMenuWindow, true);
    return kStay;
}

GameScreen::Leave GameScreen::OnTimeIsUpOk(Application&)
{
    mPlayField.GetEffects().Clear();
    // UpdateTimeUp has set mMayStart, so the next click loads the same level again.
    g_gameState = GS_WAIT_START;
    Enable(mTimeIsUpWindow, false);
    return kStay;
}

// Moves on like the statistics button, but writes no scores to the globals and adds no medal.
GameScreen::Leave GameScreen::OnTryAgainSkip(Application&)
{
    mMayStart = true;
    Enable(mTryAgainWindow, false);
    g_level += 1;
    g_gameState = GS_WAIT_START;
    if (mScene)
        mScene->SetStep(g_level);
    PlayAmbience();
    return kStay;
}

GameScreen::Leave GameScreen::OnTryAgainTry(Application&)
{
    mMayStart = true;
    Enable(mTryAgainWindow, false);
    g_gameState = GS_WAIT_START;
    // Must happen before the next LoadLevel, whose SaveScore would otherwise keep the points of
    // the failed try.
    mTopPanel.RestoreScore();
    return kStay;
}

GameScreen::Leave GameScreen::OnWarningOk(Application&)
{
    g_soundQueue.Play("time_down");
    mTopPanel.AddTime(-20.0f);
    Enable(mWarningWindow, false);
    mPlayField.mBusy = false;
    g_gameState = GS_PLAYING;
    // If the window or a check box of that name and type is missing, g_tipsEnabled keeps its
    // value.
    if (mWarningWindow)
        if (auto* box = dynamic_cast<GuiCheckBox*>(mWarningWindow->GetElement("CheckBox")))
            g_tipsEnabled = box->IsChecked() ? 1 : 0;
    mPlayField.mWarningDue = false;
    return kStay;
}

GameScreen::Leave GameScreen::OnRestartButton(Application&)
{
    // Refused during the win and while the figures' mode is not 0, the same condition that makes
    // RunFrame mark the field busy.
    if (!mTopPanel.IsCapsuleFull() && mPlayField.GetFigures().mMode == 0)
    {
        // Loads the level directly rather than through LoadLevel, so SaveScore is not called and
        // repeated restarts all return to the score the level began with.
        mLevel.Load(g_level, &mPlayField);
        g_levelTime = 0.0f;
        mTopPanel.RestoreScore();
    }
    return kStay;
}

GameScreen::Leave GameScreen::RunFrame(Application& application)
{
    // 4. The click of this frame.
    if (mMessage != nullptr && mMessage->GetState() == GUI_CLICKED)
    {
        // The options dialog sees the click before the button table does.
        OptionsDialog::OnClick(mMessage);
        if (OnClick(mMessage, application) == kMainMenu)
            return kMainMenu;
    }

    // 5. Volumes; a lost activation pauses the level.
    OptionsDialog::UpdateVolumes();
    // OpenGameMenu does nothing while the capsule is full, so losing the activation does not
    // disturb a win.
    if (g_gameState == GS_PLAYING && !application.IsActive())
        OpenGameMenu();

    // 6.
    const float dt = scenefx::FrameDelta();
    // The hint fade takes as long as dt needs to add up to 0.5, since 2 × 0.5 reaches the limit of
    // 1.
    mHintAlpha += 2.0f * dt;
    if (mHintAlpha > 1.0f)
        mHintAlpha = 1.0f;

    // 7.
    UpdateStatistics();

    // 8. The level is won.
    const bool winning = UpdateWin(dt);

    // 9. The busy flag.
    if (mPlayField.GetFigures().mMode != 0)
        mPlayField.mBusy = true;
    else if (!winning && g_gameState == GS_PLAYING)
        mPlayField.mBusy = false;

    // 10.
    UpdateHints();

    // 11.
    const std::int32_t mode = mPlayField.GetFigures().mMode;

    // 12. The click that starts (or resumes) a level.
    if (UpdateLevelStart(mode) == kMainMenu)
        return kMainMenu;

    // 13.
    if (g_gameState == GS_PLAYING)
        g_levelTime += dt;

    // 14.
    if (mScene)
        mScene->Update();
    // The panel and the field update before the clock angle is read, so steps 15 and 16 see what
    // this frame did to it.
    mTopPanel.Update();
    mPlayField.Update();

    // 15. Time up, once for each end of the clock.
    const float angle = mTopPanel.GetClockAngle();
    UpdateTimeUp(angle);

    // 16. The warning music in the last radian of the clock.
    UpdateClockMusic(angle);
    return kStay;
}

// Called each frame; while it returns true, RunFrame leaves the busy flag set even if the figures
// are idle. It ends itself, because OpenStatistics moves the state out of GS_PLAYING.
bool GameScreen::UpdateWin(float dt)
{
    if (g_gameState != GS_PLAYING || !mTopPanel.IsCapsuleFull())
        return false;
    mPlayField.mBusy = true;
    if (mCapsuleLight)
        mCapsuleLight->Update(dt);
    if (mLevelCompleted)
        mLevelCompleted->Update(dt);
    StopAmbient();
    PlaySound("win");
    // The statistics wait for the light effect to run out; without that effect they open in the
    // first winning frame.
    if (mCapsuleLight == nullptr || !mCapsuleLight->IsAlive())
        OpenStatistics();
    return true;
}

void GameScreen::OpenStatistics()
{
    HideStatistics();
    mMedal = 0;
    mMedalsAlpha = 0.0f;
    mMedalTimer = 0.0f;
    mMedalsShown = 0;
    mRankScale = 2.0f;
    mStatsTimer = 0.0f;
    mStatsStep = 0;
    g_gameState = GS_STATISTICS;
    Enable(mStatisticsWindow, true);
    mPlayField.SetActive(false);
    mTopPanel.SetActive(false);
    // Sets the mTimeBonus that the next line adds to the score, so the order matters.
    mTopPanel.ComputeTimeBonus();
    mTopPanel.AddScore(mTopPanel.mTimeBonus);
    if (mLevelCompleted)
        mLevelCompleted->Restart();
    // The effect has just run out. Restarting it gets it ready for the next win, where a dead
    // effect would open the statistics at once.
    if (mCapsuleLight)
        mCapsuleLight->Restart();
}

GameScreen::Leave GameScreen::UpdateLevelStart(std::int32_t mode)
{
    InputManager* input = InputManager::mSingleton;
    if (input != nullptr && input->MouseClicked() && g_gameState == GS_WAIT_START && !mFinale)
    {
        if (mScene)
            mScene->FinishStep();
        // The closing click of the game, once the finale is no longer running.
        if (g_location == 5 && static_cast<std::uint32_t>(g_level) >= 7u)
        {
            StopAmbient();
            Profiles::ResetProgress();
            // Set after the reset and before the save, so that the saved state is the cleared
            // progress with expert mode on.
            g_expertMode = 1;
            Profiles::SaveUser();
            Enable(mGameMenuWindow, false);
            Enable(mTopPanel.mRestartWindow, false);
            return kMainMenu;
        }
        // After the eye button mMayStart is false, and the click only resumes. The unsigned cast
        // also rules out a negative level.
        if (static_cast<std::uint32_t>(g_level) < 20u && mMayStart)
            LoadLevel();
        g_levelMusicStarted = 0;
        mPlayField.SetActive(true);
        mTopPanel.SetActive(true);
        g_gameState = GS_PLAYING;
        g_levelMusicStarted = 1;
        PlayLevelMusic();
    }
    else if (mode == 1 && g_gameState == GS_PLAYING && g_levelMusicStarted == 0)
    {
        // Keeps the music from starting again in each frame of the same move; a later frame with
        // mode 0 clears the flag.
        g_levelMusicStarted = 1;
        PlayLevelMusic();
    }
    else if (mode == 0)
    {
        g_levelMusicStarted = 0;
    }
    return kStay;
}

void GameScreen::LoadLevel()
{
    mLevel.Load(g_level, &mPlayField);
    g_levelTime = 0.0f;
    g_hintStep = 0;
    mHintTimer = 0.0f;
    // Stores the score the player brings into the level, which RestoreScore gives back on a retry
    // or restart.
    mTopPanel.SaveScore();
    if (GuiContainer* restart = mTopPanel.mRestartWindow)
    {
        // Hidden and disabled go together, so that an unseen button cannot be clicked.
        const bool shown = ShowsRestart(g_location, g_level);
        restart->SetVisible(shown);
        restart->SetDisabled(!shown);
    }
}

void GameScreen::UpdateTimeUp(float angle)
{
    // An exact comparison: the panel has to report the end of the clock as g_halfPi itself, as a
    // slightly smaller angle does not count.
    if (angle == g_halfPi)
    {
        // The angle can stay at its end for many frames; the flag lets the first one act, and any
        // other angle clears it again.
        if (g_timeUpHandled == 0)
        {
            StopAmbient();
            PlaySound("time_is_up");
            g_gameState = GS_TIME_UP;
            g_timeUpHandled = 1;
            Enable(mTimeIsUpWindow, true);
            Enable(mStatisticsWindow, false);
            mPlayField.SetActive(false);
            mTopPanel.SetActive(false);
            mMayStart = true;
        }
    }
    else
    {
        g_timeUpHandled = 0;
    }
}

void GameScreen::UpdateClockMusic(float angle)
{
    // Zone 1 is the final stretch. Taking g_halfPi as about 1.571, the border lies near 0.571: an
    // angle of 0.6 is in zone 1 and 0.5 in zone 2.
    g_clockZone = angle > g_halfPi - 1.0f ? 1 : 2;
    if (g_clockZone != g_prevClockZone)
    {
        if (g_clockZone == 1)
        {
            if (g_ambientSound)
                g_ambientSound->FadeOut();
            // Takes the place of the level music in g_ambientSound, so StopAmbient also silences
            // the warning.
            g_ambientSound = FindSound("time_warning_music");
            if (g_ambientSound)
                g_ambientSound->PlayFadeIn(true);
        }
        else if (g_gameState == GS_PLAYING)
        {
            // The clock has moved back out of the final stretch. Outside play only the zone is
            // noted and no music starts.
            PlayLevelMusic();
        }
    }
    g_prevClockZone = g_clockZone;
}

bool GameScreen::IsLocationOver() const
{
    return static_cast<std::uint32_t>(g_level) >= LevelBound(g_location);
}

// Draws from back to front: scene, prompt, panel, field, effects, then the window of the state.
void GameScreen::Render()
{
    if (mScene)
        mScene->Render();
    if (g_gameState == GS_WAIT_START && mContinueWindow != nullptr)
    {
        // Past the last level the prompt disappears, except in location 5, where it returns once
        // the finale is over because a click is still awaited.
        const bool ahead =
            !IsLocationOver() || (g_location == 5 && (mScene == nullptr || !mScene->IsFinaleRunning()));
        if (ahead)
            mContinueWindow->Render();
    }
    mTopPanel.Draw();
    mPlayField.Draw();
    // Separate from Draw so that the panel's effects lie above the play field.
    mTopPanel.DrawEffects();
    if (mCapsuleLight)
        mCapsuleLight->Draw();
    if (mLevelCompleted)
        mLevelCompleted->Draw();

    // Darkens the 800 by 600 screen behind a window with the black sprite of alpha 0.4.
    auto veil = [this]
    {
        if (mDimSprite)
            mDimSprite->DrawScale(0, 0, 800, 600);
    };
    auto show = [](GuiContainer* window)
    {
        if (window)
            window->Render();
    };
    switch (g_gameState)
    {
    case GS_GAME_MENU:
        veil();
        show(mGameMenuWindow);
        break;
    case GS_STATISTICS:
        veil();
        show(mStatisticsWindow);
        DrawMedals();
        break;
    // Two veils make the background darker than behind the other windows: with ordinary blending
    // 0.6 × 0.6 = 0.36 of its brightness remains.
    case GS_OPTIONS:
        veil();
        veil();
        show(g_optionsWindow);
        break;
    case GS_TIME_UP:
        veil();
        show(mTimeIsUpWindow);
        break;
    case GS_HINT:
        DrawHint();
        break;
    case GS_TRY_AGAIN:
        veil();
        show(mTryAgainWindow);
        break;
    default:
        break;
    }
    // The warning has no state in the switch above; its own enabled flag decides, and it is drawn
    // over whatever the state shows.
    if (IsEnabled(mWarningWindow))
        mWarningWindow->Render();
    // Last, so that these particles appear on top of the windows.
    mParticles.Draw();
}
