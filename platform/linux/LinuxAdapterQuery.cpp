// The GLX side of the adapter query: what the X server's GL offers beyond the GL strings.
#include "../common/DriverVersion.h"
#include "LinuxInternal.h"

#include <GL/gl.h>
#include <GL/glx.h>
#include <GL/glxext.h>

#include <cstring>

namespace platform::os
{

namespace
{

// True when the GLX context of the current display offers the extension (false under EGL, where
// there is no current GLX display).
bool GlxHasExtension(const char* name)
{
    Display* display = glXGetCurrentDisplay();
    if (display == nullptr)
        return false;
    const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
    if (extensions == nullptr)
        return false;
    const std::size_t length = std::strlen(name);
    for (const char* at = std::strstr(extensions, name); at != nullptr; at = std::strstr(at + 1, name))
    {
        const bool starts = at == extensions || at[-1] == ' ';
        const bool ends = at[length] == ' ' || at[length] == '\0';
        if (starts && ends)
            return true;
    }
    return false;
}

// A device without a real identification (a software renderer) answers all ones.
unsigned KnownId(unsigned value)
{
    return value == 0xFFFFFFFFu ? 0u : value;
}

} // namespace

void QueryGlxRenderer(AdapterInfo* info)
{
    if (!GlxHasExtension("GLX_MESA_query_renderer"))
        return;
    auto query = reinterpret_cast<PFNGLXQUERYCURRENTRENDERERINTEGERMESAPROC>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXQueryCurrentRendererIntegerMESA")));
    if (query == nullptr)
        return;
    unsigned value[3] = {0, 0, 0};
    if (query(GLX_RENDERER_VENDOR_ID_MESA, value))
        info->vendorId = KnownId(value[0]);
    value[0] = 0;
    if (query(GLX_RENDERER_DEVICE_ID_MESA, value))
        info->deviceId = KnownId(value[0]);
    unsigned version[3] = {0, 0, 0};
    if (query(GLX_RENDERER_VERSION_MESA, version))
        info->driverVersion = PackDriverVersion(version[0], version[1], version[2], 0);
    value[0] = 0;
    // Megabytes.
    if (query(GLX_RENDERER_VIDEO_MEMORY_MESA, value))
        info->videoMemory = static_cast<std::uint64_t>(value[0]) << 20;
}

} // namespace platform::os
