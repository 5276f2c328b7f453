// The device's GL entry points, asked of the driver through SDL.
#include "SdlGl.h"

#include <SDL.h>

#include <cstdio>

namespace platform::sdl::gl
{

// The one definition behind the header's extern declarations; each pointer stays null until
// LoadFunctions sets it.
#define BRANNOX_GL_DEFINE(type, name) type name = nullptr;
BRANNOX_GL_FUNCTIONS(BRANNOX_GL_DEFINE)
#undef BRANNOX_GL_DEFINE

bool LoadFunctions()
{
// The variable's name doubles as the string looked up, so X(PFNGLCLEARPROC, glClear) asks the
// driver for "glClear".
#define BRANNOX_GL_LOAD(type, name)                                                                          \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name));                                             \
    if (name == nullptr)                                                                                     \
    {                                                                                                        \
        std::fprintf(stderr, "OpenGL function missing: %s\n", #name);                                        \
        return false;                                                                                        \
    }
    // Entries load in list order; after a failure the earlier pointers are set and the later ones
    // are untouched.
    BRANNOX_GL_FUNCTIONS(BRANNOX_GL_LOAD)
#undef BRANNOX_GL_LOAD
    return true;
}

} // namespace platform::sdl::gl
