#pragma once
// The device's shader programs: one vertex program, and a fragment program compiled per
// combination of the fixed states in use.

#include "PlatformGraphics.h"
#include "SdlGl.h"

namespace platform::sdl
{

// The fixed states one fragment program stands for: the colour and alpha operations reduced to
// what the shader tells apart (4 modulate, 2 texture, anything else the vertex colour), lighting,
// and the alpha comparison (0 when the test is off or always passes).
struct ProgramKey
{
    int colourOp;
    int alphaOp;
    int lighting;
    int alphaFunc;
    // A failing pixel may be written as transparent black instead of discarded (see ApplyStates).
    int alphaAsBlack;
    bool operator<(const ProgramKey& o) const
    {
        if (alphaAsBlack != o.alphaAsBlack)
            return alphaAsBlack < o.alphaAsBlack;
        if (colourOp != o.colourOp)
            return colourOp < o.colourOp;
        if (alphaOp != o.alphaOp)
            return alphaOp < o.alphaOp;
        if (lighting != o.lighting)
            return lighting < o.lighting;
        return alphaFunc < o.alphaFunc;
    }
};

inline int ShaderOp(std::uint32_t op)
{
    return op == kOpModulate || op == kOpSelectArg1 ? static_cast<int>(op) : 0;
}

// One linked program with the uniform values it was last given, so nothing is set twice.
struct GlProgram
{
    GLuint name = 0;
    GLint uProjection = -1, uView = -1, uPixelShift = -1, uTexture = -1, uAlphaRef = -1;
    Matrix4 projection;
    Matrix4 view;
    float shift[2] = {0.0f, 0.0f};
    GLint alphaRef = -1;
    bool fresh = true;
};

// Compiles and links the program of the key, finds its uniforms and makes it the current
// program with its sampler on unit 0; false (the compiler's words on standard error) when
// the driver refuses it.
bool BuildProgram(const ProgramKey& key, GlProgram& program);

} // namespace platform::sdl
