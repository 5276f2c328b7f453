/*
 * Simulates keyboard, mouse and cursor input from values a test scripts in advance. The setters in
 * testplatform write to one shared Input record, and the mouse device and the platform functions
 * read from it, so a change shows up at the next read. Mouse movement adds up until a successful
 * GetState takes it, while keys and buttons hold until they are set again. Typed characters reach
 * TranslateKey only after a GetKeyboardState call has moved them into the current frame.
 */
#include "TestWindow.h"

#include <cstring>

namespace testplatform
{

namespace
{

// Where the test window's client area lies on the screen, so that ScreenToClient does work.
constexpr int kClientOriginX = 100;
constexpr int kClientOriginY = 80;

struct Input
{
    std::uint8_t keys[256] = {};
    std::uint8_t buttons[4] = {};
    int cursorX = kClientOriginX;
    int cursorY = kClientOriginY;
    int dx = 0, dy = 0, wheel = 0;
    // Characters wait here until the next GetKeyboardState moves them to typedFrame, so each one
    // is visible for a single keyboard snapshot.
    unsigned char typedPending[256] = {};
    unsigned char typedFrame[256] = {};
    // Stays in force for every GetState until it is changed; it is not used up by one read.
    platform::InputResult readResult = platform::InputResult::Ok;
    InputFailure failure = InputFailure::None;
    int acquireCount = 0;
    bool acquired = false;
    // Counts input systems and mice together: constructors raise it and Release lowers it.
    int liveObjects = 0;
    bool exclusive = false;
    platform::WindowHandle mouseWindow = nullptr;
};

// The function-local static is built on first use, so callers do not depend on initialization
// order between source files.
Input& InputState()
{
    static Input input;
    return input;
}

// Indexed like Input::buttons, so SetMouseButton can update both views of a button with one index.
constexpr int kButtonKeys[4] = {platform::VK_LBUTTON, platform::VK_RBUTTON, platform::VK_MBUTTON,
                                platform::VK_XBUTTON1};

class TestMouse : public platform::MouseDevice
{
public:
    TestMouse() { ++InputState().liveObjects; }

    platform::InputResult SetDataFormat() override
    {
        return InputState().failure == InputFailure::DataFormat ? platform::InputResult::Failed
                                                                : platform::InputResult::Ok;
    }
    platform::InputResult SetCooperativeLevel(platform::WindowHandle window, bool exclusive) override
    {
        // A refused call returns before storing anything, so the previous window and exclusive
        // flag remain.
        if (InputState().failure == InputFailure::CooperativeLevel)
            return platform::InputResult::Failed;
        InputState().exclusive = exclusive;
        InputState().mouseWindow = window;
        return platform::InputResult::Ok;
    }
    platform::InputResult Acquire() override
    {
        ++InputState().acquireCount;
        InputState().acquired = true;
        return platform::InputResult::Ok;
    }
    platform::InputResult Unacquire() override
    {
        InputState().acquired = false;
        return platform::InputResult::Ok;
    }
    // A scripted result takes priority over the acquired check. InputLost also drops the
    // acquisition, so after the script returns to Ok, reads give NotAcquired until Acquire is
    // called.
    platform::InputResult GetState(platform::MouseState* state) override
    {
        Input& input = InputState();
        if (input.readResult != platform::InputResult::Ok)
        {
            if (input.readResult == platform::InputResult::InputLost)
                input.acquired = false;
            return input.readResult;
        }
        if (!input.acquired)
            return platform::InputResult::NotAcquired;
        state->x = input.dx;
        state->y = input.dy;
        state->z = input.wheel;
        std::memcpy(state->buttons, input.buttons, sizeof state->buttons);
        // Movement is relative, so a successful read consumes it: two MoveMouse(3, 0) calls read
        // as x = 6, then 0. Failed reads return earlier and keep the total.
        input.dx = input.dy = input.wheel = 0;
        return platform::InputResult::Ok;
    }
    void Release() override
    {
        --InputState().liveObjects;
        delete this;
    }

private:
    // Private, so outside code has to use Release, which keeps the live count right.
    ~TestMouse() override = default;
};

class TestInputSystem : public platform::InputSystem
{
public:
    TestInputSystem() { ++InputState().liveObjects; }

    platform::InputResult CreateMouse(platform::MouseDevice** mouse) override
    {
        if (InputState().failure == InputFailure::CreateMouse)
        {
            *mouse = nullptr;
            return platform::InputResult::Failed;
        }
        *mouse = new TestMouse();
        return platform::InputResult::Ok;
    }
    void Release() override
    {
        --InputState().liveObjects;
        delete this;
    }

private:
    ~TestInputSystem() override = default;
};

} // namespace

void ResetInput()
{
    // The count survives the reset because objects still alive will lower it when released;
    // starting from zero would make it negative.
    const int live = InputState().liveObjects;
    InputState() = Input{};
    InputState().liveObjects = live;
}

void SetKey(int virtualKey, bool down)
{
    SetKeyByte(virtualKey, down ? platform::kKeyDown : 0);
}

void SetKeyByte(int virtualKey, std::uint8_t value)
{
    if (virtualKey >= 0 && virtualKey < 256)
        InputState().keys[virtualKey] = value;
}

// Sets the button in both the mouse state and the key table: button 1 down gives buttons[1] = 0x80
// and marks VK_RBUTTON down.
void SetMouseButton(int button, bool down)
{
    if (button < 0 || button >= 4)
        return;
    InputState().buttons[button] = down ? 0x80 : 0;
    SetKey(kButtonKeys[button], down);
}

// Takes client coordinates and stores screen ones: (10, 20) becomes (110, 100), which
// ScreenToClient turns back into (10, 20).
void SetCursorPos(int x, int y)
{
    InputState().cursorX = kClientOriginX + x;
    InputState().cursorY = kClientOriginY + y;
}

// Affects only the relative movement; the cursor position stays where SetCursorPos put it.
void MoveMouse(int dx, int dy)
{
    InputState().dx += dx;
    InputState().dy += dy;
}

void AddWheel(int units)
{
    InputState().wheel += units;
}

// Holds one character per key, so a second call before the next snapshot replaces the first.
void TypeChar(int virtualKey, unsigned char character)
{
    if (virtualKey >= 0 && virtualKey < 256)
        InputState().typedPending[virtualKey] = character;
}

void SetMouseReadResult(platform::InputResult result)
{
    InputState().readResult = result;
}

void SetInputFailure(InputFailure failure)
{
    InputState().failure = failure;
}

int AcquireCount()
{
    return InputState().acquireCount;
}

bool MouseAcquired()
{
    return InputState().acquired;
}

int LiveInputObjects()
{
    return InputState().liveObjects;
}

bool MouseExclusive()
{
    return InputState().exclusive;
}

platform::WindowHandle MouseWindow()
{
    return InputState().mouseWindow;
}

} // namespace testplatform

namespace platform
{

using testplatform::InputState;

InputResult CreateInputSystem(ModuleHandle, InputSystem** system)
{
    if (InputState().failure == testplatform::InputFailure::CreateSystem)
    {
        *system = nullptr;
        return InputResult::Failed;
    }
    *system = new testplatform::TestInputSystem();
    return InputResult::Ok;
}

void GetKeyboardState(std::uint8_t keys[256])
{
    auto& input = InputState();
    std::memcpy(keys, input.keys, sizeof input.keys);
    // The copy must precede the clear, or the pending characters would be lost. Overwriting the
    // whole frame also drops characters from the previous snapshot.
    std::memcpy(input.typedFrame, input.typedPending, sizeof input.typedFrame);
    std::memset(input.typedPending, 0, sizeof input.typedPending);
}

// Reading does not consume the character: repeated calls within a frame give the same answer, and
// 0 means nothing was typed.
unsigned char TranslateKey(int virtualKey)
{
    if (virtualKey < 0 || virtualKey >= 256)
        return 0;
    return InputState().typedFrame[virtualKey];
}

CursorPoint GetCursorPos()
{
    return {InputState().cursorX, InputState().cursorY};
}

CursorPoint ScreenToClient(WindowHandle, CursorPoint point)
{
    return {point.x - testplatform::kClientOriginX, point.y - testplatform::kClientOriginY};
}

} // namespace platform
