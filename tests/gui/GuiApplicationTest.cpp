#include "App/Application.h"
#include "Gui/GuiManager.h"
#include "TestPlatform.h"
#include "TestSupport.h"
#include "TestWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

// A screen on the application's frame: it reads one message a frame and says what input the
// next frame gets.
class ScreenApp : public Application
{
public:
    std::function<bool(int, GuiElement*)> onUpdate;
    int frames = 0;

protected:
    bool OnInit() override
    {
        WriteWholeFile(
            TestScratchFolder() / "screen.gui",
            R"(Screen = { { Type = "button", Name = "Go", Image = "empty", Normal = {0, 0, 50, 20} } })");
        GuiManager::GetSingleton()->CreateContainer("screen.gui", "Screen");
        testplatform::SendMessage(platform::WM_ACTIVATE, platform::WA_ACTIVE);
        return true;
    }
    bool OnUpdate() override { return onUpdate(++frames, GuiManager::GetSingleton()->GetMessage()); }
};

TEST(GuiApplicationTest, EachFrameUpdatesTheWindowsAndDropsTheOldestMessageAfterTheScreen)
{
    testplatform::ResetWindowing();
    testplatform::ResetClock();
    testplatform::ResetInput();
    testplatform::ClearReports();
    std::vector<std::string> read;
    ScreenApp app;
    app.onUpdate = [&](int frame, GuiElement* message)
    {
        read.push_back(message == nullptr ? "-"
                                          : message->GetName() + ":" + std::to_string(message->GetState()));
        // The input of the next frame: the pointer onto the button, a press and a release.
        switch (frame)
        {
        case 2:
            testplatform::SetCursorPos(10, 10);
            return true;
        case 4:
            testplatform::SetMouseButton(0, true);
            return true;
        case 5:
            testplatform::SetMouseButton(0, false);
            return true;
        case 6:
            // Ending in the update: this frame's message stays in the queue.
            return false;
        default:
            return true;
        }
    };
    testplatform::SetCursorPos(400, 400);
    EXPECT_EQ(app.Run("Screen", 800, 600, true, 0), 0);
    // The first frame's posts drain one a frame; the click is read once, in the frame of the release.
    EXPECT_EQ(read, (std::vector<std::string>{"Go:4", "Screen:4", "Go:3", "-", "Go:1", "Go:2"}));
    ASSERT_NE(GuiManager::GetSingleton()->GetMessage(), nullptr);
    EXPECT_EQ(GuiManager::GetSingleton()->GetMessage()->GetName(), "Go");
    EXPECT_TRUE(testplatform::Reports().empty());
    testplatform::ResetWindowing();
}

} // namespace
