#include "PlatformShell.h"

#include <cerrno>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <thread>
#include <vector>

extern char** environ;

namespace platform
{

bool OpenShortcut(WindowHandle, const std::string& path)
{
    std::string url = ReadShortcutUrl(path);
    if (url.empty())
        return false;

    // The address is one argument of the handler; no shell sees it.
    std::string program = "xdg-open";
    std::vector<char*> arguments = {&program[0], &url[0], nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments.data(), environ) != 0)
        return false;
    // The handler may run for a while; a thread of its own collects it so no zombie is left.
    std::thread(
        [child]
        {
            int status = 0;
            while (waitpid(child, &status, 0) < 0 && errno == EINTR)
            {
            }
        })
        .detach();
    return true;
}

} // namespace platform
