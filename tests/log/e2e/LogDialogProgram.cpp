// Opens the three log windows on the real backend, writes three lines (the last one with
// Windows-1252 letters) and runs until all three windows have been closed by the user,
// printing what each one held when it went.
#include "Log/LogDialog.h"
#include "Log/LogManager.h"
#include "PlatformDialog.h"
#include "PlatformTime.h"
#include "PlatformWindow.h"

#include <cstdio>

namespace
{

struct Watched
{
    const char* title;
    platform::DialogHandle dialog;
    int list;
    platform::LResult lines;
    bool open;
};

} // namespace

int main()
{
    LogManager log(LogManager::kLogFile | LogManager::kLogWindow | LogManager::kOutputWindow |
                   LogManager::kTraceWindow);
    log.Print("first line");
    log.Print("second %s", "line");
    log.Print("third line: caf\xE9 \x80 5 Gr\xF6\xDF"
              "e");
    Watched windows[] = {{"Log Dialog", log.GetLogDialog()->mWindow, 1004, 0, true},
                         {"Output Dialog", log.GetOutputDialog()->mWindow, 1003, 0, true},
                         {"Trace Dialog", log.GetTraceDialog()->mWindow, 1002, 0, true}};
    for (Watched& w : windows)
    {
        if (w.dialog == 0)
        {
            std::printf("%s was not made\n", w.title);
            return 2;
        }
        w.lines = platform::SendDlgItemMessage(w.dialog, w.list, platform::LB_GETCOUNT, 0, 0);
    }
    std::printf("ready\n");
    std::fflush(stdout);

    int open = 3;
    const std::uint32_t start = platform::GetTickCount();
    while (open > 0)
    {
        if (platform::GetTickCount() - start > 60000u)
        {
            std::printf("timed out with %d windows open\n", open);
            return 1;
        }
        platform::Message message;
        while (platform::PeekMessage(message))
            platform::DispatchMessage(message);
        for (Watched& w : windows)
        {
            if (!w.open || platform::SendDlgItemMessage(w.dialog, w.list, platform::LB_GETCOUNT, 0, 0) !=
                               platform::LB_ERR)
                continue;
            w.open = false;
            --open;
            std::printf("%s closed with %ld lines\n", w.title, static_cast<long>(w.lines));
            std::fflush(stdout);
            // A closed log window takes no more lines; the file still does.
            log.Print("after %s", w.title);
        }
        platform::Sleep(10);
    }
    return 0;
}
