// Clocks and thread placement on POSIX.
#include "PlatformTime.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

namespace platform
{

std::int64_t QueryPerformanceCounter()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

std::int64_t QueryPerformanceFrequency()
{
    return 1000000000LL;
}

std::uint32_t GetTickCount()
{
    return static_cast<std::uint32_t>(QueryPerformanceCounter() / 1000000LL);
}

void Sleep(unsigned milliseconds)
{
    timespec wait{static_cast<time_t>(milliseconds / 1000),
                  static_cast<long>(milliseconds % 1000) * 1000000L};
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR)
    {
    }
}

LocalTime GetLocalTime()
{
    const time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    return {local.tm_hour, local.tm_min, local.tm_sec};
}

AffinityMask SetThreadAffinityMask(AffinityMask)
{
    // Left alone on purpose: threads made later would inherit the pin (see the declaration).
    return ~AffinityMask(0);
}

void SetCurrentThreadPriority(ThreadPriority priority)
{
    // A nice value of the calling thread only; raising it needs privileges and quietly fails
    // without them. No real-time class.
    const int nice = priority == ThreadPriority::TimeCritical ? -10 : 0;
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), nice);
}

} // namespace platform
