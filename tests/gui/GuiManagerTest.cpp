#include "GuiFixture.h"

namespace
{

// Two buttons side by side in one window: "One" at (0, 0) to (50, 20), "Two" at (100, 0).
const char* const kLayout = R"(
Pair = {
  Pos = {0, 0},
  { Type = "button", Name = "One", Image = "empty", Pos = {0, 0}, Normal = {0, 0, 50, 20} },
  { Type = "button", Name = "Two", Image = "empty", Pos = {100, 0}, Normal = {0, 0, 50, 20} },
}
)";

class GuiManagerTest : public guitest::GuiFixture
{
protected:
    // A screen's update: at most one message a frame, acted on only in state 2.
    void ScreenFrame()
    {
        BeginFrame();
        GuiElement* message = mGui->GetMessage();
        if (message != nullptr)
        {
            read.push_back(message->GetName() + ":" + std::to_string(message->GetState()));
            if (message->GetState() == GUI_CLICKED)
                clicks.push_back(message->GetName());
        }
        EndFrame();
    }

    std::vector<std::string> read;
    std::vector<std::string> clicks;
};

TEST_F(GuiManagerTest, EmptyQueue)
{
    EXPECT_EQ(mGui->GetMessage(), nullptr);
    mGui->PopMessage();
    EXPECT_EQ(mGui->GetMessage(), nullptr);
    EXPECT_EQ(mGui->GetMessageCount(), 0u);
}

TEST_F(GuiManagerTest, OneMessagePerFrameInPostingOrderAndAClickActsOnce)
{
    GuiContainer* window = MakeWindow("pair.gui", "Pair", kLayout);
    ASSERT_NE(window, nullptr);
    // First frame: both buttons and the window itself post 4. The click follows at once, so
    // its entries wait behind that backlog.
    Pointer(300, 300);
    ScreenFrame();
    Pointer(10, 10);
    ScreenFrame();
    Button(true);
    ScreenFrame();
    Button(false);
    for (int i = 0; i < 6; ++i)
        ScreenFrame();

    // "Two" was reset while "One" was held, so it posts its 4 again after the release.
    EXPECT_EQ(read, (std::vector<std::string>{"One:4", "Two:4", "Pair:4", "One:2", "Two:4"}));
    // The button stood in the queue once for its three changes: one click, one action.
    EXPECT_EQ(clicks, std::vector<std::string>{"One"});
    EXPECT_EQ(mGui->GetMessage(), nullptr);
}

TEST_F(GuiManagerTest, AClickIsLostWhenTheButtonLeftItsClickedStateBeforeItsTurn)
{
    MakeWindow("pair.gui", "Pair", kLayout);
    Pointer(10, 10);
    Frame();
    Button(true);
    Frame();
    Button(false);
    // Released over it, then the pointer leaves at once: the silent reset wins.
    BeginFrame();
    EndFrame();
    Pointer(300, 300);
    for (int i = 0; i < 5; ++i)
        ScreenFrame();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(GuiManagerTest, WindowsAreFoundByTableNameAndMissingTablesReportedOnce)
{
    GuiContainer* window = MakeWindow("pair.gui", "Pair", kLayout);
    EXPECT_EQ(mGui->GetElement("PAIR"), window);
    EXPECT_EQ(window->GetType(), "main");
    EXPECT_EQ(window->GetName(), "Pair");

    GuiContainer* missing = mGui->CreateContainer("pair.gui", "Absent");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(guitest::ReportDescriptions(),
              std::vector<std::string>{"Absent not found: pair.gui (GuiManager::CreateContainer)"});
    EXPECT_TRUE(missing->GetInputOrder().empty());
    EXPECT_EQ(missing->GetBackground(), nullptr);

    testplatform::ClearReports();
    mGui->CreateContainer("pair.gui", "Pair");
    EXPECT_EQ(guitest::ReportDescriptions(),
              std::vector<std::string>{
                  "Gui Element with the name pair already exists. (GuiContainer::AddGuiElement)"});
    EXPECT_EQ(mGui->GetElement("pair"), window);
}

TEST_F(GuiManagerTest, DisabledWindowsTakeNoInputAndEveryEnabledOneDoes)
{
    GuiContainer* shown = MakeWindow("pair.gui", "Pair", kLayout);
    WriteFile("other.gui",
              R"(Other = { { Type = "button", Name = "Three", Image = "empty", Normal = {0, 0, 50, 20} } })");
    GuiContainer* hidden = mGui->CreateContainer("other.gui", "Other");
    hidden->SetDisabled(true);
    Pointer(10, 10);
    Frame();
    Frame();
    EXPECT_EQ(shown->GetElement("One")->GetState(), GUI_OVER);
    EXPECT_EQ(hidden->GetElement("Three")->GetState(), GUI_NORMAL);
    hidden->SetDisabled(false);
    Frame();
    Frame();
    EXPECT_EQ(hidden->GetElement("Three")->GetState(), GUI_OVER);
}

} // namespace

namespace
{

TEST_F(GuiManagerTest, WithoutTheManagerAPostIsReportedAndTheWindowGoesOn)
{
    WriteFile("pair.gui", kLayout);
    mGui.reset();
    {
        GuiContainer window("pair.gui", "Pair");
        Pointer(10, 10);
        mInput->Update();
        window.Update();
        EXPECT_EQ(window.GetElement("One")->GetState(), GUI_OVER);
    }
    const auto reports = guitest::ReportDescriptions();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports[0], "GuiManager::mSingleton==NULL");
}

} // namespace
