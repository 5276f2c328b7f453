// At a level that shows the restart button, a real press and release of the left button on a
// group in the field's last row go to the field alone: the group is removed and the level goes
// on, whatever lies in the panel's strip beside the field.

#include "GameScreenFixture.h"
#include "LevelFileBuilder.h"

#include "Gui/GuiContainer.h"

#include <string>
#include <vector>

namespace
{

using gamescreentest::GameScreenTest;

// Figures of kinds 2 and 3 in a chequer, which holds no group, and a group of four of kind 1
// in the last row at columns 15 to 18. One target cell in the top corner keeps the goal open.
std::string RestartLevelBytes()
{
    std::vector<std::string> rows;
    for (int r = 0; r < 14; ++r)
    {
        std::string row;
        for (int c = 0; c < 19; ++c)
            row += (r == 13 && c >= 15) ? '1' : ((r + c) % 2 == 0 ? '2' : '3');
        rows.push_back(row);
    }
    return LevelFileBuilder().Time(500).Field(rows).Ground(0, 0, 2).Bytes();
}

TEST_F(GameScreenTest, ClickOnTheLastRowAtARestartLevelRemovesTheGroupAndDoesNotRestart)
{
    g_location = 1;
    g_level = 4; // a level with the restart button
    WriteFile("1level005.lev", RestartLevelBytes());
    StartScreen();
    StartLevel();
    ASSERT_TRUE(testplatform::Reports().empty()) << testplatform::Reports()[0].text;
    GuiContainer* restart = screen->mTopPanel.mRestartWindow;
    ASSERT_TRUE(restart->IsVisible());
    ASSERT_FALSE(restart->IsDisabled());

    // The restart hint of this level opens first; its button closes it.
    GuiContainer* hint = screen->GetHintWindow("Level05");
    ASSERT_NE(hint, nullptr);
    for (int i = 0; i < 120 && g_gameState != GS_HINT; ++i)
        Frame();
    ASSERT_EQ(g_gameState, GS_HINT);
    Frame(In(hint, "Level05_OK"));
    ASSERT_EQ(g_gameState, GS_PLAYING);
    // The panel fully in, its windows where play finds them.
    for (int i = 0; i < 120 && screen->mTopPanel.mSlide > 0.0f; ++i)
        Frame();
    ASSERT_EQ(screen->mTopPanel.mSlide, 0.0f);
    Frames(2);
    ASSERT_EQ(screen->mPlayField.GetFigures().mMode, 0);
    ASSERT_EQ(screen->mTopPanel.mLevelScore, 0);

    // Press and release on the middle of the group, cell (17, 13).
    const int x = static_cast<int>(g_fieldOrigin.x + 17.5f * g_cellSize.x);
    const int y = static_cast<int>(g_fieldOrigin.y + 13.5f * g_cellSize.y);
    Pointer(x, y);
    Frame();
    Button(true);
    Frame();
    EXPECT_TRUE(screen->mPlayField.mRemovedThisFrame) << "the press removes the group";
    const float played = g_levelTime;
    Button(false);
    Frame();
    Frames(10);

    EXPECT_GT(screen->mTopPanel.mLevelScore, 0) << "the removal's points stay";
    EXPECT_GT(g_levelTime, played) << "the level was not loaded again";
    EXPECT_NE(screen->mPlayField.GetFigures().mMode, 1) << "no new level flies in";
    EXPECT_EQ(g_gameState, GS_PLAYING);
}

} // namespace
