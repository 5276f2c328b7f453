/*
 * Checks InputManager against a simulated platform whose keys, buttons, wheel, cursor and failures
 * are scripted through testplatform. A typical test builds the input with Make(), changes the
 * simulated state, calls Update() and then compares the getters. The simulated state lives outside
 * the fixture, which therefore resets it before each test.
 */
#include "App/InputManager.h"
#include "Log/LogManager.h"
#include "TestPlatform.h"
#include "TestSupport.h"
#include "TestWindow.h"

#include <gtest/gtest.h>

#include <memory>

using namespace platform;

namespace
{

// Keeps a LogManager alive around the input, because creating an InputManager writes to the log.
// Tests hold the input in a local variable, so it is gone before TearDown() destroys the log.
class InputTest : public testing::Test
{
protected:
    void SetUp() override
    {
        testplatform::ResetInput();
        testplatform::ResetClock();
        testplatform::ClearReports();
        log = std::make_unique<LogManager>(0);
    }
    void TearDown() override { log.reset(); }

    std::unique_ptr<InputManager> Make()
    {
        // The window handle is just the address of windowTag: unique and not null, enough to
        // compare later, but with no window behind it to read from.
        return std::make_unique<InputManager>(reinterpret_cast<WindowHandle>(&windowTag), GetModuleHandle());
    }

    int windowTag = 0;
    std::unique_ptr<LogManager> log;
};

TEST_F(InputTest, SetsUpANonExclusiveMouseForTheWindow)
{
    auto input = Make();
    EXPECT_TRUE(testplatform::Reports().empty());
    EXPECT_FALSE(testplatform::MouseExclusive());
    EXPECT_EQ(testplatform::MouseWindow(), reinterpret_cast<WindowHandle>(&windowTag));
    EXPECT_TRUE(testplatform::MouseAcquired());
    EXPECT_EQ(InputManager::GetSingleton(), input.get());
    input.reset();
    EXPECT_EQ(testplatform::LiveInputObjects(), 0);
    EXPECT_FALSE(testplatform::MouseAcquired());
}

struct FailureCase
{
    testplatform::InputFailure failure;
    const char* description;
};

class InputFailureTest : public InputTest, public testing::WithParamInterface<FailureCase>
{
};

// The failure is set before Make() because the steps that can fail run in the constructor. The
// half-built input must still accept Update() with a mouse button pending, and must leave no
// objects behind when destroyed.
TEST_P(InputFailureTest, EachSetUpStepHasItsReportAndUpdatesStaySafe)
{
    testplatform::SetInputFailure(GetParam().failure);
    auto input = Make();
    ASSERT_EQ(testplatform::Reports().size(), 1u);
    EXPECT_NE(testplatform::Reports()[0].text.find(GetParam().description), std::string::npos);
    testplatform::SetMouseButton(0, true);
    testplatform::SetKey(VK_RETURN, true);
    input->Update();
    // The keyboard does not depend on the mouse device.
    EXPECT_TRUE(input->KeyPressed(VK_RETURN));
    input.reset();
    EXPECT_EQ(testplatform::LiveInputObjects(), 0);
}

// Pairs a failing step with a part of the text it must report. A new set-up step needs its own
// entry here to be covered.
INSTANTIATE_TEST_SUITE_P(Steps, InputFailureTest,
                         testing::Values(FailureCase{testplatform::InputFailure::CreateSystem,
                                                     "Unable to initialise DirectInput."},
                                         FailureCase{testplatform::InputFailure::CreateMouse,
                                                     "Unable to create DirectInput mouse device."},
                                         FailureCase{testplatform::InputFailure::DataFormat,
                                                     "Unable to set DirectInput mouse device data format."},
                                         FailureCase{
                                             testplatform::InputFailure::CooperativeLevel,
                                             "Unable to set DirectInput mouse device co-operative level."}));

// A key counts as pressed only if it is down in this update and was up in the one before, so down,
// down, up, down gives true, false, false, true.
TEST_F(InputTest, KeyHeldOverFramesIsPressedOnlyInTheFirst)
{
    auto input = Make();
    testplatform::SetKey('R', true);
    input->Update();
    EXPECT_TRUE(input->KeyPressed('R'));
    input->Update();
    EXPECT_FALSE(input->KeyPressed('R'));
    testplatform::SetKey('R', false);
    input->Update();
    EXPECT_FALSE(input->KeyPressed('R'));
    testplatform::SetKey('R', true);
    input->Update();
    EXPECT_TRUE(input->KeyPressed('R'));
}

TEST_F(InputTest, OnlyTheDownBitCountsAndCodesOutsideTheTableAreNeverPressed)
{
    auto input = Make();
    // A toggled key that is not held has a non-zero byte, so comparing the byte with zero would
    // wrongly count it as pressed.
    testplatform::SetKeyByte(VK_CAPITAL, kKeyToggled);
    testplatform::SetKey(0, true);
    testplatform::SetKey(255, true);
    input->Update();
    EXPECT_FALSE(input->KeyPressed(VK_CAPITAL));
    // 0 and 255 are the two ends of the table; -1 and 256 are the first codes beyond them and must
    // be refused before they serve as an index.
    EXPECT_TRUE(input->KeyPressed(0));
    EXPECT_TRUE(input->KeyPressed(255));
    EXPECT_FALSE(input->KeyPressed(-1));
    EXPECT_FALSE(input->KeyPressed(256));
    EXPECT_FALSE(input->KeyPressed(100000));
}

TEST_F(InputTest, ClickIsReportedOnceWhileTheButtonStaysDown)
{
    auto input = Make();
    testplatform::SetMouseButton(0, true);
    input->Update();
    EXPECT_TRUE(input->MouseClicked());
    EXPECT_TRUE(input->IsMouseDown());
    input->Update();
    EXPECT_FALSE(input->MouseClicked());
    EXPECT_TRUE(input->IsMouseDown());
    testplatform::SetMouseButton(0, false);
    input->Update();
    EXPECT_FALSE(input->MouseClicked());
    EXPECT_FALSE(input->IsMouseDown());
    // The right button is never a click.
    testplatform::SetMouseButton(1, true);
    input->Update();
    EXPECT_FALSE(input->MouseClicked());
    EXPECT_FALSE(input->IsMouseDown());
}

TEST_F(InputTest, ResetReleasesEverythingAndAHeldButtonPressesAgain)
{
    auto input = Make();
    testplatform::SetMouseButton(0, true);
    testplatform::SetKey(VK_SPACE, true);
    testplatform::SetCursorPos(300, 200);
    testplatform::AddWheel(kWheelDelta);
    input->Update();
    // After this second update the button and key are held, not newly pressed. They can count as
    // pressed again at the end only because Reset() clears the remembered state, while the
    // simulated device still holds them down.
    input->Update();
    input->Reset();
    EXPECT_FALSE(input->IsMouseDown());
    EXPECT_FALSE(input->MouseClicked());
    EXPECT_FALSE(input->KeyPressed(VK_SPACE));
    EXPECT_EQ(input->GetMousePos().x, 0.0f);
    EXPECT_EQ(input->GetMousePos().y, 0.0f);
    EXPECT_EQ(input->GetWheel(), 0.0f);
    input->Update();
    EXPECT_TRUE(input->MouseClicked());
    EXPECT_TRUE(input->KeyPressed(VK_SPACE));
}

TEST_F(InputTest, PointerFollowsTheCursorOutsideTheWindowToo)
{
    auto input = Make();
    const int points[][2] = {{0, 0}, {799, 599}, {-40, -7}, {1200, 900}};
    for (const auto& p : points)
    {
        testplatform::SetCursorPos(p[0], p[1]);
        input->Update();
        EXPECT_EQ(input->GetMousePos().x, static_cast<float>(p[0]));
        EXPECT_EQ(input->GetMousePos().y, static_cast<float>(p[1]));
    }
}

TEST_F(InputTest, WheelIsTheMovementOfTheLastRead)
{
    auto input = Make();
    // The wheel value is no running total: with kWheelDelta at 120 this reads as 240, and the next
    // update without movement reads 0.
    testplatform::AddWheel(2 * kWheelDelta);
    input->Update();
    EXPECT_EQ(input->GetWheel(), 240.0f);
    input->Update();
    EXPECT_EQ(input->GetWheel(), 0.0f);
    testplatform::AddWheel(-kWheelDelta);
    input->Update();
    EXPECT_EQ(input->GetWheel(), -120.0f);
}

TEST_F(InputTest, UnreadableMouseCountsAsReleasedAndLostInputIsAcquiredAgain)
{
    auto input = Make();
    testplatform::SetMouseButton(0, true);
    input->Update();
    ASSERT_TRUE(input->IsMouseDown());

    testplatform::SetMouseReadResult(InputResult::InputLost);
    // This movement arrives while the mouse cannot be read. It is not lost: the wheel shows 0 now
    // and 120 at the next good read.
    testplatform::AddWheel(kWheelDelta);
    const int acquires = testplatform::AcquireCount();
    input->Update();
    EXPECT_FALSE(input->IsMouseDown());
    EXPECT_EQ(input->GetWheel(), 0.0f);
    // Once every update, once more after the loss.
    EXPECT_EQ(testplatform::AcquireCount(), acquires + 2);
    EXPECT_TRUE(testplatform::MouseAcquired());

    testplatform::SetMouseReadResult(InputResult::Failed);
    input->Update();
    EXPECT_FALSE(input->IsMouseDown());

    testplatform::SetMouseReadResult(InputResult::Ok);
    input->Update();
    // The button was held all along, but the failed reads counted as released, so the first good
    // read sees a new press.
    EXPECT_TRUE(input->MouseClicked());
    EXPECT_EQ(input->GetWheel(), 120.0f);
}

TEST_F(InputTest, TypedCharacterBelongsToItsKeyForOneFrame)
{
    auto input = Make();
    testplatform::SetKey('A', true);
    testplatform::TypeChar('A', 'a');
    input->Update();
    EXPECT_EQ(input->GetKeyChar('A'), 'a');
    EXPECT_EQ(input->GetKeyChar('B'), 0);
    input->Update();
    EXPECT_EQ(input->GetKeyChar('A'), 0);
    testplatform::SetKey(VK_OEM_3, true);
    testplatform::TypeChar(VK_OEM_3, 0xE9);
    input->Update();
    // A character above 127 has to come back as 233, not as the negative value a signed char would
    // give.
    EXPECT_EQ(input->GetKeyChar(VK_OEM_3), 0xE9);
    EXPECT_EQ(input->GetKeyChar(-5), 0);
    EXPECT_EQ(input->GetKeyChar(300), 0);
}

TEST_F(InputTest, CreationIsLogged)
{
    // Without this reset the new LogManager would be constructed while the old one still exists,
    // since the assignment destroys the old object last.
    log.reset();
    log = std::make_unique<LogManager>(LogManager::kLogFile);
    testplatform::SetLocalTime(9, 5, 31);
    auto input = Make();
    log.reset();
    EXPECT_EQ(ReadWholeFile("log.log"), "09:05:31: Creating DirectInput\r\n");
}

} // namespace

namespace
{

// In exclusive mode the position is a sum of relative movements: two reads of (5, -3) give (10,
// -6), and the cursor at (500, 500) has no influence. Once the mode is left, the position is the
// cursor's again and the sum is dropped.
TEST_F(InputTest, ExclusiveModeAddsTheMovementToThePosition)
{
    auto input = Make();
    input->SetExclusive(true);
    EXPECT_TRUE(testplatform::MouseExclusive());
    testplatform::SetCursorPos(500, 500);
    testplatform::MoveMouse(5, -3);
    input->Update();
    testplatform::MoveMouse(5, -3);
    input->Update();
    EXPECT_EQ(input->GetMousePos().x, 10.0f);
    EXPECT_EQ(input->GetMousePos().y, -6.0f);
    // An unreadable state moves nothing.
    testplatform::SetMouseReadResult(InputResult::Failed);
    testplatform::MoveMouse(100, 100);
    input->Update();
    EXPECT_EQ(input->GetMousePos().x, 10.0f);
    input->SetExclusive(false);
    testplatform::SetMouseReadResult(InputResult::Ok);
    input->Update();
    EXPECT_EQ(input->GetMousePos().x, 500.0f);
}

} // namespace
