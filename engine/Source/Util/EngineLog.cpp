#include "Util/EngineLog.h"

#include "Log/LogManager.h"

void EngineLog(const std::string& line)
{
    // Read the instance directly: GetSingleton would raise a failure report when there is none.
    if (LogManager::mSingleton != nullptr)
        LogManager::mSingleton->Print("%s", line.c_str());
}
