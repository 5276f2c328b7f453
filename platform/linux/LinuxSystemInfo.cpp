// Machine figures read from what Linux offers: /proc/meminfo, sysconf, uname and, on x86, the
// processor's identification instruction and time-stamp counter.
#include "PlatformSystemInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#include <x86intrin.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform
{

namespace
{

// Reads "Name: value kB" lines; a missing name leaves its figure at 0.
void ReadMemInfo(std::uint64_t& memTotal, std::uint64_t& memAvailable, std::uint64_t& swapTotal,
                 std::uint64_t& swapFree)
{
    std::FILE* file = std::fopen("/proc/meminfo", "r");
    if (!file)
        return;
    char line[256];
    while (std::fgets(line, sizeof line, file))
    {
        char name[64];
        unsigned long long kilobytes = 0;
        if (std::sscanf(line, "%63[^:]: %llu", name, &kilobytes) != 2)
            continue;
        const std::uint64_t bytes = static_cast<std::uint64_t>(kilobytes) * 1024u;
        if (std::strcmp(name, "MemTotal") == 0)
            memTotal = bytes;
        else if (std::strcmp(name, "MemAvailable") == 0)
            memAvailable = bytes;
        else if (std::strcmp(name, "SwapTotal") == 0)
            swapTotal = bytes;
        else if (std::strcmp(name, "SwapFree") == 0)
            swapFree = bytes;
    }
    std::fclose(file);
}

// The leading number of text, advancing past it and one following separator.
unsigned TakeNumber(const char*& text)
{
    unsigned value = 0;
    while (*text >= '0' && *text <= '9')
    {
        value = value * 10u + static_cast<unsigned>(*text - '0');
        ++text;
    }
    if (*text == '.')
        ++text;
    return value;
}

} // namespace

MemoryStatus GetMemoryStatus()
{
    std::uint64_t memTotal = 0, memAvailable = 0, swapTotal = 0, swapFree = 0;
    ReadMemInfo(memTotal, memAvailable, swapTotal, swapFree);
    MemoryStatus status;
    status.totalPhysical = memTotal;
    status.availablePhysical = memAvailable;
    status.totalVirtual = memTotal + swapTotal;
    status.availableVirtual = memAvailable + swapFree;
    return status;
}

unsigned GetProcessorCount()
{
    const long count = sysconf(_SC_NPROCESSORS_ONLN);
    return count > 0 ? static_cast<unsigned>(count) : 0u;
}

bool GetProcessorId(std::uint32_t leaf, std::uint32_t registers[4])
{
    registers[0] = registers[1] = registers[2] = registers[3] = 0;
#if defined(__i386__) || defined(__x86_64__)
    unsigned a = 0, b = 0, c = 0, d = 0;
    // Checks the leaf against the highest one of its range first.
    if (!__get_cpuid(leaf, &a, &b, &c, &d))
        return false;
    registers[0] = a;
    registers[1] = b;
    registers[2] = c;
    registers[3] = d;
    return true;
#else
    (void)leaf;
    return false;
#endif
}

bool ReadTimeStampCounter(std::uint64_t* value)
{
#if defined(__i386__) || defined(__x86_64__)
    *value = __rdtsc();
    return true;
#else
    *value = 0;
    return false;
#endif
}

OsVersion GetOsVersion()
{
    OsVersion version;
    utsname names;
    if (uname(&names) != 0)
        return version;
    version.type = names.sysname;
    // "6.1.0-18-amd64": major, minor, and the third number as the build.
    const char* release = names.release;
    version.major = TakeNumber(release);
    version.minor = TakeNumber(release);
    version.build = TakeNumber(release);
    version.misc = names.version;
    return version;
}

} // namespace platform
