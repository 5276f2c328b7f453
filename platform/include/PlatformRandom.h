#pragma once
// The one program-wide random generator: 15-bit values, the same sequence for the same seed on
// every machine. Engine and game draw every random number from it.

namespace platform
{

constexpr int kRandomMax = 32767;

void SeedRandom(unsigned int seed);

// Next value in 0..kRandomMax.
int Random();

} // namespace platform
