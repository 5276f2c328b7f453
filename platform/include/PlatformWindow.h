#pragma once
// The one application window and its message queue. Message numbers, parameters and style bits
// keep the documented Windows values, because the engine's window procedure is written against
// them; the backend produces them from its own events.

#include <cstdint>

namespace platform
{

struct NativeWindow;
// The application window; converts to the void* the graphics device takes.
using WindowHandle = NativeWindow*;
// The program's module. Nothing is loaded from it here; it is carried for the input system.
using ModuleHandle = void*;
// A program icon; null for the default one.
using IconHandle = void*;

using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using LResult = std::intptr_t;

// Messages the engine handles (the window procedure passes every other one to DefWindowProc).
constexpr std::uint32_t WM_DESTROY = 0x0002;
constexpr std::uint32_t WM_ACTIVATE = 0x0006;
constexpr std::uint32_t WM_KILLFOCUS = 0x0008;
constexpr std::uint32_t WM_PAINT = 0x000F;
// The user asked to close the window; the default handling destroys it.
constexpr std::uint32_t WM_CLOSE = 0x0010;
constexpr std::uint32_t WM_QUIT = 0x0012;
constexpr std::uint32_t WM_SETCURSOR = 0x0020;
// Carried in the high word of WM_SETCURSOR's lParam when the pointer moved.
constexpr std::uint32_t WM_MOUSEMOVE = 0x0200;

// Low word of WM_ACTIVATE's wParam; the high word is non-zero when the window is minimised.
constexpr unsigned WA_INACTIVE = 0;
constexpr unsigned WA_ACTIVE = 1;
constexpr unsigned WA_CLICKACTIVE = 2;

// Hit-test codes in the low word of WM_SETCURSOR's lParam.
constexpr unsigned HTNOWHERE = 0;
constexpr unsigned HTCLIENT = 1;

// Window styles. The windowed style is a fixed-size captioned window; WS_POPUP makes it cover
// the desktop (full screen at the desktop's own resolution).
constexpr std::uint32_t WS_POPUP = 0x80000000u;
constexpr std::uint32_t WS_VISIBLE = 0x10000000u;
constexpr std::uint32_t WS_CAPTION = 0x00C00000u;
constexpr std::uint32_t WS_SYSMENU = 0x00080000u;
constexpr std::uint32_t WS_MINIMIZEBOX = 0x00020000u;

constexpr unsigned LowWord(std::uintptr_t value)
{
    return static_cast<unsigned>(value & 0xFFFFu);
}
constexpr unsigned HighWord(std::uintptr_t value)
{
    return static_cast<unsigned>((value >> 16) & 0xFFFFu);
}
constexpr std::uintptr_t MakeLong(unsigned low, unsigned high)
{
    return (static_cast<std::uintptr_t>(high & 0xFFFFu) << 16) | (low & 0xFFFFu);
}

using WindowProc = LResult (*)(WindowHandle window, std::uint32_t message, WParam wParam, LParam lParam);

struct Message
{
    WindowHandle window = nullptr;
    std::uint32_t message = 0;
    WParam wParam = 0;
    LParam lParam = 0;
};

// The module handle of the running program.
ModuleHandle GetModuleHandle();

// Registers the procedure and icon for windows of this class name (the window title).
void RegisterWindowClass(const char* className, WindowProc procedure, IconHandle icon);

// Creates the window with a client area of width x height, centred on the primary screen, with
// the given style (WS_POPUP: desktop full screen). Hidden until ShowWindow. Null on failure
// (no display, no video driver, unknown class).
WindowHandle CreateWindow(const char* className, const char* title, std::uint32_t style, int width,
                          int height);

// Applies a style: the windowed style leaves full screen, WS_POPUP enters it. Position and size
// are not changed.
void SetWindowStyle(WindowHandle window, std::uint32_t style);

// Back to windowed placement: client area width x height, centred, not topmost, shown.
void PlaceWindowCentred(WindowHandle window, int width, int height);

void ShowWindow(WindowHandle window);

// Sends WM_DESTROY to the window procedure at once, as the caller expects, and hides the window.
// The window's resources (and the graphics context on it) stay valid until ReleaseWindow, so a
// frame that is still running may draw to it; nothing it draws is shown.
void DestroyWindow(WindowHandle window);

// Frees a window for good. The application calls it last, after the renderer is gone.
void ReleaseWindow(WindowHandle window);

// Removes the oldest waiting message, if any, into message. False when the queue is empty.
bool PeekMessage(Message& message);
void TranslateMessage(const Message& message);
// Calls the procedure of the message's window (none for a message without window).
LResult DispatchMessage(const Message& message);
// Default handling (WM_CLOSE destroys the window, WM_PAINT counts it as painted). Returns 0.
LResult DefWindowProc(WindowHandle window, std::uint32_t message, WParam wParam, LParam lParam);
// Queues WM_QUIT with the exit code in wParam.
void PostQuitMessage(int exitCode);

// Queues WM_SETCURSOR with the pointer's hit test now, so the window procedure decides the
// cursor again (after the program changed its cursor settings) without the pointer moving.
void RefreshCursor(WindowHandle window);

// The system cursor over the window: hidden (the program draws its own) or the standard arrow.
void HideCursor();
void ShowArrowCursor();

} // namespace platform
