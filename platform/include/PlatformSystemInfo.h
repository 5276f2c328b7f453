#pragma once
// Figures of the machine for the start-up report: memory, processor, operating system. Every
// figure that cannot be read comes back as 0 or an empty text, never as garbage.

#include <cstdint>
#include <string>

namespace platform
{

// Bytes. Physical is the machine's memory; virtual is what the system can commit (physical plus
// swap). Available physical memory is what can be handed out without swapping.
struct MemoryStatus
{
    std::uint64_t totalPhysical = 0;
    std::uint64_t availablePhysical = 0;
    std::uint64_t totalVirtual = 0;
    std::uint64_t availableVirtual = 0;
};
MemoryStatus GetMemoryStatus();

// Processors online; 0 when unknown.
unsigned GetProcessorCount();

// Registers of one leaf of the processor identification instruction: eax, ebx, ecx, edx. False
// (and all zero) where the processor has no such instruction or the leaf is out of its range.
bool GetProcessorId(std::uint32_t leaf, std::uint32_t registers[4]);

// The processor's time-stamp counter; false (and 0) where there is none.
bool ReadTimeStampCounter(std::uint64_t* value);

struct OsVersion
{
    // The system's own name ("Linux"); empty when unknown.
    std::string type;
    unsigned major = 0;
    unsigned minor = 0;
    unsigned build = 0;
    // The build description of the running system.
    std::string misc;
};
OsVersion GetOsVersion();

} // namespace platform
