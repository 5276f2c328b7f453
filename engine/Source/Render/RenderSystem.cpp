/*
 * Runs the graphics device through its frames and gathers quads into batches. A frame goes through
 * BeginFrame, then passes of BeginRender, AddQuads and EndRender, then Present. During a pass the
 * vertex buffer stays locked and mBatchVertices points into it; Flush unlocks it, draws and locks
 * it again when the texture, the blend mode or the space runs out. A non-null mBatchVertices
 * therefore means a held lock, which the release and reset paths check. After a loss, mDeviceLost
 * makes BeginFrame retry until the device and its buffers are back.
 */
#include "Render/RenderSystem.h"

#include "Log/SystemInfo.h"
#include "Render/Texture.h"
#include "Render/TextureManager.h"
#include "Util/EngineLog.h"

#include <cstring>

using platform::GraphicsResult;

namespace
{

constexpr unsigned kVertexBufferBytes = RenderSystem::kMaxVertices * sizeof(Vertex);
// Six two-byte indices for the two triangles of a quad: 1000 * 6 * 2 = 12000 bytes.
constexpr unsigned kIndexBufferBytes = RenderSystem::kIndexedQuads * 6 * 2;
constexpr unsigned kResetWaitMs = 100;

} // namespace

RenderSystem* RenderSystem::GetSingleton()
{
    return CheckedSingleton("RenderSystem");
}

// Start-up goes from graphics system to display mode, device, texture manager and first reset. A
// failure before the device exists returns early with mDevice null, which HasDevice reports.
RenderSystem::RenderSystem(void* window, unsigned width, unsigned height, bool windowed)
    : mWindow(window), mWindowed(windowed), mWidth(width), mHeight(height)
{
    // Every member has its value before the first early return, so a renderer without a device
    // still maps points and projects (all of it as if in a window).
    mAspect = height != 0 ? static_cast<float>(width) / static_cast<float>(height) : 0.0f;

    // The machine's part of the start-up report comes before the graphics system exists.
    SystemInfo systemInfo;
    systemInfo.LogSystemInfo();

    mSystem = platform::CreateGraphicsSystem();
    if (mSystem == nullptr)
    {
        REPORT_ENGINE("Failed to create Direct3D8 object");
        return;
    }
    EngineLog("Creating Direct3D");
    // Comes after the system is created, because in full screen it asks the system for the desktop
    // mode.
    UpdateAspect();

    platform::DisplayMode mode;
    if (mSystem->GetAdapterDisplayMode(&mode) != GraphicsResult::Ok)
    {
        EngineLog("Error GetAdapterDisplayMode");
        return;
    }

    mPresentParams.backBufferWidth = width;
    mPresentParams.backBufferHeight = height;
    mPresentParams.backBufferFormat = mode.format;
    mPresentParams.backBufferCount = 1;
    mPresentParams.windowed = windowed;
    mPresentParams.swapEffect = windowed ? platform::SwapEffect::Discard : platform::SwapEffect::Flip;
    mPresentParams.interval =
        windowed ? platform::PresentInterval::Default : platform::PresentInterval::Immediate;

    const platform::VertexProcessing attempts[] = {platform::VertexProcessing::Hardware,
                                                   platform::VertexProcessing::Mixed,
                                                   platform::VertexProcessing::Software};
    // The first kind of vertex processing that works wins. A failed attempt clears mDevice, so the
    // check after the loop sees null only when all three failed.
    for (platform::VertexProcessing processing : attempts)
    {
        if (mSystem->CreateDevice(mWindow, processing, mPresentParams, &mDevice) == GraphicsResult::Ok &&
            mDevice != nullptr)
            break;
        mDevice = nullptr;
    }
    if (mDevice == nullptr)
    {
        mSystem->Release();
        mSystem = nullptr;
        EngineLog("Error CreateDevice");
        return;
    }

    // The texture manager exists before the first reset, which restores its render textures.
    mTextureManager = new TextureManager(mDevice);
    // The first reset keeps the aspect just computed. A failed one leaves the device marked
    // lost, so the first frame tries again.
    mDeviceLost = false;
    // ResetDevice runs UpdateAspect again, and by then a full-screen device may have switched the
    // display to the game's own mode. A 1920 x 1080 desktop would give 1.778 before that but 1.333
    // after a switch to 800 x 600, and the side bars would vanish.
    const float aspect = mAspect;
    ResetDevice(windowed);
    mAspect = aspect;
    LogAdapterInfo(mSystem);
}

// The order matters: the open pass ends while its buffer still exists, the buffers and the texture
// manager go while the device is alive, and the device goes before the system that created it.
RenderSystem::~RenderSystem()
{
    if (mDevice != nullptr && mBatchVertices != nullptr)
        EndRender();
    ReleaseBuffers();
    delete mTextureManager;
    mTextureManager = nullptr;
    if (mSavedTarget != nullptr)
        mSavedTarget->Release();
    if (mSavedDepth != nullptr)
        mSavedDepth->Release();
    mSavedTarget = mSavedDepth = nullptr;
    if (mDevice != nullptr)
        mDevice->Release();
    mDevice = nullptr;
    if (mSystem != nullptr)
        mSystem->Release();
    mSystem = nullptr;
}

bool RenderSystem::GetAdapterInfo(platform::AdapterInfo* info) const
{
    return mSystem != nullptr && info != nullptr && mSystem->GetAdapterInfo(info) == GraphicsResult::Ok;
}

// In full screen the wider of desktop and game wins. For an 800 x 600 game, a 1920 x 1080 desktop
// gives 1.778, while a 1280 x 1024 one (1.25) leaves the game's 1.333. If the mode can't be read,
// the previous aspect stays.
void RenderSystem::UpdateAspect()
{
    const float gameAspect = static_cast<float>(mWidth) / static_cast<float>(mHeight);
    if (mWindowed)
        mAspect = gameAspect;
    else
    {
        platform::DisplayMode mode;
        if (mSystem == nullptr || mSystem->GetAdapterDisplayMode(&mode) != GraphicsResult::Ok ||
            mode.height == 0)
        {
            EngineLog("Error GetAdapterDisplayMode");
            return;
        }
        const float desktopAspect = static_cast<float>(mode.width) / static_cast<float>(mode.height);
        mAspect = desktopAspect > gameAspect ? desktopAspect : gameAspect;
    }
    // Both are worked out anew by the next SetupProjection.
    mOffset = 0.0f;
    mScaledWidth = 0.0f;
}

void RenderSystem::ReleaseBuffers()
{
    if (mDevice == nullptr)
        return;
    if (mVertexBuffer != nullptr)
    {
        // The lock has to end before the buffer is released, and the batch counters go with it so
        // that a later Flush finds nothing to draw.
        if (mBatchVertices != nullptr)
            mVertexBuffer->Unlock();
        mBatchVertices = nullptr;
        mBatchVertexCount = 0;
        mBatchQuadCount = 0;
        // Unbound first, because the device keeps its own reference to a bound buffer, and
        // Direct3D refuses a reset while a default-pool buffer is alive.
        mDevice->SetStreamSource(nullptr, 0);
        mVertexBuffer->Release();
        mVertexBuffer = nullptr;
    }
    if (mIndexBuffer != nullptr)
    {
        mDevice->SetIndices(nullptr, 0);
        mIndexBuffer->Release();
        mIndexBuffer = nullptr;
    }
}

// Needs a device and expects ReleaseBuffers to have run, since both pointers are overwritten.
// Whatever a failure leaves behind is freed by the next ReleaseBuffers.
bool RenderSystem::CreateBuffers()
{
    if (mDevice->CreateVertexBuffer(kVertexBufferBytes, platform::kVertexFormatXyzColourUv,
                                    platform::MemoryPool::Default, &mVertexBuffer) != GraphicsResult::Ok ||
        mVertexBuffer == nullptr)
    {
        mVertexBuffer = nullptr;
        EngineLog("Can't create vertex buffer");
        return false;
    }
    mDevice->SetVertexFormat(platform::kVertexFormatXyzColourUv);
    mDevice->SetStreamSource(mVertexBuffer, sizeof(Vertex));

    if (mDevice->CreateIndexBuffer(kIndexBufferBytes, platform::MemoryPool::Default, &mIndexBuffer) !=
            GraphicsResult::Ok ||
        mIndexBuffer == nullptr)
    {
        mIndexBuffer = nullptr;
        EngineLog("Can't create index buffer");
        return false;
    }
    void* data = nullptr;
    if (mIndexBuffer->Lock(false, &data) != GraphicsResult::Ok || data == nullptr)
    {
        EngineLog("Can't lock index buffer");
        return false;
    }
    std::uint16_t* index = static_cast<std::uint16_t*>(data);
    // The indices never change afterwards, so each quad needs only its four vertices, given in
    // order around its edge. Quad 1 gets 4, 5, 6 and 6, 7, 4, two triangles sharing a diagonal.
    // The last index is 3999, well within 16 bits.
    for (unsigned q = 0; q < kIndexedQuads; ++q)
    {
        const std::uint16_t base = static_cast<std::uint16_t>(q * 4);
        *index++ = base;
        *index++ = static_cast<std::uint16_t>(base + 1);
        *index++ = static_cast<std::uint16_t>(base + 2);
        *index++ = static_cast<std::uint16_t>(base + 2);
        *index++ = static_cast<std::uint16_t>(base + 3);
        *index++ = base;
    }
    mIndexBuffer->Unlock();
    mDevice->SetIndices(mIndexBuffer, 0);
    return true;
}

// Lets go of everything tied to the old device state, resets, then restores textures before
// buffers and states. It doesn't clear mDeviceLost; BeginFrame does that once the device tests
// fine and has both buffers.
void RenderSystem::ResetDevice(bool windowed)
{
    if (mDevice == nullptr)
        return;
    // A pass still open would keep the vertex buffer locked through its release.
    if (mBatchVertices != nullptr)
        EndRender();

    // The saved surfaces are references into the device, so they must go before the reset;
    // BeginRender fetches them again when it next needs them.
    if (mSavedTarget != nullptr)
        mSavedTarget->Release();
    if (mSavedDepth != nullptr)
        mSavedDepth->Release();
    mSavedTarget = mSavedDepth = nullptr;
    mRenderTargetSet = false;
    if (mTextureManager != nullptr)
        mTextureManager->ReleaseRenderTextures();
    ReleaseBuffers();

    // Set before UpdateAspect, which reads it to choose between game and desktop aspect.
    mWindowed = windowed;
    UpdateAspect();
    mPresentParams.windowed = windowed;
    mPresentParams.swapEffect = windowed ? platform::SwapEffect::Discard : platform::SwapEffect::Flip;
    mPresentParams.interval =
        windowed ? platform::PresentInterval::Default : platform::PresentInterval::Immediate;

    if (mDevice->Reset(mPresentParams) != GraphicsResult::Ok)
    {
        // Marked lost so that the next frame tries again, also after a mode switch that a
        // device which never reports loss refused.
        mDeviceLost = true;
        return;
    }
    platform::WaitAfterReset(kResetWaitMs);

    if (mTextureManager != nullptr)
        mTextureManager->RestoreAllTextures();
    if (!CreateBuffers())
        return;

    // AddQuads touches the device only when texture or blend mode differ from these records, so
    // they must match what the device has after the reset: no texture, and the factors of blend
    // mode 0 set just below.
    mBatchTextureKnown = true;
    mBatchTexture = nullptr;
    mBatchBlendMode = 0;
    mDevice->SetRenderState(platform::RenderState::SrcBlend, platform::kBlendSrcAlpha);
    mDevice->SetRenderState(platform::RenderState::DestBlend, platform::kBlendInvSrcAlpha);
    // The reset put every state back at its default; the frame that follows draws with these.
    ApplyFixedStates();
}

// Needs a device. The blend factors are left out on purpose of this set: they belong to the batch,
// which tracks them in mBatchBlendMode.
void RenderSystem::ApplyFixedStates()
{
    using platform::RenderState;
    using platform::TextureStageState;
    mDevice->SetRenderState(RenderState::CullMode, platform::kCullNone);
    mDevice->SetRenderState(RenderState::Lighting, 0);
    mDevice->SetRenderState(RenderState::AlphaBlendEnable, 1);
    mDevice->SetRenderState(RenderState::AlphaTestEnable, 1);
    // With the greater-or-equal test, pixels of alpha 0 are dropped and those from 1 up are drawn.
    mDevice->SetRenderState(RenderState::AlphaRef, 1);
    mDevice->SetRenderState(RenderState::AlphaFunc, platform::kCmpGreaterEqual);
    // Texture times vertex colour, so a white opaque vertex shows the texture unchanged.
    mDevice->SetTextureStageState(TextureStageState::ColourOp, platform::kOpModulate);
    mDevice->SetTextureStageState(TextureStageState::ColourArg1, platform::kArgTexture);
    mDevice->SetTextureStageState(TextureStageState::ColourArg2, platform::kArgDiffuse);
    mDevice->SetTextureStageState(TextureStageState::AlphaOp, platform::kOpModulate);
    mDevice->SetTextureStageState(TextureStageState::AlphaArg1, platform::kArgTexture);
    mDevice->SetTextureStageState(TextureStageState::AlphaArg2, platform::kArgDiffuse);
    mDevice->SetTextureStageState(TextureStageState::MipFilter, platform::kFilterLinear);
    mDevice->SetTextureStageState(TextureStageState::MagFilter, platform::kFilterLinear);
    mDevice->SetTextureStageState(TextureStageState::MinFilter, platform::kFilterLinear);
    mDevice->SetRenderState(RenderState::ZWriteEnable, 1);
}

// While the device is lost, each call makes one attempt at recovery and returns without setting
// states, unless the device turns out to be ready.
void RenderSystem::BeginFrame()
{
    if (mDevice == nullptr)
        return;
    if (mDeviceLost)
    {
        switch (mDevice->TestCooperativeLevel())
        {
        case GraphicsResult::Ok:
            // A device that is fine but has no buffers had a reset refused (a mode switch):
            // try again rather than stay without buffers.
            if (mVertexBuffer == nullptr || mIndexBuffer == nullptr)
            {
                ResetDevice(mWindowed);
                return;
            }
            // Usually reached a frame after a successful reset, as ResetDevice leaves the flag
            // set.
            mDeviceLost = false;
            break;
        case GraphicsResult::DeviceNotReset:
            ResetDevice(mWindowed);
            return;
        // Still lost, so a reset can't work yet; the next frame tests again.
        default:
            return;
        }
    }
    ApplyFixedStates();
}

void RenderSystem::BeginRender(bool clear, Texture* target)
{
    if (mDevice == nullptr)
        return;
    if (mBatchVertices != nullptr)
        EndRender();
    if (target != nullptr)
    {
        // Fetched once and kept until the next reset, because each fetch takes a reference and a
        // second one would overwrite the first without releasing it.
        if (mSavedTarget == nullptr && mDevice->GetRenderTarget(&mSavedTarget) != GraphicsResult::Ok)
        {
            mSavedTarget = nullptr;
            REPORT_ENGINE("Could not get previous render target.");
        }
        // The device has no depth buffer; a missing one is not an error.
        if (mSavedDepth == nullptr && mDevice->GetDepthStencilSurface(&mSavedDepth) != GraphicsResult::Ok)
            mSavedDepth = nullptr;
        platform::GraphicsSurface* surface = target->GetSurface();
        if (surface == nullptr || mDevice->SetRenderTarget(surface, mSavedDepth) != GraphicsResult::Ok)
            REPORT_ENGINE("Error: Could not set render target.");
        else
            mRenderTargetSet = true;
    }

    // The game size is used for a texture target as well, so drawables keep the same coordinates
    // there.
    SetupProjection(mWidth, mHeight);
    if (clear)
        mDevice->Clear(mClearColour.ToARGB());
    mDevice->BeginScene();
    // Kept apart from mBatchVertices so that EndRender closes the scene even when the lock below
    // fails.
    mSceneOpen = true;
    // The batch state carries over from the last pass (and from quads added outside one): the
    // device keeps what was set, and a deleted texture is forgotten as it goes.
    if (mVertexBuffer != nullptr)
    {
        void* data = nullptr;
        // After a failed lock the pointer stays null, and AddQuads then copies nothing.
        if (mVertexBuffer->Lock(false, &data) == GraphicsResult::Ok)
            mBatchVertices = static_cast<Vertex*>(data);
        mBatchVertexCount = 0;
        mBatchQuadCount = 0;
    }
}

// A block of more than 4000 vertices is dropped, which also keeps the subtraction in the space
// test from wrapping below zero.
void RenderSystem::AddQuads(const RenderData* data)
{
    if (data == nullptr || mDevice == nullptr)
        return;
    const unsigned count = data->mVertexCount;
    if (count > kMaxVertices)
        return;
    const bool textureDiffers = !mBatchTextureKnown || data->mTexture != mBatchTexture;
    const bool blendDiffers = data->mBlendMode != mBatchBlendMode;
    // With four vertices a quad, the batch breaks at 3996, so it holds 999 quads at most.
    if (textureDiffers || blendDiffers || mBatchVertexCount >= kMaxVertices - count)
    {
        // The gathered quads must be drawn before the device gets another texture or blend mode,
        // or they would be drawn with the new one.
        Flush();
        if (textureDiffers)
        {
            mDevice->SetTexture(data->mTexture != nullptr ? data->mTexture->GetDeviceTexture() : nullptr);
            mBatchTexture = data->mTexture;
            mBatchTextureKnown = true;
        }
        if (blendDiffers)
        {
            SetBlendMode(data->mBlendMode);
            mBatchBlendMode = data->mBlendMode;
        }
    }
    // Checked only now, since the Flush above may have failed to lock the buffer again.
    if (mBatchVertices != nullptr && data->mVertexData != nullptr)
    {
        std::memcpy(mBatchVertices + mBatchVertexCount, data->mVertexData, count * sizeof(Vertex));
        mBatchVertexCount += count;
        // One call counts as one quad whatever its vertex count, so the block must hold exactly
        // four vertices to match the index pattern.
        mBatchQuadCount += 1;
    }
}

// The buffer is unlocked for the draw and locked again for more quads; 250 quads draw 1000
// vertices as 500 triangles. If the new lock fails, quads are dropped until a later BeginRender
// succeeds. An empty batch returns early and leaves the lock as it is.
void RenderSystem::Flush()
{
    if (mBatchVertexCount == 0 || mVertexBuffer == nullptr)
        return;
    mVertexBuffer->Unlock();
    mDevice->DrawIndexedTriangles(0, mBatchQuadCount * 4, 0, mBatchQuadCount * 2);
    mBatchVertexCount = 0;
    mBatchQuadCount = 0;
    void* data = nullptr;
    mBatchVertices =
        mVertexBuffer->Lock(true, &data) == GraphicsResult::Ok ? static_cast<Vertex*>(data) : nullptr;
}

// AddQuads calls this after Flush, because the factors apply when a batch is drawn. An unknown
// mode leaves the device's factors alone.
void RenderSystem::SetBlendMode(int mode)
{
    std::uint32_t dest;
    switch (mode)
    {
    case 0:
        dest = platform::kBlendInvSrcAlpha;
        break;
    case 1:
        dest = platform::kBlendInvSrcColour;
        break;
    case 2:
        dest = platform::kBlendOne;
        break;
    default:
        return;
    }
    mDevice->SetRenderState(platform::RenderState::SrcBlend, platform::kBlendSrcAlpha);
    mDevice->SetRenderState(platform::RenderState::DestBlend, dest);
}

// Each of the three steps has its own condition, so a call without an open pass does nothing.
void RenderSystem::EndRender()
{
    if (mDevice == nullptr)
        return;
    if (mBatchVertices != nullptr)
    {
        Flush();
        // Flush leaves the buffer locked unless its new lock failed, so the last unlock happens
        // here.
        if (mBatchVertices != nullptr)
            mVertexBuffer->Unlock();
        mBatchVertices = nullptr;
    }
    if (mSceneOpen)
    {
        mDevice->EndScene();
        mSceneOpen = false;
    }
    if (mRenderTargetSet)
    {
        if (mSavedTarget == nullptr ||
            mDevice->SetRenderTarget(mSavedTarget, mSavedDepth) != GraphicsResult::Ok)
            REPORT_ENGINE("Error: Could not set back to previous render target.");
        // Restored (or given up): later passes draw to the back buffer without asking again.
        mRenderTargetSet = false;
    }
}

GraphicsResult RenderSystem::Present()
{
    if (mDevice == nullptr)
        return GraphicsResult::Failed;
    const GraphicsResult result = mDevice->Present();
    // Only marks the loss; recovery waits for the next BeginFrame, and other failures are left to
    // the caller.
    if (result == GraphicsResult::DeviceLost)
        mDeviceLost = true;
    return result;
}

// Keeps the full height and widens the view. For 800 x 600 at aspect 1.778, the scaled width
// 1066.67 is cut to 1066 and the offset is (1066 - 800) / 2 = 133, so x runs from -133 to 933.
void RenderSystem::SetupProjection(unsigned width, unsigned height)
{
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    mScaledWidth = h * mAspect;
    const float truncated = static_cast<float>(static_cast<int>(mScaledWidth));
    mOffset = (truncated - w) * 0.5f;
    // Float rounding must never put the view inside the game area.
    if (mOffset < 0.0f)
        mOffset = 0.0f;
    // Scales the border for a 4:3 area: an inset of 6 takes about 8 from each side and 6 from top
    // and bottom, which keeps 800 x 600 in proportion.
    const float k = mInset * 1.333f;
    // Game y grows downwards, so it is negated and then moved up by the height: 0 lands at the top
    // and h at the bottom. The half units line up texels with pixel centres, as Direct3D 8 needs.
    // Swapping flip and shift would move the picture out of view.
    const platform::Matrix4 flip = platform::MatrixScaling(1.0f, -1.0f, 1.0f);
    const platform::Matrix4 shift = platform::MatrixTranslation(-0.5f, h + 0.5f, 0.0f);
    const platform::Matrix4 ortho = platform::MatrixOrthoOffCenterLH(k - mOffset, truncated - mOffset - k,
                                                                     mInset, h - mInset, 0.0f, 1.0f);
    mProjection = platform::MatrixMultiply(platform::MatrixMultiply(flip, shift), ortho);
    if (mDevice == nullptr)
        return;
    mDevice->SetTransform(platform::TransformKind::Projection, mProjection);
    mDevice->SetTransform(platform::TransformKind::View, platform::MatrixIdentity());
}

Vector2 RenderSystem::ScreenToGame(const Vector2& point)
{
    const float p11 = mProjection.m[0][0];
    // Without a horizontal scale there is nothing to invert, so the point comes back unchanged
    // instead of dividing by zero.
    if (p11 == 0.0f)
    {
        mScreenToGame = point;
        return mScreenToGame;
    }
    // Stretches the window's width over the widened view, then shifts by the left bar. With the
    // 800 x 600 numbers above, 0 maps to -133 and 800 to about 932. The inset enters through p11,
    // and y passes through as it is.
    const float x = (1.0f / p11) / ((mScaledWidth - 2.0f * mOffset) * 0.5f) * point.x - mOffset;
    mScreenToGame.Set(x, point.y);
    return mScreenToGame;
}

void RenderSystem::ForgetTexture(const Texture* texture)
{
    if (texture == nullptr || !mBatchTextureKnown || texture != mBatchTexture)
        return;
    // Quads already gathered still reference the device texture: draw them now.
    Flush();
    // Marked unknown rather than just null, so the next AddQuads sets its texture even if it has
    // none or a new one sits at the same address.
    mBatchTextureKnown = false;
    mBatchTexture = nullptr;
    if (mDevice != nullptr)
        mDevice->SetTexture(nullptr);
}
