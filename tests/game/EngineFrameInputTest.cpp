// The road of a click through the engine: the frame timer and the input manager feed the
// play field, which removes the group under the pointer.

#include "EngineFrameInput.h"
#include "FieldFixture.h"

#include "App/InputManager.h"
#include "App/TimerManager.h"
#include "Log/LogManager.h"
#include "TestWindow.h"

TEST_F(FieldTest, ClickThroughTheEngineInputRemovesTheGroup)
{
    testplatform::ResetInput();
    testplatform::ResetClock();
    LogManager log(0);
    TimerManager timer;
    int windowTag = 0;
    InputManager engineInput(reinterpret_cast<platform::WindowHandle>(&windowTag),
                             platform::GetModuleHandle());
    EngineFrameInput frameInput;
    LoadField({"2223", "3111"});
    field.SetInput(&frameInput);

    // Field cell (2, 1) is at (22 + 72, 70 + 36) in the game area.
    testplatform::SetCursorPos(22 + 72 + 10, 70 + 36 + 10);
    testplatform::AdvanceSeconds(0.02);
    timer.Update();
    engineInput.Update();
    field.Update();
    EXPECT_FLOAT_EQ(frameInput.GetDelta(), timer.GetDelta());
    EXPECT_EQ(field.GetFigures().GetMark(3, 1), 1);
    EXPECT_EQ(Text(4, 2), JoinRows({"2223", "3111"}));

    testplatform::SetMouseButton(0, true);
    testplatform::AdvanceSeconds(0.02);
    timer.Update();
    engineInput.Update();
    field.Update();
    EXPECT_EQ(Text(4, 2), JoinRows({"2...", "3223"}));
    EXPECT_EQ(sounds.destroyItem, 1);

    // Holding the button is no second click.
    testplatform::AdvanceSeconds(0.02);
    timer.Update();
    engineInput.Update();
    EXPECT_FALSE(frameInput.MouseClicked());
    field.SetInput(&input);
}
