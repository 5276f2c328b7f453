#pragma once
// Log lines of the sound code. They go to the log manager when one exists; sounds are also made
// without one (tools, tests), and those lines are dropped. Called on the main thread only.

#include "Log/LogManager.h"

#include <string>

inline void SoundLog(const std::string& line)
{
    if (LogManager::mSingleton != nullptr)
        LogManager::mSingleton->Print("%s", line.c_str());
}
