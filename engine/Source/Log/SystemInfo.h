#pragma once
// The start-up report on the machine, written to the log when the renderer starts: memory,
// processor and operating system before the graphics system exists, the adapter after the
// device has been made. The figures are gathered whatever the log flags; where none of the
// lines reaches an output they cost only the time of the clock measurement.

namespace platform
{
class GraphicsSystem;
}

class SystemInfo
{
public:
    // Measures the clock, then writes memory, processor and operating system.
    void LogSystemInfo();
    // Counter ticks across a sleep of 100 ms, as megahertz; 0 without a time-stamp counter.
    void MeasureClock();

    // Megahertz.
    int mClock = 0;
    // Counted, not reported.
    int mProcessors = 0;
};

// The adapter's identification, its texture limits and its video memory. A figure the system
// cannot give is written as 0 or empty.
void LogAdapterInfo(platform::GraphicsSystem* system);
