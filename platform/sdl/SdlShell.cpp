// Internet shortcuts handed to the desktop's web handler through SDL.
#include "PlatformShell.h"

#include <SDL.h>

namespace platform
{

bool OpenShortcut(WindowHandle, const std::string& path)
{
    // Only a plain http or https address gets this far; SDL passes it to the handler as one
    // argument, with no shell in between, and leaves no child behind.
    const std::string url = ReadShortcutUrl(path);
    if (url.empty())
        return false;
    return SDL_OpenURL(url.c_str()) == 0;
}

} // namespace platform
