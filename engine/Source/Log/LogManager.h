#pragma once
// The engine's diagnostic log. Print formats one line and sends it to the outputs chosen by the
// log flags at start-up; with flags 0 every line is dropped.

#include "Util/Singleton.h"

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class LogDialog;
class OutputDialog;
class TraceDialog;

class LogManager : public Singleton<LogManager>
{
public:
    // Bits of the log flags.
    static constexpr int kLogFile = 1;      // the file "log.log" in the working folder
    static constexpr int kLogWindow = 2;    // the "Log Dialog" window, which lists every line
    static constexpr int kOutputWindow = 4; // the "Output Dialog" window, which stays empty
    static constexpr int kTraceWindow = 8;  // the "Trace Dialog" window, which stays empty

    // Bit 1 opens (and empties) "log.log"; the other bits open their windows at once.
    explicit LogManager(int flags);
    ~LogManager();

    static LogManager* GetSingleton() { return CheckedSingleton("LogManager"); }

    // printf-style; the format must be a literal, data goes in the arguments. A line is cut after
    // 4095 characters.
    void Print(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Sends one finished line to the log window and to "log.log".
    void Output(const char* text);
    // Opens a log file of that name in the working folder, emptied, and files it under the name;
    // null when it cannot be opened (it then takes no lines).
    std::FILE* AddLog(const std::string& name);

    static constexpr int kLineLimit = 4096;

    LogDialog* GetLogDialog() const { return mLogDialog.get(); }
    OutputDialog* GetOutputDialog() const { return mOutputDialog.get(); }
    TraceDialog* GetTraceDialog() const { return mTraceDialog.get(); }

private:
    std::unique_ptr<LogDialog> mLogDialog;
    std::unique_ptr<OutputDialog> mOutputDialog;
    std::unique_ptr<TraceDialog> mTraceDialog;
    std::map<std::string, std::FILE*> mLogs;
    // Lines may come from more than one thread; the outputs take one at a time.
    std::mutex mOutputLock;
};

// One line to a log file: "hh:mm:ss: " (local time), the text, a line end; flushed at once.
void WriteLogLine(std::FILE* file, const char* text);
