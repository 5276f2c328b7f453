// The map screen through its modes on the stepped clock: loading and the cave background, the
// buttons and the sliding panel, the inward flight, the door and its crystals, a crystal's
// return and the door opening into the last location.

#include "MapFixture.h"
#include "OggFixture.h"

#include "Sound/Sound.h"
#include "TestAudio.h"

#include "Gui/GuiContainer.h"
#include "Render/RenderSystem.h"

#include <cmath>

namespace
{

using maptest::CaveProbe;

// Modes are picked by number, and the tests show how they follow on: 3 leads to 4, 4 to 5 and 5 to
// 8; 9, 10 and 12 each lead to 13; 11 leads through 6, 7, 4 and 3 to the start of the game. Times
// are summed from frames of 1/60 s, so a tolerance of 0.05 allows three frames and 0.1 allows six.
class MapScreenTest : public maptest::MapFixture
{
protected:
    // A null window gives a null element, which Step takes as a frame without a click.
    GuiElement* Button(GuiContainer* window, const char* name) const
    {
        return window != nullptr ? window->GetElement(name) : nullptr;
    }
};

TEST_F(MapScreenTest, LoadFetchesOnceTakesTheCaveSceneAndPutsTheButtonsOut)
{
    map.Load();
    EXPECT_EQ(g_currentScreen, SCREEN_MAP);
    ASSERT_EQ(maker.made, 1);
    ASSERT_NE(Cave(), nullptr);
    EXPECT_EQ(g_scenes.mData[4], map.GetBackground());
    EXPECT_EQ(Cave()->loads, 1);
    EXPECT_EQ(Cave()->steps, std::vector<int>{0});
    EXPECT_FLOAT_EQ(map.GetDoorLiftLimit(), 400.0f);
    // The panel's way out: the play window's layout x of 588 plus 212 is 800, where a later test
    // finds it.
    EXPECT_FLOAT_EQ(map.GetPanelOffset(), 212.0f);
    EXPECT_FALSE(map.IsPanelIn());
    for (GuiContainer* window : {map.GetBackWindow(), map.GetPlayWindow(), map.GetSkipWindow()})
    {
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->IsDisabled());
    }
    ASSERT_NE(map.GetIntroFont(), nullptr);
    EXPECT_EQ(map.GetIntroLines().mUsed, 1u);

    // The second Load must add no effects, scene or story lines, yet still load the cave scene
    // again and set it to step 0. The screen is changed first so that Load has to set it back.
    const std::size_t effects = mParticles->GetCount();
    g_currentScreen = SCREEN_MAIN_MENU;
    map.Load();
    EXPECT_EQ(g_currentScreen, SCREEN_MAP);
    EXPECT_EQ(maker.made, 1);
    EXPECT_EQ(mParticles->GetCount(), effects);
    EXPECT_EQ(Cave()->loads, 2);
    EXPECT_EQ(Cave()->steps, (std::vector<int>{0, 0}));
    EXPECT_EQ(map.GetIntroLines().mUsed, 1u);

    // Load leaves the three windows disabled; entering mode 1 is what enables them.
    map.SetMode(1);
    for (GuiContainer* window : {map.GetBackWindow(), map.GetPlayWindow(), map.GetSkipWindow()})
        EXPECT_FALSE(window->IsDisabled());
}

TEST_F(MapScreenTest, ASceneAlreadyInTheCaveSlotIsKept)
{
    auto* cave = new CaveProbe;
    // Four null entries push the probe to index 4, the slot the map looks in. The list takes the
    // probe over, and the fixture deletes it with the rest.
    g_scenes.Add(nullptr);
    g_scenes.Add(nullptr);
    g_scenes.Add(nullptr);
    g_scenes.Add(nullptr);
    g_scenes.Add(cave);
    map.Load();
    EXPECT_EQ(maker.made, 0);
    EXPECT_EQ(map.GetBackground(), cave);
    EXPECT_EQ(cave->loads, 1);
}

TEST_F(MapScreenTest, PlayAndBackWaitForThePanelWhileSkipWorksAtOnce)
{
    map.Load();
    map.SetMode(1);
    // The panel is still out after Load, so both clicks must pass without effect: Update keeps
    // returning true and neither probe is called.
    EXPECT_TRUE(Step(1.0 / 60.0, Button(map.GetPlayWindow(), "Map_Play")));
    EXPECT_TRUE(Step(1.0 / 60.0, Button(map.GetBackWindow(), "Map_Back")));
    EXPECT_EQ(game.starts, 0);
    EXPECT_TRUE(menu.shows.empty());

    // Skip does not depend on the panel. False is the result of a frame in which a button leaves
    // the map.
    EXPECT_FALSE(Step(1.0 / 60.0, Button(map.GetSkipWindow(), "Map_Skip")));
    EXPECT_EQ(game.starts, 1);
    EXPECT_TRUE(map.GetSkipWindow()->IsDisabled());
    EXPECT_TRUE(map.GetPlayWindow()->IsDisabled());
}

TEST_F(MapScreenTest, TheSkipButtonSitsAtTheEdgeWithThePanelOutAndLeavesAsItComesIn)
{
    map.Load();
    map.SetMode(1);
    // One frame runs first so that the panel offset of 212 has reached the windows.
    Step();
    EXPECT_FLOAT_EQ(map.GetSkipWindow()->GetAnchorPos().x, 616.0f);
    // The back window goes left from 0 to -212, the play window right from 588 to 800. The skip
    // window stays at its layout x of 616.
    EXPECT_FLOAT_EQ(map.GetBackWindow()->GetAnchorPos().x, -212.0f);
    EXPECT_FLOAT_EQ(map.GetPlayWindow()->GetAnchorPos().x, 800.0f);
    EXPECT_FLOAT_EQ(map.GetBackWindow()->GetAnchorPos().y, 520.0f);
}

TEST_F(MapScreenTest, TheInwardFlightClosesTheStripsThenFadesIntoTheDoor)
{
    map.Load();
    map.SetMode(4);
    // -1 stands for not seen yet. If the change never comes, the value stays far from the expected
    // time and the check fails.
    double backdropGone = -1.0;
    double stripsGone = -1.0;
    double t = 0.0;
    const double dt = 1.0 / 60.0;
    while (map.GetMode() == 4 && t < 20.0)
    {
        Step(dt);
        t += dt;
        if (backdropGone < 0.0 && !map.IsFlightBackdropShown())
            backdropGone = t;
        if (stripsGone < 0.0 && !map.AreFlightStripsShown())
            stripsGone = t;
        // The frame that leaves mode 4 is left out, since the next mode may set its own inset.
        if (map.GetMode() == 4)
        {
            // The inset speeds up by 50 a second each second, so after 2 s it is near -100. The
            // allowance grows with t because the speed does: at 50 t a second, one frame covers
            // about 0.83 t, well within 2 t.
            EXPECT_NEAR(map.GetInset(), -25.0 * t * t, 1.0 + 2.0 * t);
            // The renderer has the inset of the frame's update.
            EXPECT_FLOAT_EQ(mRenderer->GetInset(), map.GetInset());
        }
    }
    // Strip 5 reaches the centre at inset -650, strip 8 comes to rest at -776.
    EXPECT_NEAR(backdropGone, std::sqrt(650.0 / 25.0), 0.1);
    // The roots give about 5.1 s for the backdrop and 5.57 s for the strips.
    EXPECT_NEAR(stripsGone, std::sqrt(776.0 / 25.0), 0.1);
    EXPECT_EQ(map.GetMode(), 5);
    // After the strips have gone a fade at 0.3 a second takes about 3.33 s, so the flight lasts
    // about 8.9 s in all.
    EXPECT_NEAR(t - stripsGone, 1.0 / 0.3, 0.1);
    EXPECT_GT(Cave()->renders, 0);
}

TEST_F(MapScreenTest, FlightStripsAreCentredOnTheirParallaxPositions)
{
    // The strips' source rectangles lie on pictures of this size.
    WriteFile("cav_new_left.png", testimage::MakePng(512, 512));
    WriteFile("cav_new_right.png", testimage::MakePng(512, 512));
    // Load comes after the larger pictures, which replace the 64 by 64 ones from SetUp.
    map.Load();
    map.SetMode(4);
    for (int i = 0; i < 60; ++i)
        Step();
    ASSERT_EQ(map.GetMode(), 4);
    const float inset = map.GetInset();
    // Sixty frames are one second, which puts the inset near -25. Both strips are then still
    // moving and neither limit below applies yet.
    ASSERT_LT(inset, -20.0f);
    // Strips by their drawn widths (source pixels, both edges included, times scale): the
    // nearest left strip and the front right strip.
    const float nearLeft = 108.0f * 2.0f;
    const float frontRight = 126.0f * 7.0f;
    int found = 0;
    for (const guitest::Quad& q : lastDraw)
    {
        const float width = q.x2 - q.x1;
        const float centre = (q.x1 + q.x2) * 0.5f;
        // Both strips begin near the left edge of their pictures.
        const bool leftEdge = std::fmin(q.u1, q.u2) < 0.01f;
        if (leftEdge && std::fabs(width - nearLeft) < 0.5f)
        {
            // At inset -25 the centre is -225. The limit of 400 is reached at inset -650, the
            // value the flight test uses for the backdrop.
            EXPECT_NEAR(centre, std::fmin(-250.0f - inset, 400.0f), 0.5f);
            ++found;
        }
        else if (leftEdge && std::fabs(width - frontRight) < 0.5f)
        {
            // At inset -25 the centre is 2187.5. The limit of 310 is reached at inset -776, since
            // 2250 - 1940 is 310.
            EXPECT_NEAR(centre, std::fmax(2.5f * inset + 2250.0f, 310.0f), 0.5f);
            EXPECT_NEAR((q.y1 + q.y2) * 0.5f, 300.0f, 0.5f);
            ++found;
        }
    }
    // Without this count the test would pass when no quad matched at all.
    EXPECT_EQ(found, 2);
}

TEST_F(MapScreenTest, TheDoorComesDownTheCrystalsLeaveAndThePanelComesIn)
{
    map.Load();
    map.SetMode(5);
    Step();
    EXPECT_FLOAT_EQ(map.GetDoorLift(), 400.0f);
    const double camera = RunWhileMode(5, 10.0);
    // Four seconds of the camera drawing back, then 400 pixels at 500 a second.
    EXPECT_NEAR(camera, 4.0 + 0.8, 0.1);
    ASSERT_EQ(map.GetMode(), 8);
    EXPECT_FLOAT_EQ(map.GetDoorLift(), 0.0f);
    // With no lift left, the door stands at its layout y of 50, and its sockets still show the
    // full pictures.
    EXPECT_FLOAT_EQ(map.GetDoorWindow()->GetAnchorPos().y, 50.0f);
    EXPECT_FLOAT_EQ(Socket(1)->GetOffset().x, 20.0f);

    double t = 0.0;
    while (map.GetCrystalsGone() < 1 && t < 2.0)
    {
        Step();
        t += 1.0 / 60.0;
    }
    // Crystals leave 0.7 s apart, starting with socket 1, which takes the position of its empty
    // picture while socket 2 stays full.
    EXPECT_NEAR(t, 0.7, 0.05);
    EXPECT_FLOAT_EQ(Socket(1)->GetOffset().x, 30.0f);
    EXPECT_FLOAT_EQ(Socket(1)->GetOffset().y, 210.0f);
    EXPECT_FLOAT_EQ(Socket(2)->GetOffset().x, 130.0f);

    // t runs on from the first crystal, so the time checked below counts from the start of mode 8:
    // four crystals take 2.8 s.
    while (!map.IsPanelIn() && t < 10.0)
    {
        Step();
        t += 1.0 / 60.0;
    }
    EXPECT_EQ(map.GetCrystalsGone(), 4);
    EXPECT_NEAR(t, 4 * 0.7, 0.5);
    for (int n = 1; n <= 4; ++n)
        EXPECT_FLOAT_EQ(Socket(n)->GetOffset().x + 0.0f, n == 2 || n == 4 ? 140.0f : n == 1 ? 30.0f : 250.0f);

    // A tick later the count stays at four.
    for (int i = 0; i < 60; ++i)
        Step();
    // The extra second is longer than the 0.7 s between crystals, so a fifth count would show
    // here.
    EXPECT_EQ(map.GetCrystalsGone(), 4);
    EXPECT_FLOAT_EQ(map.GetPanelOffset(), 0.0f);
    EXPECT_FLOAT_EQ(map.GetLockAlpha(), 1.0f);
    EXPECT_GT(map.GetLockAngle(), 0.0f);

    // With the panel in, the click that was ignored before now starts the game and ends the map's
    // frame with false.
    EXPECT_FALSE(Step(1.0 / 60.0, Button(map.GetPlayWindow(), "Map_Play")));
    EXPECT_EQ(game.starts, 1);
}

TEST_F(MapScreenTest, BackGoesToTheMenuWithItsMusicOnceThePanelIsIn)
{
    map.Load();
    map.SetMode(12);
    RunWhileMode(12, 5.0);
    ASSERT_EQ(map.GetMode(), 13);
    double t = 0.0;
    // Waits for the offset to reach 0 before clicking, as Back has no effect while the panel is
    // out.
    while (map.GetPanelOffset() > 0.0f && t < 10.0)
    {
        Step();
        t += 1.0 / 60.0;
    }
    EXPECT_FALSE(Step(1.0 / 60.0, Button(map.GetBackWindow(), "Map_Back")));
    EXPECT_EQ(menu.shows, std::vector<bool>{true});
    EXPECT_EQ(game.starts, 0);
}

// The cases run in the order in which the sockets fill: 4, then 2, then 1. Each one begins with
// the sockets of the earlier cases full and the others empty. Socket 3 is left for mode 11, which
// has its own test.
TEST_F(MapScreenTest, EachReturnFillsItsSocketThenShowsTheEpisode)
{
    struct Case
    {
        int mode;
        int socket;
        std::vector<int> fullBefore;
    };
    const Case cases[] = {{12, 4, {}}, {10, 2, {4}}, {9, 1, {2, 4}}};
    const float fullX[] = {20.0f, 130.0f, 240.0f, 130.0f};
    const float emptyX[] = {30.0f, 140.0f, 250.0f, 140.0f};
    map.Load();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        map.Load();
        map.SetMode(c.mode);
        for (int n = 1; n <= 4; ++n)
        {
            const bool full = std::find(c.fullBefore.begin(), c.fullBefore.end(), n) != c.fullBefore.end();
            EXPECT_FLOAT_EQ(Socket(n)->GetOffset().x, full ? fullX[n - 1] : emptyX[n - 1]) << n;
        }
        RunWhileMode(c.mode, 5.0);
        ASSERT_EQ(map.GetMode(), 13);
        EXPECT_FLOAT_EQ(Socket(c.socket)->GetOffset().x, fullX[c.socket - 1]);
        EXPECT_FALSE(map.IsPanelIn());
        double t = 0.0;
        // The panel counts as in only after two seconds of mode 13, and by then the episode
        // picture is fully opaque.
        while (!map.IsPanelIn() && t < 5.0)
        {
            Step();
            t += 1.0 / 60.0;
        }
        EXPECT_NEAR(t, 2.0, 0.05);
        EXPECT_FLOAT_EQ(map.GetEpisodeAlpha(), 1.0f);
    }
}

TEST_F(MapScreenTest, TheLastCrystalOpensTheDoorAndTheFlightStartsTheLastLocationByItself)
{
    map.Load();
    map.SetMode(11);
    RunWhileMode(11, 5.0);
    ASSERT_EQ(map.GetMode(), 6);
    EXPECT_FLOAT_EQ(Socket(3)->GetOffset().x, 240.0f);

    // The lock fades in for a second, turns a quarter turn at 0.8 a second and fades out.
    const double lock = RunWhileMode(6, 10.0);
    // The quarter turn is 1.5708 radians and takes about 1.96 s, so the lock needs about 3.96 s in
    // all.
    EXPECT_NEAR(lock, 1.0 + 1.5708 / 0.8 + 1.0, 0.1);
    ASSERT_EQ(map.GetMode(), 7);
    EXPECT_TRUE(map.IsLeaving());

    // Up at 500 a second, then the camera closes in at 50 a second to 200.
    const double door = RunWhileMode(7, 10.0);
    EXPECT_NEAR(door, 0.8 + 4.0, 0.1);
    ASSERT_EQ(map.GetMode(), 4);
    EXPECT_FLOAT_EQ(map.GetDoorLift(), 400.0f);

    double t = 0.0;
    // This flight runs the other way, from a deep inset back to 0, so the backdrop has to come
    // back into view on the way.
    bool sawBackdrop = false;
    while (map.GetMode() == 4 && t < 20.0)
    {
        Step();
        t += 1.0 / 60.0;
        sawBackdrop = sawBackdrop || map.IsFlightBackdropShown();
    }
    // The inset rises from -2000 at the 50 a second of the camera move, faster by 50 a second
    // each second: -2000 + 50 t + 25 t^2.
    EXPECT_NEAR(t, 8.0, 0.1);
    EXPECT_TRUE(sawBackdrop);
    ASSERT_EQ(map.GetMode(), 3);
    EXPECT_FLOAT_EQ(map.GetInset(), 0.0f);

    // Keeps the result of the latest frame. The frame in which the map starts the game by itself
    // returns true, unlike a click on Play or Skip, which returns false.
    bool startedFrameResult = false;
    t = 0.0;
    while (game.starts == 0 && t < 5.0)
    {
        startedFrameResult = Step();
        t += 1.0 / 60.0;
    }
    EXPECT_EQ(game.starts, 1);
    EXPECT_TRUE(startedFrameResult);
    EXPECT_NEAR(t, 2.0, 0.05);
    EXPECT_TRUE(map.GetSkipWindow()->IsDisabled());
}

TEST_F(MapScreenTest, ASecondNewGameRunsTheWholeSequenceAgain)
{
    map.Load();
    map.SetMode(8);
    // 300 frames are 5 s, more than the 2.8 s the four crystals need, so there is finished state
    // for the second run to reset.
    for (int i = 0; i < 300; ++i)
        Step();
    EXPECT_EQ(map.GetCrystalsGone(), 4);
    map.Load();
    map.SetMode(1);
    EXPECT_EQ(map.GetIntroLine(), 0);
    // A global that outlives the map object, so a new game has to set it back.
    EXPECT_EQ(g_introTypedChars, 0);
    EXPECT_FLOAT_EQ(map.GetPanelOffset(), 212.0f);
    map.SetMode(8);
    // Entering mode 8 again starts the crystal count and the lock from zero; Load and mode 1 have
    // already put the panel out.
    EXPECT_EQ(map.GetCrystalsGone(), 0);
    EXPECT_FLOAT_EQ(map.GetLockAlpha(), 0.0f);
}

// After the door opened into the last location, a new game in the same run flies inward
// again, and the door comes down and loses its crystals.
TEST_F(MapScreenTest, ANewGameAfterTheLastLocationFliesInwardToTheDoorAgain)
{
    map.Load();
    map.SetMode(11);
    // Modes 6, 7, 4 and 3 take about 4, 4.8, 8 and 2 s, so 30 s leaves room for the crystal's
    // return before them.
    for (double t = 0.0; game.starts == 0 && t < 30.0; t += 1.0 / 60.0)
        Step();
    ASSERT_EQ(game.starts, 1);
    ASSERT_TRUE(map.IsLeaving());

    map.Load();
    map.SetMode(1);
    // While leaving is set, mode 3 ends by starting the game. Once it is cleared, the same two
    // seconds lead into mode 4.
    EXPECT_FALSE(map.IsLeaving());
    map.SetMode(3);
    EXPECT_NEAR(RunWhileMode(3, 5.0), 2.0, 0.05);
    ASSERT_EQ(map.GetMode(), 4);
    EXPECT_TRUE(map.AreFlightStripsShown());
    RunWhileMode(4, 20.0);
    ASSERT_EQ(map.GetMode(), 5);
    RunWhileMode(5, 20.0);
    ASSERT_EQ(map.GetMode(), 8);
    for (int i = 0; i < 300; ++i)
        Step();
    EXPECT_EQ(map.GetCrystalsGone(), 4);
    // The lock has come and turned.
    EXPECT_GT(map.GetLockAngle(), 0.0f);
    // Still the one start from the first run: the second run stops at the door and waits for a
    // button.
    EXPECT_EQ(game.starts, 1);
}

TEST_F(MapScreenTest, FourCrystalsLeaveWithTheirSoundsAndTheStoryMusicStopsOnSkip)
{
    // The manager from SetUp goes before the audio is reset, and a new one is made once the tone
    // and the list are on disk.
    mSounds.reset();
    testplatform::ResetAudio();
    WriteFile("tone.ogg", EncodeOgg(TestSignal(44100, 1, 44100), 1, 44100));
    WriteFile("audiolist.audio", R"(audiolist = {
        { Name = "door_crystal", File = "tone.ogg", Volume = 1, Cache = 8 },
        { Name = "door_crystal1", File = "tone.ogg", Volume = 1, Cache = 8 },
        { Name = "ambient_story", File = "tone.ogg", Volume = 1, Cache = 1 } })");
    mSounds = std::make_unique<SoundManager>(nullptr);
    Sound* crystal = mSounds->GetByName("door_crystal", true);
    Sound* crystal1 = mSounds->GetByName("door_crystal1", true);
    Sound* story = mSounds->GetByName("ambient_story", true);
    ASSERT_TRUE(crystal && crystal1 && story);

    map.Load();
    map.SetMode(1);
    // Mode 1 takes the story sound as the map's music and plays it on channel 0.
    EXPECT_EQ(map.GetMusic(), story);
    EXPECT_TRUE(story->IsPlaying(0));

    map.SetMode(8);
    for (int i = 0; i < 6 * 60; ++i)
        Step();
    EXPECT_EQ(map.GetCrystalsGone(), 4);
    for (Sound* sound : {crystal, crystal1})
    {
        int playing = 0;
        // Cache = 8 gives each sound eight channels to look through. Four of them playing means
        // one play per crystal for each of the two sounds.
        for (std::uint16_t channel = 0; channel < 8; ++channel)
            playing += sound->IsPlaying(channel) ? 1 : 0;
        EXPECT_EQ(playing, 4);
    }

    map.Load();
    map.SetMode(1);
    EXPECT_TRUE(story->IsPlaying(0));
    // Starts a second run so that Skip is clicked while the story music plays; the click has to
    // stop it and start the game in the same frame.
    Step(1.0 / 60.0, map.GetSkipWindow()->GetElement("Map_Skip"));
    EXPECT_FALSE(story->IsPlaying(0));
    EXPECT_EQ(game.starts, 1);
}

} // namespace
