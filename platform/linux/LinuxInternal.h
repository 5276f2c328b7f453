#pragma once
// What the Linux layer offers the SDL backend beyond the shared declarations.

#include "PlatformGraphics.h"

#include <cstddef>

namespace platform::os
{

// Whether a later copy of the program knocked on this one's claim since the last call.
bool TakeInstanceKnock();

// Fills the device's identification, the driver version and the video memory where the
// current GLX context offers them (GLX_MESA_query_renderer); the rest is left as it is.
// Nothing happens without a current GLX display (under EGL).
void QueryGlxRenderer(AdapterInfo* info);

// Lets the C heap keep up to `bytes` of freed memory at its top before it gives it back to the
// system (glibc's trim threshold; nothing elsewhere).
void KeepFreedHeapMemory(std::size_t bytes);

} // namespace platform::os
