#pragma once
// Controls of the test backend's machine figures: a made-up machine whose every figure a test
// can set or take away. Its time-stamp counter runs with the stepped clock's sleeps.

#include "PlatformSystemInfo.h"

#include <cstdint>
#include <string>

namespace testplatform
{

struct Machine
{
    platform::MemoryStatus memory;
    unsigned processors = 0;
    // False: a processor without the identification instruction.
    bool hasProcessorId = false;
    // 12 characters.
    std::string vendor;
    // Up to 48 characters, as the processor stores it (leading blanks included); empty: the
    // processor has no brand leaves.
    std::string brand;
    bool hasTimeStampCounter = false;
    // Counter ticks per millisecond slept: 1000 per megahertz.
    std::uint64_t ticksPerMillisecond = 0;
    platform::OsVersion os;
};

// A plausible machine: 2 GiB, four processors, a 2400 MHz counter, every figure present.
Machine DefaultMachine();
// The machine the figures come from until the next call (ResetSystemInfo: DefaultMachine).
void SetMachine(const Machine& machine);
void ResetSystemInfo();

} // namespace testplatform
