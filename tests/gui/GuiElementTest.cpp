#include "GuiFixture.h"

#include "Gui/GuiButton.h"

namespace
{

// One button at (100, 100) to (150, 120) in a window at the origin.
const char* const kLayout = R"(
Win = {
  Pos = {0, 0},
  { Type = "button", Name = "Ok", Image = "empty", Pos = {100, 100},
    Normal = {0, 0, 50, 20}, Over = {0, 20, 50, 40}, Pressed = {0, 40, 50, 60} },
}
)";

struct Step
{
    bool over;
    bool down;
    int state;
    bool posted;
};

class GuiElementTest : public guitest::GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        mWindow = MakeWindow("states.gui", "Win", kLayout);
        mButton = mWindow->GetElement("Ok");
        ASSERT_NE(mButton, nullptr);
    }

    // Runs the steps one frame each; the queue is emptied before each frame, so after it holds
    // exactly what that frame posted.
    void Run(const std::vector<Step>& steps, const char* what)
    {
        int frame = 0;
        for (const Step& s : steps)
        {
            DrainMessages();
            Pointer(s.over ? 120 : 300, s.over ? 110 : 300);
            Button(s.down);
            BeginFrame();
            EXPECT_EQ(mButton->GetState(), s.state) << what << ", frame " << frame;
            EXPECT_EQ(mGui->IsQueued(mButton), s.posted) << what << ", frame " << frame;
            ++frame;
        }
    }

    GuiContainer* mWindow = nullptr;
    GuiElement* mButton = nullptr;
};

TEST_F(GuiElementTest, StateMachine)
{
    Run({{false, false, GUI_OUTSIDE, true},
         {true, false, GUI_OVER, true},
         {true, true, GUI_PRESSED, true},
         {true, true, GUI_PRESSED, false},
         {true, false, GUI_CLICKED, true},
         {true, false, GUI_CLICKED, false},
         // A second press without leaving clicks again.
         {true, true, GUI_PRESSED, true},
         {true, false, GUI_CLICKED, true},
         // Leaving a clicked element resets it silently; the next frame posts 4.
         {false, false, GUI_NORMAL, false},
         {false, false, GUI_OUTSIDE, true}},
        "plain click");
}

TEST_F(GuiElementTest, DraggingOntoAButtonClicksItAndDraggingOffDoesNot)
{
    Run({{false, false, GUI_OUTSIDE, true},
         {false, true, GUI_OUTSIDE, false},
         {true, true, GUI_PRESSED, true},
         {true, false, GUI_CLICKED, true}},
        "drag onto");
    mWindow->SetDisabled(true);
    mWindow->SetDisabled(false);
    Run({{true, false, GUI_OVER, true},
         {true, true, GUI_PRESSED, true},
         // Held while dragged off: stays pressed, shows the normal look.
         {false, true, GUI_PRESSED, false},
         {false, false, GUI_NORMAL, false},
         {false, false, GUI_OUTSIDE, true}},
        "drag off");
}

TEST_F(GuiElementTest, HiddenOrDisabledElementsNeitherChangeNorPost)
{
    Run({{false, false, GUI_OUTSIDE, true}, {true, false, GUI_OVER, true}}, "hover");
    mButton->SetVisible(false);
    Run({{true, true, GUI_OVER, false}, {false, false, GUI_OVER, false}}, "hidden");
    mButton->SetVisible(true);
    mButton->SetDisabled(true);
    Run({{true, true, GUI_OVER, false}}, "disabled");
    EXPECT_FALSE(mButton->ProcessInput());
}

TEST_F(GuiElementTest, SetStateChangesOnlyTheStateAndResetStateClearsAll)
{
    Run({{false, false, GUI_OUTSIDE, true}}, "away");
    DrainMessages();
    // A simulated click: the state and a post of its own.
    mButton->SetState(GUI_CLICKED);
    EXPECT_EQ(mGui->GetMessage(), nullptr);
    mGui->SetMessages(mButton);
    EXPECT_EQ(mGui->GetMessage(), mButton);
    EXPECT_EQ(mGui->GetMessage()->GetState(), GUI_CLICKED);
    // The previous state was still 4: back to 4 without a post.
    Run({{false, false, GUI_OUTSIDE, false}}, "after simulated click");

    Run({{true, true, GUI_PRESSED, true}}, "press");
    mButton->ResetState();
    EXPECT_EQ(mButton->GetState(), GUI_NORMAL);
    EXPECT_FALSE(mButton->IsPressed());
    EXPECT_FALSE(mButton->IsMouseOver());
}

TEST_F(GuiElementTest, ZeroHitRectangleIsOverOnlyAtItsPosition)
{
    GuiContainer* window = MakeWindow("point.gui", "Point", R"(
Point = { Pos = {10, 10}, { Type = "button", Name = "Dot", Pos = {5, 5} } })");
    GuiElement* dot = window->GetElement("dot");
    ASSERT_NE(dot, nullptr);
    Pointer(16, 15);
    Frame();
    EXPECT_EQ(dot->GetState(), GUI_OUTSIDE);
    Pointer(15, 15);
    Frame();
    EXPECT_EQ(dot->GetState(), GUI_OVER);
}

} // namespace
