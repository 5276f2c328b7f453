/*
 * Drives Application through Run, RunFrame and its window procedure on the test backend, and
 * checks start-up, the frame loop, message handling, frame rate and tear-down. ProbeApp records
 * its overrides and passes control to callbacks set by the test, so many checks run inside a frame
 * and leave their findings in captured locals. The managers are singletons that go away with the
 * application, so some tests delete it by hand to look at both sides of that moment. Backend state
 * is shared by the whole process, which is why the fixture resets it before each test.
 */
#include "App/Application.h"
#include "App/InputManager.h"
#include "App/ObjectManager.h"
#include "App/TimerManager.h"
#include "Gui/CursorManager.h"
#include "Log/LogManager.h"
#include "TestPlatform.h"
#include "TestWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace
{

// An application whose overrides record what happened and run what the test asks.
class ProbeApp : public Application
{
public:
    // Names of the overrides in call order, so a test can compare the whole sequence.
    std::vector<std::string> events;
    // The callbacks are optional. Without onInit start-up succeeds, and without onUpdate the third
    // frame ends the loop.
    std::function<bool(ProbeApp&)> onInit;
    std::function<bool(ProbeApp&)> onUpdate;
    std::function<void(ProbeApp&)> onRender;
    std::function<void(ProbeApp&)> onPreInit;
    int frames = 0;
    int renders = 0;
    int destroys = 0;
    std::vector<std::uint32_t> messages;

    using Application::CountFps;
    using Application::WndProc;

    ~ProbeApp() override = default;

protected:
    void OnPreInit() override
    {
        events.push_back("preinit");
        if (onPreInit)
            onPreInit(*this);
    }
    bool OnInit() override
    {
        events.push_back("init");
        return onInit ? onInit(*this) : true;
    }
    void OnDestroy() override
    {
        events.push_back("destroy");
        ++destroys;
    }
    void OnRender() override
    {
        events.push_back("render");
        ++renders;
        if (onRender)
            onRender(*this);
    }
    bool OnUpdate() override
    {
        events.push_back("update");
        // Counted before the callback runs, so onUpdate sees 1 in the first frame.
        ++frames;
        return onUpdate ? onUpdate(*this) : frames < 3;
    }
    LResult WndProc(WindowHandle window, std::uint32_t message, WParam wParam, LParam lParam) override
    {
        // Noted before it is handled, so a message sent from within the handling comes after the
        // one that caused it.
        messages.push_back(message);
        return Application::WndProc(window, message, wParam, lParam);
    }
};

// Gives each test a reset window, clock, input and report list. TearDown runs after the test
// body's locals are gone, so a local application has already been destroyed when the window state
// is reset again.
class ApplicationTest : public testing::Test
{
protected:
    void SetUp() override
    {
        testplatform::ResetWindowing();
        testplatform::ResetClock();
        testplatform::ResetInput();
        testplatform::ClearReports();
        // The answer outlives a test in the backend, so it is set again here; ClearReports does
        // not touch it.
        testplatform::SetReportAnswer(ReportAnswer::Ok);
    }
    void TearDown() override { testplatform::ResetWindowing(); }

    int Run(ProbeApp& app, bool windowed = true) { return app.Run("Probe", 800, 600, windowed, 0); }
};

TEST_F(ApplicationTest, WindowThatCannotBeMadeEndsRunWithMinusOne)
{
    testplatform::SetCreateWindowFails(true);
    // On the heap, so the singletons can be checked after the failed Run and again after the
    // deletion.
    auto* app = new ProbeApp();
    EXPECT_EQ(Run(*app), -1);
    EXPECT_TRUE(app->events.empty());
    // The managers of the first step live until the application is deleted.
    EXPECT_NE(LogManager::mSingleton, nullptr);
    EXPECT_NE(TimerManager::mSingleton, nullptr);
    EXPECT_EQ(InputManager::mSingleton, nullptr);
    delete app;
    EXPECT_EQ(LogManager::mSingleton, nullptr);
    EXPECT_EQ(TimerManager::mSingleton, nullptr);
    // A window that cannot be made is told through the return value alone, with no failure box.
    EXPECT_TRUE(testplatform::Reports().empty());
}

TEST_F(ApplicationTest, StartUpOrderAndWindow)
{
    ProbeApp app;
    // Each flag starts at the opposite of what is expected, so a callback that never runs fails
    // the test.
    bool inputAtPreInit = true, inputAtInit = false, objectsAtInit = false, timerAtPreInit = false;
    app.onPreInit = [&](ProbeApp&)
    {
        inputAtPreInit = InputManager::mSingleton != nullptr;
        timerAtPreInit = TimerManager::mSingleton != nullptr && LogManager::mSingleton != nullptr;
        EXPECT_TRUE(testplatform::Window().exists);
    };
    app.onInit = [&](ProbeApp&)
    {
        inputAtInit = InputManager::mSingleton != nullptr;
        objectsAtInit = ObjectManager::mSingleton != nullptr;
        // Ends Run before the first frame. The window stays until the application goes, so it can
        // be examined below.
        return false;
    };
    EXPECT_EQ(Run(app), 0);
    EXPECT_FALSE(inputAtPreInit);
    EXPECT_TRUE(timerAtPreInit);
    EXPECT_TRUE(inputAtInit);
    EXPECT_TRUE(objectsAtInit);

    const auto& window = testplatform::Window();
    EXPECT_EQ(window.title, "Probe");
    EXPECT_EQ(window.className, "Probe");
    EXPECT_EQ(app.GetTitle(), "Probe");
    EXPECT_EQ(window.width, 800);
    EXPECT_EQ(window.height, 600);
    EXPECT_TRUE(window.shown);
    EXPECT_FALSE(window.fullScreen);
    EXPECT_EQ(window.style, WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
    // The windowed start centres the window exactly once; the full-screen start below does it not
    // at all.
    EXPECT_EQ(window.placements, 1);
}

TEST_F(ApplicationTest, FullScreenStartSetsThePopUpStyleOnly)
{
    ProbeApp app;
    app.onInit = [](ProbeApp&) { return false; };
    EXPECT_EQ(Run(app, false), 0);
    EXPECT_TRUE(testplatform::Window().fullScreen);
    EXPECT_EQ(testplatform::Window().style, WS_POPUP | WS_VISIBLE | WS_SYSMENU);
    // No placement here: the window gets its pop-up style and is not centred.
    EXPECT_EQ(testplatform::Window().placements, 0);
    EXPECT_FALSE(app.IsWindowed());
}

TEST_F(ApplicationTest, InitReturningFalseEndsBeforeTheLoopWithoutRestartingTheClock)
{
    ProbeApp app;
    app.onInit = [](ProbeApp&)
    {
        // Time that passes during start-up. It must still be on the clock afterwards, since only
        // entering the loop sets the clock back to zero.
        testplatform::AdvanceSeconds(2.0);
        return false;
    };
    EXPECT_EQ(Run(app), 0);
    EXPECT_EQ(app.frames, 0);
    // No frame has run, so the test updates the timer itself before reading it.
    TimerManager::GetSingleton()->Update();
    EXPECT_NEAR(TimerManager::GetSingleton()->GetTime(), 2.0f, 1e-4f);
}

TEST_F(ApplicationTest, ClockRestartsAtZeroWhenTheLoopBegins)
{
    ProbeApp app;
    app.onInit = [](ProbeApp&)
    {
        // These five seconds must not reach the first frame, which has to read 0.
        testplatform::AdvanceSeconds(5.0);
        return true;
    };
    std::vector<float> times;
    app.onUpdate = [&](ProbeApp& self)
    {
        times.push_back(TimerManager::GetSingleton()->GetTime());
        // Stepped after the reading, so a step shows in the following frame: 0, then 0.25, then
        // 0.5.
        testplatform::AdvanceSeconds(0.25);
        return self.frames < 3;
    };
    EXPECT_EQ(Run(app), 0);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_FLOAT_EQ(times[0], 0.0f);
    EXPECT_FLOAT_EQ(times[1], 0.25f);
    EXPECT_FLOAT_EQ(times[2], 0.5f);
}

TEST_F(ApplicationTest, UpdateReturningFalseEndsTheLoopWithoutDrawing)
{
    ProbeApp app;
    bool drawnBeforeLast = false;
    app.onUpdate = [&](ProbeApp& self)
    {
        // Overwritten in each frame. The value that remains comes from the second one and tells
        // that the first was drawn.
        drawnBeforeLast = self.IsFrameDrawn();
        return self.frames < 2;
    };
    EXPECT_EQ(Run(app), 0);
    EXPECT_EQ(app.frames, 2);
    // Frame 1 updates and draws; frame 2 returns false from its update and is not drawn, which
    // makes two updates but one render.
    EXPECT_EQ(app.renders, 1);
    EXPECT_TRUE(drawnBeforeLast);
    // The flag keeps its value when a frame ends the loop.
    EXPECT_TRUE(app.IsFrameDrawn());
    const std::vector<std::string> expected = {"preinit", "init", "update", "render", "update"};
    EXPECT_EQ(app.events, expected);
}

TEST_F(ApplicationTest, WaitingMessagesAreAllHandledBeforeTheNextFrame)
{
    ProbeApp app;
    std::vector<std::size_t> handledAtFrame;
    app.onUpdate = [&](ProbeApp& self)
    {
        EXPECT_EQ(testplatform::PendingMessages(), 0u);
        // Counts every message that has reached the window procedure so far, not just those since
        // the last frame.
        handledAtFrame.push_back(self.messages.size());
        if (self.frames == 1)
            for (int i = 0; i < 3; ++i)
                testplatform::PostMessage(0x0400 + i);
        // The three messages posted in frame 1 are handled before frame 2, so the totals are 2 and
        // then 2 + 3 = 5.
        return self.frames < 2;
    };
    app.onInit = [](ProbeApp&)
    {
        testplatform::PostMessage(0x0400);
        testplatform::PostMessage(0x0401);
        return true;
    };
    EXPECT_EQ(Run(app), 0);
    ASSERT_EQ(handledAtFrame.size(), 2u);
    EXPECT_EQ(handledAtFrame[0], 2u);
    EXPECT_EQ(handledAtFrame[1], 5u);
    // Unknown messages end in the default handling.
    EXPECT_EQ(testplatform::DefaultHandled(), 5);
}

TEST_F(ApplicationTest, QuitMessageEndsTheLoopAndClearsTheFrameDrawnFlag)
{
    ProbeApp app;
    app.onUpdate = [](ProbeApp& self)
    {
        if (self.frames == 2)
            PostQuitMessage(0);
        // The update goes on returning true, so only the quit message can end the loop. It is
        // merely queued in frame 2, which therefore still draws.
        return true;
    };
    EXPECT_EQ(Run(app), 0);
    EXPECT_EQ(app.frames, 2);
    EXPECT_EQ(app.renders, 2);
    // Unlike an update that returns false, the quit message clears the flag, although frame 2 was
    // drawn.
    EXPECT_FALSE(app.IsFrameDrawn());
}

TEST_F(ApplicationTest, QuittingFromInsideAFrameKeepsTheWindowUsableUntilTheApplicationGoes)
{
    // Deleted by hand below, to show that the window is released by the application's destruction
    // and not at the end of Run.
    auto* app = new ProbeApp();
    // Starts at a count that cannot occur, so a callback that never gets to the second frame is
    // noticed.
    int destroysSeenInFrame = -1;
    app->onUpdate = [&](ProbeApp& self)
    {
        if (self.frames == 2)
        {
            self.DestroyWindow();
            // WM_DESTROY was handled at once, inside the call.
            destroysSeenInFrame = self.destroys;
        }
        return true;
    };
    app->onRender = [](ProbeApp& self)
    {
        // The rest of the frame still reaches the window (a use after free would show here
        // under the address sanitizer).
        if (self.frames == 2)
        {
            // The window is already marked destroyed, but its object is alive until ReleaseWindow,
            // so the procedure still answers.
            EXPECT_EQ(testplatform::SendMessage(0x0401), 0);
        }
    };
    EXPECT_EQ(Run(*app), 0);
    EXPECT_EQ(destroysSeenInFrame, 1);
    EXPECT_EQ(app->frames, 2);
    EXPECT_EQ(app->renders, 2);
    EXPECT_TRUE(testplatform::Window().destroyed);
    EXPECT_FALSE(testplatform::Window().released);
    EXPECT_FALSE(testplatform::Window().shown);
    delete app;
    EXPECT_TRUE(testplatform::Window().released);
}

TEST_F(ApplicationTest, ClosingTheWindowEndsTheProgramThroughOnDestroy)
{
    ProbeApp app;
    app.onInit = [](ProbeApp&)
    {
        // What the close button sends; the default handling destroys the window.
        testplatform::PostMessage(WM_CLOSE);
        return true;
    };
    // Never ends the loop by itself, so Run can only return through the chain that WM_CLOSE sets
    // off: default handling, DestroyWindow, WM_DESTROY, OnDestroy and the quit message.
    app.onUpdate = [](ProbeApp&) { return true; };
    EXPECT_EQ(Run(app), 0);
    EXPECT_EQ(app.destroys, 1);
    EXPECT_TRUE(testplatform::Window().destroyed);
    // The quit message follows in the same queue, so no frame runs after the close.
    EXPECT_EQ(app.frames, 0);
}

// One message and the active flag expected after it; the test first brings the flag to the
// opposite value.
struct ActivationCase
{
    std::uint32_t message;
    WParam wParam;
    bool activeAfter;
};

class ActivationTest : public ApplicationTest, public testing::WithParamInterface<ActivationCase>
{
};

TEST_P(ActivationTest, SetsTheActiveFlagAndEndsInTheDefaultHandling)
{
    const ActivationCase c = GetParam();
    ProbeApp app;
    bool before = !c.activeAfter, after = c.activeAfter;
    // Starts at a difference that cannot occur, so a callback that never runs is noticed.
    int defaults = -1;
    app.onUpdate = [&](ProbeApp& self)
    {
        // Prepares the opposite state, so the message under test has to change the flag. For
        // WM_KILLFOCUS, which should end inactive, the window is activated first.
        testplatform::SendMessage(WM_ACTIVATE, c.activeAfter ? WA_INACTIVE : WA_ACTIVE);
        before = self.IsActive();
        // Taken after the preparing message, so the difference counts the message under test
        // alone.
        const int defaultsBefore = testplatform::DefaultHandled();
        testplatform::SendMessage(c.message, c.wParam);
        after = self.IsActive();
        defaults = testplatform::DefaultHandled() - defaultsBefore;
        return false;
    };
    Run(app);
    EXPECT_EQ(before, !c.activeAfter);
    EXPECT_EQ(after, c.activeAfter);
    EXPECT_EQ(defaults, 1);
}

INSTANTIATE_TEST_SUITE_P(Messages, ActivationTest,
                         testing::Values(ActivationCase{WM_ACTIVATE, WA_INACTIVE, false},
                                         ActivationCase{WM_ACTIVATE, WA_ACTIVE, true},
                                         ActivationCase{WM_ACTIVATE, WA_CLICKACTIVE, true},
                                         // The minimised bit in the high word does not matter.
                                         ActivationCase{WM_ACTIVATE, MakeLong(WA_ACTIVE, 1), true},
                                         ActivationCase{WM_ACTIVATE, MakeLong(WA_INACTIVE, 1), false},
                                         ActivationCase{WM_KILLFOCUS, 0, false}));

// Four frames: the first sees a new press, the second a held button without a click. Focus is lost
// during the second, so the third sees nothing. Activation returns during the third, and the
// fourth reports the button and key, held all along, as pressed anew.
TEST_F(ApplicationTest, InactiveFramesSeeNoInputAndAHeldButtonIsANewPressAfterwards)
{
    ProbeApp app;
    struct Seen
    {
        bool down, clicked, key;
        Vector2 pos;
    };
    std::vector<Seen> seen;
    testplatform::SetCursorPos(120, 90);
    testplatform::SetMouseButton(0, true);
    testplatform::SetKey(0x52, true);
    app.onInit = [](ProbeApp&)
    {
        // Handled from the queue before the first frame, so that frame already reads the input.
        testplatform::PostMessage(WM_ACTIVATE, WA_ACTIVE);
        return true;
    };
    app.onUpdate = [&](ProbeApp& self)
    {
        InputManager* input = InputManager::GetSingleton();
        // Recorded before the messages below are sent, so a change of activation shows in the next
        // frame's entry.
        seen.push_back(
            {input->IsMouseDown(), input->MouseClicked(), input->KeyPressed(0x52), input->GetMousePos()});
        if (self.frames == 2)
            testplatform::SendMessage(WM_KILLFOCUS);
        if (self.frames == 3)
            testplatform::SendMessage(WM_ACTIVATE, WA_CLICKACTIVE);
        return self.frames < 4;
    };
    Run(app);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_TRUE(seen[0].down && seen[0].clicked && seen[0].key);
    EXPECT_EQ(seen[0].pos.x, 120.0f);
    EXPECT_EQ(seen[0].pos.y, 90.0f);
    EXPECT_TRUE(seen[1].down);
    EXPECT_FALSE(seen[1].clicked || seen[1].key);
    // Inactive: nothing down, the pointer at the window origin.
    EXPECT_FALSE(seen[2].down || seen[2].clicked || seen[2].key);
    EXPECT_EQ(seen[2].pos.x, 0.0f);
    EXPECT_EQ(seen[2].pos.y, 0.0f);
    EXPECT_TRUE(seen[3].down && seen[3].clicked && seen[3].key);
}

// Three conditions and whether WM_PAINT should render under them.
struct PaintCase
{
    bool drawn, active, windowed, renders;
};

class PaintTest : public ApplicationTest, public testing::WithParamInterface<PaintCase>
{
};

TEST_P(PaintTest, RendersOnlyWhenDrawnActiveAndWindowed)
{
    const PaintCase c = GetParam();
    ProbeApp app;
    int rendersByPaint = -1;
    app.onUpdate = [&](ProbeApp& self)
    {
        // The drawn case waits for frame 2, when frame 1 has been drawn; the other case uses frame
        // 1, before anything was.
        if (self.frames == (c.drawn ? 2 : 1))
        {
            testplatform::SendMessage(WM_ACTIVATE, c.active ? WA_ACTIVE : WA_INACTIVE);
            // The loop's own drawing has raised the count too: in the drawn case it stands at 1
            // here, so only the difference belongs to the paint message.
            const int before = self.renders;
            const int defaults = testplatform::DefaultHandled();
            testplatform::SendMessage(WM_PAINT);
            rendersByPaint = self.renders - before;
            // The message goes on to the default handling whether or not it caused a render.
            EXPECT_EQ(testplatform::DefaultHandled(), defaults + 1);
            return false;
        }
        return true;
    };
    Run(app, c.windowed);
    EXPECT_EQ(rendersByPaint, c.renders ? 1 : 0);
}

// All conditions met once, then each one taken away in turn.
INSTANTIATE_TEST_SUITE_P(Flags, PaintTest,
                         testing::Values(PaintCase{true, true, true, true},
                                         PaintCase{false, true, true, false},
                                         PaintCase{true, false, true, false},
                                         PaintCase{true, true, false, false}));

TEST_F(ApplicationTest, SetCursorTableWithoutDefaultHandling)
{
    // The own cursor only when active, over the client area and not asked for the visible
    // system arrow; the arrow in every other case.
    struct Case
    {
        bool active;
        unsigned hit;
        bool systemCursor;
        bool own;
    };
    // Only the first row meets all three conditions. The others break one or more of them and
    // expect the arrow.
    const Case cases[] = {{true, HTCLIENT, false, true},
                          {true, HTCLIENT, true, false},
                          {true, HTNOWHERE, false, false},
                          {false, HTCLIENT, false, false},
                          {false, HTNOWHERE, true, false}};
    ProbeApp app;
    // Before the cursor manager exists: the arrow, and no report from asking for it.
    app.onPreInit = [](ProbeApp&)
    {
        testplatform::SendMessage(WM_ACTIVATE, WA_ACTIVE);
        // Hidden beforehand, so the arrow can only come from the message that follows.
        HideCursor();
        EXPECT_EQ(testplatform::SendMessage(WM_SETCURSOR, 0, static_cast<LParam>(MakeLong(HTCLIENT, 0))), 0);
        EXPECT_FALSE(testplatform::CursorHidden());
    };
    app.onUpdate = [&](ProbeApp&)
    {
        for (const Case& c : cases)
        {
            CursorManager::GetSingleton()->SetSystemCursor(c.systemCursor);
            testplatform::SendMessage(WM_ACTIVATE, c.active ? WA_ACTIVE : WA_INACTIVE);
            // Puts the cursor into the opposite of the expected state, so the check passes only if
            // WM_SETCURSOR really switched it.
            if (c.own)
                ShowArrowCursor();
            else
                HideCursor();
            const int defaults = testplatform::DefaultHandled();
            // The low word carries the hit test and the high word the mouse message that led to
            // it.
            EXPECT_EQ(testplatform::SendMessage(WM_SETCURSOR, 0,
                                                static_cast<LParam>(MakeLong(c.hit, WM_MOUSEMOVE))),
                      0);
            // An unchanged count shows that the application answers this message itself, whichever
            // cursor it picks.
            EXPECT_EQ(testplatform::DefaultHandled(), defaults);
            EXPECT_EQ(testplatform::CursorHidden(), c.own) << c.active << c.hit << c.systemCursor;
            EXPECT_EQ(CursorManager::GetSingleton()->IsOwnCursor(), c.own);
        }
        return false;
    };
    Run(app);
    // Covers the start-up callback too, where the cursor manager did not exist yet.
    EXPECT_TRUE(testplatform::Reports().empty());
}

TEST_F(ApplicationTest, StaticWindowProcedurePassesEverythingToTheApplication)
{
    ProbeApp app;
    app.onInit = [](ProbeApp&) { return false; };
    Run(app);
    // Drops what Run may have delivered, so only the direct call below is counted.
    app.messages.clear();
    const auto window = testplatform::WindowHandle();
    // Called directly and not through DispatchMessage, so the message reaches ProbeApp by the
    // static procedure's own forwarding.
    EXPECT_EQ(Application::StaticWndProc(window, 0x0444, 7, -3), 0);
    ASSERT_EQ(app.messages.size(), 1u);
    EXPECT_EQ(app.messages[0], 0x0444u);
}

// Records which managers still exist when the object manager deletes it.
struct OrderProbe : ManagedObject
{
    // Both point to locals of the test, because the findings must outlive the probe, whose
    // destructor writes them.
    bool* inputGone;
    bool* timerAndLogAlive;
    OrderProbe(bool* a, bool* b) : inputGone(a), timerAndLogAlive(b) {}
    ~OrderProbe() override
    {
        *inputGone = InputManager::mSingleton == nullptr;
        *timerAndLogAlive = TimerManager::mSingleton != nullptr && LogManager::mSingleton != nullptr;
    }
};

TEST_F(ApplicationTest, DestructionOrderPutsInputFirstAndTheLogLast)
{
    bool inputGone = false, timerAndLogAlive = false;
    auto* app = new ProbeApp();
    app->onInit = [&](ProbeApp&)
    {
        // The object manager takes ownership and deletes the probe during tear-down. The probe's
        // destructor then sees which singletons are left at that moment.
        ObjectManager::mSingleton->Add(new OrderProbe(&inputGone, &timerAndLogAlive));
        return false;
    };
    Run(*app);
    delete app;
    // Together these fix the order: input goes before the managed objects, timer and log after
    // them.
    EXPECT_TRUE(inputGone);
    EXPECT_TRUE(timerAndLogAlive);
    EXPECT_EQ(ObjectManager::mSingleton, nullptr);
    EXPECT_EQ(LogManager::mSingleton, nullptr);
    EXPECT_EQ(testplatform::LiveInputObjects(), 0);
    EXPECT_TRUE(testplatform::Reports().empty());
}

TEST_F(ApplicationTest, FrameWithoutManagersIsReportedAndSkipped)
{
    ProbeApp app;
    // Called without Run, so no manager exists. The frame reports each missing one, returns false
    // and reaches no override.
    EXPECT_FALSE(app.RunFrame());
    // An assertion that stops the test, since the lines below index the list. They also fix the
    // order of the checks.
    ASSERT_EQ(testplatform::Reports().size(), 3u);
    EXPECT_NE(testplatform::Reports()[0].text.find("mInputManager==NULL"), std::string::npos);
    EXPECT_NE(testplatform::Reports()[1].text.find("mGuiManager==NULL"), std::string::npos);
    EXPECT_NE(testplatform::Reports()[2].text.find("mTimerManager==NULL"), std::string::npos);
    EXPECT_TRUE(app.events.empty());
}

TEST_F(ApplicationTest, ResetDeviceWithoutRendererIsReportedAndChangesNothing)
{
    // Before Run has made the window there is no renderer.
    ProbeApp app;
    const bool windowed = app.IsWindowed();
    // Asks for the mode the application is not in, so a switch that went through would show in
    // IsWindowed.
    app.ResetDevice(!windowed);
    ASSERT_EQ(testplatform::Reports().size(), 1u);
    EXPECT_NE(testplatform::Reports()[0].text.find("mRenderSystem==NULL (Application::ResetDevice)"),
              std::string::npos);
    EXPECT_EQ(app.IsWindowed(), windowed);
    EXPECT_FALSE(testplatform::Window().fullScreen);
    // Nothing was slept, so the call returned before any wait.
    EXPECT_EQ(testplatform::SleptMilliseconds(), 0u);
}

TEST_F(ApplicationTest, FpsIsSampledOnlyAfterMoreThanOneSecond)
{
    ProbeApp app;
    // Nine frames from 0.0 to 0.8 s. The one at 1.0 makes ten, but exactly one second is not
    // enough for a sample, so rate and text stay empty.
    for (int i = 0; i < 9; ++i)
        app.CountFps(0.1f * static_cast<float>(i));
    app.CountFps(1.0f);
    EXPECT_EQ(app.GetFps(), 0);
    EXPECT_EQ(app.GetFpsText(), "");
    app.CountFps(1.25f);
    // 11 frames in 1.25 s.
    EXPECT_EQ(app.GetFps(), 8);
    EXPECT_EQ(app.GetFpsText(), "Fps: 8");
    // The next sample counts from 1.25.
    app.CountFps(2.0f);
    // Only 0.75 s since the last sample, so the old figure stays.
    EXPECT_EQ(app.GetFps(), 8);
    app.CountFps(2.5f);
    // Two frames in 1.25 s give 1.6, cut down to 1.
    EXPECT_EQ(app.GetFps(), 1);
    EXPECT_EQ(app.GetFpsText(), "Fps: 1");
}

} // namespace

namespace
{

// Tests the backend itself, without an application. It does not use the fixture, so it resets the
// window state at both ends.
TEST(TestBackendCursor, RefreshCursorQueuesTheHitTestOfThePointerNow)
{
    testplatform::ResetWindowing();
    testplatform::ResetInput();
    // CreateWindow fails for an unregistered class, so one is needed even though its procedure is
    // never of interest here.
    RegisterWindowClass(
        "Cursor", [](WindowHandle, std::uint32_t, WParam, LParam) -> LResult { return 0; }, nullptr);
    WindowHandle window = CreateWindow("Cursor", "Cursor", 0, 800, 600);
    ASSERT_NE(window, nullptr);
    struct Case
    {
        int x, y;
        unsigned hit;
    };
    // Both corners of the client area, then one pixel past the right edge and one before the left.
    const Case cases[] = {{0, 0, HTCLIENT}, {799, 599, HTCLIENT}, {800, 10, HTNOWHERE}, {-1, 10, HTNOWHERE}};
    for (const Case& c : cases)
    {
        testplatform::SetCursorPos(c.x, c.y);
        RefreshCursor(window);
        Message message;
        ASSERT_TRUE(PeekMessage(message));
        EXPECT_EQ(message.message, WM_SETCURSOR);
        EXPECT_EQ(LowWord(static_cast<WParam>(message.lParam)), c.hit) << c.x << "," << c.y;
        // The queue must be empty again: a refresh adds exactly one message, and a leftover would
        // spoil the next case.
        EXPECT_FALSE(PeekMessage(message));
    }
    DestroyWindow(window);
    // The handle is still valid, as the object lives until the reset below, but a destroyed window
    // gets no cursor message.
    RefreshCursor(window);
    EXPECT_EQ(testplatform::PendingMessages(), 0u);
    testplatform::ResetWindowing();
}

} // namespace
