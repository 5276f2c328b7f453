#pragma once
// Controls of the test backend's user folders: a test chooses where the application-data
// folder lies, or that there is none.

#include <string>

namespace testplatform
{

// The folder GetSpecialFolderPath gives for the application data from now on; an empty path
// makes the look-up fail.
void SetAppDataFolder(const std::string& path);
// No application-data folder (the state at start).
void ResetFolders();

} // namespace testplatform
