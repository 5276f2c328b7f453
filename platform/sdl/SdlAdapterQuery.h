#pragma once
// What the current OpenGL context can tell about its adapter beyond the GL strings.

#include "PlatformGraphics.h"

namespace platform::sdl
{

// Fills the driver version, the device's identification and the video memory where the context
// offers them (GLX_MESA_query_renderer, GL_NVX_gpu_memory_info); the rest is left as it is.
// Needs the context current and info->version already read.
void QueryAdapterDetails(AdapterInfo* info);

} // namespace platform::sdl
