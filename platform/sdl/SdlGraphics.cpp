// The graphics device on OpenGL 3.3 core through SDL2.
//
// The back buffer is the window's own when the window has the game's size (800 x 600): frames
// are drawn straight into it and Present only swaps. Where the picture must be scaled (full
// screen over a larger desktop) or kept for a read-back, it is an off-screen colour target of
// the game's size that Present copies onto the window, stretched over a desktop-size window, so
// a wide desktop shows the renderer's widened view with its side bars; a desktop taller than the
// game area shows it at full width with bars above and below. The GL context lives as long as
// the device: a reset only changes the swap interval and puts the states back at their
// defaults, and textures need no copy to survive it. The shader programs are in
// SdlGlPrograms.cpp, the buffers, textures and surfaces in SdlGlResources.cpp.

#include "../common/DriverVersion.h"
#include "../common/ImageDecode.h"
#include "../common/PointerMapping.h"
#include "../linux/LinuxInternal.h"
#include "PlatformGraphics.h"
#include "PlatformGraphicsHooks.h"
#include "SdlGlDevice.h"
#include "SdlInternal.h"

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

using namespace sdl::gl;

// Kilobytes of dedicated video memory under GL_NVX_gpu_memory_info.
constexpr GLenum kDedicatedVideoMemoryNvx = 0x9047;

unsigned gPendingLoss = 0;
bool gLossRequested = false;
bool gCaptureRequested = false;
bool gKeepBackBuffer = false;
std::vector<std::uint32_t> gCapture;
unsigned gCaptureWidth = 0;
unsigned gCaptureHeight = 0;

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

// Whether an alpha comparison against the reference fails no pixel but those whose alpha, in
// 8 bits, is 0.
bool OnlyZeroAlphaFails(std::uint32_t func, std::uint32_t ref)
{
    return (func == kCmpGreaterEqual && ref <= 1) || (func == kCmpGreater && ref == 0) ||
           (func == kCmpNotEqual && ref == 0);
}

} // namespace

namespace sdl
{

GlDevice* gDevice = nullptr;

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
    // Every texture is drawn from unit 0 through the one sampler: both stay bound for good.
    glGenSamplers(1, &mSampler);
    glSamplerParameteri(mSampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(mSampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, mSampler);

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
    if (!BuildProgram(key, program))
        return nullptr;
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
    info->driverVersion = ParseDriverVersion(info->version);
    os::QueryGlxRenderer(info);
    if (info->videoMemory == 0 && SDL_GL_ExtensionSupported("GL_NVX_gpu_memory_info"))
    {
        GLint kilobytes = 0;
        glGetIntegerv(kDedicatedVideoMemoryNvx, &kilobytes);
        if (glGetError() == GL_NO_ERROR && kilobytes > 0)
            info->videoMemory = static_cast<std::uint64_t>(kilobytes) << 10;
    }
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
    // A test that only fails pixels whose alpha rounds to 0 changes nothing under a blend of
    // source alpha onto inverse source alpha or onto one: such a pixel moves the target by
    // less than half a step of its 8 bits, which rounds back to what was there. The renderer's
    // own states are of this kind, so its pixels pay for no test at all.
    if (alphaFunc != 0 && blend &&
        OnlyZeroAlphaFails(static_cast<std::uint32_t>(alphaFunc), rs(RenderState::AlphaRef)) &&
        rs(RenderState::SrcBlend) == kBlendSrcAlpha &&
        (rs(RenderState::DestBlend) == kBlendInvSrcAlpha || rs(RenderState::DestBlend) == kBlendOne))
        alphaFunc = 0;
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
        glBindTexture(GL_TEXTURE_2D, texture);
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
    const std::size_t offset = mStream->Upload(static_cast<std::size_t>(minIndex + vertexCount) * mStride);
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

} // namespace sdl

namespace
{

using namespace sdl;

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
        if (!sdl::gl::LoadFunctions())
        {
            SDL_GL_DeleteContext(context);
            return GraphicsResult::Failed;
        }
        // A software rasteriser allocates its binned frame (a few kilobytes for each draw) and
        // frees it once the frame is shown: the heap keeps that memory instead of handing it back
        // to the system and faulting it in again, zero-filled, every frame.
        os::KeepFreedHeapMemory(64u << 20);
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
