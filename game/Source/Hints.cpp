/*
 * Decides when a tutorial window opens on the play screen, draws it, and resumes the game when it
 * closes. UpdateHints looks up the current location, level and g_hintStep in kRows about twice a
 * second during play, and OpenHint switches g_gameState to GS_HINT. CloseHint adds one to
 * g_hintStep; where another window follows, AdvanceStep adds one more once a group is removed.
 * ReadHintWindows has to fill the window lists first, since GetHintWindow finds windows by their
 * position in them.
 */
#include "Hints.h"

#include "GameGlobals.h"
#include "GameScreen.h"
#include "SceneParticles.h"
#include "Settings.h"

#include "Gui/GuiCheckBox.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiManager.h"
#include "Util/Colour.h"

#include <cstring>
#include <string>

namespace
{

// Windows sit at even steps. At level 0, closing "Level01" moves step 0 to 1, which has no row, so
// nothing opens until a removal moves it to 2 and "Level01_1" matches. Levels are 0-based, so
// "Level02" stands at level 1.
const Hints::Row kRows[] = {
    {1, 0, 0, "Level01", true},
    {1, 0, 2, "Level01_1", true},
    {1, 0, 4, "Level01_2", true},
    {1, 1, 0, "Level02", true},
    {1, 1, 2, "Level02_1", true},
    {1, 2, 0, "Level03", true},
    {1, 2, 2, "Level03_1", true},
    {1, 3, 0, "Level04", true},
    {1, 7, 0, "Level08", true},
    {1, 8, 0, "Level09", true},
    {1, 10, 0, "Level011", true},
    {1, 10, 2, "Level011_1", true},
    {2, 2, 0, "Level13", true},
    {2, 6, 0, "Level17", true},
    {2, 10, 0, "Level111", true},
    // The restart button's hint, at the levels that show the button.
    {1, 4, 0, "Level05", false},
    {1, 9, 0, "Level05", false},
    {2, 4, 0, "Level05", false},
    {2, 9, 0, "Level05", false},
    {3, 3, 0, "Level05", false},
    {3, 7, 0, "Level05", false},
    {4, 3, 0, "Level05", false},
    {5, 3, 0, "Level05", false},
};

struct Advance
{
    std::int32_t level;
    std::int32_t from;
    // Starting value of the hint timer, which must pass 0.5 before the next lookup: 0 gives about
    // half a second, -10 about ten and a half.
    float timer;
};

// Location 1 only; each moves the step from 'from' to 'from' + 1.
const Advance kAdvances[] = {{0, 1, 0.0f}, {0, 3, 0.0f}, {1, 1, 0.0f}, {2, 1, 0.0f}, {10, 1, -10.0f}};

} // namespace

// The warning is left out, so CloseHint ignores it. The list must fill all kWindowCount places,
// because CloseHint compares each with a std::string and a null entry would break that.
const char* const Hints::kWindows[Hints::kWindowCount] = {
    "Level01", "Level01_1", "Level01_2", "Level02",  "Level02_1",  "Level03", "Level03_1", "Level04",
    "Level05", "Level08",   "Level09",   "Level011", "Level011_1", "Level13", "Level17",   "Level111"};

const Hints::Row* Hints::Find(int location, std::int32_t level, std::int32_t step)
{
    for (const Row& row : kRows)
        if (row.location == location && row.level == level && row.step == step)
            return &row;
    return nullptr;
}

bool Hints::AdvanceStep(int location, std::int32_t level, std::int32_t& step, float& timer)
{
    if (location != 1)
        return false;
    for (const Advance& a : kAdvances)
        if (a.level == level && a.from == step)
        {
            step = a.from + 1;
            timer = a.timer;
            return true;
        }
    return false;
}

// The play screen's hint windows: which one is open, when the next opens, how it is drawn.

void GameScreen::ReadHintWindows(GuiManager& gui)
{
    auto read = [&gui](const char* table) { return gui.CreateContainer("gamehints.gui", table); };
    // The order of the Add calls fixes the indices GetHintWindow uses: 0 for a level's first
    // window, 1 for its "_1" and 2 for its "_2".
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
        // Already past the 0.5 limit, so the first playing frame after mMode returns to 0 looks
        // for a hint at once. This also cuts short a -10 wait set by AdvanceStep.
        mHintTimer = 1.0f;
        return;
    }
    if (g_gameState == GS_PLAYING)
    {
        mHintTimer += scenefx::FrameDelta();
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
                    // Cell (13, 6) wins while its value is above 1; once it is down to 1, (14, 8)
                    // is tried and then (15, 10). With no target left among them the window keeps
                    // its position.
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
        // Runs after the lookup above, so the new step is looked up in a later frame at the
        // earliest, once the timer set here has passed 0.5.
        if (mPlayField.mRemovedThisFrame)
            Hints::AdvanceStep(g_location, g_level, g_hintStep, mHintTimer);
        // The disabled check keeps an open warning from being opened again, with its sound and
        // alpha starting over, while mWarningDue stays set.
        if (mPlayField.mWarningDue && mWarningWindow != nullptr && mWarningWindow->IsDisabled())
            OpenHint(mWarningWindow);
    }
    // Tested after both calls to OpenHint, so a window opened in this frame holds the field and
    // the clock at once.
    if (g_gameState == GS_HINT)
    {
        mPlayField.mBusy = true;
        mTopPanel.SetClockRunning(false);
    }
}

void GameScreen::DrawHint()
{
    if (const Hints::Row* row = Hints::Find(g_location, g_level, g_hintStep))
        if (GuiContainer* window = GetHintWindow(row->window))
        {
            window->SetColour(Colour(1.0f, 1.0f, 1.0f, mHintAlpha));
            window->Render();
        }
}

void GameScreen::CloseHint(const std::string& windowName, Application& application)
{
    bool isHint = false;
    for (const char* hint : Hints::kWindows)
        isHint = isHint || windowName == hint;
    if (!isHint)
        return;
    GuiContainer* window = GetHintWindow(windowName);
    if (window)
        window->SetDisabled(true);
    // Runs even when the window was not found, so the game cannot stay in GS_HINT. The raised step
    // keeps UpdateHints from opening the same window again.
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
