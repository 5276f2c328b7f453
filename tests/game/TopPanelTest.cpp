// The top panel on the test backend: the level clock on the stepped counter, the goal counter
// and its fill, the scores and texts, the slide in and out, the warning, and the quads of the
// dial, the arrow and the capsule.

#include "../gui/GuiFixture.h"
#include "../render/SpriteTestFixture.h"

#include "GameGlobals.h"
#include "OggFixture.h"
#include "TopPanel.h"

#include "Gui/GuiText.h"
#include "Gui/GuiTextLabel.h"
#include "Particle/BaseParticleSystem.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Render/Animation.h"
#include "Render/Sprite.h"
#include "Render/Texture.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"
#include "TestAudio.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

// The capsule's frame lies at (740, 100); its body 40 x 280 sits 10, 12 into it, with fill
// margins of 20 above and 30 below, so a full fill is 230 pixels; the top-edge marker is 10
// high. The panel is 60 pixels wide: it slides 60 pixels out.
const char* const kLayout = R"(
TopPanel = {
  { Type = "text", Name = "Game_Score", Pos = {300, 20} },
  { Type = "text", Name = "Game_Level", Pos = {500, 20} },
}
RestartLevel = {
  { Type = "button", Name = "Restart_Restart", Image = "empty", Pos = {0, 0}, Normal = {0, 0, 60, 30} },
}
Capsule = { Image = "capsule.png", Pos = {740, 100},
  Animation = { FramesList = { {0, 0, 60, 300}, {60, 0, 100, 280}, {100, 0, 140, 280},
                               {140, 0, 200, 10}, {10, 12, 20, 30} } } }
GameTime = { Image = "clock.png", Pos = {400, 0}, SrcRect = {0, 0, 120, 120} }
GameTimeArrow = { Image = "arrow.png", Pos = {400, 0}, SrcRect = {0, 0, 20, 60} }
)";

std::string Effect(const std::string& table, const std::string& image, const std::string& extra = "")
{
    return table + " = { { Sprite = { Image = '" + image +
           "', SrcRect = {0, 0, 8, 8} }, PerSecond = 30, LifeTime = 50, Loop = 1" + extra + " } }\n";
}

constexpr float kPi = 3.14159265f;

} // namespace

class TopPanelTest : public guitest::GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        testplatform::ResetAudio();
        WriteFile("gamegui.gui", kLayout);
        for (const char* image : {"capsule.png", "clock.png", "arrow.png", "bubble.png", "plus.png",
                                  "minus.png", "spark.png", "warn.png"})
            WriteFile(image, spritetest::MakePng(256, 300));
        WriteFile("capsule.particle",
                  Effect("capsule", "bubble.png",
                         ", ColourList = { {1, 1, 1, 0, 0}, {0.5, 0.75, 1, 1, 40}, {1, 1, 1, 0, 100} }, "
                         "Moveable = { Velocity = 50, Loop = 1, List2 = { {770, 480}, {770, 100} } }"));
        WriteFile("panel_clock.particle", Effect("panel_clock", "spark.png"));
        WriteFile("panel_clock1.particle", Effect("panel_clock1", "plus.png"));
        WriteFile("panel_clock2.particle", Effect("panel_clock2", "minus.png"));
        WriteFile("time_warning.particle", Effect("time_warning", "warn.png"));
        const int rate = 22050;
        WriteFile("beep.ogg", EncodeOgg(TestSignal(22050, 1, rate), 1, rate));
        WriteFile("audiolist.audio",
                  R"(audiolist = { {Name = "time_warning", File = "beep.ogg", Volume = 1} })");
        mParticles = std::make_unique<ParticleManager>();
        mSound = std::make_unique<SoundManager>(nullptr);
        g_levelScore = 40;
        g_totalScore = 1000;
        g_location = 2;
        g_level = 4;
        g_expertMode = 0;
        panel.Init();
        ASSERT_TRUE(testplatform::Reports().empty()) << testplatform::Reports()[0].text;
    }

    void TearDown() override
    {
        // Every emitter hands its animation back to the sprite manager.
        mParticles.reset();
        GuiFixture::TearDown();
        mSound.reset();
        testplatform::ResetAudio();
        g_expertMode = 0;
    }

    // One frame of the play screen: the clock, then the panel.
    void Step(float seconds)
    {
        testplatform::AdvanceSeconds(seconds);
        mTimer->Update();
        panel.Update();
    }
    void Steps(int count, float seconds)
    {
        for (int i = 0; i < count; ++i)
            Step(seconds);
    }
    // A level of total seconds as the loader starts it, with the panel slid fully in.
    void StartLevel(float total, int goal)
    {
        panel.SetClockRunning(false);
        panel.RestartCapsuleEffect();
        panel.SetLevelScore(0);
        panel.SetTime(100.0f, total);
        panel.SetCapsuleMax(goal);
        panel.SetActive(true);
        Steps(4, 0.25f);
        ASSERT_EQ(panel.mSlide, 0.0f);
    }

    static unsigned Serial(const SpriteBase* sprite)
    {
        return testplatform::TextureSerial(sprite->GetTexture()->GetDeviceTexture());
    }
    std::vector<guitest::Quad> Of(const SpriteBase* sprite, const std::vector<guitest::Quad>& all)
    {
        std::vector<guitest::Quad> out;
        const unsigned serial = Serial(sprite);
        for (std::size_t i = 0; i < all.size(); ++i)
            if (mSerials[i] == serial)
                out.push_back(all[i]);
        return out;
    }
    std::vector<guitest::Quad> DrawPanel()
    {
        mSerials.clear();
        auto quads = Draw([&] { panel.Draw(); });
        for (const testplatform::GraphicsDraw& d : testplatform::Draws())
            for (unsigned i = 0; i + 3 < d.vertexBytes.size() / sizeof(Vertex); i += 4)
                mSerials.push_back(d.textureSerial);
        return quads;
    }

    std::string Caption(const char* name)
    {
        auto* text = dynamic_cast<GuiText*>(panel.mWindow->GetElement(name));
        return text ? text->GetLabel()->GetCaption() : "(none)";
    }

    BaseParticleSystem* Bubbles() { return panel.mCapsuleEffect->GetBaseParticleSystem(0); }

    std::unique_ptr<ParticleManager> mParticles;
    std::unique_ptr<SoundManager> mSound;
    std::vector<unsigned> mSerials;
    TopPanel panel;
};

TEST_F(TopPanelTest, InitReadsTheCapsuleAndStartsFullyOutWithTheClockAtTheStart)
{
    EXPECT_EQ(panel.mCapsulePos.x, 740.0f);
    EXPECT_EQ(panel.mCapsulePos.y, 100.0f);
    EXPECT_EQ(panel.mCapsuleFull, 230.0f);
    EXPECT_EQ(panel.mMarkerOffset, 5.0f);
    EXPECT_EQ(panel.mMaxSlide, 60.0f);
    EXPECT_EQ(panel.mSlide, 60.0f);
    EXPECT_EQ(panel.mCapsuleMax, 15.0f);
    EXPECT_EQ(panel.mCapsuleDrawn, 230.0f);
    EXPECT_EQ(panel.mClockAngle, -g_halfPi);
    EXPECT_EQ(panel.mLevelScore, 40);
    EXPECT_EQ(panel.mTotalScore, 1000);
    ASSERT_NE(panel.mWarningSound, nullptr);
    // Key 1 of the bubbles is the glow: its colour kept, its alpha the glow's.
    EXPECT_EQ(panel.mGlowColour.g, 0.75f);
    EXPECT_FLOAT_EQ(panel.mGlowKeyTime, 40.0f);
    Colour key;
    float time = 0.0f;
    Bubbles()->GetColourList(key, time, 1);
    EXPECT_FLOAT_EQ(key.a, 0.2f);
    EXPECT_FLOAT_EQ(key.g, 0.75f);
    // "panel_clock" waits for the first change of time.
    EXPECT_FALSE(panel.mClockEffects[0]->IsAlive());

    // A second start makes nothing new and gives a fresh panel.
    const std::size_t sprites = mSprites->GetCount();
    const std::size_t effects = mParticles->GetCount();
    GuiContainer* window = panel.mWindow;
    StartLevel(500.0f, 3);
    panel.AddScore(75);
    g_totalScore = 7;
    panel.Init();
    EXPECT_EQ(mSprites->GetCount(), sprites);
    EXPECT_EQ(mParticles->GetCount(), effects);
    EXPECT_EQ(panel.mWindow, window);
    EXPECT_EQ(panel.mSlide, 60.0f);
    EXPECT_FALSE(panel.mActive);
    EXPECT_EQ(panel.mCapsuleMax, 15.0f);
    EXPECT_EQ(panel.mClockAngle, -g_halfPi);
    EXPECT_EQ(panel.mClockSpeed, 0.0f);
    EXPECT_EQ(panel.mTotalScore, 7);
    EXPECT_TRUE(testplatform::Reports().empty());
}

TEST_F(TopPanelTest, ALevelLastsItsTimeLessTheStartAndTheClockStopsExactlyAtTheEnd)
{
    struct Case
    {
        std::uint8_t expert;
        float total;
        float seconds; // of play
    };
    for (const Case c : {Case{0, 500.0f, 400.0f}, Case{1, 500.0f, 400.0f / 1.5f}, Case{0, 200.0f, 100.0f}})
    {
        SCOPED_TRACE(c.total + 1000.0f * c.expert);
        g_expertMode = c.expert;
        panel.Init();
        StartLevel(c.total, 10);
        EXPECT_FLOAT_EQ(panel.GetClockAngle(), 100.0f * kPi / c.total - g_halfPi);
        // The loader stops the clock; the first removal starts it.
        Steps(8, 0.25f);
        EXPECT_FLOAT_EQ(panel.GetClockAngle(), 100.0f * kPi / c.total - g_halfPi);
        panel.SetClockRunning(true);
        const int quarters = static_cast<int>(c.seconds * 4.0f);
        Steps(quarters - 2, 0.25f);
        EXPECT_LT(panel.GetClockAngle(), g_halfPi);
        Steps(4, 0.25f);
        EXPECT_EQ(panel.GetClockAngle(), g_halfPi);
        Step(1.0f);
        EXPECT_EQ(panel.GetClockAngle(), g_halfPi);
    }
}

TEST_F(TopPanelTest, ClockStandsStillWhileThePanelSlides)
{
    StartLevel(500.0f, 10);
    panel.SetClockRunning(true);
    Step(1.0f);
    EXPECT_FLOAT_EQ(panel.GetClockAngle(), (100.0f + 1.0f) * kPi / 500.0f - g_halfPi);
    // The frame that starts the slide still runs the clock; the following ones do not.
    panel.SetActive(false);
    Step(0.25f);
    EXPECT_EQ(panel.mSlide, 25.0f);
    const float running = panel.GetClockAngle();
    EXPECT_FLOAT_EQ(running, (100.0f + 1.25f) * kPi / 500.0f - g_halfPi);
    Steps(3, 0.25f);
    EXPECT_EQ(panel.mSlide, 60.0f);
    EXPECT_EQ(panel.GetClockAngle(), running);
    // Sliding back in: the clock waits until the panel is fully in.
    panel.SetActive(true);
    Step(0.5f);
    EXPECT_EQ(panel.mSlide, 10.0f);
    EXPECT_EQ(panel.GetClockAngle(), running);
    Step(0.5f);
    EXPECT_EQ(panel.mSlide, 0.0f);
    Step(0.5f);
    EXPECT_GT(panel.GetClockAngle(), running);
}

TEST_F(TopPanelTest, AddTimeTurnsTheClockWithinTheSweepAndShowsWhichWay)
{
    StartLevel(500.0f, 10);
    const float speed = kPi / 500.0f;
    const float start = panel.GetClockAngle();
    const std::string images[] = {"plus.png", "minus.png"};
    struct Case
    {
        float seconds;
        float expected;
        int image;
    };
    const Case cases[] = {
        {20.0f, start - 20.0f * speed, 0},
        // Never below the start of a full sweep.
        {200.0f, -g_halfPi, 0},
        {-20.0f, -g_halfPi + 20.0f * speed, 1},
        {0.0f, -g_halfPi + 20.0f * speed, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.seconds);
        const unsigned before = panel.mParticles.GetCount();
        panel.AddTime(c.seconds);
        EXPECT_FLOAT_EQ(panel.GetClockAngle(), c.expected);
        ASSERT_EQ(panel.mParticles.GetCount(), before + 1);
        const ParticleSystem* shown =
            panel.mParticles.begin() == panel.mParticles.end() ? nullptr : *std::prev(panel.mParticles.end());
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->GetBaseParticleSystem(0)->GetAnimation()->GetImageName(), images[c.image]);
        EXPECT_TRUE(panel.mClockEffects[0]->IsAlive());
    }
    // Time lost past the end: the next running frame caps the angle.
    panel.AddTime(-1000.0f);
    EXPECT_GT(panel.GetClockAngle(), g_halfPi);
    panel.SetClockRunning(true);
    Step(0.25f);
    EXPECT_EQ(panel.GetClockAngle(), g_halfPi);
}

TEST_F(TopPanelTest, TimeBonusFollowsTheClock)
{
    const struct
    {
        float angle;
        std::int32_t bonus;
    } cases[] = {{-g_halfPi, 2500}, {0.0f, 1714}, {g_halfPi, 929}, {-g_halfPi + 1.0f, 2000}};
    for (const auto& c : cases)
    {
        panel.mClockAngle = c.angle;
        panel.ComputeTimeBonus();
        EXPECT_EQ(panel.mTimeBonus, c.bonus) << c.angle;
    }
}

TEST_F(TopPanelTest, CapsuleCountsToTheGoalFillsAtItsSpeedAndStopsTheClockWhenFull)
{
    StartLevel(500.0f, 4);
    panel.SetClockRunning(true);
    EXPECT_FALSE(panel.IsCapsuleFull());
    EXPECT_TRUE(panel.mClockRunning);
    panel.AddCapsule();
    panel.AddCapsule();
    // The fill moves 200 pixels a second toward the target of half the length.
    Step(0.25f);
    EXPECT_EQ(panel.mCapsuleTarget, 115.0f);
    EXPECT_EQ(panel.mCapsuleDrawn, 180.0f);
    EXPECT_EQ(panel.GetCapsuleTarget().x, 770.0f);
    EXPECT_EQ(panel.GetCapsuleTarget().y, 290.0f);
    Step(0.5f);
    EXPECT_EQ(panel.mCapsuleDrawn, 115.0f);
    for (int i = 0; i < 5; ++i)
        panel.AddCapsule();
    EXPECT_EQ(panel.mCapsuleValue, 4.0f);
    EXPECT_TRUE(panel.IsCapsuleFull());
    EXPECT_FALSE(panel.mClockRunning);
    Steps(3, 0.25f);
    EXPECT_EQ(panel.mCapsuleDrawn, 0.0f);
    // A new goal empties the count and the drawn fill.
    panel.SetCapsuleMax(6);
    EXPECT_EQ(panel.mCapsuleValue, 0.0f);
    EXPECT_EQ(panel.mCapsuleDrawn, 230.0f);
    EXPECT_FALSE(panel.IsCapsuleFull());
}

TEST_F(TopPanelTest, GoalOfZeroIsFullAtOnceAndDrawsEmpty)
{
    StartLevel(500.0f, 0);
    panel.SetClockRunning(true);
    EXPECT_TRUE(panel.IsCapsuleFull());
    EXPECT_FALSE(panel.mClockRunning);
    Steps(4, 0.25f);
    EXPECT_EQ(panel.mCapsuleDrawn, 230.0f);
    EXPECT_EQ(Bubbles()->GetPerSecond(), 30.0f);
    DrawPanel();
    EXPECT_EQ(Bubbles()->GetPerSecond(), 0.0f);
    EXPECT_TRUE(std::isfinite(panel.GetCapsuleTarget().y));
}

TEST_F(TopPanelTest, ScoresAddUpAndARestartGivesBackTheSavedPair)
{
    panel.SaveScore();
    panel.AddScore(250);
    panel.AddScore(-10);
    EXPECT_EQ(panel.mLevelScore, 280);
    EXPECT_EQ(panel.mTotalScore, 1240);
    panel.RestoreScore();
    EXPECT_EQ(panel.mLevelScore, 40);
    EXPECT_EQ(panel.mTotalScore, 1000);
}

TEST_F(TopPanelTest, TextsShowTheTotalScoreAndTheOneBasedLevel)
{
    panel.AddScore(150);
    Step(0.1f);
    EXPECT_EQ(Caption("Game_Score"), "1150");
    EXPECT_EQ(Caption("Game_Level"), "2-5");
    g_location = 5;
    g_level = 0;
    Step(0.1f);
    EXPECT_EQ(Caption("Game_Level"), "5-1");
}

TEST_F(TopPanelTest, WindowsSlideWithThePanelAndTheRestartButtonFaster)
{
    Step(0.1f);
    EXPECT_EQ(panel.mWindow->GetPos().y, -60.0f);
    EXPECT_EQ(panel.mRestartWindow->GetPos().x, 578.0f + 3.5f * 60.0f);
    EXPECT_EQ(panel.mRestartWindow->GetPos().y, 539.0f);
    panel.SetActive(true);
    Step(0.25f);
    EXPECT_EQ(panel.mSlide, 35.0f);
    EXPECT_EQ(panel.mWindow->GetPos().x, 0.0f);
    EXPECT_EQ(panel.mWindow->GetPos().y, -35.0f);
    EXPECT_EQ(panel.mRestartWindow->GetPos().x, 578.0f + 3.5f * 35.0f);
    Step(1.0f);
    EXPECT_EQ(panel.mWindow->GetPos().y, 0.0f);
    EXPECT_EQ(panel.mRestartWindow->GetPos().x, 578.0f);
}

TEST_F(TopPanelTest, RestartClickIsStillAClickAfterThePanelUpdatesItsWindow)
{
    panel.SetActive(true);
    Steps(4, 0.25f);
    GuiElement* restart = panel.mRestartWindow->GetElement("Restart_Restart");
    ASSERT_NE(restart, nullptr);
    // Over, pressed, then released on the button where the panel has put its window; the
    // screen reads the release's message after the panel's own update of the window.
    for (bool down : {false, true, false})
    {
        DrainMessages();
        Pointer(590, 550);
        Button(down);
        BeginFrame();
        panel.Update();
    }
    ASSERT_EQ(mGui->GetMessage(), restart);
    EXPECT_EQ(restart->GetState(), GUI_CLICKED);
}

TEST_F(TopPanelTest, NothingIsDrawnWhileFullyOut)
{
    Step(0.1f);
    EXPECT_TRUE(DrawPanel().empty());
    panel.SetActive(true);
    Step(0.1f);
    EXPECT_FALSE(DrawPanel().empty());
}

TEST_F(TopPanelTest, DialAndArrowTurnAboutTheTopEdge)
{
    StartLevel(500.0f, 4);
    panel.mClockAngle = 0.0f;
    auto quads = DrawPanel();
    auto dial = Of(panel.mClockSprite, quads);
    auto arrow = Of(panel.mArrowSprite, quads);
    ASSERT_EQ(dial.size(), 1u);
    ASSERT_EQ(arrow.size(), 1u);
    // The dial's centre is the pivot; the arrow hangs from it, its top 3 pixels above.
    EXPECT_EQ(dial[0].x1, 340.0f);
    EXPECT_EQ(dial[0].y1, -60.0f);
    EXPECT_EQ(dial[0].x2, 460.0f);
    EXPECT_EQ(dial[0].y2, 60.0f);
    EXPECT_EQ(arrow[0].x1, 390.0f);
    EXPECT_EQ(arrow[0].y1, -3.0f);
    EXPECT_EQ(arrow[0].y2, 57.0f);

    // A quarter turn clockwise on screen: the arrow points left of the pivot. Its top-left
    // corner (3 above and 10 left of the pivot) goes to 3 right and 10 above, its bottom-right
    // corner (57 below, 10 right) to 57 left and 10 below.
    panel.mClockAngle = g_halfPi;
    arrow = Of(panel.mArrowSprite, DrawPanel());
    ASSERT_EQ(arrow.size(), 1u);
    EXPECT_NEAR(arrow[0].x1, 403.0f, 0.01f);
    EXPECT_NEAR(arrow[0].y1, -10.0f, 0.01f);
    EXPECT_NEAR(arrow[0].x2, 343.0f, 0.01f);
    EXPECT_NEAR(arrow[0].y2, 10.0f, 0.01f);
}

TEST_F(TopPanelTest, CapsuleDrawsTheEmptyBodyAboveTheFillAndTheFillBelow)
{
    StartLevel(500.0f, 4);
    panel.AddCapsule();
    panel.AddCapsule();
    Steps(4, 0.25f);
    ASSERT_EQ(panel.mCapsuleDrawn, 115.0f);
    const auto quads = Of(panel.mCapsuleAnim, DrawPanel());
    // Body, fill, top edge, frame.
    ASSERT_EQ(quads.size(), 4u);
    const float tw = panel.mCapsuleAnim->GetTextureWidth();
    const float th = panel.mCapsuleAnim->GetTextureHeight();
    const float fillTop = 112.0f + 20.0f + 115.0f;
    // The empty body, trimmed at the fill's top.
    EXPECT_EQ(quads[0].x1, 750.0f);
    EXPECT_EQ(quads[0].y1, 112.0f);
    EXPECT_EQ(quads[0].x2, 790.0f);
    EXPECT_EQ(quads[0].y2, fillTop);
    EXPECT_FLOAT_EQ(quads[0].u1 * tw, 60.0f);
    EXPECT_FLOAT_EQ(quads[0].v2 * th, 20.0f + 115.0f);
    // The full body's column from there to the bottom margin.
    EXPECT_EQ(quads[1].x1, 750.0f);
    EXPECT_EQ(quads[1].y1, fillTop);
    EXPECT_EQ(quads[1].y2, 112.0f + 280.0f);
    EXPECT_FLOAT_EQ(quads[1].u1 * tw, 100.0f);
    EXPECT_FLOAT_EQ(quads[1].v1 * th, 135.0f);
    EXPECT_FLOAT_EQ(quads[1].v2 * th, 280.0f);
    // The top edge centred on the fill's level (relative to the frame), and the frame.
    EXPECT_EQ(quads[2].x1, 740.0f);
    EXPECT_EQ(quads[2].y1, 100.0f + 20.0f + 115.0f - 5.0f);
    EXPECT_EQ(quads[3].x1, 740.0f);
    EXPECT_EQ(quads[3].y1, 100.0f);
    EXPECT_EQ(quads[3].y2, 400.0f);
    // The bubbles rise from the bottom to the fill at half the full rate.
    const Moveable& path = Bubbles()->GetMoveable();
    EXPECT_EQ(path.GetValue(0).x, 770.0f);
    EXPECT_EQ(path.GetValue(0).y, 480.0f);
    EXPECT_EQ(path.GetValue(1).y, fillTop);
    EXPECT_EQ(Bubbles()->GetPerSecond(), 10.0f);

    // Sliding out, the capsule moves right by the slide.
    panel.SetActive(false);
    Step(0.25f);
    const auto moved = Of(panel.mCapsuleAnim, DrawPanel());
    ASSERT_EQ(moved.size(), 4u);
    EXPECT_EQ(moved[3].x1, 765.0f);
    EXPECT_EQ(moved[0].x1, 775.0f);
    EXPECT_EQ(Bubbles()->GetMoveable().GetValue(0).x, 795.0f);
}

TEST_F(TopPanelTest, WarningRunsInTheLastHalfRadianOnlyWhileTheClockRunsIn)
{
    StartLevel(500.0f, 4);
    panel.SetClockRunning(true);
    panel.mClockAngle = g_halfPi - 0.51f;
    Step(0.01f);
    EXPECT_FALSE(panel.mWarningSound->IsPlaying(0));
    EXPECT_FALSE(panel.mWarningEffect->IsAlive());
    // 10 seconds are 0.063 radians of a 500-second sweep.
    Step(10.0f);
    EXPECT_TRUE(panel.mWarningSound->IsPlaying(0));
    EXPECT_TRUE(panel.mWarningEffect->IsAlive());
    // A stopped clock (a hint, a full capsule) stops the warning.
    panel.SetClockRunning(false);
    Step(0.01f);
    EXPECT_FALSE(panel.mWarningSound->IsPlaying(0));
    EXPECT_FALSE(panel.mWarningEffect->IsAlive());
    panel.SetClockRunning(true);
    Step(0.01f);
    EXPECT_TRUE(panel.mWarningSound->IsPlaying(0));
    // So does sliding out, from the first frame in which the panel is not fully in.
    panel.SetActive(false);
    Step(0.01f);
    Step(0.01f);
    EXPECT_FALSE(panel.mWarningSound->IsPlaying(0));
    EXPECT_FALSE(panel.mWarningEffect->IsAlive());
}

TEST_F(TopPanelTest, EachGoalItemBrightensTheBubblesWhichThenFadeBack)
{
    StartLevel(500.0f, 4);
    const auto alpha = [&]
    {
        Colour c;
        float t = 0.0f;
        Bubbles()->GetColourList(c, t, 1);
        EXPECT_FLOAT_EQ(t, 40.0f);
        return c.a;
    };
    panel.FlashCapsule();
    Step(0.5f);
    EXPECT_FLOAT_EQ(alpha(), 0.7f);
    Step(0.5f);
    // Capped at 1, then fading at 0.05 a second.
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
    EXPECT_EQ(panel.mGlowRate, -0.05f);
    Step(2.0f);
    EXPECT_FLOAT_EQ(alpha(), 0.9f);
    Step(100.0f);
    EXPECT_FLOAT_EQ(alpha(), 0.2f);
    // While the panel is not fully in the glow stands.
    panel.SetActive(false);
    Step(0.25f);
    panel.FlashCapsule();
    Step(0.25f);
    EXPECT_FLOAT_EQ(alpha(), 0.2f);
}

// The panel on the data set's own layout, pictures and particle files, as the build makes them.
class TopPanelDataTest : public guitest::GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        testplatform::ResetAudio();
        const std::string run = std::string(BRANNOX_BINARY_DIR) + "/run/";
        mFiles->AddPath(run + "media");
        mFiles->AddPath(run + "fsdata");
        // After the data folders, as in the game: the shipped sound lists are read.
        mSound = std::make_unique<SoundManager>(nullptr);
        mSound->LoadScript("audiolist1.audio", "audiolist1");
        mParticles = std::make_unique<ParticleManager>();
    }
    void TearDown() override
    {
        mParticles.reset();
        GuiFixture::TearDown();
        mSound.reset();
        testplatform::ResetAudio();
    }

    std::unique_ptr<ParticleManager> mParticles;
    std::unique_ptr<SoundManager> mSound;
    TopPanel panel;
};

TEST_F(TopPanelDataTest, LayoutPlacesTheFillInsideTheTubeAndTheClockOnTheTopEdge)
{
    panel.Init();
    ASSERT_TRUE(testplatform::Reports().empty()) << testplatform::Reports()[0].text;
    ASSERT_NE(panel.mCapsuleAnim, nullptr);
    ASSERT_NE(panel.mCapsuleAnim->GetTexture(), nullptr);
    ASSERT_NE(panel.mClockSprite->GetTexture(), nullptr);
    ASSERT_NE(panel.mWarningSound, nullptr) << "the shipped lists lack the clock warning";
    EXPECT_TRUE(panel.mWarningSound->IsEnabled());
    ASSERT_EQ(panel.mCapsuleAnim->GetFrameCount(), 5u);
    for (const char* name : {"Game_Score", "Game_Level", "Game_GameMenu", "Game_Eye"})
        EXPECT_NE(panel.mWindow->GetElement(name), nullptr) << name;
    EXPECT_NE(panel.mRestartWindow->GetElement("Restart_Restart"), nullptr);

    const Rect tube = panel.mCapsuleAnim->GetFrameRect(0);
    const Rect empty = panel.mCapsuleAnim->GetFrameRect(1);
    const Rect full = panel.mCapsuleAnim->GetFrameRect(2);
    const Rect place = panel.mCapsuleAnim->GetFrameRect(4);
    // The fill is cut from the full body by its height from the image's top row.
    EXPECT_EQ(full.y1, 0.0f);
    EXPECT_EQ(full.y2 - full.y1, empty.y2 - empty.y1);
    EXPECT_EQ(full.x2 - full.x1, empty.x2 - empty.x1);
    EXPECT_GT(panel.mCapsuleFull, 100.0f);
    // The body lies inside the tube, which reaches the right edge of the game area.
    const Vector2& p = panel.mCapsulePos;
    EXPECT_EQ(p.x + tube.x2 - tube.x1, 800.0f);
    EXPECT_LE(place.x1 + empty.x2 - empty.x1, tube.x2 - tube.x1);
    EXPECT_LE(place.y1 + empty.y2 - empty.y1, tube.y2 - tube.y1);
    // Goal items fly to the middle of the body at the top of the fill; bubbles rise from the
    // fill's bottom, in the same column.
    const float bodyMiddle = p.x + place.x1 + (empty.x2 - empty.x1) * 0.5f;
    EXPECT_EQ(panel.GetCapsuleTarget().x - panel.mSlide, bodyMiddle);
    EXPECT_EQ(bodyMiddle, 770.0f);
    EXPECT_EQ(panel.GetCapsuleTarget().y, p.y + place.y1 + place.x2 + panel.mCapsuleFull);
    const float fillBottom = p.y + place.y1 + place.x2 + panel.mCapsuleFull;
    EXPECT_NEAR(fillBottom, 480.0f, 8.0f);
    // The dial and its arrow share the pivot.
    EXPECT_EQ(panel.mClockSprite->GetPos().x, panel.mArrowSprite->GetPos().x);
    EXPECT_EQ(panel.mArrowSprite->GetSrcRect().y1, 0.0f);

    // A level played in: everything draws, and no file or table is missing on the way.
    panel.SetTime(100.0f, 500.0f);
    panel.SetCapsuleMax(5);
    panel.SetActive(true);
    panel.SetClockRunning(true);
    panel.AddCapsule();
    panel.AddTime(20.0f);
    for (int i = 0; i < 10; ++i)
    {
        testplatform::AdvanceSeconds(0.1);
        mTimer->Update();
        panel.Update();
    }
    EXPECT_EQ(panel.mSlide, 0.0f);
    const auto quads = Draw(
        [&]
        {
            panel.Draw();
            panel.DrawEffects();
        });
    EXPECT_GT(quads.size(), 8u);
    EXPECT_TRUE(testplatform::Reports().empty());
}
