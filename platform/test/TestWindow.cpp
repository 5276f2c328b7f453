/*
 * Keeps one simulated window, its class table, message queue and cursor flag in a single state
 * that the test controls and the platform functions share. A class must be registered before
 * CreateWindow can succeed. Posted messages then wait for PeekMessage, while sent ones go straight
 * to the window's procedure. A window ends in two steps: DestroyWindow notifies the procedure but
 * keeps the object, and ReleaseWindow frees it. The record outlives both, so a test can still
 * inspect it.
 */
#include "TestWindow.h"

#include "PlatformInput.h"

#include <deque>
#include <map>
#include <string>

namespace platform
{
// The test window: a heap object, so that any use after ReleaseWindow shows under the sanitizer.
struct NativeWindow
{
    std::string className;
    // Copied from the class at creation, so registering the class again does not change a window
    // that already exists.
    WindowProc procedure = nullptr;
};
} // namespace platform

namespace testplatform
{

namespace
{

struct WindowClassEntry
{
    platform::WindowProc procedure = nullptr;
    platform::IconHandle icon = nullptr;
};

struct Windowing
{
    std::map<std::string, WindowClassEntry> classes;
    // Owned by this state; freed by ReleaseWindow, ResetWindowing or the next successful
    // CreateWindow.
    platform::NativeWindow* window = nullptr;
    WindowRecord record;
    std::deque<platform::Message> queue;
    bool createFails = false;
    int defaultHandled = 0;
    std::uint32_t lastDefault = 0;
    bool cursorHidden = false;
};

Windowing& WindowingState()
{
    static Windowing state;
    return state;
}

// Only its address matters: it serves as a module handle that is not null.
int gModuleAnchor;

} // namespace

void ResetWindowing()
{
    Windowing& state = WindowingState();
    // Must come before the assignment, which overwrites the only owning pointer. The procedure
    // gets no WM_DESTROY here.
    delete state.window;
    state = Windowing{};
}

void SetCreateWindowFails(bool fails)
{
    WindowingState().createFails = fails;
}

const WindowRecord& Window()
{
    return WindowingState().record;
}

platform::WindowHandle WindowHandle()
{
    return WindowingState().window;
}

void PostMessage(std::uint32_t message, platform::WParam wParam, platform::LParam lParam)
{
    // Without a window the message carries a null handle, and DispatchMessage later drops it.
    WindowingState().queue.push_back({WindowingState().window, message, wParam, lParam});
}

platform::LResult SendMessage(std::uint32_t message, platform::WParam wParam, platform::LParam lParam)
{
    // Bypasses the queue and so overtakes anything already posted. Without a window the result is
    // 0.
    return platform::DispatchMessage({WindowingState().window, message, wParam, lParam});
}

std::size_t PendingMessages()
{
    return WindowingState().queue.size();
}

int DefaultHandled()
{
    return WindowingState().defaultHandled;
}

std::uint32_t LastDefaultMessage()
{
    return WindowingState().lastDefault;
}

bool CursorHidden()
{
    return WindowingState().cursorHidden;
}

} // namespace testplatform

namespace platform
{

using testplatform::WindowingState;

ModuleHandle GetModuleHandle()
{
    return &testplatform::gModuleAnchor;
}

void RegisterWindowClass(const char* className, WindowProc procedure, IconHandle icon)
{
    WindowingState().classes[className ? className : ""] = {procedure, icon};
}

WindowHandle CreateWindow(const char* className, const char* title, std::uint32_t style, int width,
                          int height)
{
    auto& state = WindowingState();
    const auto found = state.classes.find(className ? className : "");
    if (state.createFails || found == state.classes.end())
        return nullptr;
    // Reached only when creation will succeed, so a failed call leaves the former window and its
    // record as they were.
    delete state.window;
    state.window = new NativeWindow{found->first, found->second.procedure};
    // A fresh record, so placements and the destroyed and released flags start over with each
    // window.
    state.record = testplatform::WindowRecord{};
    state.record.exists = true;
    state.record.registeredClass = true;
    state.record.className = found->first;
    state.record.title = title ? title : "";
    state.record.style = style;
    state.record.fullScreen = (style & WS_POPUP) != 0;
    state.record.width = width;
    state.record.height = height;
    return state.window;
}

void SetWindowStyle(WindowHandle window, std::uint32_t style)
{
    if (window == nullptr)
        return;
    WindowingState().record.style = style;
    WindowingState().record.fullScreen = (style & WS_POPUP) != 0;
}

void PlaceWindowCentred(WindowHandle window, int width, int height)
{
    if (window == nullptr)
        return;
    auto& record = WindowingState().record;
    record.width = width;
    record.height = height;
    record.shown = true;
    ++record.placements;
}

void ShowWindow(WindowHandle window)
{
    if (window != nullptr)
        WindowingState().record.shown = true;
}

void DestroyWindow(WindowHandle window)
{
    if (window == nullptr || WindowingState().record.destroyed)
        return;
    // Set before the procedure runs, so a handler that calls DestroyWindow again returns at the
    // check above and does not recurse.
    WindowingState().record.destroyed = true;
    WindowingState().record.shown = false;
    if (window->procedure)
        window->procedure(window, WM_DESTROY, 0, 0);
}

void ReleaseWindow(WindowHandle window)
{
    auto& state = WindowingState();
    // After a release state.window is null, so a second call with the same handle stops here.
    if (window == nullptr || window != state.window)
        return;
    delete state.window;
    state.window = nullptr;
    state.record.exists = false;
    state.record.released = true;
    // Messages for a window that is gone are never delivered.
    std::deque<Message> kept;
    // WM_QUIT is queued with a null window and therefore stays, so a loop can still find it after
    // the release.
    for (const Message& message : state.queue)
        if (message.window != window)
            kept.push_back(message);
    state.queue.swap(kept);
}

bool PeekMessage(Message& message)
{
    auto& queue = WindowingState().queue;
    if (queue.empty())
        return false;
    message = queue.front();
    queue.pop_front();
    return true;
}

void TranslateMessage(const Message&)
{
    // Characters are gathered by the input side of the backend.
}

LResult DispatchMessage(const Message& message)
{
    if (message.window == nullptr || message.window != WindowingState().window || !message.window->procedure)
        return 0;
    return message.window->procedure(message.window, message.message, message.wParam, message.lParam);
}

LResult DefWindowProc(WindowHandle window, std::uint32_t message, WParam, LParam)
{
    ++WindowingState().defaultHandled;
    // Stored before WM_CLOSE is acted on. DestroyWindow sends WM_DESTROY from inside this call,
    // and if the procedure passes that on here too, the last default message ends up as
    // WM_DESTROY.
    WindowingState().lastDefault = message;
    if (message == WM_CLOSE)
        DestroyWindow(window);
    return 0;
}

void PostQuitMessage(int exitCode)
{
    // Goes to the back of the queue, so messages already waiting are taken first.
    WindowingState().queue.push_back({nullptr, WM_QUIT, static_cast<WParam>(exitCode), 0});
}

void RefreshCursor(WindowHandle window)
{
    auto& state = WindowingState();
    if (window == nullptr || window != state.window || state.record.destroyed)
        return;
    const platform::CursorPoint p = ScreenToClient(window, GetCursorPos());
    // The far edges lie outside: at width 800, x = 799 is inside and x = 800 is not. The result is
    // fixed when queued; moving the pointer later does not alter it.
    const bool inside = p.x >= 0 && p.y >= 0 && p.x < state.record.width && p.y < state.record.height;
    state.queue.push_back(
        {window, WM_SETCURSOR, 0, static_cast<LParam>(MakeLong(inside ? HTCLIENT : HTNOWHERE, 0))});
}

void HideCursor()
{
    WindowingState().cursorHidden = true;
}

void ShowArrowCursor()
{
    WindowingState().cursorHidden = false;
}

} // namespace platform
