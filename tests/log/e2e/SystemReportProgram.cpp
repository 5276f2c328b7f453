// Writes the machine's part of the start-up report to "log.log" on the real backend.
#include "Log/LogManager.h"
#include "Log/SystemInfo.h"

int main()
{
    LogManager log(LogManager::kLogFile);
    SystemInfo info;
    info.LogSystemInfo();
    return 0;
}
