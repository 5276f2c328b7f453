#include "Util/EngineLog.h"

#if __has_include("Log/LogManager.h")
#include "Log/LogManager.h"
#define BRANNOX_HAVE_LOG_MANAGER 1
#endif

void EngineLog(const std::string& line)
{
#ifdef BRANNOX_HAVE_LOG_MANAGER
    // Read the instance directly: GetSingleton would raise a failure report when there is none.
    if (LogManager::mSingleton != nullptr)
        LogManager::mSingleton->Print("%s", line.c_str());
#else
    (void)line;
#endif
}
