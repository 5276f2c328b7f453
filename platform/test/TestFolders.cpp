/*
 * Answers the application-data look-up with the path a test has set; while that path is empty, or
 * for any other folder, the look-up fails and leaves the output untouched.
 */
#include "TestFolders.h"

#include "PlatformFolders.h"

namespace testplatform
{

namespace
{

std::string& AppData()
{
    static std::string folder;
    return folder;
}

} // namespace

void SetAppDataFolder(const std::string& path)
{
    AppData() = path;
}

void ResetFolders()
{
    AppData().clear();
}

} // namespace testplatform

namespace platform
{

bool GetSpecialFolderPath(int folder, std::string& path)
{
    const std::string& appData = testplatform::AppData();
    if (folder != FOLDER_APPDATA || appData.empty())
        return false;
    path = appData;
    return true;
}

} // namespace platform
