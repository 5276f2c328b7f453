#pragma once
// Controls of the test backend's window, message queue, clock and input, for tests only.
// Nothing reaches a real display: the window is a record, messages come from the test, the
// counter moves only when the test steps it, and input is whatever the test sets.

#include "PlatformInput.h"
#include "PlatformTime.h"
#include "PlatformWindow.h"

#include <cstdint>
#include <string>

namespace testplatform
{

// What the backend knows about the last window created.
struct WindowRecord
{
    bool exists = false;    // CreateWindow succeeded and ReleaseWindow has not run
    bool shown = false;     // ShowWindow (or PlaceWindowCentred) ran
    bool destroyed = false; // DestroyWindow ran (WM_DESTROY was sent)
    bool released = false;  // ReleaseWindow ran
    std::string className;
    std::string title;
    std::uint32_t style = 0;      // the style last applied
    bool fullScreen = false;      // the last style was WS_POPUP
    int width = 0, height = 0;    // client size asked for
    int placements = 0;           // PlaceWindowCentred calls
    bool registeredClass = false; // a class of this window's name was registered
};

// Puts the backend back to its start: no window, no class, an empty queue, the arrow cursor.
void ResetWindowing();
// Makes the next CreateWindow calls fail (as without a display).
void SetCreateWindowFails(bool fails);
const WindowRecord& Window();
// The live handle of the window, null when there is none.
platform::WindowHandle WindowHandle();

// Queues a message for the window; the loop takes it at a later PeekMessage.
void PostMessage(std::uint32_t message, platform::WParam wParam = 0, platform::LParam lParam = 0);
// Calls the window procedure at once (a sent message) and returns its result.
platform::LResult SendMessage(std::uint32_t message, platform::WParam wParam = 0,
                              platform::LParam lParam = 0);
// Messages still waiting in the queue.
std::size_t PendingMessages();
// DefWindowProc calls so far, and the message of the last one.
int DefaultHandled();
std::uint32_t LastDefaultMessage();
// True while the system cursor is hidden (HideCursor after the last ShowArrowCursor).
bool CursorHidden();

// The counter: starts at 0 with 1,000,000 counts a second and moves only when stepped.
void ResetClock();
void SetCounter(std::int64_t value);
void AdvanceCounter(std::int64_t counts);
void AdvanceSeconds(double seconds);
void SetCounterFrequency(std::int64_t countsPerSecond);
void SetTickCount(std::uint32_t milliseconds);
void SetLocalTime(int hour, int minute, int second);
// Sum of every Sleep since ResetClock (Sleep returns at once).
unsigned SleptMilliseconds();
// The mask last passed to SetThreadAffinityMask, and the priority last asked for.
platform::AffinityMask LastAffinityMask();
platform::ThreadPriority LastThreadPriority();

// Input: all keys and buttons up, pointer at the client origin, nothing typed, every step works.
void ResetInput();
// The key table entry of a virtual key (kKeyDown for down, 0 for up; other bits as given).
void SetKey(int virtualKey, bool down);
void SetKeyByte(int virtualKey, std::uint8_t value);
// A mouse button (0 left, 1 right, 2 middle, 3 fourth); also mirrored into the key table.
void SetMouseButton(int button, bool down);
// The pointer in client pixels of the window; negative or large values lie outside it.
void SetCursorPos(int x, int y);
// Relative movement and wheel units (kWheelDelta a notch) for the next mouse read.
void MoveMouse(int dx, int dy);
void AddWheel(int units);
// The character that the press of virtualKey typed; it shows in TranslateKey after the next
// GetKeyboardState and lasts that frame.
void TypeChar(int virtualKey, unsigned char character);
// The result of every mouse GetState until changed (Ok reads normally).
void SetMouseReadResult(platform::InputResult result);
// Which set-up step of the input system fails (None: all succeed).
enum class InputFailure
{
    None,
    CreateSystem,
    CreateMouse,
    DataFormat,
    CooperativeLevel
};
void SetInputFailure(InputFailure failure);
// Acquire calls on the mouse device; whether it is acquired now; live devices and systems.
int AcquireCount();
bool MouseAcquired();
int LiveInputObjects();
// The co-operative level last set: whether exclusive, and the window it was set for.
bool MouseExclusive();
platform::WindowHandle MouseWindow();

} // namespace testplatform
