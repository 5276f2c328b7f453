/*
 * Replaces the clocks, the sleep and the thread settings with one shared Clock that stands still
 * until a call changes it. Counter, tick count, local time and slept total are independent: Sleep
 * adds to its total and returns without moving the counter. Affinity and priority are only
 * remembered, for the test to read back.
 */
#include "TestWindow.h"

#include <atomic>
#include <cmath>

namespace testplatform
{

namespace
{

// The counter and the priority may be touched by a worker thread (a sound stream).
struct Clock
{
    std::atomic<std::int64_t> counter{0};
    std::int64_t frequency = 1000000;
    std::uint32_t ticks = 0;
    platform::LocalTime localTime{12, 0, 0};
    unsigned slept = 0;
    // All bits set, so the first SetThreadAffinityMask returns a full mask as the previous one.
    platform::AffinityMask affinity = ~platform::AffinityMask(0);
    std::atomic<platform::ThreadPriority> priority{platform::ThreadPriority::Normal};
};

Clock& ClockState()
{
    static Clock clock;
    return clock;
}

} // namespace

void ResetClock()
{
    // Reset field by field, because the atomic members leave Clock without an assignment operator.
    Clock& clock = ClockState();
    clock.counter = 0;
    clock.frequency = 1000000;
    clock.ticks = 0;
    clock.localTime = {12, 0, 0};
    clock.slept = 0;
    clock.affinity = ~platform::AffinityMask(0);
    clock.priority = platform::ThreadPriority::Normal;
}

void SetCounter(std::int64_t value)
{
    ClockState().counter = value;
}

void AdvanceCounter(std::int64_t counts)
{
    ClockState().counter += counts;
}

void AdvanceSeconds(double seconds)
{
    // Uses the frequency in force now, so set that first. At 1,000,000 counts a second, 0.25 s
    // adds 250,000.
    ClockState().counter +=
        static_cast<std::int64_t>(std::llround(seconds * static_cast<double>(ClockState().frequency)));
}

void SetCounterFrequency(std::int64_t countsPerSecond)
{
    ClockState().frequency = countsPerSecond;
}

void SetTickCount(std::uint32_t milliseconds)
{
    ClockState().ticks = milliseconds;
}

void SetLocalTime(int hour, int minute, int second)
{
    ClockState().localTime = {hour, minute, second};
}

unsigned SleptMilliseconds()
{
    return ClockState().slept;
}

platform::AffinityMask LastAffinityMask()
{
    return ClockState().affinity;
}

platform::ThreadPriority LastThreadPriority()
{
    return ClockState().priority;
}

} // namespace testplatform

namespace platform
{

std::int64_t QueryPerformanceCounter()
{
    return testplatform::ClockState().counter;
}

std::int64_t QueryPerformanceFrequency()
{
    return testplatform::ClockState().frequency;
}

std::uint32_t GetTickCount()
{
    return testplatform::ClockState().ticks;
}

void Sleep(unsigned milliseconds)
{
    testplatform::ClockState().slept += milliseconds;
}

LocalTime GetLocalTime()
{
    return testplatform::ClockState().localTime;
}

AffinityMask SetThreadAffinityMask(AffinityMask mask)
{
    // Read before it is overwritten, so the caller can restore it later.
    const AffinityMask previous = testplatform::ClockState().affinity;
    testplatform::ClockState().affinity = mask;
    return previous;
}

void SetCurrentThreadPriority(ThreadPriority priority)
{
    testplatform::ClockState().priority = priority;
}

} // namespace platform
