// The C heap's give-back threshold.

#include "LinuxInternal.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform::os
{

void KeepFreedHeapMemory(std::size_t bytes)
{
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(bytes));
#else
    (void)bytes;
#endif
}

} // namespace platform::os
