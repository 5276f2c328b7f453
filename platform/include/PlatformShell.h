#pragma once
// Handing an internet shortcut to the desktop. Only the shortcut's web address leaves the
// program, and only when it is a plain http or https address, so a shortcut file cannot make
// the desktop run a program or open a local file.

#include "PlatformWindow.h"

#include <string>

namespace platform
{

// The address of the "URL=" line in the "[InternetShortcut]" section of the file, or "" when
// the file cannot be read, has no such line, or the address is not an http or https address
// made of printable characters without spaces.
std::string ReadShortcutUrl(const std::string& path);

// Opens the shortcut's address with the desktop's web handler; false when the file gives no
// acceptable address or the handler cannot be started. The window is the one the handler's
// window belongs over.
bool OpenShortcut(WindowHandle window, const std::string& path);

} // namespace platform
