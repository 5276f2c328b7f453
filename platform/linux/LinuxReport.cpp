// How the process ends after a failure report: into an attached debugger, or at once.
#include "PlatformReport.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>

namespace platform
{

namespace
{

bool DebuggerAttached()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
    {
        if (line.rfind("TracerPid:", 0) == 0)
            return std::atoi(line.c_str() + 10) != 0;
    }
    return false;
}

} // namespace

void BreakAfterReport()
{
    if (DebuggerAttached())
    {
        std::raise(SIGTRAP);
        return;
    }
    // Nobody can inspect the failed check, and going on could touch memory outside the
    // program's data: end here, with the same code as Cancel.
    EndProcessNow(-1);
}

void EndProcessNow(int code)
{
    std::_Exit(code);
}

} // namespace platform
