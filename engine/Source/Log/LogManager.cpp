#include "Log/LogManager.h"

#include "Log/LogDialog.h"
#include "PlatformTime.h"

#include <cstdarg>

namespace
{
constexpr const char* kLogFileName = "log.log";
}

LogManager::LogManager(int flags)
{
    if (flags & kLogFile)
        AddLog(kLogFileName);
    if (flags & kLogWindow)
        mLogDialog = std::make_unique<LogDialog>();
    if (flags & kTraceWindow)
        mTraceDialog = std::make_unique<TraceDialog>();
    if (flags & kOutputWindow)
        mOutputDialog = std::make_unique<OutputDialog>();
}

LogManager::~LogManager()
{
    // The dialog objects go with their pointers; windows still open stay until the user closes
    // them.
    for (auto& entry : mLogs)
        if (entry.second)
            std::fclose(entry.second);
    mLogs.clear();
}

void LogManager::Print(const char* format, ...)
{
    // A buffer of the caller's own, so lines from two threads cannot mix.
    char line[kLineLimit];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    Output(line);
}

void LogManager::Output(const char* text)
{
    std::lock_guard<std::mutex> lock(mOutputLock);
    if (mLogDialog)
        mLogDialog->AddLine(text);
    const auto found = mLogs.find(kLogFileName);
    if (found != mLogs.end() && found->second)
        WriteLogLine(found->second, text);
}

std::FILE* LogManager::AddLog(const std::string& name)
{
    std::FILE* file = std::fopen(name.c_str(), "wb");
    auto& slot = mLogs[name];
    if (slot)
        std::fclose(slot);
    slot = file;
    return file;
}

void WriteLogLine(std::FILE* file, const char* text)
{
    if (!file)
        return;
    const platform::LocalTime now = platform::GetLocalTime();
    std::fprintf(file, "%02d:%02d:%02d: ", now.hour, now.minute, now.second);
    // A text file in the Windows sense: every line feed is stored as CR LF.
    for (const char* c = text; *c; ++c)
    {
        if (*c == '\n')
            std::fputc('\r', file);
        std::fputc(*c, file);
    }
    std::fputs("\r\n", file);
    std::fflush(file);
}
