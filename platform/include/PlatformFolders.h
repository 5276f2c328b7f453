#pragma once
// Folders of the current user that the game keeps its own files in.

#include <string>

namespace platform
{

// The per-user folder for application data.
constexpr int FOLDER_APPDATA = 26;

// True and the folder's path (without a trailing separator) when the folder is known; otherwise
// false and path unchanged.
bool GetSpecialFolderPath(int folder, std::string& path);

} // namespace platform
