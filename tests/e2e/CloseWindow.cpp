// Asks the X window with the given title to close, the way a window manager's close button
// does (a WM_DELETE_WINDOW client message), and exits 0 when the message was sent.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstring>

namespace
{

// Searches depth first: a window is tested before its children, and the result is 0 when neither
// it nor anything below it has exactly this title.
Window FindByName(Display* display, Window window, const char* title)
{
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name)
    {
        // The result is kept so that the string Xlib allocated can be freed before either way out.
        const bool match = std::strcmp(name, title) == 0;
        XFree(name);
        if (match)
            return window;
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    // The first match ends the loop, so later siblings cannot overwrite it.
    for (unsigned i = 0; i < count && !found; ++i)
        found = FindByName(display, children[i], title);
    if (children)
        XFree(children);
    return found;
}

} // namespace

// Exits 2 on a wrong argument count or no display, and 1 when no window has the title.
int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <window title>\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display)
    {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    const Window window = FindByName(display, DefaultRootWindow(display), argv[1]);
    if (!window)
    {
        std::fprintf(stderr, "no window named '%s'\n", argv[1]);
        XCloseDisplay(display);
        return 1;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    // Format 32 means the payload is read as longs, hence data.l and the cast of the atom.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
    return 0;
}
