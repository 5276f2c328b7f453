#pragma once
// The driver's version as four 16-bit parts, most significant first, for the adapter report.

#include <cstdint>
#include <string>

namespace platform
{

// Up to four numbers, each kept to 16 bits; missing ones are 0.
std::uint64_t PackDriverVersion(unsigned product, unsigned version, unsigned subVersion, unsigned build);

// The last dotted number group of a graphics version text ("4.5 (Core Profile) Mesa 22.3.6" gives
// 22.3.6, "3.3.0 NVIDIA 535.54.03" gives 535.54.3): drivers put their own version after the API's.
// A text with no dotted group gives 0.
std::uint64_t ParseDriverVersion(const std::string& text);

} // namespace platform
