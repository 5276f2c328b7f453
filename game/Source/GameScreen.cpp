#include "GameScreen.h"

#include "GameGlobals.h"
#include "Hints.h"
#include "LocationSceneMaker.h"
#include "OptionsDialog.h"
#include "Profiles.h"
#include "Scene.h"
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

constexpr int kLocations = 5;

Sound* FindSound(const std::string& name)
{
    SoundManager* sounds = SoundManager::mSingleton;
    return sounds ? sounds->GetByName(name, false) : nullptr;
}

void Enable(GuiContainer* window, bool enabled)
{
    if (window)
        window->SetDisabled(!enabled);
}

bool IsEnabled(const GuiContainer* window)
{
    return window != nullptr && !window->IsDisabled();
}

float FrameDelta()
{
    TimerManager* timer = TimerManager::mSingleton;
    return timer ? timer->GetDelta() : 0.0f;
}

// The last level index of each location is one below its bound.
std::uint32_t LevelBound(int location)
{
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

void GameScreen::QueuedSounds::PlayDirect(const char* name)
{
    if (Sound* sound = FindSound(name))
        sound->Play(false);
}

void GameScreen::QueuedSounds::Update()
{
    g_soundQueue.Update();
}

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

    while (g_scenes.mUsed < kLocations)
        g_scenes.Add(nullptr);
    mScene = nullptr;
    if (g_location >= 1 && g_location <= kLocations)
    {
        Scene*& slot = g_scenes[g_location - 1u];
        if (slot == nullptr && mSceneMaker != nullptr)
            slot = mSceneMaker->MakeScene(g_location);
        mScene = slot;
    }
    if (mScene)
    {
        mScene->Load();
        mScene->SetStep(g_level);
    }

    if (!mLoaded)
    {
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
            auto read = [gui](const char* table) { return gui->CreateContainer("gamehints.gui", table); };
            mHintsLevel01.Add(read("Level01"));
            mHintsLevel01.Add(read("Level01_1"));
            mHintsLevel01.Add(read("Level01_2"));
            mHintsLevel02.Add(read("Level02"));
            mHintsLevel02.Add(read("Level02_1"));
            mHintsLevel03.Add(read("Level03"));
            mHintsLevel03.Add(read("Level03_1"));
            mHintLevel04 = read("Level04");
            mHintLevel05 = read("Level05");
            mHintLevel08 = read("Level08");
            mHintLevel09 = read("Level09");
            mHintsLevel011.Add(read("Level011"));
            mHintsLevel011.Add(read("Level011_1"));
            mHintLevel13 = read("Level13");
            mHintLevel17 = read("Level17");
            mHintLevel111 = read("Level111");
            mWarningWindow = read("Warning");
            mTryAgainWindow = gui->CreateContainer("tryagain.gui", "TryAgain");
        }
    }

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
    mTopPanel.SetActive(false);
    mPlayField.SetActive(false);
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
    PlayAmbience();
}

GuiContainer* GameScreen::GetHintWindow(const std::string& name)
{
    auto at = [](Array<GuiContainer*>& list, unsigned index) -> GuiContainer*
    { return index < list.mUsed ? list[index] : nullptr; };
    if (name == "Level01")
        return at(mHintsLevel01, 0);
    if (name == "Level01_1")
        return at(mHintsLevel01, 1);
    if (name == "Level01_2")
        return at(mHintsLevel01, 2);
    if (name == "Level02")
        return at(mHintsLevel02, 0);
    if (name == "Level02_1")
        return at(mHintsLevel02, 1);
    if (name == "Level03")
        return at(mHintsLevel03, 0);
    if (name == "Level03_1")
        return at(mHintsLevel03, 1);
    if (name == "Level04")
        return mHintLevel04;
    if (name == "Level05")
        return mHintLevel05;
    if (name == "Level08")
        return mHintLevel08;
    if (name == "Level09")
        return mHintLevel09;
    if (name == "Level011")
        return at(mHintsLevel011, 0);
    if (name == "Level011_1")
        return at(mHintsLevel011, 1);
    if (name == "Level13")
        return mHintLevel13;
    if (name == "Level17")
        return mHintLevel17;
    if (name == "Level111")
        return mHintLevel111;
    if (name == "Warning")
        return mWarningWindow;
    return nullptr;
}

void GameScreen::PlaySound(const char* name)
{
    if (Sound* sound = FindSound(name))
        sound->Play(false);
}

void GameScreen::StopAmbient()
{
    if (g_ambientSound)
        g_ambientSound->StopAll();
}

void GameScreen::PlayLevelMusic()
{
    if (g_ambientSound)
        g_ambientSound->FadeOut();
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
    g_ambientSound = name ? FindSound(name) : nullptr;
    if (g_ambientSound)
        g_ambientSound->PlayFadeIn(true);
}

void GameScreen::OpenGameMenu()
{
    if (mTopPanel.IsCapsuleFull())
        return;
    g_gameState = GS_GAME_MENU;
    Enable(mGameMenuWindow, true);
    mTopPanel.SetActive(false);
    mPlayField.SetActive(false);
}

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

void GameScreen::TryAgain()
{
    g_gameState = GS_TRY_AGAIN;
}

void GameScreen::BeginFrame()
{
    if (g_gameState == GS_TRY_AGAIN && mTryAgainWindow != nullptr && mTryAgainWindow->IsDisabled())
    {
        mTopPanel.SetActive(false);
        mPlayField.SetActive(false);
        mTryAgainWindow->SetDisabled(false);
    }
    GuiManager* gui = GuiManager::mSingleton;
    mMessage = gui ? gui->GetMessage() : nullptr;
    mFinale = mScene != nullptr && mScene->IsFinaleRunning();
}

int GameScreen::LocationEndMode()
{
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
    if (g_location < kLocations)
        ++g_location;
    g_level = 0;
    Profiles::SaveUser();
}

GameScreen::Leave GameScreen::OnClick(GuiElement* clicked, Application& application)
{
    const std::string& name = clicked->GetName();
    if (name == "Game_GameMenu")
        OpenGameMenu();

    if (name == "Game_Eye")
    {
        if (!mTopPanel.IsCapsuleFull())
        {
            PlayAmbience();
            g_gameState = GS_WAIT_START;
            mTopPanel.SetActive(false);
            mPlayField.SetActive(false);
            mMayStart = false;
        }
    }
    else if (name == "GameMenu_ResumeGame")
    {
        g_gameState = GS_PLAYING;
        Enable(mGameMenuWindow, false);
        mTopPanel.SetActive(true);
        mPlayField.SetActive(true);
    }
    else if (name == "GameMenu_Options")
    {
        OptionsDialog::Fill(application);
        g_gameState = GS_OPTIONS;
        Enable(mGameMenuWindow, false);
        Enable(g_optionsWindow, true);
    }
    else if (name == "Statistics_OK")
    {
        mMayStart = true;
        g_level += 1;
        g_gameState = GS_WAIT_START;
        Enable(mStatisticsWindow, false);
        if (mScene)
            mScene->SetStep(g_level);
        g_levelScore = mTopPanel.mLevelScore;
        g_totalScore = mTopPanel.mTotalScore;
        g_medalTotal += mMedal;
        mParticles.Clear();
        PlayAmbience();
    }
    else if (name == "GameMenu_Exit")
    {
        Profiles::SaveUser();
        StopAmbient();
        Enable(mStatisticsWindow, false);
        Enable(mGameMenuWindow, false);
        Enable(mTopPanel.mRestartWindow, false);
        return kMainMenu;
    }
    else if (name == "Options_OK")
    {
        OptionsDialog::Apply(application);
        g_gameState = GS_GAME_MENU;
        Enable(mGameMenuWindow, true);
    }
    else if (name == "TimeIsUp_OK")
    {
        mPlayField.GetEffects().Clear();
        g_gameState = GS_WAIT_START;
        Enable(mTimeIsUpWindow, false);
    }
    else if (name == "TryAgain_Skip")
    {
        mMayStart = true;
        Enable(mTryAgainWindow, false);
        g_level += 1;
        g_gameState = GS_WAIT_START;
        if (mScene)
            mScene->SetStep(g_level);
        PlayAmbience();
    }
    else if (name == "TryAgain_Try")
    {
        mMayStart = true;
        Enable(mTryAgainWindow, false);
        g_gameState = GS_WAIT_START;
        mTopPanel.RestoreScore();
    }
    else if (name == "Warning_OK")
    {
        g_soundQueue.Play("time_down");
        mTopPanel.AddTime(-20.0f);
        Enable(mWarningWindow, false);
        mPlayField.mBusy = false;
        g_gameState = GS_PLAYING;
        if (mWarningWindow)
            if (auto* box = dynamic_cast<GuiCheckBox*>(mWarningWindow->GetElement("CheckBox")))
                g_tipsEnabled = box->IsChecked() ? 1 : 0;
        mPlayField.mWarningDue = false;
    }
    else if (name == "Restart_Restart")
    {
        if (!mTopPanel.IsCapsuleFull() && mPlayField.GetFigures().mMode == 0)
        {
            mLevel.Load(g_level, &mPlayField);
            g_levelTime = 0.0f;
            mTopPanel.RestoreScore();
        }
    }
    else if (name.size() > 3 && name.compare(name.size() - 3, 3, "_OK") == 0)
    {
        // A hint window's button: the window is the button's name without "_OK".
        const std::string windowName = name.substr(0, name.size() - 3);
        bool isHint = false;
        for (const char* hint : Hints::kWindows)
            isHint = isHint || windowName == hint;
        if (isHint)
        {
            GuiContainer* window = GetHintWindow(windowName);
            Enable(window, false);
            mPlayField.mBusy = false;
            g_hintStep += 1;
            g_gameState = GS_PLAYING;
            if (window)
                if (auto* box = dynamic_cast<GuiCheckBox*>(window->GetElement("CheckBox")))
                {
                    g_tipsEnabled = box->IsChecked() ? 1 : 0;
                    Settings settings;
                    settings.Capture(application);
                    settings.Save();
                }
        }
    }
    return kStay;
}

GameScreen::Leave GameScreen::RunFrame(Application& application)
{
    // 4. The click of this frame.
    if (mMessage != nullptr && mMessage->GetState() == GUI_CLICKED)
    {
        OptionsDialog::OnClick(mMessage);
        if (OnClick(mMessage, application) == kMainMenu)
            return kMainMenu;
    }

    // 5. Volumes; a lost activation pauses the level.
    OptionsDialog::UpdateVolumes();
    if (g_gameState == GS_PLAYING && !application.IsActive())
        OpenGameMenu();

    // 6.
    const float dt = FrameDelta();
    mHintAlpha += 2.0f * dt;
    if (mHintAlpha > 1.0f)
        mHintAlpha = 1.0f;

    // 7.
    UpdateStatistics();

    // 8. The level is won.
    bool winning = false;
    if (g_gameState == GS_PLAYING && mTopPanel.IsCapsuleFull())
    {
        winning = true;
        mPlayField.mBusy = true;
        if (mCapsuleLight)
            mCapsuleLight->Update(dt);
        if (mLevelCompleted)
            mLevelCompleted->Update(dt);
        StopAmbient();
        PlaySound("win");
        if (mCapsuleLight == nullptr || !mCapsuleLight->IsAlive())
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
            mTopPanel.ComputeTimeBonus();
            mTopPanel.AddScore(mTopPanel.mTimeBonus);
            if (mLevelCompleted)
                mLevelCompleted->Restart();
            if (mCapsuleLight)
                mCapsuleLight->Restart();
        }
    }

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
    InputManager* input = InputManager::mSingleton;
    if (input != nullptr && input->MouseClicked() && g_gameState == GS_WAIT_START && !mFinale)
    {
        if (mScene)
            mScene->FinishStep();
        if (g_location == 5 && static_cast<std::uint32_t>(g_level) >= 7u)
        {
            StopAmbient();
            Profiles::ResetProgress();
            g_expertMode = 1;
            Profiles::SaveUser();
            Enable(mGameMenuWindow, false);
            Enable(mTopPanel.mRestartWindow, false);
            return kMainMenu;
        }
        if (static_cast<std::uint32_t>(g_level) < 20u && mMayStart)
        {
            mLevel.Load(g_level, &mPlayField);
            g_levelTime = 0.0f;
            g_hintStep = 0;
            mHintTimer = 0.0f;
            mTopPanel.SaveScore();
            if (GuiContainer* restart = mTopPanel.mRestartWindow)
            {
                const bool shown = ShowsRestart(g_location, g_level);
                restart->SetVisible(shown);
                restart->SetDisabled(!shown);
            }
        }
        g_levelMusicStarted = 0;
        mPlayField.SetActive(true);
        mTopPanel.SetActive(true);
        g_gameState = GS_PLAYING;
        g_levelMusicStarted = 1;
        PlayLevelMusic();
    }
    else if (mode == 1 && g_gameState == GS_PLAYING && g_levelMusicStarted == 0)
    {
        g_levelMusicStarted = 1;
        PlayLevelMusic();
    }
    else if (mode == 0)
    {
        g_levelMusicStarted = 0;
    }

    // 13.
    if (g_gameState == GS_PLAYING)
        g_levelTime += dt;

    // 14.
    if (mScene)
        mScene->Update();
    mTopPanel.Update();
    mPlayField.Update();

    // 15. Time up, once for each end of the clock.
    const float angle = mTopPanel.GetClockAngle();
    if (angle == g_halfPi)
    {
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

    // 16. The warning music in the last radian of the clock.
    g_clockZone = angle > g_halfPi - 1.0f ? 1 : 2;
    if (g_clockZone != g_prevClockZone)
    {
        if (g_clockZone == 1)
        {
            if (g_ambientSound)
                g_ambientSound->FadeOut();
            g_ambientSound = FindSound("time_warning_music");
            if (g_ambientSound)
                g_ambientSound->PlayFadeIn(true);
        }
        else if (g_gameState == GS_PLAYING)
        {
            PlayLevelMusic();
        }
    }
    g_prevClockZone = g_clockZone;
    return kStay;
}

bool GameScreen::IsLocationOver() const
{
    return static_cast<std::uint32_t>(g_level) >= LevelBound(g_location);
}

void GameScreen::Render()
{
    if (mScene)
        mScene->Render();
    if (g_gameState == GS_WAIT_START && mContinueWindow != nullptr)
    {
        const bool ahead =
            !IsLocationOver() || (g_location == 5 && (mScene == nullptr || !mScene->IsFinaleRunning()));
        if (ahead)
            mContinueWindow->Render();
    }
    mTopPanel.Draw();
    mPlayField.Draw();
    mTopPanel.DrawEffects();
    if (mCapsuleLight)
        mCapsuleLight->Draw();
    if (mLevelCompleted)
        mLevelCompleted->Draw();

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
        if (mMedalsAnim)
        {
            mMedalsAnim->SetColour(1.0f, 1.0f, 1.0f, mMedalsAlpha);
            for (int i = 0; i < 5; ++i)
                mMedalsAnim->DrawFrame(static_cast<int>(mMedalsPos.x + 53.0f * i),
                                       static_cast<int>(mMedalsPos.y), i < mMedalsShown ? 1 : 0);
        }
        if (mRankAnim && mRankScale < 2.0f && mMedalsShown > 0)
        {
            mRankAnim->SetColour(1.0f, 1.0f, 1.0f, 2.0f - mRankScale);
            mRankAnim->DrawFrameEx(mRankAnim->GetPos().x, mRankAnim->GetPos().y,
                                   static_cast<std::uint16_t>(mMedalsShown - 1), mRankScale, mRankScale, 0.0f,
                                   0.0f, 0.0f);
        }
        break;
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
        if (const Hints::Row* row = Hints::Find(g_location, g_level, g_hintStep))
            if (GuiContainer* window = GetHintWindow(row->window))
            {
                window->SetColour(Colour(1.0f, 1.0f, 1.0f, mHintAlpha));
                window->Render();
            }
        break;
    case GS_TRY_AGAIN:
        veil();
        show(mTryAgainWindow);
        break;
    default:
        break;
    }
    if (IsEnabled(mWarningWindow))
        mWarningWindow->Render();
    mParticles.Draw();
}

void GameScreen::OpenHint(GuiContainer* window)
{
    if (window == nullptr)
        return;
    window->SetDisabled(false);
    mHintAlpha = 0.0f;
    g_gameState = GS_HINT;
    PlaySound("hint");
    if (auto* box = dynamic_cast<GuiCheckBox*>(window->GetElement("CheckBox")))
        box->SetChecked(true);
}

void GameScreen::UpdateHints()
{
    if (mPlayField.GetFigures().mMode != 0)
    {
        mHintTimer = 1.0f;
        return;
    }
    if (g_gameState == GS_PLAYING)
    {
        mHintTimer += FrameDelta();
        if (mHintTimer > 0.5f)
        {
            mHintTimer = 0.0f;
            const Hints::Row* row = Hints::Find(g_location, g_level, g_hintStep);
            if (row != nullptr && (!row->tips || g_tipsEnabled))
            {
                GuiContainer* window = GetHintWindow(row->window);
                if (window != nullptr && std::string(row->window) == "Level01_1")
                {
                    // Beside the first of these ground cells that is still a target.
                    static const int kCells[][2] = {{13, 6}, {14, 8}, {15, 10}};
                    for (const auto& cell : kCells)
                        if (mPlayField.GetGround().GetCell(cell[0], cell[1]) > 1)
                        {
                            window->SetPos(Vector2(g_fieldOrigin.x + cell[0] * g_cellSize.x + 100.0f,
                                                   g_fieldOrigin.y + cell[1] * g_cellSize.y - 20.0f));
                            break;
                        }
                }
                OpenHint(window);
            }
        }
    }
    if (g_tipsEnabled)
    {
        if (mPlayField.mRemovedThisFrame)
            Hints::AdvanceStep(g_location, g_level, g_hintStep, mHintTimer);
        if (mPlayField.mWarningDue && mWarningWindow != nullptr && mWarningWindow->IsDisabled())
            OpenHint(mWarningWindow);
    }
    if (g_gameState == GS_HINT)
    {
        mPlayField.mBusy = true;
        mTopPanel.SetClockRunning(false);
    }
}

void GameScreen::HideStatistics()
{
    if (mStatisticsWindow == nullptr)
        return;
    for (const char* name : {"Statistics_Text_TimeLeft", "Statistics_TimeLeft", "Statistics_Text_YourTime",
                             "Statistics_YourTime", "Statistics_Text_LevScore", "Statistics_LevScore",
                             "Statistics_Text_TotScore", "Statistics_TotScore"})
        if (GuiElement* element = mStatisticsWindow->GetElement(name))
            element->SetVisible(false);
}

void GameScreen::Sparkle(const char* textName)
{
    if (mStatsParticle == nullptr || mStatisticsWindow == nullptr)
        return;
    auto* text = dynamic_cast<GuiText*>(mStatisticsWindow->GetElement(textName));
    if (text == nullptr)
        return;
    const float y = text->GetLabel()->GetTextArea().y1 + 15.0f;
    mStatsParticle->SetPos(0, Vector2(250.0f, y));
    mStatsParticle->SetPos(1, Vector2(400.0f, y));
    mParticles.AddCopy(*mStatsParticle);
}

void GameScreen::ShowLine(const char* label, const char* value, const std::string& text)
{
    if (mStatisticsWindow == nullptr)
        return;
    if (GuiElement* element = mStatisticsWindow->GetElement(label))
        element->SetVisible(true);
    if (GuiElement* element = mStatisticsWindow->GetElement(value))
    {
        element->SetVisible(true);
        if (auto* shown = dynamic_cast<GuiText*>(element))
            shown->GetLabel()->SetCaption(text);
    }
}

void GameScreen::UpdateStatistics()
{
    if (g_gameState != GS_STATISTICS)
        return;
    const float dt = FrameDelta();
    mParticles.Update(dt);

    const std::int32_t percent = Statistics::TimeLeftPercent(mTopPanel.GetClockAngle(), mTopPanel.mClockSpeed,
                                                             mTopPanel.mClockStart, mTopPanel.mLevelTime);
    mMedal = Statistics::Medal(percent);

    mStatsTimer += dt;
    if ((mStatsStep == 3 && mMedalsShown != mMedal) || (mStatsStep == 4 && mRankScale != 1.0f))
        mStatsTimer = 0.0f;
    if (mStatsTimer > 0.2f)
    {
        if (mStatsStep > 10)
            mStatsStep = 10;
        mStatsTimer = 0.0f;
        switch (mStatsStep)
        {
        case 1:
            ShowLine("Statistics_Text_TimeLeft", "Statistics_TimeLeft", Statistics::PercentText(percent));
            PlaySound("statistics");
            Sparkle("Statistics_TimeLeft");
            break;
        case 2:
            PlaySound("statistics2");
            break;
        case 3:
            PlaySound("statistics1");
            break;
        case 7:
            ShowLine("Statistics_Text_YourTime", "Statistics_YourTime", Statistics::TimeText(g_levelTime));
            PlaySound("statistics");
            Sparkle("Statistics_YourTime");
            break;
        case 8:
            ShowLine("Statistics_Text_LevScore", "Statistics_LevScore",
                     std::to_string(mTopPanel.mLevelScore));
            PlaySound("statistics");
            Sparkle("Statistics_LevScore");
            break;
        case 9:
            ShowLine("Statistics_Text_TotScore", "Statistics_TotScore",
                     std::to_string(mTopPanel.mTotalScore));
            PlaySound("statistics");
            Sparkle("Statistics_TotScore");
            break;
        default:
            break;
        }
        mStatsStep += 1;
    }

    if (mStatsStep > 2)
    {
        mMedalsAlpha += 0.9f * dt;
        if (mMedalsAlpha > 1.0f)
        {
            mMedalsAlpha = 1.0f;
            mMedalTimer += dt;
            if (mMedalTimer > 0.2f)
            {
                mMedalTimer = 0.0f;
                if (mMedalsShown < mMedal)
                {
                    ParticleSystem* medal = mMedalParticles.mUsed > 0 ? mMedalParticles[0] : nullptr;
                    if (medal)
                    {
                        medal->SetPos(
                            Vector2(mMedalsPos.x + 53.0f * mMedalsShown + 28.0f, mMedalsPos.y + 28.0f));
                        mParticles.AddCopy(*medal);
                    }
                }
                mMedalsShown += 1;
                if (mMedalsShown <= mMedal)
                    PlaySound("medal");
                if (mMedalsShown > mMedal)
                    mMedalsShown = mMedal;
            }
        }
    }
    if (mStatsStep > 3)
    {
        mRankScale -= dt;
        if (mRankScale < 1.0f)
            mRankScale = 1.0f;
    }
}
