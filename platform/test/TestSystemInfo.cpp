/*
 * Answers the system queries from one settable Machine record instead of the real hardware.
 * SetMachine and ResetSystemInfo replace the whole record, and each query reads it at the moment
 * of the call. The time-stamp counter is worked out from the milliseconds slept on the test clock,
 * so ResetClock sets it back too.
 */
#include "TestSystemInfo.h"
#include "TestWindow.h"

#include <algorithm>
#include <cstring>

namespace testplatform
{

namespace
{

Machine& Current()
{
    static Machine machine = DefaultMachine();
    return machine;
}

// Four characters of text from offset, little-endian as the processor returns them.
std::uint32_t Word(const std::string& text, std::size_t offset)
{
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < 4; ++i)
    {
        const std::size_t at = offset + i;
        // Bytes past the end count as zero, so short text is padded and not read out of range.
        // "Test" at offset 0 gives 0x74736554.
        const unsigned char c = at < text.size() ? static_cast<unsigned char>(text[at]) : 0;
        word |= static_cast<std::uint32_t>(c) << (8 * i);
    }
    return word;
}

} // namespace

Machine DefaultMachine()
{
    Machine machine;
    machine.memory.totalPhysical = 2048ull << 20;
    machine.memory.availablePhysical = 1536ull << 20;
    machine.memory.totalVirtual = 4096ull << 20;
    machine.memory.availableVirtual = 3000ull << 20;
    machine.processors = 4;
    machine.hasProcessorId = true;
    machine.vendor = "TestVendorCo";
    machine.brand = "    Test Processor 2.40GHz";
    machine.hasTimeStampCounter = true;
    machine.ticksPerMillisecond = 2400u * 1000u;
    machine.os.type = "Linux";
    machine.os.major = 6;
    machine.os.minor = 1;
    machine.os.build = 0;
    machine.os.misc = "#1 SMP test build";
    return machine;
}

void SetMachine(const Machine& machine)
{
    Current() = machine;
}

void ResetSystemInfo()
{
    Current() = DefaultMachine();
}

} // namespace testplatform

namespace platform
{

MemoryStatus GetMemoryStatus()
{
    return testplatform::Current().memory;
}

unsigned GetProcessorCount()
{
    return testplatform::Current().processors;
}

bool GetProcessorId(std::uint32_t leaf, std::uint32_t registers[4])
{
    // Cleared first, so a refused leaf and the registers a leaf does not fill read as zero.
    std::fill(registers, registers + 4, 0u);
    const testplatform::Machine& machine = testplatform::Current();
    if (!machine.hasProcessorId)
        return false;
    const std::string& brand = machine.brand;
    if (leaf == 0)
    {
        // The vendor text lies in ebx, edx, ecx.
        registers[0] = 1;
        registers[1] = testplatform::Word(machine.vendor, 0);
        registers[3] = testplatform::Word(machine.vendor, 4);
        registers[2] = testplatform::Word(machine.vendor, 8);
        return true;
    }
    if (leaf == 0x80000000u)
    {
        // The highest extended leaf on offer; without a brand it names itself, which tells the
        // caller that no brand leaves follow.
        registers[0] = brand.empty() ? 0x80000000u : 0x80000004u;
        return true;
    }
    if (!brand.empty() && leaf >= 0x80000002u && leaf <= 0x80000004u)
    {
        // A leaf carries 16 characters, four to a register: leaf 0x80000003 starts at character
        // 16, its registers[2] at 24.
        const std::size_t base = (leaf - 0x80000002u) * 16u;
        for (std::size_t r = 0; r < 4; ++r)
            registers[r] = testplatform::Word(brand, base + r * 4u);
        return true;
    }
    return false;
}

// With DefaultMachine, Sleep(10) raises the value by 10 * 2,400,000 = 24,000,000.
bool ReadTimeStampCounter(std::uint64_t* value)
{
    const testplatform::Machine& machine = testplatform::Current();
    if (!machine.hasTimeStampCounter)
    {
        *value = 0;
        return false;
    }
    // An arbitrary start, so only differences mean anything.
    *value = 0x123456789ull + testplatform::SleptMilliseconds() * machine.ticksPerMillisecond;
    return true;
}

OsVersion GetOsVersion()
{
    return testplatform::Current().os;
}

} // namespace platform
