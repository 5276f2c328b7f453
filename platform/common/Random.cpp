#include "PlatformRandom.h"

#include <atomic>

namespace platform
{

namespace
{
// Linear congruential generator; the high 15 bits of the state are the result.
std::atomic<unsigned int> gState{1u};
} // namespace

void SeedRandom(unsigned int seed)
{
    gState.store(seed, std::memory_order_relaxed);
}

int Random()
{
    unsigned int next = gState.load(std::memory_order_relaxed) * 214013u + 2531011u;
    gState.store(next, std::memory_order_relaxed);
    return static_cast<int>((next >> 16) & 0x7fffu);
}

} // namespace platform
