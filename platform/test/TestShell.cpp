/*
 * Stands in for opening a shortcut: OpenShortcut records the path, reads the address from it and
 * records that too. Both lists last as long as the process, so ResetShell gives a test an empty
 * start.
 */
#include "TestShell.h"

#include "PlatformShell.h"

namespace testplatform
{

namespace
{

std::vector<std::string>& Urls()
{
    static std::vector<std::string> urls;
    return urls;
}

std::vector<std::string>& Paths()
{
    static std::vector<std::string> paths;
    return paths;
}

} // namespace

const std::vector<std::string>& OpenedUrls()
{
    return Urls();
}

const std::vector<std::string>& ShortcutPaths()
{
    return Paths();
}

void ResetShell()
{
    Urls().clear();
    Paths().clear();
}

} // namespace testplatform

namespace platform
{

bool OpenShortcut(WindowHandle, const std::string& path)
{
    // Recorded before the address is read, so that a failure keeps it.
    testplatform::Paths().push_back(path);
    const std::string url = ReadShortcutUrl(path);
    if (url.empty())
        return false;
    testplatform::Urls().push_back(url);
    return true;
}

} // namespace platform
