#pragma once
// What the Linux layer offers the SDL backend beyond the shared declarations.

#include "PlatformGraphics.h"

namespace platform::os
{

// Whether a later copy of the program knocked on this one's claim since the last call.
bool TakeInstanceKnock();

// Fills the device's identification, the driver version and the video memory where the
// current GLX context offers them (GLX_MESA_query_renderer); the rest is left as it is.
// Nothing happens without a current GLX display (under EGL).
void QueryGlxRenderer(AdapterInfo* info);

} // namespace platform::os
