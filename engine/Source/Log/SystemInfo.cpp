/*
 * Gathers figures about the machine and the graphics adapter and writes them line by line to the
 * log. LogSystemInfo measures the clock first and then reports memory, processor and operating
 * system; LogAdapterInfo asks the graphics system it is given. Both send their lines through
 * ReportLine, which drops them when no log manager exists.
 */
#include "Log/SystemInfo.h"

#include "Log/LogManager.h"
#include "PlatformGraphics.h"
#include "PlatformSystemInfo.h"
#include "PlatformTime.h"

#include <cmath>
#include <cstdarg>
#include <cstring>
#include <string>

namespace
{

// The report is written whether or not a log manager exists (renderer tests make none).
void ReportLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The arguments are formatted here because a va_list cannot be handed on to Print's own "..."; the
// finished text goes to Output. Longer text is cut to kLineLimit - 1 characters.
void ReportLine(const char* format, ...)
{
    LogManager* log = LogManager::mSingleton;
    if (log == nullptr)
        return;
    char line[LogManager::kLineLimit];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    log->Output(line);
}

// The text bytes of registers as the processor stores them (little-endian words).
void AppendRegister(std::string& text, std::uint32_t value)
{
    // 0x44434241 appends "ABCD", lowest byte first.
    for (int i = 0; i < 4; ++i)
        text.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

// Up to the first terminating zero.
std::string CutAtZero(const std::string& text)
{
    // strlen stops at the first zero or at the string's own terminator, so text without zero bytes
    // comes back whole.
    return text.substr(0, std::strlen(text.c_str()));
}

std::string ProcessorVendor()
{
    std::uint32_t r[4];
    if (!platform::GetProcessorId(0, r))
        return std::string();
    std::string vendor;
    // Leaf 0 spreads the 12 characters over the second, fourth and third register, in that order.
    AppendRegister(vendor, r[1]);
    AppendRegister(vendor, r[3]);
    AppendRegister(vendor, r[2]);
    return CutAtZero(vendor);
}

std::string ProcessorBrand()
{
    std::uint32_t r[4];
    // The first call gives the highest extended leaf in r[0]; the brand needs the three leaves up
    // to 0x80000004, 16 bytes each, 48 in all.
    if (!platform::GetProcessorId(0x80000000u, r) || r[0] < 0x80000004u)
        return std::string();
    std::string brand;
    for (std::uint32_t leaf = 0x80000002u; leaf <= 0x80000004u; ++leaf)
    {
        if (!platform::GetProcessorId(leaf, r))
            return std::string();
        for (std::uint32_t value : r)
            AppendRegister(brand, value);
    }
    brand = CutAtZero(brand);
    const std::size_t first = brand.find_first_not_of(' ');
    // A blank or empty brand has no first character to keep, and substr would throw on npos.
    return first == std::string::npos ? std::string() : brand.substr(first);
}

double Megabytes(std::uint64_t bytes)
{
    return static_cast<double>(bytes) / 1048576.0;
}

// Rounds down: 3000000 bytes give 2.
unsigned WholeMegabytes(std::uint64_t bytes)
{
    return static_cast<unsigned>(bytes >> 20);
}

// 0x0001000200030004 gives 1, 2, 3 and 4 for shifts of 48, 32, 16 and 0.
unsigned Part16(std::uint64_t value, int shift)
{
    return static_cast<unsigned>((value >> shift) & 0xFFFFu);
}

} // namespace

// Holds up the caller for both sleeps, 110 ms in all.
void SystemInfo::MeasureClock()
{
    // No priority change around the measurement: a real-time class could starve the machine,
    // and an ordinary process cannot get it anyway. The sleeps still settle the processor.
    mClock = 0;
    std::uint64_t start = 0, end = 0;
    platform::Sleep(10);
    const bool haveStart = platform::ReadTimeStampCounter(&start);
    platform::Sleep(100);
    const bool haveEnd = platform::ReadTimeStampCounter(&end);
    if (!haveStart || !haveEnd)
        return;
    // At 3 GHz the difference is about 300000000, which gives 3000. The 32 bits hold up to
    // 4294967295 ticks, or 42949 MHz.
    const std::uint32_t ticks = static_cast<std::uint32_t>(end - start);
    // Ticks in 100 ms times 0.00001 is megahertz.
    mClock = static_cast<int>(static_cast<double>(ticks) * 0.00001);
}

void SystemInfo::LogSystemInfo()
{
    mProcessors = static_cast<int>(platform::GetProcessorCount());
    MeasureClock();

    ReportLine("Engine Version 0.1");
    ReportLine("%s", "");
    ReportLine("Global memory status...");
    const platform::MemoryStatus memory = platform::GetMemoryStatus();
    ReportLine("  Total Physical Memory: %.02f MB", Megabytes(memory.totalPhysical));
    ReportLine("  Available Physical Memory:  %.02f MB", Megabytes(memory.availablePhysical));
    ReportLine("  Total Virtual Memory: %u MB", WholeMegabytes(memory.totalVirtual));
    ReportLine("  Available Virtual Memory:  %u MB", WholeMegabytes(memory.availableVirtual));

    ReportLine("%s", "");
    ReportLine("Detecting CPU...");
    // The measurement is in megahertz, and so is the line.
    ReportLine("  Clock: %iMHz", mClock);
    // The temporary string lives until the call returns, so the pointer from c_str() stays valid
    // for it.
    ReportLine("  Vendor: %s", ProcessorVendor().c_str());
    ReportLine("  Brand: %s", ProcessorBrand().c_str());

    ReportLine("%s", "");
    ReportLine("Operating System...");
    const platform::OsVersion os = platform::GetOsVersion();
    ReportLine("  Type: %s", os.type.empty() ? "Unknown" : os.type.c_str());
    ReportLine("  Version: %i.%i, build %i", static_cast<int>(os.major), static_cast<int>(os.minor),
               static_cast<int>(os.build));
    ReportLine("  Misc: %s", os.misc.c_str());
    ReportLine("%s", "");
}

void LogAdapterInfo(platform::GraphicsSystem* system)
{
    ReportLine("%s", "");
    // Left all zero and empty when the system cannot identify its adapter.
    platform::AdapterInfo info;
    // The null test comes first, since the call needs an object.
    if (system == nullptr || system->GetAdapterInfo(&info) != platform::GraphicsResult::Ok)
    {
        ReportLine("Error GetAdapterIdentifier");
        // A failed call may have filled some fields; starting over makes the figures below print
        // as zero or empty.
        info = platform::AdapterInfo();
    }
    ReportLine("Adapter...");
    ReportLine("  Driver: %s", info.version.c_str());
    ReportLine("  Description: %s", info.renderer.c_str());
    ReportLine("  Driver version info:");
    ReportLine("     Product: %i", static_cast<int>(Part16(info.driverVersion, 48)));
    ReportLine("     Version: %i", static_cast<int>(Part16(info.driverVersion, 32)));
    ReportLine("     SubVersion: %i", static_cast<int>(Part16(info.driverVersion, 16)));
    ReportLine("     Build: %i", static_cast<int>(Part16(info.driverVersion, 0)));
    ReportLine("     Vendor Id: %i", static_cast<int>(info.vendorId));
    ReportLine("     Device Id: %i", static_cast<int>(info.deviceId));
    ReportLine("     SubSys Id: %i", static_cast<int>(info.subSysId));
    ReportLine("     Revision: %i", static_cast<int>(info.revision));
    ReportLine("%s", "");

    ReportLine("Device Capabilities...");
    ReportLine("  MaxTextureWidth: %i", static_cast<int>(info.maxTextureWidth));
    ReportLine("  MaxTextureHeight: %i", static_cast<int>(info.maxTextureHeight));
    // Counts a megabyte as 1000000 and rounds up: 268435456 prints as 269.
    ReportLine("  Mem: %.fMb", std::ceil(static_cast<double>(info.videoMemory) * 0.000001));
}
