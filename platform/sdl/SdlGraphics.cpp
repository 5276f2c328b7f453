// The graphics device on OpenGL 3.3 core through SDL2.
//
// The back buffer is an 800 x 600 (game-size) off-screen colour target; Present copies it onto
// the window, 1:1 in a window and stretched over a desktop-size window in full screen, so a
// wide desktop shows the renderer's widened view with its side bars; a desktop taller than the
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
#include <set>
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

const char* kFragmentShader = R"(#version 330 core
in vec4 vColour;
in vec2 vUv;
uniform sampler2D uTexture;
uniform int uColourOp;
uniform int uAlphaOp;
uniform int uLighting;
uniform int uAlphaTest;
uniform int uAlphaFunc;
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
    // Lighting without lights leaves only the (black) ambient term.
    if (uLighting != 0) d.rgb = vec3(0.0);
    vec4 c = vec4(Apply(uColourOp, t, d).rgb, Apply(uAlphaOp, t, d).a);
    if (uAlphaTest != 0)
    {
        int a = int(c.a * 255.0 + 0.5);
        bool pass = true;
        if (uAlphaFunc == 1) pass = false;
        else if (uAlphaFunc == 2) pass = a < uAlphaRef;
        else if (uAlphaFunc == 3) pass = a == uAlphaRef;
        else if (uAlphaFunc == 4) pass = a <= uAlphaRef;
        else if (uAlphaFunc == 5) pass = a > uAlphaRef;
        else if (uAlphaFunc == 6) pass = a != uAlphaRef;
        else if (uAlphaFunc == 7) pass = a >= uAlphaRef;
        if (!pass) discard;
    }
    fragColour = c;
}
)";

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
    bool ReadBack(std::vector<std::uint32_t>& pixels, unsigned& width, unsigned& height);
    void GetInfo(AdapterInfo* info) const;
    GLuint MaxTextureSize() const { return static_cast<GLuint>(mMaxTextureSize); }

    std::set<GlBuffer*> mBuffers;
    std::set<GlTexture*> mTextures;

private:
    void ResetStates();
    void ApplyStates();
    void MakeCurrent() { SDL_GL_MakeCurrent(mWindow, mContext); }

    SDL_Window* mWindow;
    SDL_GLContext mContext;
    PresentParameters mParams;
    GLint mMaxTextureSize = 0;
    GLuint mProgram = 0;
    GLuint mVao = 0;
    GLuint mSampler = 0;
    GLuint mWhite = 0;
    GLuint mBackTexture = 0;
    GLuint mBackFramebuffer = 0;
    GlSurface* mBackSurface = nullptr;
    GlSurface* mTarget = nullptr;
    GLint uProjection = -1, uView = -1, uPixelShift = -1, uTexture = -1, uColourOp = -1, uAlphaOp = -1,
          uLighting = -1, uAlphaTest = -1, uAlphaFunc = -1, uAlphaRef = -1;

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

    // A fresh store each time (orphaning), so a draw still reading the old one never waits.
    void Upload(std::size_t bytes)
    {
        if (!mDirty)
            return;
        const GLenum target = mIndex ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER;
        glBindBuffer(target, mName);
        glBufferData(target, static_cast<GLsizeiptr>(mData.size()), nullptr, GL_STREAM_DRAW);
        glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes < mData.size() ? bytes : mData.size()),
                        mData.data());
        mDirty = false;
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
        device->mTextures.insert(this);
    }
    ~GlTexture() override
    {
        if (gDevice == mDevice && mDevice != nullptr)
        {
            mDevice->Forget(this);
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
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (vs == 0 || fs == 0)
        return false;
    mProgram = glCreateProgram();
    glAttachShader(mProgram, vs);
    glAttachShader(mProgram, fs);
    glLinkProgram(mProgram);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(mProgram, GL_LINK_STATUS, &ok);
    if (!ok)
        return false;
    uProjection = glGetUniformLocation(mProgram, "uProjection");
    uView = glGetUniformLocation(mProgram, "uView");
    uPixelShift = glGetUniformLocation(mProgram, "uPixelShift");
    uTexture = glGetUniformLocation(mProgram, "uTexture");
    uColourOp = glGetUniformLocation(mProgram, "uColourOp");
    uAlphaOp = glGetUniformLocation(mProgram, "uAlphaOp");
    uLighting = glGetUniformLocation(mProgram, "uLighting");
    uAlphaTest = glGetUniformLocation(mProgram, "uAlphaTest");
    uAlphaFunc = glGetUniformLocation(mProgram, "uAlphaFunc");
    uAlphaRef = glGetUniformLocation(mProgram, "uAlphaRef");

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
    if (mProgram)
        glDeleteProgram(mProgram);
    gDevice = nullptr;
    SDL_GL_MakeCurrent(mWindow, nullptr);
    SDL_GL_DeleteContext(mContext);
}

void GlDevice::Forget(GlBuffer* buffer)
{
    mBuffers.erase(buffer);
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
    }
    SDL_GL_SwapWindow(mWindow);
    glBindFramebuffer(GL_FRAMEBUFFER, mTarget ? mTarget->Framebuffer() : mBackFramebuffer);
    return GraphicsResult::Ok;
}

bool GlDevice::ReadBack(std::vector<std::uint32_t>& pixels, unsigned& width, unsigned& height)
{
    MakeCurrent();
    width = mParams.backBufferWidth;
    height = mParams.backBufferHeight;
    std::vector<std::uint32_t> raw(static_cast<std::size_t>(width) * height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mBackFramebuffer);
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
    const auto rs = [this](RenderState s) { return mRenderStates[static_cast<int>(s)]; };
    const auto ts = [this](TextureStageState s) { return mStageStates[static_cast<int>(s)]; };
    // Cull modes name the winding on a screen whose y grows downwards; GL's window y grows
    // upwards, which mirrors the winding.
    switch (rs(RenderState::CullMode))
    {
    case kCullCounterClockwise:
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
        glCullFace(GL_BACK);
        break;
    case kCullClockwise:
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
        glCullFace(GL_FRONT);
        break;
    default:
        glDisable(GL_CULL_FACE);
        break;
    }
    if (rs(RenderState::AlphaBlendEnable))
    {
        glEnable(GL_BLEND);
        glBlendEquation(GL_FUNC_ADD);
        glBlendFunc(BlendFactor(rs(RenderState::SrcBlend)), BlendFactor(rs(RenderState::DestBlend)));
    }
    else
        glDisable(GL_BLEND);
    const GLint filterMag = ts(TextureStageState::MagFilter) == kFilterLinear ? GL_LINEAR : GL_NEAREST;
    const GLint filterMin = ts(TextureStageState::MinFilter) == kFilterLinear ? GL_LINEAR : GL_NEAREST;
    // One level only: a mip filter would leave the texture incomplete.
    glSamplerParameteri(mSampler, GL_TEXTURE_MAG_FILTER, filterMag);
    glSamplerParameteri(mSampler, GL_TEXTURE_MIN_FILTER, filterMin);

    glUseProgram(mProgram);
    glUniformMatrix4fv(uProjection, 1, GL_FALSE, &mProjection.m[0][0]);
    glUniformMatrix4fv(uView, 1, GL_FALSE, &mView.m[0][0]);
    const GlSurface* target = mTarget ? mTarget : mBackSurface;
    glUniform2f(uPixelShift, 1.0f / static_cast<float>(target->Width()),
                -1.0f / static_cast<float>(target->Height()));
    glUniform1i(uTexture, 0);
    glUniform1i(uColourOp, static_cast<GLint>(ts(TextureStageState::ColourOp)));
    glUniform1i(uAlphaOp, static_cast<GLint>(ts(TextureStageState::AlphaOp)));
    glUniform1i(uLighting, rs(RenderState::Lighting) ? 1 : 0);
    glUniform1i(uAlphaTest, rs(RenderState::AlphaTestEnable) ? 1 : 0);
    glUniform1i(uAlphaFunc, static_cast<GLint>(rs(RenderState::AlphaFunc)));
    glUniform1i(uAlphaRef, static_cast<GLint>(rs(RenderState::AlphaRef)));

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, mTexture ? mTexture->Name() : mWhite);
    glBindSampler(0, mSampler);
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
    MakeCurrent();
    glBindFramebuffer(GL_FRAMEBUFFER, mTarget ? mTarget->Framebuffer() : mBackFramebuffer);
    const GlSurface* target = mTarget ? mTarget : mBackSurface;
    glViewport(0, 0, static_cast<GLsizei>(target->Width()), static_cast<GLsizei>(target->Height()));
    glBindVertexArray(mVao);
    mStream->Upload(static_cast<std::size_t>(minIndex + vertexCount) * mStride);
    glBindBuffer(GL_ARRAY_BUFFER, mStream->Name());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(1);
    // The colour word a << 24 | r << 16 | g << 8 | b is the bytes B, G, R, A.
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, 24, reinterpret_cast<const void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<const void*>(16));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndices->Name());
    ApplyStates();
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(triangleCount * 3), GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(startIndex) * 2));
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
    const GlSurface* target = mTarget ? mTarget : mBackSurface;
    glBindFramebuffer(GL_FRAMEBUFFER, target->Framebuffer());
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, static_cast<GLsizei>(target->Width()), static_cast<GLsizei>(target->Height()));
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
