// A small X client for the end-to-end tests.
//   find <title>   prints the id of the window with that exact title (exit 1 when none)
//   close <title>  asks that window to close as a window manager's close button does (a
//                  WM_DELETE_WINDOW client message)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace
{

// The title as stored, whatever its text type (plain or UTF-8).
bool TitleIs(Display* display, Window window, Atom property, const char* title)
{
    XTextProperty text{};
    if (!XGetTextProperty(display, window, &text, property) || !text.value)
        return false;
    const std::string value(reinterpret_cast<const char*>(text.value), text.nitems);
    XFree(text.value);
    return value == title;
}

Window FindByTitle(Display* display, Window window, const char* title, Atom netName)
{
    if (TitleIs(display, window, netName, title) || TitleIs(display, window, XA_WM_NAME, title))
        return window;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i)
        found = FindByTitle(display, children[i], title, netName);
    if (children)
        XFree(children);
    return found;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || (std::strcmp(argv[1], "find") != 0 && std::strcmp(argv[1], "close") != 0))
    {
        std::fprintf(stderr, "usage: %s find|close <window title>\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display)
    {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Window window = FindByTitle(display, DefaultRootWindow(display), argv[2], netName);
    if (!window)
    {
        XCloseDisplay(display);
        return 1;
    }
    if (std::strcmp(argv[1], "find") == 0)
    {
        std::printf("%lu\n", static_cast<unsigned long>(window));
        XCloseDisplay(display);
        return 0;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
    return 0;
}
