// The play screen over the built data set: its start on the location scene, the click that
// starts a level, the game menu, the eye, the lost activation, time up, the win and its
// statistics, try again, and the ways out to the map and the main menu.

#include "GameScreenFixture.h"

#include "Gui/GuiText.h"
#include "Gui/GuiTextLabel.h"
#include "Hints.h"
#include "Particle/ParticleSystem.h"
#include "Profiles.h"
#include "Render/Animation.h"
#include "Statistics.h"

#include <cmath>

namespace
{

using gamescreentest::CountingScene;
using gamescreentest::GameScreenTest;

// Walks through the start in one pass: the scene made by the maker, the windows read from the data
// set, a wait without a click, and a second start that has to reuse all of it.
TEST_F(GameScreenTest, StartOpensOnTheLocationSceneWithItsAmbienceAndWaitsForAClick)
{
    g_location = 1;
    g_level = 0;
    StartScreen();
    EXPECT_EQ(g_currentScreen, SCREEN_GAME);
    EXPECT_EQ(g_gameState, GS_WAIT_START);
    // The maker records the location of each scene it makes, so this list shows both that a scene
    // was made and for which location. SceneOf then finds it in slot location - 1, here
    // g_scenes[0].
    ASSERT_EQ(maker.made, std::vector<int>{1});
    CountingScene* scene = SceneOf(1);
    EXPECT_EQ(screen->mScene, scene);
    EXPECT_EQ(scene->loads, 1);
    EXPECT_EQ(scene->lastStep, 0);
    // Named fails the test when the sound is in no shipped list, so two null pointers cannot pass
    // here as a match.
    EXPECT_EQ(g_ambientSound, Named("rain"));

    // Every window of the screen is read and closed.
    for (GuiContainer* window : {screen->mGameMenuWindow, screen->mStatisticsWindow, screen->mTimeIsUpWindow,
                                 screen->mTryAgainWindow, screen->mWarningWindow})
    {
        // Stops the test before the next line would call through a null window.
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->IsDisabled());
    }
    for (const char* name : Hints::kWindows)
    {
        ASSERT_NE(screen->GetHintWindow(name), nullptr) << name;
        EXPECT_TRUE(screen->GetHintWindow(name)->IsDisabled()) << name;
    }
    ASSERT_NE(screen->mContinueWindow, nullptr);
    EXPECT_NE(screen->mMedalsAnim, nullptr);
    EXPECT_NE(screen->mRankAnim, nullptr);

    // Frames without a click keep waiting; the level clock does not run.
    Frames(30);
    // Thirty frames are half a second of game time, enough for a running level clock to show in
    // the exact comparison with zero.
    EXPECT_EQ(g_gameState, GS_WAIT_START);
    EXPECT_EQ(g_levelTime, 0.0f);

    // A second start of the location makes no new scene and reads nothing again.
    GuiContainer* menu = screen->mGameMenuWindow;
    // The slot of location 1 is already filled, so the maker's list stays at one entry. The
    // unchanged window pointer shows that the windows were kept as well.
    StartScreen();
    EXPECT_EQ(maker.made.size(), 1u);
    EXPECT_EQ(screen->mGameMenuWindow, menu);
}

TEST_F(GameScreenTest, AmbienceFollowsLocationAndLevel)
{
    // The pairs mark where the sound changes: at location 1 level 7 still has the birds and level
    // 8 has the night, and at location 5 the change lies between levels 6 and 7.
    const struct
    {
        std::uint8_t location;
        std::int32_t level;
        const char* sound;
    } cases[] = {{1, 0, "rain"},  {1, 1, "wind"},  {1, 2, "birds"}, {1, 7, "birds"},  {1, 8, "night"},
                 {2, 5, "birds"}, {3, 0, "water"}, {4, 7, "wind"},  {5, 6, "dulvek"}, {5, 7, "mwin"}};
    // PlayAmbience chooses by g_location and g_level, so the cases set these two and call it
    // directly, without starting the screen.
    for (const auto& c : cases)
    {
        g_location = c.location;
        g_level = c.level;
        screen->PlayAmbience();
        EXPECT_EQ(g_ambientSound, Named(c.sound)) << int(c.location) << " " << c.level;
    }
    for (int level : {0, 1, 2, 5})
    {
        g_level = level;
        screen->PlayLevelMusic();
        // The three tracks repeat with the level: levels 0, 1 and 2 give music1, music2 and
        // music3, and level 5 gives 5 % 3 + 1 = 3, so music3 again.
        EXPECT_EQ(g_ambientSound, Named(("music" + std::to_string(level % 3 + 1)).c_str())) << level;
    }
}

TEST_F(GameScreenTest, FirstClickLoadsTheLevelStartsItsMusicAndPlays)
{
    StartScreen();
    CountingScene* scene = SceneOf(1);
    // ClickAway runs two frames, one with the button down and one with it up. The press starts the
    // level, and the release frame already counts as play.
    ClickAway();
    EXPECT_EQ(g_gameState, GS_PLAYING);
    EXPECT_EQ(scene->finishes, 1);
    EXPECT_EQ(g_ambientSound, Named("music1"));
    EXPECT_EQ(g_levelMusicStarted, 1);
    // The level's figures fly in.
    EXPECT_EQ(screen->mPlayField.GetFigures().mMode, 1);
    EXPECT_TRUE(screen->mPlayField.mBusy);
    EXPECT_TRUE(screen->mTopPanel.mActive);
    Frames(60);
    // Counted from the frame of the click: the press and the release, then the sixty.
    EXPECT_NEAR(g_levelTime, 62.0f / 60.0f, 1e-3f);
    // At least 61 updates in 62 frames mean that the scene goes on being updated while the level
    // is played, not just while the screen waits for the click.
    EXPECT_GT(scene->updates, 60);
}

// The state numbers other parts of the game read: 0 playing, 1 waiting for the click, 2
// statistics, 3 options, 4 in-game menu, 5 time up, 6 hint, 7 try again.
TEST_F(GameScreenTest, StatesHaveTheNumbersTheGameShares)
{
    // Drives the screen through waiting, playing, the menu and the options, and compares
    // g_gameState with plain numbers, so renumbering the constants fails here.
    StartScreen();
    EXPECT_EQ(g_gameState, 1);
    ClickAway();
    EXPECT_EQ(g_gameState, 0);
    // Frame puts the element in as the clicked GUI message, so no pointer position is needed. In
    // gives null for a null window and Frame then runs without a click, which shows up as a state
    // that did not change.
    Frame(In(screen->mTopPanel.mWindow, "Game_GameMenu"));
    EXPECT_EQ(g_gameState, 4);
    Frame(In(screen->mGameMenuWindow, "GameMenu_Options"));
    EXPECT_EQ(g_gameState, 3);
    // These four states are compared as constants, without being entered.
    const int others[] = {GS_STATISTICS, GS_TIME_UP, GS_HINT, GS_TRY_AGAIN};
    EXPECT_EQ(std::vector<int>(std::begin(others), std::end(others)), (std::vector<int>{2, 5, 6, 7}));
}

TEST_F(GameScreenTest, AClickWhileTheFinaleRunsDoesNothing)
{
    StartScreen();
    // The flag is set after the start because the scene does not exist before it.
    SceneOf(1)->finale = true;
    ClickAway();
    EXPECT_EQ(g_gameState, GS_WAIT_START);
    EXPECT_EQ(SceneOf(1)->finishes, 0);
}

TEST_F(GameScreenTest, EyeShowsTheSceneAndTheNextClickResumesWithoutReloading)
{
    StartScreen();
    StartLevel();
    Frames(30);
    const float played = g_levelTime;
    // StartLevel has already run frames of play before these thirty, so the clock must stand above
    // half a second. This makes the later comparison with the same value meaningful.
    ASSERT_GT(played, 0.5f);
    Frame(In(screen->mTopPanel.mWindow, "Game_Eye"));
    EXPECT_EQ(g_gameState, GS_WAIT_START);
    // The eye enters the wait with this flag false, whereas Statistics_OK leaves it true with a
    // new level ahead. The state alone does not tell the two waits apart.
    EXPECT_FALSE(screen->mMayStart);
    EXPECT_FALSE(screen->mTopPanel.mActive);
    EXPECT_EQ(g_ambientSound, Named("rain"));
    Frames(10);
    // An exact comparison is right here, since the clock must not be touched at all during the
    // wait.
    EXPECT_EQ(g_levelTime, played);

    ClickAway();
    EXPECT_EQ(g_gameState, GS_PLAYING);
    // The first finish came from the click that started the level, the second from the click that
    // resumes it.
    EXPECT_EQ(SceneOf(1)->finishes, 2);
    EXPECT_EQ(g_ambientSound, Named("music1"));
    // Not reloaded: the clock of the level goes on from where it stood.
    EXPECT_GT(g_levelTime, played);
    // A level that is loaded sends its figures flying in with mode 1, so mode 0 right after the
    // click shows that the field was kept.
    EXPECT_EQ(screen->mPlayField.GetFigures().mMode, 0);
}

TEST_F(GameScreenTest, GameMenuOpensFromAnyStateButNotWithAFullCapsuleAndResumes)
{
    StartScreen();
    GuiElement* menuButton = In(screen->mTopPanel.mWindow, "Game_GameMenu");
    // The menu is opened here from the wait, before any level was started, and resuming still
    // leads to GS_PLAYING.
    Frame(menuButton);
    EXPECT_EQ(g_gameState, GS_GAME_MENU);
    EXPECT_FALSE(screen->mGameMenuWindow->IsDisabled());

    Frame(In(screen->mGameMenuWindow, "GameMenu_ResumeGame"));
    EXPECT_EQ(g_gameState, GS_PLAYING);
    EXPECT_TRUE(screen->mGameMenuWindow->IsDisabled());
    EXPECT_TRUE(screen->mTopPanel.mActive);

    // Options and back to the menu.
    Frame(menuButton);
    Frame(In(screen->mGameMenuWindow, "GameMenu_Options"));
    EXPECT_EQ(g_gameState, GS_OPTIONS);
    ASSERT_NE(g_optionsWindow, nullptr);
    EXPECT_FALSE(g_optionsWindow->IsDisabled());
    Frame(In(g_optionsWindow, "Options_OK"));
    EXPECT_EQ(g_gameState, GS_GAME_MENU);
    EXPECT_TRUE(g_optionsWindow->IsDisabled());
    EXPECT_FALSE(screen->mGameMenuWindow->IsDisabled());

    // A full capsule keeps the menu shut.
    Frame(In(screen->mGameMenuWindow, "GameMenu_ResumeGame"));
    // The capsule counts as full when its value reaches its maximum, so both are set to 3.
    screen->mTopPanel.mCapsuleMax = 3.0f;
    screen->mTopPanel.mCapsuleValue = 3.0f;
    g_gameState = GS_TIME_UP;
    // The state was set to GS_TIME_UP beforehand as a marker: had the menu opened, it would now be
    // GS_GAME_MENU.
    screen->OpenGameMenu();
    EXPECT_EQ(g_gameState, GS_TIME_UP);
}

TEST_F(GameScreenTest, ExitFromTheGameMenuSavesAndShowsTheMainMenu)
{
    StartScreen();
    StartLevel();
    // The pointer is kept before leaving, so that the check after the exit looks at the level's
    // own music whatever g_ambientSound holds by then.
    Sound* music = g_ambientSound;
    ASSERT_NE(music, nullptr);
    Frame(In(screen->mTopPanel.mWindow, "Game_GameMenu"));
    // Frame hands back the result of the screen's update, which is false in the frame where the
    // screen gives way to the menu or the map.
    EXPECT_FALSE(Frame(In(screen->mGameMenuWindow, "GameMenu_Exit")));
    EXPECT_EQ(calls.list, std::vector<std::string>{"menu.Show 1"});
    EXPECT_TRUE(screen->mGameMenuWindow->IsDisabled());
    EXPECT_TRUE(screen->mTopPanel.mRestartWindow->IsDisabled());
    EXPECT_FALSE(music->IsPlaying(0));
    // The file number comes from g_currentUserFile, which the fixture sets to 1, and the fixture
    // has made the folder empty, so the file must come from this test.
    EXPECT_TRUE(std::filesystem::exists(mAppData / "Vellmora" / "User1.dat"));
}

TEST_F(GameScreenTest, LosingTheActivationPausesOnlyWhilePlaying)
{
    StartScreen();
    StartLevel();
    mApp->SetActive(false);
    Frame();
    EXPECT_EQ(g_gameState, GS_GAME_MENU);
    Frame(In(screen->mGameMenuWindow, "GameMenu_ResumeGame"));
    // Resumed while still inactive: the next frame pauses again.
    Frame();
    EXPECT_EQ(g_gameState, GS_GAME_MENU);

    // The activation has to come back before resuming, or the next frame would open the menu again
    // and the hint state below would not be what is tested.
    mApp->SetActive(true);
    Frame(In(screen->mGameMenuWindow, "GameMenu_ResumeGame"));
    g_gameState = GS_HINT;
    mApp->SetActive(false);
    // Several frames are run so that a pause that came a frame late would be seen too.
    Frames(3);
    EXPECT_EQ(g_gameState, GS_HINT);
    EXPECT_TRUE(screen->mGameMenuWindow->IsDisabled());
}

TEST_F(GameScreenTest, TimeUpFiresOncePerEndOfTheClockAndOkWaitsForTheSameLevel)
{
    StartScreen();
    StartLevel();
    Frames(5);
    // The clock is put straight at its end, a quarter turn, instead of playing out the level's
    // time.
    screen->mTopPanel.mClockAngle = g_halfPi;
    Frame();
    EXPECT_EQ(g_gameState, GS_TIME_UP);
    // This flag marks the current end of the clock as dealt with. It holds back a second time up
    // while the angle stays there.
    EXPECT_EQ(g_timeUpHandled, 1);
    EXPECT_FALSE(screen->mTimeIsUpWindow->IsDisabled());
    EXPECT_FALSE(screen->mPlayField.mActive);
    // The warning zone took the music over first, then the stop silenced it.
    EXPECT_EQ(g_clockZone, 1);

    Frame(In(screen->mTimeIsUpWindow, "TimeIsUp_OK"));
    EXPECT_EQ(g_gameState, GS_WAIT_START);
    EXPECT_TRUE(screen->mTimeIsUpWindow->IsDisabled());
    // The clock still stands at its end: no second time up.
    g_gameState = GS_PLAYING;
    // The state was set to playing by hand with the angle still at the end, so g_timeUpHandled is
    // what keeps these three frames from firing again.
    Frames(3);
    EXPECT_EQ(g_gameState, GS_PLAYING);

    // The angle leaves the end and comes back: it fires again.
    screen->mTopPanel.mClockAngle = 0.0f;
    // One frame with the angle away from the end clears the flag, and that arms the next time up.
    Frame();
    EXPECT_EQ(g_timeUpHandled, 0);
    screen->mTopPanel.mClockAngle = g_halfPi;
    Frame();
    EXPECT_EQ(g_gameState, GS_TIME_UP);
    // Time up repeats the level, so even after firing twice the level number has not moved.
    EXPECT_EQ(g_level, 0);
}

TEST_F(GameScreenTest, WarningZoneSwitchesMusicAndLeavingItReturnsToTheLevelMusic)
{
    StartScreen();
    StartLevel();
    EXPECT_EQ(g_clockZone, 2);
    // Half a radian before the end is inside the warning zone but short of time up, so the music
    // changes and play goes on.
    screen->mTopPanel.mClockAngle = g_halfPi - 0.5f;
    Frame();
    EXPECT_EQ(g_clockZone, 1);
    EXPECT_EQ(g_ambientSound, Named("time_warning_music"));
    // The added time turns the clock back out of the zone. The next frame notices the change from
    // zone 1 to 2 and starts the level's track again.
    screen->mTopPanel.AddTime(100.0f);
    Frame();
    EXPECT_EQ(g_clockZone, 2);
    EXPECT_EQ(g_ambientSound, Named("music1"));
}

TEST_F(GameScreenTest, WinOpensTheStatisticsWithTheTimeBonusAndOkGoesToTheNextLevel)
{
    StartScreen();
    StartLevel();
    // The level and total scores get different values, so a bonus added to one of them alone, or
    // to the wrong one, would be seen.
    screen->mTopPanel.mLevelScore = 100;
    screen->mTopPanel.mTotalScore = 1000;
    // Filling the capsule to its maximum is what wins the level, so no figures have to be played.
    screen->mTopPanel.mCapsuleValue = screen->mTopPanel.mCapsuleMax;
    Frame();
    EXPECT_TRUE(screen->mPlayField.mBusy);
    EXPECT_EQ(g_gameState, GS_PLAYING);
    // The capsule light runs out, then the window opens.
    for (int i = 0; i < 1200 && g_gameState == GS_PLAYING; ++i)
        Frame();
    // The loop before this gives up after 1200 frames, twenty seconds, so a window that does not
    // open fails here instead of hanging the test.
    ASSERT_EQ(g_gameState, GS_STATISTICS);
    EXPECT_FALSE(screen->mStatisticsWindow->IsDisabled());
    // The bonus depends on the time left, so it is read from the panel and the expected scores are
    // built from it.
    const std::int32_t bonus = screen->mTopPanel.mTimeBonus;
    EXPECT_GT(bonus, 0);
    EXPECT_EQ(screen->mTopPanel.mLevelScore, 100 + bonus);
    EXPECT_EQ(screen->mTopPanel.mTotalScore, 1000 + bonus);
    // The lines appear step by step, so the total is still hidden when the window has just opened.
    EXPECT_FALSE(screen->mStatisticsWindow->GetElement("Statistics_TotScore")->IsVisible());

    // The whole sequence: every line shown, the medals revealed up to the medal, the stamp set.
    Frames(600);
    // Six hundred frames are ten seconds, long enough for the sequence to reach step 11, where the
    // medals and the stamp have settled.
    EXPECT_EQ(screen->mStatsStep, 11);
    EXPECT_GE(screen->mMedal, 1);
    EXPECT_EQ(screen->mMedalsShown, screen->mMedal);
    EXPECT_EQ(screen->mRankScale, 1.0f);
    EXPECT_EQ(screen->mMedalsAlpha, 1.0f);
    // Reads a line's text through a cast. An element that is absent or of another type gives
    // "(none)", which fails the comparison without a call through null.
    auto caption = [&](const char* name)
    {
        auto* text = dynamic_cast<GuiText*>(screen->mStatisticsWindow->GetElement(name));
        return text ? text->GetLabel()->GetCaption() : std::string("(none)");
    };
    EXPECT_TRUE(screen->mStatisticsWindow->GetElement("Statistics_TotScore")->IsVisible());
    EXPECT_EQ(caption("Statistics_LevScore"), std::to_string(100 + bonus));
    EXPECT_EQ(caption("Statistics_TotScore"), std::to_string(1000 + bonus));
    EXPECT_EQ(caption("Statistics_YourTime"), Statistics::TimeText(g_levelTime));
    // Worked out again from the panel's own clock values, so that the shown percentage and the
    // medal are checked against the same figure.
    const std::int32_t percent =
        Statistics::TimeLeftPercent(screen->mTopPanel.GetClockAngle(), screen->mTopPanel.mClockSpeed,
                                    screen->mTopPanel.mClockStart, screen->mTopPanel.mLevelTime);
    EXPECT_EQ(caption("Statistics_TimeLeft"), Statistics::PercentText(percent));
    EXPECT_EQ(screen->mMedal, Statistics::Medal(percent));

    // Copied before OK is clicked, because the click moves the screen on to the next level.
    const std::int32_t medal = screen->mMedal;
    Frame(In(screen->mStatisticsWindow, "Statistics_OK"));
    EXPECT_EQ(g_level, 1);
    EXPECT_EQ(g_gameState, GS_WAIT_START);
    EXPECT_TRUE(screen->mMayStart);
    // The fixture starts the medal total at 0, so after one level it equals this level's medal.
    EXPECT_EQ(g_medalTotal, medal);
    EXPECT_EQ(g_levelScore, 100 + bonus);
    EXPECT_EQ(g_totalScore, 1000 + bonus);
    // The scene's step follows the level number, so moving on to level 1 sets step 1.
    EXPECT_EQ(SceneOf(1)->lastStep, 1);
    EXPECT_EQ(g_ambientSound, Named("wind"));
    EXPECT_TRUE(screen->mParticles.IsEmpty());
}

TEST_F(GameScreenTest, TryAgainOffersTheSameLevelWithItsStartScoreOrTheNext)
{
    StartScreen();
    StartLevel();
    // The total at the start of the level, taken before points are added, is what trying again
    // must bring back.
    const std::int32_t saved = screen->mTopPanel.mTotalScore;
    screen->mTopPanel.AddScore(500);
    // TryAgain is called directly, without losing the level first, and a frame is run before the
    // window is checked.
    screen->TryAgain();
    Frame();
    EXPECT_EQ(g_gameState, GS_TRY_AGAIN);
    EXPECT_FALSE(screen->mTryAgainWindow->IsDisabled());
    EXPECT_FALSE(screen->mPlayField.mActive);

    Frame(In(screen->mTryAgainWindow, "TryAgain_Try"));
    EXPECT_EQ(g_gameState, GS_WAIT_START);
    EXPECT_EQ(g_level, 0);
    EXPECT_EQ(screen->mTopPanel.mTotalScore, saved);
    EXPECT_TRUE(screen->mTryAgainWindow->IsDisabled());

    StartLevel();
    screen->TryAgain();
    Frame();
    // Skipping goes on to level 1 and moves the scene a step, where trying again kept level 0.
    Frame(In(screen->mTryAgainWindow, "TryAgain_Skip"));
    EXPECT_EQ(g_gameState, GS_WAIT_START);
    EXPECT_EQ(g_level, 1);
    EXPECT_EQ(SceneOf(1)->lastStep, 1);
}

TEST_F(GameScreenTest, RestartButtonShowsOnlyAtItsLevelsAndReloads)
{
    StartScreen();
    StartLevel();
    EXPECT_FALSE(screen->mTopPanel.mRestartWindow->IsVisible());
    EXPECT_TRUE(screen->mTopPanel.mRestartWindow->IsDisabled());

    Frames(30);
    const std::int32_t saved = screen->mTopPanel.mTotalScore;
    screen->mTopPanel.AddScore(300);
    // The restart window is disabled at this level, but Frame hands the click in as a message, so
    // the reload can be tested here all the same.
    Frame(In(screen->mTopPanel.mRestartWindow, "Restart_Restart"));
    // More than half a second had been played, so a value this small means that the level clock
    // began again.
    EXPECT_LT(g_levelTime, 0.1f);
    EXPECT_EQ(screen->mTopPanel.mTotalScore, saved);
    EXPECT_EQ(screen->mPlayField.GetFigures().mMode, 1);
    // Not while the figures fly.
    Frames(2);
    const float time = g_levelTime;
    Frame(In(screen->mTopPanel.mRestartWindow, "Restart_Restart"));
    // The reload has put the figures back in flight, so this click is ignored: the clock grows by
    // the frame instead of falling back.
    EXPECT_GT(g_levelTime, time);
}

TEST_F(GameScreenTest, PastTheLastLevelOfALocationTheMapBringsBackItsCrystal)
{
    // Each row holds the location, the level number just past its last level, and the mode the map
    // must be given. For location 1 the last level is 10, so the row has 11.
    const struct
    {
        std::uint8_t location;
        std::int32_t level;
        int mode;
    } cases[] = {{1, 11, 12}, {2, 11, 10}, {3, 10, 9}, {4, 8, 11}};
    for (const auto& c : cases)
    {
        g_location = c.location;
        g_level = c.level - 1;
        // Started at the last real level; the level past the end is set afterwards, so that the
        // next update is what finds the location finished.
        StartScreen();
        g_level = c.level;
        // The list grows over the whole test, so it is emptied for each case.
        calls.list.clear();
        // Not while the location's finale runs.
        static_cast<CountingScene*>(screen->mScene)->finale = true;
        EXPECT_TRUE(Frame());
        EXPECT_TRUE(calls.list.empty());
        static_cast<CountingScene*>(screen->mScene)->finale = false;
        EXPECT_FALSE(Frame());
        // The order counts as well: the map is loaded before its mode is set.
        EXPECT_EQ(calls.list,
                  (std::vector<std::string>{"map.Load", "map.SetMode " + std::to_string(c.mode)}));
        EXPECT_EQ(g_location, c.location + 1);
        EXPECT_EQ(g_level, 0);
    }
    // The progress was saved with the next location.
    g_location = 1;
    // The globals are first given other values, so the right ones can only come from the file.
    // Location 5 is the last case's location 4 plus one.
    g_level = 5;
    ASSERT_TRUE(Profiles::LoadUser());
    EXPECT_EQ(g_location, 5);
    EXPECT_EQ(g_level, 0);
}

TEST_F(GameScreenTest, AfterTheLastLevelTheClickEndsTheGameInExpertMode)
{
    g_location = 5;
    g_level = 7;
    StartScreen();
    SceneOf(5)->finale = true;
    Frame();
    // With the finale running this click must not end the game, so the menu has been asked for
    // nothing.
    ClickAway();
    EXPECT_TRUE(calls.list.empty());
    SceneOf(5)->finale = false;
    Pointer(790, 590);
    Button(true);
    // The click is made by hand because the result of the press frame is what matters. ClickAway
    // drops that result and would run one more frame on a screen that has already given way.
    EXPECT_FALSE(Frame());
    Button(false);
    EXPECT_EQ(calls.list, std::vector<std::string>{"menu.Show 1"});
    EXPECT_EQ(g_expertMode, 1);
    // The game starts over from the first level of location 1, now with expert mode on.
    EXPECT_EQ(g_location, 1);
    EXPECT_EQ(g_level, 0);
}

TEST_F(GameScreenTest, RenderDrawsTheWindowOfTheStateOverTheVeil)
{
    StartScreen();
    Frame();
    // Draw collects the quads of one render, and their number stands for what is on the screen.
    auto count = [&] { return Draw([&] { screen->Render(); }).size(); };
    const std::size_t waiting = count();
    EXPECT_GT(waiting, 0u);
    Frame(In(screen->mTopPanel.mWindow, "Game_GameMenu"));
    const std::size_t menu = count();
    // The veil and the menu's frame and buttons over the same scene.
    EXPECT_GT(menu, waiting + 5);
    EXPECT_TRUE(testplatform::Reports().empty());
}

TEST_F(GameScreenTest, DeleteSceneFreesTheCurrentSceneAndItsSlot)
{
    StartScreen();
    ASSERT_NE(g_scenes[0], nullptr);
    screen->DeleteScene();
    EXPECT_EQ(screen->mScene, nullptr);
    // The slot has to be cleared along with the scene, because TearDown deletes whatever the slots
    // still hold and would free the scene twice.
    EXPECT_EQ(g_scenes[0], nullptr);
    // A second call finds no current scene and must get through without one.
    screen->DeleteScene();
}

} // namespace

namespace
{

using gamescreentest::GameScreenTest;

// Quads of the size given whose top-left corner lies at (x, y).
int QuadsAt(const std::vector<guitest::Quad>& quads, float x, float y, float w, float h)
{
    int count = 0;
    // Corners and sizes are compared within 0.01, since the positions are sums of floats.
    for (const guitest::Quad& q : quads)
        if (std::fabs(q.x1 - x) < 0.01f && std::fabs(q.y1 - y) < 0.01f &&
            std::fabs(q.x2 - q.x1 - w) < 0.01f && std::fabs(q.y2 - q.y1 - h) < 0.01f)
            ++count;
    return count;
}

TEST_F(GameScreenTest, StatisticsDrawFiveMedalPlacesAndTheStampOfTheMedalsWon)
{
    StartScreen();
    StartLevel();
    screen->mTopPanel.mCapsuleValue = screen->mTopPanel.mCapsuleMax;
    for (int i = 0; i < 1200 && g_gameState != GS_STATISTICS; ++i)
        Frame();
    ASSERT_EQ(g_gameState, GS_STATISTICS);
    const Vector2 pos = screen->mMedalsPos;

    // Before the medals fade in: five empty places, fully transparent, and no stamp.
    auto quads = Draw([&] { screen->Render(); });
    // The places are 48 wide and 53 apart, so the fifth starts at pos.x + 212. A count of exactly
    // 1 also rules out a place drawn twice.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(QuadsAt(quads, pos.x + 53.0f * i, pos.y, 48.0f, 48.0f), 1) << i;
    const Vector2 rank = screen->mRankAnim->GetPos();
    // The stamp is drawn centred on its position.
    EXPECT_EQ(QuadsAt(quads, rank.x - 32.0f, rank.y - 32.0f, 64.0f, 64.0f), 0);

    Frames(600);
    // The stamp has its full 64 by 64 size at scale 1, and the search for its quad below relies on
    // that.
    ASSERT_EQ(screen->mRankScale, 1.0f);
    quads = Draw([&] { screen->Render(); });
    int won = 0;
    for (const guitest::Quad& q : quads)
        for (int i = 0; i < 5; ++i)
            if (std::fabs(q.x1 - (pos.x + 53.0f * i)) < 0.01f && std::fabs(q.y1 - pos.y) < 0.01f &&
                std::fabs(q.x2 - q.x1 - 48.0f) < 0.01f)
            {
                // Frame 1, the won medal, lies right of frame 0 on the picture.
                EXPECT_EQ(q.u1 > 0.1f, i < screen->mMedalsShown) << i;
                // The top byte of the colour is its alpha, so the medals must be fully opaque by
                // now.
                EXPECT_EQ(q.colour >> 24, 0xffu);
                won += q.u1 > 0.1f ? 1 : 0;
            }
    // With three medals, for example, places 0 to 2 show the won frame and places 3 and 4 the
    // empty one, so the count is 3.
    EXPECT_EQ(won, screen->mMedal);
    EXPECT_EQ(QuadsAt(quads, rank.x - 32.0f, rank.y - 32.0f, 64.0f, 64.0f), 1);
    EXPECT_TRUE(testplatform::Reports().empty());
}

} // namespace

namespace
{

using gamescreentest::CountingScene;
using gamescreentest::GameScreenTest;

TEST_F(GameScreenTest, ContinuePromptShowsOnlyWhileALevelOfTheLocationIsAhead)
{
    g_location = 5;
    g_level = 7;
    StartScreen();
    auto count = [&] { return Draw([&] { screen->Render(); }).size(); };
    SceneOf(5)->finale = true;
    // CountingScene draws nothing itself, so the counts in this test differ by the screen's own
    // parts and can be compared between locations.
    const std::size_t duringFinale = count();
    SceneOf(5)->finale = false;
    const std::size_t afterFinale = count();
    // The prompt's text over the scene once the finale is over: the click that ends the game.
    EXPECT_GT(afterFinale, duringFinale);
    g_level = 6;
    SceneOf(5)->finale = true;
    // With a level still ahead the prompt is there even during the finale, so the count equals the
    // one that included the prompt.
    EXPECT_EQ(count(), afterFinale);

    // Past the last level of location 1 (the map opens in the next update) there is none.
    g_location = 1;
    g_level = 11;
    StartScreen();
    // Rendered straight after the start with no update between, so the screen has not yet handed
    // over to the map.
    const std::size_t past = count();
    g_level = 10;
    // Level 10 is the last of location 1, so the prompt is back once the level is no longer past
    // the end.
    EXPECT_EQ(count(), afterFinale);
    EXPECT_LT(past, afterFinale);
}

} // namespace
