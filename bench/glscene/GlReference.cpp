// The reference for the engine's drawing speed: a bare SDL2 + OpenGL 3.3 core program, no
// engine code, that draws the shared scene with one dynamic vertex buffer written at moving
// offsets and one static index buffer, one draw per run of one texture, and prints its frame
// rate. Run it under an X server (the ratio script starts a virtual one).

#define GL_GLEXT_PROTOTYPES 1

#include "GlScene.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace
{

// Draws the shared scene with plain OpenGL calls and measures its frame rate. After the set-up,
// each frame gathers sprites into a batch until the texture changes or the batch is full; flush
// then copies the batch into the vertex buffer and draws it. The loop warms up, then counts buffer
// swaps until the requested time has passed. Batch size, index buffer and vertex layout depend on
// one another and must change together.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec4 aColour;
layout(location = 2) in vec2 aUv;
out vec4 vColour;
out vec2 vUv;
void main()
{
    gl_Position = vec4(aPosition.x / 400.0 - 1.0, 1.0 - aPosition.y / 300.0, 0.0, 1.0);
    vColour = aColour;
    vUv = aUv;
}
)";

// The texel is multiplied by the vertex colour, so a vertex alpha of 204 leaves an opaque texel at
// 0.8.
const char* kFragment = R"(#version 330 core
in vec4 vColour;
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColour;
void main()
{
    fragColour = texture(uTexture, vUv) * vColour;
}
)";

// 20 bytes without padding: position at 0, colour at 8, texture coordinates at 12. The attribute
// pointers in main repeat these offsets.
struct Vertex
{
    float x, y;
    std::uint8_t colour[4];
    float u, v;
};

GLuint Shader(GLenum kind, const char* source)
{
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace glscene;
    const Options o = ParseOptions(argc, argv);
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
    {
        std::fprintf(stderr, "no video: %s\n", SDL_GetError());
        return 1;
    }
    // SDL applies these attributes when the window and context are created, so they must be set
    // before that.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // No depth buffer is needed: sprites cover one another in drawing order.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_Window* window = SDL_CreateWindow("glreference", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    // A failed window also leaves the context null, so one test covers both failures.
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr)
    {
        std::fprintf(stderr, "no OpenGL 3.3 context: %s\n", SDL_GetError());
        return 1;
    }
    // The engine's window mode presents with the default interval too.
    SDL_GL_SetSwapInterval(1);

    GLuint program = glCreateProgram();
    glAttachShader(program, Shader(GL_VERTEX_SHADER, kVertex));
    glAttachShader(program, Shader(GL_FRAGMENT_SHADER, kFragment));
    glLinkProgram(program);
    glUseProgram(program);
    // glUniform1i acts on the program in use, so glUseProgram has to come first. Unit 0 is the one
    // the textures are bound to.
    glUniform1i(glGetUniformLocation(program, "uTexture"), 0);

    GLuint textures[kTextures];
    glGenTextures(kTextures, textures);
    for (int i = 0; i < kTextures; ++i)
    {
        const std::vector<std::uint32_t> texels = Texture(i);
        glBindTexture(GL_TEXTURE_2D, textures[i]);
        // Only level 0 is uploaded. The default settings expect a full mipmap chain, and without
        // one the texture would be incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // On a little-endian machine a 0xAARRGGBB word lies in memory as B, G, R, A, which is what
        // GL_BGRA with unsigned bytes reads.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kTextureSize, kTextureSize, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                     texels.data());
    }

    // The last quad's highest index is 999 * 4 + 3 = 3999. Sixteen-bit indices would allow at most
    // 16384 quads.
    const int maxQuads = 1000;
    // Two triangles per quad that share the edge between corners 1 and 2. Quad 2 gives 8, 9, 10,
    // 10, 9, 11.
    std::vector<std::uint16_t> indices;
    for (int q = 0; q < maxQuads; ++q)
        for (int k : {0, 1, 2, 2, 1, 3})
            indices.push_back(static_cast<std::uint16_t>(q * 4 + k));
    GLuint vao = 0, vbo = 0, ibo = 0;
    glGenVertexArrays(1, &vao);
    // The core profile needs a bound vertex array to draw, and the index buffer binding is stored
    // in it, so it is bound before the buffer.
    glBindVertexArray(vao);
    glGenBuffers(1, &ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2), indices.data(),
                 GL_STATIC_DRAW);
    // Room for 64 full batches, 5,120,000 bytes. The default 4000 sprites take 320,000 bytes a
    // frame, so writing starts over after 16 frames.
    const std::size_t ring = 64 * maxQuads * 4 * sizeof(Vertex);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ring), nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(1);
    // GL_TRUE scales the bytes to 0..1 for the shader: 204 becomes 0.8.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<const void*>(8));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(12));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The vertex shader has half this width and height, 400 and 300, written into it, so a new
    // frame size must be changed there too.
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0, 0, 0, 1);

    const std::vector<Placement> placements = Placements(o);
    const float uv = static_cast<float>(kSpriteSize) / kTextureSize;
    std::vector<Vertex> batch;
    std::size_t next = 0;
    auto flush = [&](int texture)
    {
        if (batch.empty())
            return;
        const std::size_t bytes = batch.size() * sizeof(Vertex);
        // Skipping synchronisation is correct only because these bytes have not been written since
        // the buffer was last invalidated, so no pending draw reads them.
        GLbitfield access = GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT;
        if (next + bytes > ring)
        {
            // Going back to the start would overwrite data that queued draws may still read.
            // Invalidating the whole buffer lets the driver supply new storage while those draws
            // keep the old.
            access = GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT;
            next = 0;
        }
        void* store = glMapBufferRange(GL_ARRAY_BUFFER, static_cast<GLintptr>(next),
                                       static_cast<GLsizeiptr>(bytes), access);
        std::memcpy(store, batch.data(), bytes);
        // The buffer must be unmapped before a draw may read from it.
        glUnmapBuffer(GL_ARRAY_BUFFER);
        glBindTexture(GL_TEXTURE_2D, textures[texture]);
        // 400 vertices make 600 indices. The base vertex moves the fixed indices to this batch:
        // offset 8000 is vertex 400. Every batch is whole vertices, so the division is exact.
        glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(batch.size() / 4 * 6), GL_UNSIGNED_SHORT,
                                 nullptr, static_cast<GLint>(next / sizeof(Vertex)));
        next += bytes;
        batch.clear();
    };

    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    Clock::time_point measureFrom{};
    long frames = 0;
    bool measuring = false, dumped = o.dump.empty();
    for (;;)
    {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT)
                return 0;
        glClear(GL_COLOR_BUFFER_BIT);
        // No placement has texture -1, so the first sprite always calls flush, which returns on
        // the empty batch before using the number as an index.
        int current = -1;
        for (const Placement& p : placements)
        {
            // A run longer than maxQuads is split here, because the index buffer covers no more
            // quads than that.
            if (p.texture != current || batch.size() >= static_cast<std::size_t>(maxQuads) * 4)
            {
                flush(current);
                current = p.texture;
            }
            const float x0 = static_cast<float>(p.x), y0 = static_cast<float>(p.y);
            const float x1 = x0 + kSpriteSize, y1 = y0 + kSpriteSize;
            const Vertex quad[4] = {{x0, y0, {255, 255, 255, kAlpha}, 0, 0},
                                    {x1, y0, {255, 255, 255, kAlpha}, uv, 0},
                                    {x0, y1, {255, 255, 255, kAlpha}, 0, uv},
                                    {x1, y1, {255, 255, 255, kAlpha}, uv, uv}};
            batch.insert(batch.end(), quad, quad + 4);
        }
        // The last run has no texture change after it to draw it.
        flush(current);
        // Read before the swap, since the back buffer's content is undefined afterwards.
        if (measuring && !dumped)
        {
            std::vector<std::uint32_t> raw(static_cast<std::size_t>(kWidth) * kHeight), rows(raw.size());
            glReadPixels(0, 0, kWidth, kHeight, GL_BGRA, GL_UNSIGNED_BYTE, raw.data());
            // OpenGL returns the bottom row first and the PPM starts at the top, so row 0 is taken
            // from row 599.
            for (int y = 0; y < kHeight; ++y)
                std::memcpy(&rows[static_cast<std::size_t>(y) * kWidth],
                            &raw[static_cast<std::size_t>(kHeight - 1 - y) * kWidth], kWidth * 4);
            WritePpm(o.dump, rows, kWidth, kHeight);
            dumped = true;
        }
        SDL_GL_SwapWindow(window);
        const Clock::time_point now = Clock::now();
        // The swap that ends the warm-up is time zero and is not counted.
        if (!measuring && std::chrono::duration<double>(now - start).count() >= o.warmUp)
        {
            measuring = true;
            measureFrom = now;
            frames = 0;
            continue;
        }
        if (measuring)
        {
            ++frames;
            const double elapsed = std::chrono::duration<double>(now - measureFrom).count();
            if (elapsed >= o.seconds)
            {
                PrintResult("glreference", o, frames, elapsed);
                break;
            }
        }
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
