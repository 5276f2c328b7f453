// The device's shader sources and how a program is built from them.
//
// The engine's matrices use the convention where pixel centres sit on whole numbers; GL puts
// them on half numbers, so the vertex shader moves every vertex half a pixel right and down
// after the engine's projection, and a sprite at scale 1 lands exactly on its pixels.
#include "SdlGlPrograms.h"

#include <cstdio>
#include <string>

namespace platform::sdl
{

namespace
{

using namespace gl;

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColour;
layout(location = 2) in vec2 aUv;
uniform mat4 uProjection;
uniform mat4 uView;
uniform vec2 uPixelShift;
out vec4 vColour;
out vec2 vUv;
void main()
{
    // The matrices arrive as row-vector matrices; read column-major they are transposed, so
    // M * v here is v x M there.
    vec4 p = uProjection * (uView * vec4(aPosition, 1.0));
    p.xy += uPixelShift * p.w;
    // The position is put exactly on the rasteriser's grid of 1/256 pixel, which is where the
    // rasteriser would put it anyway: the matrices leave a rounding error on integer positions,
    // and Mesa's software rasteriser takes its fast path for screen-aligned quads only when
    // their corners are exact.
    if (p.w > 0.0)
    {
        vec2 halfSize = floor(1.0 / abs(uPixelShift) + 0.5) * 0.5;
        vec2 ndc = p.xy / p.w;
        vec2 window = floor(vec2(ndc.x + 1.0, 1.0 - ndc.y) * halfSize * 256.0 + 0.5) / 256.0;
        p.xy = vec2(window.x / halfSize.x - 1.0, 1.0 - window.y / halfSize.y) * p.w;
    }
    gl_Position = p;
    vColour = aColour;
    vUv = aUv;
}
)";

// Compiled once per combination of fixed states in use (the defines at its head), so a pixel
// pays only for what is on: no alpha test, no discard.
const char* kFragmentShader = R"(
in vec4 vColour;
in vec2 vUv;
uniform sampler2D uTexture;
uniform int uAlphaRef;
out vec4 fragColour;
vec4 Apply(int op, vec4 t, vec4 d)
{
    if (op == 4) return t * d;
    if (op == 2) return t;
    return d;
}
void main()
{
    vec4 t = texture(uTexture, vUv);
    vec4 d = vColour;
#if LIGHTING
    // Lighting without lights leaves only the (black) ambient term.
    d.rgb = vec3(0.0);
#endif
#if COLOUR_OP == ALPHA_OP
    vec4 c = Apply(COLOUR_OP, t, d);
#else
    vec4 c = vec4(Apply(COLOUR_OP, t, d).rgb, Apply(ALPHA_OP, t, d).a);
#endif
#if ALPHA_FUNC != 0
    int a = int(c.a * 255.0 + 0.5);
#if ALPHA_FUNC == 1
    bool pass = false;
#elif ALPHA_FUNC == 2
    bool pass = a < uAlphaRef;
#elif ALPHA_FUNC == 3
    bool pass = a == uAlphaRef;
#elif ALPHA_FUNC == 4
    bool pass = a <= uAlphaRef;
#elif ALPHA_FUNC == 5
    bool pass = a > uAlphaRef;
#elif ALPHA_FUNC == 6
    bool pass = a != uAlphaRef;
#else
    bool pass = a >= uAlphaRef;
#endif
#if ALPHA_AS_BLACK
    // Under this blend a transparent black pixel leaves the target as it is, as a discard would.
    if (!pass) c = vec4(0.0);
#else
    if (!pass) discard;
#endif
#endif
    fragColour = c;
}
)";

// Returns the shader's name, which the caller must delete, or 0 on failure; GL never gives 0 to a
// real shader, so it serves as the error value.
GLuint Compile(GLenum kind, const char* source)
{
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok)
    {
        char log[1024];
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        std::fprintf(stderr, "Shader: %s\n", log);
        // A failed compile still leaves a shader object behind, so it is deleted before the error
        // is reported.
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

using namespace gl;

bool BuildProgram(const ProgramKey& key, GlProgram& program)
{
    // The key becomes defines, so the preprocessor picks the branches. Colour op 4, alpha op 2,
    // lighting 0 and alpha function 5 give texture times vertex colour, the alpha of the texture
    // alone, and a test that passes when alpha is above uAlphaRef. The #version line has to come
    // first in the source, which is why it stands here and not in kFragmentShader.
    const std::string head = "#version 330 core\n#define COLOUR_OP " + std::to_string(key.colourOp) +
                             "\n#define ALPHA_OP " + std::to_string(key.alphaOp) + "\n#define LIGHTING " +
                             std::to_string(key.lighting) + "\n#define ALPHA_FUNC " +
                             std::to_string(key.alphaFunc) + "\n#define ALPHA_AS_BLACK " +
                             std::to_string(key.alphaAsBlack) + "\n";
    const std::string fragment = head + kFragmentShader;
    // Both are compiled before either is checked, so one run prints the errors of both.
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment.c_str());
    if (vs == 0 || fs == 0)
    {
        if (vs != 0)
            glDeleteShader(vs);
        if (fs != 0)
            glDeleteShader(fs);
        return false;
    }
    GLuint name = glCreateProgram();
    glAttachShader(name, vs);
    glAttachShader(name, fs);
    glLinkProgram(name);
    // An attached shader is only marked for deletion; GL frees it when the program goes, so no
    // path below has to clean up shaders.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(name, GL_LINK_STATUS, &ok);
    if (!ok)
    {
        glDeleteProgram(name);
        return false;
    }
    // The caller's program is written only from here on, so a failed build leaves it as it was.
    program.name = name;
    // The names must match the shader sources. A uniform that the compiler dropped, such as
    // uAlphaRef without an alpha test, gets location -1, which GL's uniform calls silently ignore.
    program.uProjection = glGetUniformLocation(name, "uProjection");
    program.uView = glGetUniformLocation(name, "uView");
    program.uPixelShift = glGetUniformLocation(name, "uPixelShift");
    program.uTexture = glGetUniformLocation(name, "uTexture");
    program.uAlphaRef = glGetUniformLocation(name, "uAlphaRef");
    // glUniform1i acts on the current program, so this one has to be made current first, and it
    // stays so on return.
    glUseProgram(name);
    glUniform1i(program.uTexture, 0);
    return true;
}

} // namespace platform::sdl
