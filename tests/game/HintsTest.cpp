// The tutorial hints: the table of windows by location, level and step, the step advance of the
// two-part hints, and the hint windows and the misclick warning over the play screen.

#include "GameScreenFixture.h"

#include "Hints.h"

#include <string>

namespace
{

using gamescreentest::GameScreenTest;

TEST(HintsTable, WindowsByLocationLevelAndStep)
{
    const struct
    {
        int location;
        int level;
        int step;
        const char* window; // null: no hint there
        bool tips;
    } cases[] = {
        {1, 0, 0, "Level01", true},     {1, 0, 1, nullptr, false},    {1, 0, 2, "Level01_1", true},
        {1, 0, 4, "Level01_2", true},   {1, 1, 2, "Level02_1", true}, {1, 3, 0, "Level04", true},
        {1, 10, 2, "Level011_1", true}, {2, 2, 0, "Level13", true},   {2, 10, 0, "Level111", true},
        {1, 4, 0, "Level05", false},    {2, 9, 0, "Level05", false},  {3, 7, 0, "Level05", false},
        {4, 3, 0, "Level05", false},    {5, 3, 0, "Level05", false},  {3, 4, 0, nullptr, false},
        {5, 4, 0, nullptr, false},      {1, 0, 100, nullptr, false},  {2, 0, 0, nullptr, false},
    };
    for (const auto& c : cases)
    {
        const Hints::Row* row = Hints::Find(c.location, c.level, c.step);
        const std::string where =
            std::to_string(c.location) + " " + std::to_string(c.level) + " " + std::to_string(c.step);
        if (c.window == nullptr)
        {
            EXPECT_EQ(row, nullptr) << where;
            continue;
        }
        ASSERT_NE(row, nullptr) << where;
        EXPECT_STREQ(row->window, c.window) << where;
        EXPECT_EQ(row->tips, c.tips) << where;
    }
}

TEST(HintsTable, AMoveAdvancesOnlyTheTwoPartHintsOfTheFirstLocation)
{
    const struct
    {
        int location;
        int level;
        int from;
        int to;
        float timer;
    } cases[] = {{1, 0, 1, 2, 0.0f}, {1, 0, 3, 4, 0.0f},    {1, 1, 1, 2, 0.0f},
                 {1, 2, 1, 2, 0.0f}, {1, 10, 1, 2, -10.0f}, {1, 0, 0, 0, 0.3f},
                 {1, 0, 2, 2, 0.3f}, {1, 3, 1, 1, 0.3f},    {2, 0, 1, 1, 0.3f}};
    for (const auto& c : cases)
    {
        std::int32_t step = c.from;
        float timer = 0.3f;
        EXPECT_EQ(Hints::AdvanceStep(c.location, c.level, step, timer), c.to != c.from)
            << c.location << " " << c.level << " " << c.from;
        EXPECT_EQ(step, c.to);
        EXPECT_EQ(timer, c.timer);
    }
}

class HintsScreenTest : public GameScreenTest
{
protected:
    // Plays level g_level until its first hint may open.
    void Play(bool tips = true)
    {
        g_tipsEnabled = tips ? 1 : 0;
        StartScreen();
        StartLevel();
    }
};

TEST_F(HintsScreenTest, FirstHintOpensHalfASecondIntoPlayHoldsTheFieldAndItsButtonGoesOn)
{
    Play();
    EXPECT_EQ(g_gameState, GS_PLAYING);
    // The timer starts from 1 after the fly-in: the next frame of play opens the hint.
    Frame();
    ASSERT_EQ(g_gameState, GS_HINT);
    GuiContainer* hint = screen->GetHintWindow("Level01");
    EXPECT_FALSE(hint->IsDisabled());
    EXPECT_TRUE(screen->mPlayField.mBusy);
    EXPECT_FALSE(screen->mTopPanel.mClockRunning);
    // The fade starts in the next frame.
    EXPECT_EQ(screen->mHintAlpha, 0.0f);
    auto* box = dynamic_cast<GuiCheckBox*>(hint->GetElement("CheckBox"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsChecked());

    // The field's clock stays stopped while the hint is up; the window fades in.
    const float angle = screen->mTopPanel.GetClockAngle();
    Frames(60);
    EXPECT_EQ(screen->mTopPanel.GetClockAngle(), angle);
    EXPECT_EQ(screen->mHintAlpha, 1.0f);

    // The button, pressed with the pointer.
    Pointer(530, 380);
    Frame();
    Button(true);
    Frame();
    Button(false);
    Frame();
    Frame();
    EXPECT_TRUE(hint->IsDisabled());
    EXPECT_EQ(g_hintStep, 1);
    EXPECT_EQ(g_gameState, GS_PLAYING);
    EXPECT_FALSE(screen->mPlayField.mBusy);

    // Step 1 has no window; a removed group moves on to the second part.
    Frames(60);
    EXPECT_EQ(g_gameState, GS_PLAYING);
    screen->mPlayField.mRemovedThisFrame = true;
    screen->UpdateHints();
    EXPECT_EQ(g_hintStep, 2);
}

TEST_F(HintsScreenTest, UntickingTheBoxSwitchesTheTipsOffAndSavesThem)
{
    Play();
    Frame();
    ASSERT_EQ(g_gameState, GS_HINT);
    auto* box = dynamic_cast<GuiCheckBox*>(Element("Level01", "CheckBox"));
    ASSERT_NE(box, nullptr);
    box->SetChecked(false);
    Frame(Element("Level01", "Level01_OK"));
    EXPECT_EQ(g_tipsEnabled, 0);
    EXPECT_TRUE(std::filesystem::exists(mAppData / "Vellmora" / "Settings.dat"));

    // With the tips off, no step advance and no warning.
    screen->mPlayField.mRemovedThisFrame = true;
    g_hintStep = 1;
    screen->UpdateHints();
    EXPECT_EQ(g_hintStep, 1);
    screen->mPlayField.mWarningDue = true;
    Frames(40);
    EXPECT_EQ(g_gameState, GS_PLAYING);
    EXPECT_TRUE(screen->mWarningWindow->IsDisabled());
}

TEST_F(HintsScreenTest, RestartHintOpensWithTipsOffAndTipsRowsDoNot)
{
    Play(false);
    Frames(40);
    EXPECT_EQ(g_gameState, GS_PLAYING);

    // The restart hint's row needs no tips; its window has no box, so nothing is saved.
    g_level = 4;
    g_hintStep = 0;
    Frames(40);
    ASSERT_EQ(g_gameState, GS_HINT);
    EXPECT_FALSE(screen->GetHintWindow("Level05")->IsDisabled());
    Frame(Element("Level05", "Level05_OK"));
    EXPECT_EQ(g_gameState, GS_PLAYING);
    EXPECT_EQ(g_tipsEnabled, 0);
    EXPECT_FALSE(std::filesystem::exists(mAppData / "Vellmora" / "Settings.dat"));
}

TEST_F(HintsScreenTest, AfterTheOptionsTipsBoxNoHintOpensForTheRestOfTheLevel)
{
    Play();
    g_hintStep = 100;
    Frames(60);
    EXPECT_EQ(g_gameState, GS_PLAYING);
}

TEST_F(HintsScreenTest, WarningOpensInTheFrameAfterTheMisclickAndCostsTwentySeconds)
{
    Play();
    // Past the first hint of the level.
    g_hintStep = 1;
    screen->mHintTimer = 0.0f;
    Frame();
    EXPECT_EQ(g_gameState, GS_PLAYING);
    screen->mPlayField.mWarningDue = true;
    Frame();
    ASSERT_EQ(g_gameState, GS_HINT);
    EXPECT_FALSE(screen->mWarningWindow->IsDisabled());
    EXPECT_TRUE(screen->mPlayField.mBusy);

    const float angle = screen->mTopPanel.GetClockAngle();
    auto* box = dynamic_cast<GuiCheckBox*>(screen->mWarningWindow->GetElement("CheckBox"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsChecked());
    box->SetChecked(false);
    Frame(In(screen->mWarningWindow, "Warning_OK"));
    EXPECT_EQ(g_gameState, GS_PLAYING);
    EXPECT_TRUE(screen->mWarningWindow->IsDisabled());
    EXPECT_FALSE(screen->mPlayField.mWarningDue);
    EXPECT_EQ(g_tipsEnabled, 0);
    EXPECT_NEAR(screen->mTopPanel.GetClockAngle(), angle + 20.0f * screen->mTopPanel.mClockSpeed, 1e-4f);
    // The choice is not written here.
    EXPECT_FALSE(std::filesystem::exists(mAppData / "Vellmora" / "Settings.dat"));
}

TEST_F(HintsScreenTest, SecondWindowOfTheFirstLevelStandsBesideTheFirstTargetCell)
{
    Play();
    Frame(); // "Level01"
    Frame(Element("Level01", "Level01_OK"));
    screen->mPlayField.mRemovedThisFrame = true;
    screen->UpdateHints();
    ASSERT_EQ(g_hintStep, 2);
    Frames(40);
    ASSERT_EQ(g_gameState, GS_HINT);
    GuiContainer* hint = screen->GetHintWindow("Level01_1");
    EXPECT_FALSE(hint->IsDisabled());
    const Ground& ground = screen->mPlayField.GetGround();
    const int cells[][2] = {{13, 6}, {14, 8}, {15, 10}};
    for (const auto& cell : cells)
        if (ground.GetCell(cell[0], cell[1]) > 1)
        {
            EXPECT_EQ(hint->GetAnchorPos().x, g_fieldOrigin.x + cell[0] * g_cellSize.x + 100.0f);
            EXPECT_EQ(hint->GetAnchorPos().y, g_fieldOrigin.y + cell[1] * g_cellSize.y - 20.0f);
            break;
        }
}

} // namespace

namespace
{

using gamescreentest::GameScreenTest;

TEST_F(GameScreenTest, HintWindowFadesInOverTheFieldWithoutAVeil)
{
    g_tipsEnabled = 1;
    StartScreen();
    StartLevel();
    Frame();
    ASSERT_EQ(g_gameState, GS_HINT);
    Frame();
    // Two in each second: eight frames after the opening one.
    Frames(7);
    ASSERT_NEAR(screen->mHintAlpha, 16.0f / 60.0f, 1e-4f);
    GuiContainer* hint = screen->GetHintWindow("Level01");
    const Vector2 at = hint->GetPos();
    const Vector2 size = hint->GetWindowParts().winSize;
    const auto quads = Draw([&] { screen->Render(); });
    int inside = 0;
    for (const guitest::Quad& q : quads)
    {
        // The veil would cover the whole game area.
        EXPECT_FALSE(q.x1 <= 0.0f && q.y1 <= 0.0f && q.x2 >= 800.0f && q.y2 >= 600.0f);
        if (q.x1 >= at.x && q.y1 >= at.y && q.x2 <= at.x + size.x && q.y2 <= at.y + size.y &&
            (q.colour >> 24) == static_cast<std::uint32_t>(255.0f * screen->mHintAlpha))
            ++inside;
    }
    EXPECT_GT(inside, 8);
}

} // namespace
