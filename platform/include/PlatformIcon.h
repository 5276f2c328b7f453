#pragma once
// The program's window icon from a picture file.

#include "PlatformWindow.h"

#include <string>

namespace platform
{

// The icon of a PNG or JPEG file (at most 256 pixels a side), kept for the life of the process;
// null when the file cannot be read or decoded. Hand it to the window class before the window
// is made.
IconHandle LoadIconFile(const std::string& path);

} // namespace platform
