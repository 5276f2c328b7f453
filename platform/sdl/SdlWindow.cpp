// The application window over SDL: window messages are made from SDL's window and mouse
// events, in the order the engine's window procedure expects them.
#include "../linux/LinuxInternal.h"
#include "SdlDialog.h"
#include "SdlInternal.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <string>

// Read by the leak checker of sanitizer builds (unused otherwise): SDL's video start-up opens
// the system message bus, whose library keeps its allocations for the life of the process.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

namespace platform
{

struct NativeWindow
{
    SDL_Window* sdl = nullptr;
    WindowProc procedure = nullptr;
    int width = 0;
    int height = 0;
    bool destroyed = false;
    // Shown by the program at least once: a later copy's knock never shows it earlier.
    bool shown = false;
};

namespace
{

struct ClassEntry
{
    WindowProc procedure = nullptr;
    IconHandle icon = nullptr;
};

std::map<std::string, ClassEntry> gClasses;
NativeWindow* gWindow = nullptr;
std::deque<Message> gQueue;
bool gVideoUp = false;
// Whether the system cursor should be hidden over the window.
bool gCursorHidden = false;

void Queue(std::uint32_t message, WParam wParam = 0, LParam lParam = 0)
{
    gQueue.push_back({gWindow, message, wParam, lParam});
}

// The cursor message, worked out again whenever the pointer, the focus or the window changes.
void QueueSetCursor(bool overClient, std::uint32_t mouseMessage)
{
    Queue(WM_SETCURSOR, 0, static_cast<LParam>(MakeLong(overClient ? HTCLIENT : HTNOWHERE, mouseMessage)));
}

bool PointerOverClient()
{
    if (!gWindow || !gWindow->sdl)
        return false;
    return SDL_GetMouseFocus() == gWindow->sdl;
}

void Translate(const SDL_Event& event)
{
    // Events of a log dialog's window are the dialog's own.
    if (sdl::DialogOnEvent(event))
        return;
    sdl::InputOnEvent(event);
    if (!gWindow || !gWindow->sdl)
        return;
    switch (event.type)
    {
    case SDL_QUIT:
        // Closing the last window, or SIGINT / SIGTERM: the program ends as when closed.
        Queue(WM_CLOSE);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.windowID != SDL_GetWindowID(gWindow->sdl))
            break;
        switch (event.window.event)
        {
        case SDL_WINDOWEVENT_CLOSE:
            Queue(WM_CLOSE);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        {
            const bool minimised = (SDL_GetWindowFlags(gWindow->sdl) & SDL_WINDOW_MINIMIZED) != 0;
            Queue(WM_ACTIVATE, MakeLong(WA_ACTIVE, minimised ? 1 : 0));
            QueueSetCursor(PointerOverClient(), 0);
            break;
        }
        case SDL_WINDOWEVENT_FOCUS_LOST:
            sdl::InputOnFocusLost();
            Queue(WM_ACTIVATE, MakeLong(WA_INACTIVE, 0));
            Queue(WM_KILLFOCUS);
            // Re-evaluated here, so the program's own cursor is not left drawn while inactive.
            QueueSetCursor(PointerOverClient(), 0);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            Queue(WM_PAINT);
            break;
        case SDL_WINDOWEVENT_ENTER:
            QueueSetCursor(true, 0);
            break;
        case SDL_WINDOWEVENT_LEAVE:
            QueueSetCursor(false, 0);
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.windowID == SDL_GetWindowID(gWindow->sdl))
            QueueSetCursor(PointerOverClient(), WM_MOUSEMOVE);
        break;
    default:
        break;
    }
}

void ApplyCursor()
{
    if (gVideoUp)
        SDL_ShowCursor(gCursorHidden ? SDL_DISABLE : SDL_ENABLE);
}

} // namespace

namespace sdl
{

bool InitVideo()
{
    if (gVideoUp)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        std::fprintf(stderr, "Video unavailable: %s\n", SDL_GetError());
        return false;
    }
    // Without a display SDL falls back to drivers that show nothing: the program would run
    // unseen until killed. Only a test that asks (BRANNOX_HEADLESS_VIDEO=1) gets them.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* allowed = std::getenv("BRANNOX_HEADLESS_VIDEO");
    if (driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !(allowed != nullptr && std::strcmp(allowed, "1") == 0))
    {
        std::fprintf(
            stderr,
            "No display: the \"%s\" video driver shows no window; set DISPLAY to a running X server\n",
            driver);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    gVideoUp = true;
    return true;
}

SDL_Window* MainWindow()
{
    return gWindow ? gWindow->sdl : nullptr;
}

void CreatedSize(WindowHandle window, int& width, int& height)
{
    width = window ? window->width : 0;
    height = window ? window->height : 0;
}

} // namespace sdl

ModuleHandle GetModuleHandle()
{
    static int anchor;
    return &anchor;
}

void RegisterWindowClass(const char* className, WindowProc procedure, IconHandle icon)
{
    gClasses[className ? className : ""] = {procedure, icon};
}

WindowHandle CreateWindow(const char* className, const char* title, std::uint32_t style, int width,
                          int height)
{
    const auto found = gClasses.find(className ? className : "");
    if (found == gClasses.end() || gWindow != nullptr || width <= 0 || height <= 0)
        return nullptr;
    if (!sdl::InitVideo())
        return nullptr;
    // The window's visual is chosen here, from these attributes: double-buffered, and no depth
    // buffer, which the renderer never uses (a software rasteriser would keep one per frame and
    // leave its fast path for screen-aligned quads).
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    // Fixed size, hidden until shown; the renderer makes its context on it.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (style & WS_POPUP)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(title ? title : "", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, flags);
    if (!window)
    {
        std::fprintf(stderr, "Window unavailable: %s\n", SDL_GetError());
        return nullptr;
    }
    if (found->second.icon)
        SDL_SetWindowIcon(window, static_cast<SDL_Surface*>(found->second.icon));
    gWindow = new NativeWindow{window, found->second.procedure, width, height, false, false};
    // Text input gives the characters of key presses (layout, Shift and dead keys included).
    SDL_StartTextInput();
    return gWindow;
}

void SetWindowStyle(WindowHandle window, std::uint32_t style)
{
    if (!window || !window->sdl)
        return;
    if (!(style & WS_POPUP))
    {
        SDL_SetWindowFullscreen(window->sdl, 0);
        return;
    }
    if (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_FULLSCREEN)
        return;
    // Cover the desktop first: without a window manager to act on the full-screen request the
    // window would keep its windowed size.
    SDL_Rect desktop;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window->sdl), &desktop) == 0)
    {
        SDL_SetWindowPosition(window->sdl, desktop.x, desktop.y);
        SDL_SetWindowSize(window->sdl, desktop.w, desktop.h);
    }
    SDL_SetWindowFullscreen(window->sdl, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void PlaceWindowCentred(WindowHandle window, int width, int height)
{
    if (!window || !window->sdl)
        return;
    SDL_SetWindowFullscreen(window->sdl, 0);
    SDL_SetWindowSize(window->sdl, width, height);
    SDL_SetWindowPosition(window->sdl, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    SDL_SetWindowAlwaysOnTop(window->sdl, SDL_FALSE);
    if (!window->destroyed)
        SDL_ShowWindow(window->sdl);
}

void ShowWindow(WindowHandle window)
{
    if (!window || !window->sdl || window->destroyed)
        return;
    window->shown = true;
    SDL_ShowWindow(window->sdl);
    SDL_RaiseWindow(window->sdl);
}

void DestroyWindow(WindowHandle window)
{
    if (!window || window->destroyed)
        return;
    window->destroyed = true;
    if (window->sdl)
        SDL_HideWindow(window->sdl);
    if (window->procedure)
        window->procedure(window, WM_DESTROY, 0, 0);
}

void ReleaseWindow(WindowHandle window)
{
    if (!window || window != gWindow)
        return;
    SDL_StopTextInput();
    if (window->sdl)
        SDL_DestroyWindow(window->sdl);
    delete window;
    gWindow = nullptr;
    gQueue.clear();
    // SDL video stays up until the process ends: shutting it down unloads the graphics driver,
    // and with it the names a leak checker needs to tell the driver's own allocations.
}

bool PeekMessage(Message& message)
{
    // A later copy of the program asked for this window: restored when minimised, then raised.
    if (os::TakeInstanceKnock() && gWindow && gWindow->sdl && gWindow->shown && !gWindow->destroyed)
    {
        // SDL learns first what became of the window meanwhile (unmapped, minimised).
        SDL_PumpEvents();
        SDL_RestoreWindow(gWindow->sdl);
        SDL_ShowWindow(gWindow->sdl);
        SDL_RaiseWindow(gWindow->sdl);
    }
    if (gQueue.empty() && gVideoUp)
    {
        SDL_Event event;
        while (gQueue.empty() && SDL_PollEvent(&event))
            Translate(event);
    }
    if (gQueue.empty())
        return false;
    message = gQueue.front();
    gQueue.pop_front();
    return true;
}

void TranslateMessage(const Message&)
{
    // Characters come from SDL's text events, gathered by the input side.
}

LResult DispatchMessage(const Message& message)
{
    // Nothing reaches a window after it was destroyed.
    if (!message.window || message.window != gWindow || message.window->destroyed ||
        !message.window->procedure)
        return 0;
    return message.window->procedure(message.window, message.message, message.wParam, message.lParam);
}

LResult DefWindowProc(WindowHandle window, std::uint32_t message, WParam, LParam)
{
    if (message == WM_CLOSE)
        DestroyWindow(window);
    return 0;
}

void PostQuitMessage(int exitCode)
{
    gQueue.push_back({nullptr, WM_QUIT, static_cast<WParam>(exitCode), 0});
}

void RefreshCursor(WindowHandle window)
{
    if (window && window == gWindow && !window->destroyed)
        QueueSetCursor(PointerOverClient(), 0);
}

void HideCursor()
{
    gCursorHidden = true;
    ApplyCursor();
}

void ShowArrowCursor()
{
    gCursorHidden = false;
    if (gVideoUp)
        SDL_SetCursor(SDL_GetDefaultCursor());
    ApplyCursor();
}

} // namespace platform
