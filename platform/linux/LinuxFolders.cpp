#include "PlatformFolders.h"

#include <cstdlib>

namespace platform
{

namespace
{

// A variable that is set and holds an absolute path; relative values are ignored, as the
// base-directory convention asks.
bool AbsoluteVariable(const char* name, std::string& value)
{
    const char* text = std::getenv(name);
    if (text == nullptr || text[0] != '/')
        return false;
    value = text;
    return true;
}

} // namespace

bool GetSpecialFolderPath(int folder, std::string& path)
{
    if (folder != FOLDER_APPDATA)
        return false;
    std::string found;
    if (!AbsoluteVariable("XDG_DATA_HOME", found))
    {
        if (!AbsoluteVariable("HOME", found))
            return false;
        while (found.size() > 1 && found.back() == '/')
            found.pop_back();
        found += found == "/" ? ".local/share" : "/.local/share";
    }
    while (found.size() > 1 && found.back() == '/')
        found.pop_back();
    path = found;
    return true;
}

} // namespace platform
