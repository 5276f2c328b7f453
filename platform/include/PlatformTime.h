#pragma once
// Clocks, sleeping, the local time of day and thread placement.

#include <cstdint>

namespace platform
{

// The high-resolution counter: monotonic, never goes backwards within a process.
std::int64_t QueryPerformanceCounter();
// Counts per second of QueryPerformanceCounter.
std::int64_t QueryPerformanceFrequency();

// Milliseconds since an arbitrary start, wrapping at 2^32.
std::uint32_t GetTickCount();

void Sleep(unsigned milliseconds);

struct LocalTime
{
    int hour = 0;
    int minute = 0;
    int second = 0;
};
// The local time of day.
LocalTime GetLocalTime();

using AffinityMask = std::uintptr_t;
// Asks for the calling thread to run on the processors in mask and returns its previous mask.
// On Linux a new thread inherits its creator's mask, so pinning the main thread would also pin
// every thread made after it (audio, driver workers); the counter is monotonic across
// processors anyway, so the real backend leaves the mask alone and returns the full mask.
AffinityMask SetThreadAffinityMask(AffinityMask mask);

enum class ThreadPriority
{
    Normal,
    // For the short, periodic work of a streaming thread.
    TimeCritical
};
// Best effort for the calling thread; never a real-time class, which could starve the machine.
void SetCurrentThreadPriority(ThreadPriority priority);

} // namespace platform
