// The graphics device on OpenGL 3.3 core through SDL2.
//
// The back buffer is the window's own when the window has the game's size (800 x 600): frames
// are drawn straight into it and Present only swaps. Where the picture must be scaled (full
// screen over a larger desktop) or kept for a read-back, it is an off-screen colour target of
// the game's size that Present copies onto the window, stretched over a desktop-size window, so
// a wide desktop shows the renderer's widened view with its side bars; a desktop taller than the
// game area shows it at full width with bars above and below. The engine's matrices use
// the convention where pixel centres sit on whole numbers; GL puts them on half numbers, so the
// vertex shader moves every vertex half a pixel right and down after the engine's projection,
// and a sprite at scale 1 lands exactly on its pixels. The GL context lives as long as the
// device: a reset only changes the swap interval and puts the states back at their defaults,
// and textures need no copy to survive it.

#define GL_GLEXT_PROTOTYPES 1

#include "../common/ImageDecode.h"
#include "../common/PointerMapping.h"
#include "PlatformGraphics.h"
#include "SdlAdapterQuery.h"
#include "SdlInternal.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace platform
{

namespace
{

class GlDevice;
GlDevice* gDevice = nullptr;
unsigned gPendingLoss = 0;
bool gLossRequested = false;
bool gCaptureRequested = false;
bool gKeepBackBuffer = false;
std::vector<std::uint32_t> gCapture;
unsigned gCaptureWidth = 0;
unsigned gCaptureHeight = 0;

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

int ShaderOp(std::uint32_t op)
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

GLenum BlendFactor(std::uint32_t value)
{
    switch (value)
    {
    case kBlendZero:
        return GL_ZERO;
    case kBlendOne:
        return GL_ONE;
    case kBlendSrcColour:
        return GL_SRC_COLOR;
    case kBlendInvSrcColour:
        return GL_ONE_MINUS_SRC_COLOR;
    case kBlendSrcAlpha:
        return GL_SRC_ALPHA;
    case kBlendInvSrcAlpha:
        return GL_ONE_MINUS_SRC_ALPHA;
    default:
        return GL_ONE;
    }
}

class GlSurface : public GraphicsSurface
{
public:
    GlSurface(GLuint framebuffer, unsigned width, unsigned height)
        : mFramebuffer(framebuffer), mWidth(width), mHeight(height)
    {
    }
    void AddRef() override;
    void Release() override;
    GLuint Framebuffer() const { return mFramebuffer; }
    void SetFramebuffer(GLuint framebuffer) { mFramebuffer = framebuffer; }
    unsigned Width() const { return mWidth; }
    unsigned Height() const { return mHeight; }

private:
    GLuint mFramebuffer;
    unsigned mWidth;
    unsigned mHeight;
    unsigned mRefs = 0;
};

class GlBuffer;
class GlTexture;

class GlDevice : public GraphicsDevice
{
public:
    GlDevice(SDL_Window* window, SDL_GLContext context, const PresentParameters& params);
    ~GlDevice() override;
    bool Init();

    GraphicsResult Reset(const PresentParameters& params) override;
    GraphicsResult TestCooperativeLevel() override;
    GraphicsResult Present() override;
    GraphicsResult CreateVertexBuffer(std::size_t bytes, std::uint32_t format, MemoryPool pool,
                                      GraphicsBuffer** buffer) override;
    GraphicsResult CreateIndexBuffer(std::size_t bytes, MemoryPool pool, GraphicsBuffer** buffer) override;
    GraphicsResult SetVertexFormat(std::uint32_t format) override;
    GraphicsResult SetStreamSource(GraphicsBuffer* buffer, unsigned stride) override;
    GraphicsResult SetIndices(GraphicsBuffer* buffer, unsigned baseVertex) override;
    GraphicsResult DrawIndexedTriangles(unsigned minIndex, unsigned vertexCount, unsigned startIndex,
                                        unsigned triangleCount) override;
    GraphicsResult SetTexture(GraphicsTexture* texture) override;
    GraphicsResult SetRenderState(RenderState state, std::uint32_t value) override;
    GraphicsResult SetTextureStageState(TextureStageState state, std::uint32_t value) override;
    GraphicsResult SetTransform(TransformKind kind, const Matrix4& matrix) override;
    GraphicsResult Clear(std::uint32_t argb) override;
    GraphicsResult BeginScene() override { return GraphicsResult::Ok; }
    GraphicsResult EndScene() override { return GraphicsResult::Ok; }
    GraphicsResult GetRenderTarget(GraphicsSurface** surface) override;
    GraphicsResult GetDepthStencilSurface(GraphicsSurface** surface) override;
    GraphicsResult SetRenderTarget(GraphicsSurface* target, GraphicsSurface* depth) override;
    GraphicsResult CreateTexture(unsigned width, unsigned height, TextureUsage usage, PixelFormat format,
                                 MemoryPool pool, GraphicsTexture** texture) override;
    GraphicsResult CreateTextureFromFileInMemory(const void* data, std::size_t size, MemoryPool pool,
                                                 GraphicsTexture** texture, ImageInfo* info) override;
    void Release() override { delete this; }

    void Forget(GlBuffer* buffer);
    void Forget(GlTexture* texture);
    void SurfaceRefs(int delta) { mHeldSurfaces += delta; }
    // A resource bound a texture, a framebuffer or an index buffer of its own behind the
    // device's back: those bindings are not known any more.
    void ForgetBindings()
    {
        mBound.texture = ~0u;
        mBound.framebuffer = ~0u;
        mBound.elementBuffer = ~0u;
    }
    bool ReadBack(std::vector<std::uint32_t>& pixels, unsigned& width, unsigned& height);
    void GetInfo(AdapterInfo* info) const;
    GLuint MaxTextureSize() const { return static_cast<GLuint>(mMaxTextureSize); }

    std::set<GlBuffer*> mBuffers;
    std::set<GlTexture*> mTextures;

private:
    void ResetStates();
    void ApplyStates();
    void MakeCurrent() { SDL_GL_MakeCurrent(mWindow, mContext); }
    GlProgram* ProgramFor(const ProgramKey& key);
    // Draws go straight into the window while it has the game's size and nothing needs the
    // frame kept; otherwise into the off-screen target.
    void ChooseBackBuffer();
    const GlSurface* CurrentTarget() const { return mTarget ? mTarget : mBackSurface; }
    void BindTarget();
    void BindFramebuffer(GLuint framebuffer);
    void Viewport(GLsizei width, GLsizei height);

    SDL_Window* mWindow;
    SDL_GLContext mContext;
    PresentParameters mParams;
    GLint mMaxTextureSize = 0;
    std::map<ProgramKey, GlProgram> mPrograms;
    GlProgram* mProgram = nullptr;
    GLuint mVao = 0;
    GLuint mSampler = 0;
    GLuint mWhite = 0;
    GLuint mBackTexture = 0;
    GLuint mBackFramebuffer = 0;
    GlSurface* mBackSurface = nullptr;
    GlSurface* mTarget = nullptr;
    bool mDirect = false;

    // What GL has been told, so that nothing is set again unchanged (-1: not known).
    struct Bound
    {
        GLuint framebuffer = ~0u;
        GLsizei viewportWidth = -1, viewportHeight = -1;
        GLint cull = -1; // 0 off, else GL_FRONT or GL_BACK
        GLint blend = -1;
        GLenum srcBlend = 0, destBlend = 0;
        GLint magFilter = -1, minFilter = -1;
        GLuint texture = ~0u;
        GLuint arrayBuffer = ~0u;
        GLuint elementBuffer = ~0u;
    } mBound;

    std::uint32_t mRenderStates[9] = {};
    std::uint32_t mStageStates[9] = {};
    Matrix4 mProjection;
    Matrix4 mView;
    GlTexture* mTexture = nullptr;
    GlBuffer* mStream = nullptr;
    GlBuffer* mIndices = nullptr;
    unsigned mStride = 0;
    std::uint32_t mFormat = 0;
    int mHeldSurfaces = 0;
    bool mLost = false;
    unsigned mLostTestsLeft = 0;
};

void GlSurface::AddRef()
{
    ++mRefs;
    if (gDevice != nullptr)
        gDevice->SurfaceRefs(1);
}

void GlSurface::Release()
{
    if (mRefs == 0)
        return;
    --mRefs;
    if (gDevice != nullptr)
        gDevice->SurfaceRefs(-1);
}

class GlBuffer : public GraphicsBuffer
{
public:
    GlBuffer(GlDevice* device, std::size_t size, bool index, MemoryPool pool)
        : mDevice(device), mData(size), mIndex(index), mPool(pool)
    {
        glGenBuffers(1, &mName);
        device->mBuffers.insert(this);
    }
    ~GlBuffer() override
    {
        if (gDevice == mDevice && mDevice != nullptr)
        {
            mDevice->Forget(this);
            glDeleteBuffers(1, &mName);
        }
    }
    GraphicsResult Lock(bool, void** data) override
    {
        if (data == nullptr || mLocked)
            return GraphicsResult::InvalidCall;
        mLocked = true;
        *data = mData.data();
        return GraphicsResult::Ok;
    }
    GraphicsResult Unlock() override
    {
        if (!mLocked)
            return GraphicsResult::InvalidCall;
        mLocked = false;
        mDirty = true;
        // Index data is written once and drawn often: it goes up at once, whole.
        if (mIndex)
            Upload(mData.size());
        return GraphicsResult::Ok;
    }
    std::size_t GetSize() const override { return mData.size(); }
    void Release() override { delete this; }

    // Index data goes up whole, once. Vertex data is written at a moving offset of one large
    // store (a ring) through an unsynchronised map, so a draw still reading earlier bytes never
    // waits and the driver never clears a fresh store per batch; only when the ring is full is
    // the store orphaned and writing starts again at its head. Returns the byte offset at which
    // the data now lies.
    std::size_t Upload(std::size_t bytes)
    {
        if (bytes > mData.size())
            bytes = mData.size();
        if (!mDirty)
            return mOffset;
        const GLenum target = mIndex ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER;
        glBindBuffer(target, mName);
        mDirty = false;
        if (mIndex)
        {
            glBufferData(target, static_cast<GLsizeiptr>(mData.size()), mData.data(), GL_STATIC_DRAW);
            mDevice->ForgetBindings();
            mOffset = 0;
            return 0;
        }
        if (mStoreSize == 0)
        {
            mStoreSize = mData.size() * kRingBatches;
            glBufferData(target, static_cast<GLsizeiptr>(mStoreSize), nullptr, GL_STREAM_DRAW);
            mNext = 0;
        }
        GLbitfield access = GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT;
        if (mNext + bytes > mStoreSize)
        {
            access = GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT;
            mNext = 0;
        }
        void* store =
            glMapBufferRange(target, static_cast<GLintptr>(mNext), static_cast<GLsizeiptr>(bytes), access);
        if (store == nullptr)
        {
            // No map: write the bytes the plain way at the same offset.
            glBufferSubData(target, static_cast<GLintptr>(mNext), static_cast<GLsizeiptr>(bytes),
                            mData.data());
        }
        else
        {
            std::memcpy(store, mData.data(), bytes);
            glUnmapBuffer(target);
        }
        mOffset = mNext;
        mNext += bytes;
        return mOffset;
    }
    GLuint Name() const { return mName; }
    bool IsLocked() const { return mLocked; }
    bool IsIndex() const { return mIndex; }
    MemoryPool Pool() const { return mPool; }

private:
    GlDevice* mDevice;
    std::vector<unsigned char> mData;
    bool mIndex;
    MemoryPool mPool;
    GLuint mName = 0;
    bool mLocked = false;
    bool mDirty = false;
    // How many whole buffers the vertex ring holds before it is orphaned.
    static constexpr std::size_t kRingBatches = 64;
    std::size_t mStoreSize = 0;
    std::size_t mNext = 0;
    std::size_t mOffset = 0;
};

class GlTexture : public GraphicsTexture
{
public:
    GlTexture(GlDevice* device, unsigned width, unsigned height, TextureUsage usage, MemoryPool pool)
        : mDevice(device), mWidth(width), mHeight(height), mUsage(usage), mPool(pool),
          mSurface(0, width, height)
    {
        glGenTextures(1, &mName);
        glBindTexture(GL_TEXTURE_2D, mName);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0,
                     GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        if (usage == TextureUsage::RenderTarget)
        {
            GLuint framebuffer = 0;
            glGenFramebuffers(1, &framebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mName, 0);
            mSurface.SetFramebuffer(framebuffer);
        }
        device->ForgetBindings();
        device->mTextures.insert(this);
    }
    ~GlTexture() override
    {
        if (gDevice == mDevice && mDevice != nullptr)
        {
            mDevice->Forget(this);
            mDevice->ForgetBindings();
            GLuint framebuffer = mSurface.Framebuffer();
            if (framebuffer != 0)
                glDeleteFramebuffers(1, &framebuffer);
            glDeleteTextures(1, &mName);
        }
    }
    unsigned GetWidth() const override { return mWidth; }
    unsigned GetHeight() const override { return mHeight; }
    GraphicsResult LockRect(LockedRect* locked) override
    {
        if (locked == nullptr || mLocked)
            return GraphicsResult::InvalidCall;
        mStaging.assign(static_cast<std::size_t>(mWidth) * mHeight, 0);
        locked->pitch = static_cast<int>(mWidth * 4);
        locked->bits = mStaging.data();
        mLocked = true;
        return GraphicsResult::Ok;
    }
    GraphicsResult UnlockRect() override
    {
        if (!mLocked)
            return GraphicsResult::InvalidCall;
        mLocked = false;
        Upload(mStaging.data());
        mStaging.clear();
        mStaging.shrink_to_fit();
        return GraphicsResult::Ok;
    }
    GraphicsSurface* GetSurfaceLevel0() override
    {
        mSurface.AddRef();
        return &mSurface;
    }
    void Release() override { delete this; }

    // Texels as words a << 24 | r << 16 | g << 8 | b: the bytes B, G, R, A in memory.
    void Upload(const std::uint32_t* texels)
    {
        glBindTexture(GL_TEXTURE_2D, mName);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(mWidth));
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(mWidth), static_cast<GLsizei>(mHeight),
                        GL_BGRA, GL_UNSIGNED_BYTE, texels);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        mDevice->ForgetBindings();
    }
    GLuint Name() const { return mName; }
    MemoryPool Pool() const { return mPool; }
    GlSurface* Surface() { return &mSurface; }

private:
    GlDevice* mDevice;
    unsigned mWidth;
    unsigned mHeight;
    TextureUsage mUsage;
    MemoryPool mPool;
    GLuint mName = 0;
    std::vector<std::uint32_t> mStaging;
    bool mLocked = false;
    GlSurface mSurface;
};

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
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GlDevice::GlDevice(SDL_Window* window, SDL_GLContext context, const PresentParameters& params)
    : mWindow(window), mContext(context), mParams(params)
{
    gDevice = this;
}

bool GlDevice::Init()
{
    MakeCurrent();
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &mMaxTextureSize);
    // The states every pass starts from (the renderer's own) have their program ready.
    if (ProgramFor({kOpModulate, kOpModulate, 0, static_cast<int>(kCmpGreaterEqual), 1}) == nullptr ||
        ProgramFor({kOpModulate, kOpSelectArg1, 0, 0, 0}) == nullptr)
        return false;

    glGenVertexArrays(1, &mVao);
    glBindVertexArray(mVao);
    glGenSamplers(1, &mSampler);
    glSamplerParameteri(mSampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(mSampler, GL_TEXTURE_WRAP_T, GL_REPEAT);

    // Stage 0 without a texture reads opaque white.
    const std::uint32_t white = 0xFFFFFFFFu;
    glGenTextures(1, &mWhite);
    glBindTexture(GL_TEXTURE_2D, mWhite);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_BYTE, &white);

    glGenTextures(1, &mBackTexture);
    glBindTexture(GL_TEXTURE_2D, mBackTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(mParams.backBufferWidth),
                 static_cast<GLsizei>(mParams.backBufferHeight), 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &mBackFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, mBackFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mBackTexture, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return false;
    mBackSurface = new GlSurface(mBackFramebuffer, mParams.backBufferWidth, mParams.backBufferHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ChooseBackBuffer();

    SDL_GL_SetSwapInterval(mParams.interval == PresentInterval::Immediate ? 0 : 1);
    ResetStates();
    return glGetError() == GL_NO_ERROR;
}

GlDevice::~GlDevice()
{
    MakeCurrent();
    // Whatever the user did not release goes with the context.
    for (GlBuffer* b : std::set<GlBuffer*>(mBuffers))
        b->Release();
    for (GlTexture* t : std::set<GlTexture*>(mTextures))
        t->Release();
    delete mBackSurface;
    if (mBackFramebuffer)
        glDeleteFramebuffers(1, &mBackFramebuffer);
    if (mBackTexture)
        glDeleteTextures(1, &mBackTexture);
    if (mWhite)
        glDeleteTextures(1, &mWhite);
    if (mSampler)
        glDeleteSamplers(1, &mSampler);
    if (mVao)
        glDeleteVertexArrays(1, &mVao);
    for (auto& entry : mPrograms)
        glDeleteProgram(entry.second.name);
    gDevice = nullptr;
    SDL_GL_MakeCurrent(mWindow, nullptr);
    SDL_GL_DeleteContext(mContext);
}

void GlDevice::Forget(GlBuffer* buffer)
{
    mBuffers.erase(buffer);
    if (mBound.arrayBuffer == buffer->Name())
        mBound.arrayBuffer = ~0u;
    if (mBound.elementBuffer == buffer->Name())
        mBound.elementBuffer = ~0u;
    if (mStream == buffer)
        mStream = nullptr;
    if (mIndices == buffer)
        mIndices = nullptr;
}

void GlDevice::Forget(GlTexture* texture)
{
    mTextures.erase(texture);
    if (mTexture == texture)
        mTexture = nullptr;
    if (mTarget == texture->Surface())
        mTarget = nullptr;
}

GlProgram* GlDevice::ProgramFor(const ProgramKey& key)
{
    auto found = mPrograms.find(key);
    if (found != mPrograms.end())
        return found->second.name != 0 ? &found->second : nullptr;
    GlProgram& program = mPrograms[key];
    const std::string head = "#version 330 core\n#define COLOUR_OP " + std::to_string(key.colourOp) +
                             "\n#define ALPHA_OP " + std::to_string(key.alphaOp) + "\n#define LIGHTING " +
                             std::to_string(key.lighting) + "\n#define ALPHA_FUNC " +
                             std::to_string(key.alphaFunc) + "\n#define ALPHA_AS_BLACK " +
                             std::to_string(key.alphaAsBlack) + "\n";
    const std::string fragment = head + kFragmentShader;
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment.c_str());
    if (vs == 0 || fs == 0)
    {
        if (vs != 0)
            glDeleteShader(vs);
        if (fs != 0)
            glDeleteShader(fs);
        return nullptr;
    }
    GLuint name = glCreateProgram();
    glAttachShader(name, vs);
    glAttachShader(name, fs);
    glLinkProgram(name);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(name, GL_LINK_STATUS, &ok);
    if (!ok)
    {
        glDeleteProgram(name);
        return nullptr;
    }
    program.name = name;
    program.uProjection = glGetUniformLocation(name, "uProjection");
    program.uView = glGetUniformLocation(name, "uView");
    program.uPixelShift = glGetUniformLocation(name, "uPixelShift");
    program.uTexture = glGetUniformLocation(name, "uTexture");
    program.uAlphaRef = glGetUniformLocation(name, "uAlphaRef");
    glUseProgram(name);
    glUniform1i(program.uTexture, 0);
    mProgram = &program;
    return &program;
}

void GlDevice::ChooseBackBuffer()
{
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(mWindow, &width, &height);
    mDirect = !gKeepBackBuffer && width == static_cast<int>(mParams.backBufferWidth) &&
              height == static_cast<int>(mParams.backBufferHeight);
    mBackSurface->SetFramebuffer(mDirect ? 0 : mBackFramebuffer);
}

void GlDevice::BindFramebuffer(GLuint framebuffer)
{
    if (mBound.framebuffer == framebuffer)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    mBound.framebuffer = framebuffer;
}

void GlDevice::Viewport(GLsizei width, GLsizei height)
{
    if (mBound.viewportWidth == width && mBound.viewportHeight == height)
        return;
    glViewport(0, 0, width, height);
    mBound.viewportWidth = width;
    mBound.viewportHeight = height;
}

void GlDevice::BindTarget()
{
    const GlSurface* target = CurrentTarget();
    BindFramebuffer(target->Framebuffer());
    Viewport(static_cast<GLsizei>(target->Width()), static_cast<GLsizei>(target->Height()));
}

void GlDevice::ResetStates()
{
    const std::uint32_t render[9] = {kCullCounterClockwise, 1, 0, 0, 0, kCmpAlways, 1, kBlendOne, kBlendZero};
    const std::uint32_t stage[9] = {kOpModulate, kArgTexture, kArgCurrent,  kOpSelectArg1, kArgTexture,
                                    kArgCurrent, kFilterNone, kFilterPoint, kFilterPoint};
    std::memcpy(mRenderStates, render, sizeof(render));
    std::memcpy(mStageStates, stage, sizeof(stage));
    mProjection = MatrixIdentity();
    mView = MatrixIdentity();
    mTexture = nullptr;
    mStream = nullptr;
    mIndices = nullptr;
    mTarget = nullptr;
    mFormat = 0;
    mBound = Bound();
    mProgram = nullptr;
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_DITHER);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_FRAMEBUFFER_SRGB);
}

GraphicsResult GlDevice::Reset(const PresentParameters& params)
{
    if (mLost && mLostTestsLeft > 0)
        return GraphicsResult::DeviceLost;
    for (GlBuffer* b : mBuffers)
        if (b->Pool() == MemoryPool::Default)
            return GraphicsResult::InvalidCall;
    for (GlTexture* t : mTextures)
        if (t->Pool() == MemoryPool::Default)
            return GraphicsResult::InvalidCall;
    if (mHeldSurfaces > 0)
        return GraphicsResult::InvalidCall;
    MakeCurrent();
    mParams.windowed = params.windowed;
    mParams.swapEffect = params.swapEffect;
    mParams.interval = params.interval;
    SDL_GL_SetSwapInterval(params.interval == PresentInterval::Immediate ? 0 : 1);
    ResetStates();
    // A mode switch changes the window's size: the back buffer follows.
    ChooseBackBuffer();
    mLost = false;
    return GraphicsResult::Ok;
}

GraphicsResult GlDevice::TestCooperativeLevel()
{
    if (!mLost)
        return GraphicsResult::Ok;
    if (mLostTestsLeft > 0)
    {
        --mLostTestsLeft;
        return GraphicsResult::DeviceLost;
    }
    return GraphicsResult::DeviceNotReset;
}

GraphicsResult GlDevice::Present()
{
    if (gLossRequested)
    {
        gLossRequested = false;
        mLost = true;
        mLostTestsLeft = gPendingLoss;
    }
    if (mLost)
        return GraphicsResult::DeviceLost;
    MakeCurrent();
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(mWindow, &width, &height);
    if (!mDirect)
    {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, mBackFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        const GLint bw = static_cast<GLint>(mParams.backBufferWidth),
                    bh = static_cast<GLint>(mParams.backBufferHeight);
        // 1:1 when the window has the back buffer's size; stretched over it otherwise, but never
        // taller than wide in proportion: a taller window gets black bars above and below (GL
        // counts rows from the bottom).
        const PictureRect picture = FitGameArea(width, height, bw, bh);
        const GLenum filter = (picture.width == bw && picture.height == bh) ? GL_NEAREST : GL_LINEAR;
        const GLint bottom = height - picture.y - picture.height;
        glBlitFramebuffer(0, 0, bw, bh, picture.x, bottom, picture.x + picture.width, bottom + picture.height,
                          GL_COLOR_BUFFER_BIT, filter);
        mBound.framebuffer = ~0u;
    }
    if (gCaptureRequested && width > 0 && height > 0)
    {
        gCaptureRequested = false;
        std::vector<std::uint32_t> raw(static_cast<std::size_t>(width) * height);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, raw.data());
        gCapture.resize(raw.size());
        for (int y = 0; y < height; ++y)
            std::memcpy(&gCapture[static_cast<std::size_t>(y) * width],
                        &raw[static_cast<std::size_t>(height - 1 - y) * width],
                        static_cast<std::size_t>(width) * 4);
        gCaptureWidth = static_cast<unsigned>(width);
        gCaptureHeight = static_cast<unsigned>(height);
        mBound.framebuffer = ~0u;
    }
    SDL_GL_SwapWindow(mWindow);
    // The window may have changed size (a mode switch, a window manager): the next frame goes
    // where it now fits.
    ChooseBackBuffer();
    BindFramebuffer(CurrentTarget()->Framebuffer());
    return GraphicsResult::Ok;
}

bool GlDevice::ReadBack(std::vector<std::uint32_t>& pixels, unsigned& width, unsigned& height)
{
    MakeCurrent();
    width = mParams.backBufferWidth;
    height = mParams.backBufferHeight;
    std::vector<std::uint32_t> raw(static_cast<std::size_t>(width) * height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mBackSurface->Framebuffer());
    if (mBackSurface->Framebuffer() == 0)
        glReadBuffer(GL_BACK);
    mBound.framebuffer = ~0u;
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_BGRA, GL_UNSIGNED_BYTE,
                 raw.data());
    pixels.resize(raw.size());
    // GL rows run from the bottom.
    for (unsigned y = 0; y < height; ++y)
        std::memcpy(&pixels[static_cast<std::size_t>(y) * width],
                    &raw[static_cast<std::size_t>(height - 1 - y) * width],
                    static_cast<std::size_t>(width) * 4);
    return glGetError() == GL_NO_ERROR;
}

void GlDevice::GetInfo(AdapterInfo* info) const
{
    const GLubyte* vendor = glGetString(GL_VENDOR);
    const GLubyte* renderer = glGetString(GL_RENDERER);
    const GLubyte* version = glGetString(GL_VERSION);
    info->vendor = vendor ? reinterpret_cast<const char*>(vendor) : "";
    info->renderer = renderer ? reinterpret_cast<const char*>(renderer) : "";
    info->version = version ? reinterpret_cast<const char*>(version) : "";
    info->maxTextureWidth = info->maxTextureHeight = static_cast<unsigned>(mMaxTextureSize);
    // Core GL has no portable query for it; some drivers answer through an extension.
    info->videoMemory = 0;
    sdl::QueryAdapterDetails(info);
}

GraphicsResult GlDevice::CreateVertexBuffer(std::size_t bytes, std::uint32_t, MemoryPool pool,
                                            GraphicsBuffer** buffer)
{
    if (buffer == nullptr || bytes == 0)
        return GraphicsResult::InvalidCall;
    MakeCurrent();
    *buffer = new GlBuffer(this, bytes, false, pool);
    return GraphicsResult::Ok;
}

GraphicsResult GlDevice::CreateIndexBuffer(std::size_t bytes, MemoryPool pool, GraphicsBuffer** buffer)
{
    if (buffer == nullptr || bytes == 0)
        return GraphicsResult::InvalidCall;
    MakeCurrent();
    *buffer = new GlBuffer(this, bytes, true, pool);
    return GraphicsResult::Ok;
}

GraphicsResult GlDevice::SetVertexFormat(std::uint32_t format)
{
    mFormat = format;
    return format == kVertexFormatXyzColourUv ? GraphicsResult::Ok : GraphicsResult::InvalidCall;
}

GraphicsResult GlDevice::SetStreamSource(GraphicsBuffer* buffer, unsigned stride)
{
    mStream = static_cast<GlBuffer*>(buffer);
    mStride = stride;
    return GraphicsResult::Ok;
}

GraphicsResult GlDevice::SetIndices(GraphicsBuffer* buffer, unsigned)
{
    mIndices = static_cast<GlBuffer*>(buffer);
    return GraphicsResult::Ok;
}

void GlDevice::ApplyStates()
{
    const auto rs = [this](RenderState st) { return mRenderStates[static_cast<int>(st)]; };
    const auto ts = [this](TextureStageState st) { return mStageStates[static_cast<int>(st)]; };
    // Cull modes name the winding on a screen whose y grows downwards; GL's window y grows
    // upwards, which mirrors the winding.
    GLint cull = 0;
    if (rs(RenderState::CullMode) == kCullCounterClockwise)
        cull = GL_BACK;
    else if (rs(RenderState::CullMode) == kCullClockwise)
        cull = GL_FRONT;
    if (cull != mBound.cull)
    {
        if (cull == 0)
            glDisable(GL_CULL_FACE);
        else
        {
            glEnable(GL_CULL_FACE);
            glFrontFace(GL_CCW);
            glCullFace(static_cast<GLenum>(cull));
        }
        mBound.cull = cull;
    }
    const GLint blend = rs(RenderState::AlphaBlendEnable) ? 1 : 0;
    if (blend != mBound.blend)
    {
        if (blend)
        {
            glEnable(GL_BLEND);
            glBlendEquation(GL_FUNC_ADD);
        }
        else
            glDisable(GL_BLEND);
        mBound.blend = blend;
    }
    if (blend)
    {
        const GLenum src = BlendFactor(rs(RenderState::SrcBlend));
        const GLenum dest = BlendFactor(rs(RenderState::DestBlend));
        if (src != mBound.srcBlend || dest != mBound.destBlend)
        {
            glBlendFunc(src, dest);
            mBound.srcBlend = src;
            mBound.destBlend = dest;
        }
    }
    const GLint filterMag = ts(TextureStageState::MagFilter) == kFilterLinear ? GL_LINEAR : GL_NEAREST;
    const GLint filterMin = ts(TextureStageState::MinFilter) == kFilterLinear ? GL_LINEAR : GL_NEAREST;
    // One level only: a mip filter would leave the texture incomplete.
    if (filterMag != mBound.magFilter)
    {
        glSamplerParameteri(mSampler, GL_TEXTURE_MAG_FILTER, filterMag);
        mBound.magFilter = filterMag;
    }
    if (filterMin != mBound.minFilter)
    {
        glSamplerParameteri(mSampler, GL_TEXTURE_MIN_FILTER, filterMin);
        mBound.minFilter = filterMin;
    }

    int alphaFunc = 0;
    if (rs(RenderState::AlphaTestEnable))
    {
        const std::uint32_t func = rs(RenderState::AlphaFunc);
        // Every comparison outside 1..7 (always, or a value no comparison has) lets all through.
        alphaFunc = func >= kCmpNever && func < kCmpAlways ? static_cast<int>(func) : 0;
    }
    // With blending on, a source of transparent black leaves the target unchanged whenever the
    // destination factor is one for it (one, inverse source alpha, inverse source colour): the
    // same picture as a discard, without the cost a discard has on software rasterisers.
    int alphaAsBlack = 0;
    if (alphaFunc != 0 && blend)
    {
        const std::uint32_t dest = rs(RenderState::DestBlend);
        alphaAsBlack = dest == kBlendOne || dest == kBlendInvSrcAlpha || dest == kBlendInvSrcColour ? 1 : 0;
    }
    const ProgramKey key{ShaderOp(ts(TextureStageState::ColourOp)), ShaderOp(ts(TextureStageState::AlphaOp)),
                         rs(RenderState::Lighting) ? 1 : 0, alphaFunc, alphaAsBlack};
    GlProgram* program = ProgramFor(key);
    if (program == nullptr)
        return;
    if (program != mProgram)
    {
        glUseProgram(program->name);
        mProgram = program;
    }
    if (program->fresh || std::memcmp(&program->projection, &mProjection, sizeof(Matrix4)) != 0)
    {
        glUniformMatrix4fv(program->uProjection, 1, GL_FALSE, &mProjection.m[0][0]);
        program->projection = mProjection;
    }
    if (program->fresh || std::memcmp(&program->view, &mView, sizeof(Matrix4)) != 0)
    {
        glUniformMatrix4fv(program->uView, 1, GL_FALSE, &mView.m[0][0]);
        program->view = mView;
    }
    const GlSurface* target = CurrentTarget();
    const float shift[2] = {1.0f / static_cast<float>(target->Width()),
                            -1.0f / static_cast<float>(target->Height())};
    if (program->fresh || shift[0] != program->shift[0] || shift[1] != program->shift[1])
    {
        glUniform2f(program->uPixelShift, shift[0], shift[1]);
        program->shift[0] = shift[0];
        program->shift[1] = shift[1];
    }
    const GLint alphaRef = static_cast<GLint>(rs(RenderState::AlphaRef));
    if (alphaFunc != 0 && (program->fresh || alphaRef != program->alphaRef))
    {
        glUniform1i(program->uAlphaRef, alphaRef);
        program->alphaRef = alphaRef;
    }
    program->fresh = false;

    const GLuint texture = mTexture ? mTexture->Name() : mWhite;
    if (texture != mBound.texture)
    {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glBindSampler(0, mSampler);
        mBound.texture = texture;
    }
}

GraphicsResult GlDevice::DrawIndexedTriangles(unsigned minIndex, unsigned vertexCount, unsigned startIndex,
                                              unsigned triangleCount)
{
    if (mStream == nullptr || mIndices == nullptr || mStream->IsLocked() || mIndices->IsLocked() ||
        mFormat != kVertexFormatXyzColourUv || mStride != 24)
        return GraphicsResult::InvalidCall;
    if (static_cast<std::size_t>(minIndex + vertexCount) * mStride > mStream->GetSize() ||
        (static_cast<std::size_t>(startIndex) + triangleCount * 3) * 2 > mIndices->GetSize())
        return GraphicsResult::InvalidCall;
    // A lost device draws nothing, quietly.
    if (mLost)
        return GraphicsResult::Ok;
    BindTarget();
    const std::size_t offset = mStream->Upload(static_cast<std::size_t>(minIndex + vertexCount) * mStride);
    if (mBound.arrayBuffer != mStream->Name())
    {
        // The vertex layout is bound once for the stream; each batch is found by its base vertex.
        glBindVertexArray(mVao);
        glBindBuffer(GL_ARRAY_BUFFER, mStream->Name());
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<const void*>(0));
        glEnableVertexAttribArray(1);
        // The colour word a << 24 | r << 16 | g << 8 | b is the bytes B, G, R, A.
        glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, 24, reinterpret_cast<const void*>(12));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<const void*>(16));
        mBound.arrayBuffer = mStream->Name();
    }
    if (mBound.elementBuffer != mIndices->Name())
    {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndices->Name());
        mBound.elementBuffer = mIndices->Name();
    }
    ApplyStates();
    glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(triangleCount * 3), GL_UNSIGNED_SHORT,
                             reinterpret_cast<const void*>(static_cast<std::uintptr_t>(startIndex) * 2),
                             static_cast<GLint>(offset / mStride));
    return GraphicsResult::Ok;
}

GraphicsResult GlDevice::SetTexture(GraphicsTexture* texture)
{
    mTexture = static_cast<GlTexture*>(texture);
    return GraphicsResult::Ok;
}

GraphicsResult GlDevice::SetRenderState(RenderState state, std::uint32_t value)
{
    mRenderStates[static_cast<int>(state)] = value;
    return GraphicsResult::Ok;
}

GraphicsResult GlDevice::SetTextureStageState(TextureStageState state, std::uint32_t value)
{
    mStageStates[static_cast<int>(state)] = value;
    return GraphicsResult::Ok;
}

GraphicsResult GlDevice::SetTransform(TransformKind kind, const Matrix4& matrix)
{
    (kind == TransformKind::Projection ? mProjection : mView) = matrix;
    return GraphicsResult::Ok;
}

GraphicsResult GlDevice::Clear(std::uint32_t argb)
{
    if (mLost)
        return GraphicsResult::Ok;
    MakeCurrent();
    BindTarget();
    glDisable(GL_SCISSOR_TEST);
    glClearColor(static_cast<float>((argb >> 16) & 0xFF) / 255.0f,
                 static_cast<float>((argb >> 8) & 0xFF) / 255.0f, static_cast<float>(argb & 0xFF) / 255.0f,
                 static_cast<float>(argb >> 24) / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    return GraphicsResult::Ok;
}

GraphicsResult GlDevice::GetRenderTarget(GraphicsSurface** surface)
{
    if (surface == nullptr)
        return GraphicsResult::InvalidCall;
    GlSurface* current = mTarget ? mTarget : mBackSurface;
    current->AddRef();
    *surface = current;
    return GraphicsResult::Ok;
}

GraphicsResult GlDevice::GetDepthStencilSurface(GraphicsSurface** surface)
{
    // Made without a depth buffer.
    if (surface != nullptr)
        *surface = nullptr;
    return GraphicsResult::Failed;
}

GraphicsResult GlDevice::SetRenderTarget(GraphicsSurface* target, GraphicsSurface*)
{
    if (target == nullptr)
        return GraphicsResult::InvalidCall;
    GlSurface* surface = static_cast<GlSurface*>(target);
    mTarget = surface == mBackSurface ? nullptr : surface;
    return GraphicsResult::Ok;
}

GraphicsResult GlDevice::CreateTexture(unsigned width, unsigned height, TextureUsage usage,
                                       PixelFormat format, MemoryPool pool, GraphicsTexture** texture)
{
    if (texture == nullptr)
        return GraphicsResult::InvalidCall;
    *texture = nullptr;
    if (width == 0 || height == 0 || width > MaxTextureSize() || height > MaxTextureSize() ||
        format != PixelFormat::A8R8G8B8)
        return GraphicsResult::InvalidCall;
    MakeCurrent();
    *texture = new GlTexture(this, width, height, usage, pool);
    return GraphicsResult::Ok;
}

GraphicsResult GlDevice::CreateTextureFromFileInMemory(const void* data, std::size_t size, MemoryPool pool,
                                                       GraphicsTexture** texture, ImageInfo* info)
{
    if (texture == nullptr)
        return GraphicsResult::InvalidCall;
    *texture = nullptr;
    std::vector<std::uint32_t> texels;
    unsigned width = 0, height = 0;
    if (!DecodeImage(data, size, MaxTextureSize(), texels, width, height))
        return GraphicsResult::InvalidCall;
    MakeCurrent();
    GlTexture* made = new GlTexture(this, width, height, TextureUsage::Normal, pool);
    made->Upload(texels.data());
    if (info != nullptr)
    {
        info->width = width;
        info->height = height;
    }
    *texture = made;
    return GraphicsResult::Ok;
}

class GlSystem : public GraphicsSystem
{
public:
    GraphicsResult GetAdapterDisplayMode(DisplayMode* mode) override
    {
        if (mode == nullptr || !sdl::InitVideo())
            return GraphicsResult::Failed;
        SDL_Window* window = sdl::MainWindow();
        int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
        if (display < 0)
            display = 0;
        SDL_DisplayMode desktop;
        // The desktop's own mode, not whatever mode is current.
        if (SDL_GetDesktopDisplayMode(display, &desktop) != 0)
            return GraphicsResult::Failed;
        mode->width = static_cast<unsigned>(desktop.w);
        mode->height = static_cast<unsigned>(desktop.h);
        mode->refreshRate = static_cast<unsigned>(desktop.refresh_rate);
        mode->format = PixelFormat::X8R8G8B8;
        return GraphicsResult::Ok;
    }
    GraphicsResult GetAdapterInfo(AdapterInfo* info) override
    {
        if (info == nullptr || gDevice == nullptr)
            return GraphicsResult::Failed;
        gDevice->GetInfo(info);
        return GraphicsResult::Ok;
    }
    GraphicsResult CreateDevice(void*, VertexProcessing, const PresentParameters& params,
                                GraphicsDevice** device) override
    {
        if (device == nullptr)
            return GraphicsResult::InvalidCall;
        *device = nullptr;
        SDL_Window* window = sdl::MainWindow();
        if (window == nullptr || gDevice != nullptr)
            return GraphicsResult::Failed;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GLContext context = SDL_GL_CreateContext(window);
        if (context == nullptr)
        {
            std::fprintf(stderr, "No OpenGL 3.3 context: %s\n", SDL_GetError());
            return GraphicsResult::Failed;
        }
        GlDevice* made = new GlDevice(window, context, params);
        if (!made->Init())
        {
            made->Release();
            return GraphicsResult::Failed;
        }
        *device = made;
        return GraphicsResult::Ok;
    }
    void Release() override { delete this; }
};

} // namespace

GraphicsSystem* CreateGraphicsSystem()
{
    if (!sdl::InitVideo())
        return nullptr;
    return new GlSystem();
}

void WaitAfterReset(unsigned milliseconds)
{
    SDL_Delay(milliseconds);
}

void SimulateDeviceLoss(unsigned framesBeforeResettable)
{
    gLossRequested = true;
    gPendingLoss = framesBeforeResettable;
}

bool ReadBackBuffer(std::vector<std::uint32_t>& pixels, unsigned& width, unsigned& height)
{
    return gDevice != nullptr && gDevice->ReadBack(pixels, width, height);
}

void CaptureNextPresent()
{
    gCaptureRequested = true;
}

void KeepBackBuffer(bool keep)
{
    gKeepBackBuffer = keep;
}

bool GetPresentCapture(std::vector<std::uint32_t>& pixels, unsigned& width, unsigned& height)
{
    if (gCapture.empty())
        return false;
    pixels = gCapture;
    width = gCaptureWidth;
    height = gCaptureHeight;
    return true;
}

} // namespace platform
