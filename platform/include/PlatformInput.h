#pragma once
// The mouse device (relative axes, a wheel, four buttons), the keyboard state by virtual-key
// code, the character a key press typed, and the system cursor's position.

#include "PlatformKeys.h"
#include "PlatformWindow.h"

#include <cstdint>

namespace platform
{

enum class InputResult
{
    Ok,
    Failed,
    // The device lost its input (the window went to the background); acquire it again.
    InputLost,
    // The device is not acquired (or cannot be while the window is in the background).
    NotAcquired
};

// Wheel units of one notch, as mouse devices report them.
constexpr int kWheelDelta = 120;

// One read of the mouse: movement since the previous read and the buttons.
struct MouseState
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    // Wheel movement in device units (kWheelDelta a notch), positive away from the user.
    std::int32_t z = 0;
    // 0x80 when down, 0 when up: left, right, middle, fourth.
    std::uint8_t buttons[4] = {0, 0, 0, 0};
};

class MouseDevice
{
public:
    // The standard mouse layout of MouseState; the only format there is.
    virtual InputResult SetDataFormat() = 0;
    // Foreground only: the device gives input while the window is active. Exclusive hides and
    // captures the system cursor (the engine asks for non-exclusive).
    virtual InputResult SetCooperativeLevel(WindowHandle window, bool exclusive) = 0;
    virtual InputResult Acquire() = 0;
    virtual InputResult Unacquire() = 0;
    // Movement since the previous read and the buttons. Anything but Ok leaves state untouched.
    virtual InputResult GetState(MouseState* state) = 0;
    virtual void Release() = 0;

protected:
    virtual ~MouseDevice() = default;
};

class InputSystem
{
public:
    virtual InputResult CreateMouse(MouseDevice** mouse) = 0;
    virtual void Release() = 0;

protected:
    virtual ~InputSystem() = default;
};

InputResult CreateInputSystem(ModuleHandle module, InputSystem** system);

// Fills 256 bytes by virtual-key code: kKeyDown when down, kKeyToggled for Caps Lock on. The
// mouse buttons appear at VK_LBUTTON, VK_RBUTTON and VK_MBUTTON. A key that went down and up
// again since the previous call shows as down once. Each call also starts a new frame for
// TranslateKey.
void GetKeyboardState(std::uint8_t keys[256]);

// The character (one Windows-1252 byte) that the press of this key typed, among the presses
// the last GetKeyboardState took in (the current frame's); 0 when it typed nothing (control
// keys, no press, a character outside the code page).
unsigned char TranslateKey(int virtualKey);

struct CursorPoint
{
    int x = 0;
    int y = 0;
};

// The system cursor in screen coordinates; it follows the pointer outside the window too.
CursorPoint GetCursorPos();
// Screen coordinates to the window's client area, in pixels of the window's created size (the
// game area), whatever size the window has now; outside points map outside that area.
CursorPoint ScreenToClient(WindowHandle window, CursorPoint point);

} // namespace platform
