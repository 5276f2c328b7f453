#pragma once
// Owns the graphics device and is the only way anything reaches the screen. Drawables hand it
// one quad at a time; consecutive quads of one texture and blend mode are drawn as one batch
// from a single dynamic vertex buffer over a fixed index buffer. It maps the game area onto the
// back buffer (with side bars on wide displays), maps mouse points back, and rebuilds its device
// resources after the device is lost or the window mode changes.

#include "PlatformGraphics.h"
#include "Render/RenderData.h"
#include "Util/Colour.h"
#include "Util/Singleton.h"
#include "Util/Vector2.h"

class Sprite;
class Texture;
class TextureManager;

class RenderSystem : public Singleton<RenderSystem>
{
public:
    // Quads per batch at most, plus one: the index buffer holds this many.
    static constexpr unsigned kIndexedQuads = 1000;
    static constexpr unsigned kMaxVertices = 4000;

    RenderSystem(void* window, unsigned width, unsigned height, bool windowed);
    ~RenderSystem();

    static RenderSystem* GetSingleton();

    // Lost-device recovery, then the fixed render states.
    void BeginFrame();
    // Render target (null: the back buffer), projection, optional clear, vertex buffer locked.
    void BeginRender(bool clear, Texture* target);
    // Appends one quad to the batch, drawing the batch first when it must break. Outside a
    // BeginRender / EndRender pair the quad is dropped.
    void AddQuads(const RenderData* data);
    void EndRender();
    platform::GraphicsResult Present();
    // Rebuilds the device resources for the given mode.
    void ResetDevice(bool windowed);

    void SetupProjection(unsigned width, unsigned height);
    // A window point (back-buffer pixels) to a game point.
    Vector2 ScreenToGame(const Vector2& point);
    // Fills the two strips outside the game area with the sprite (only on displays wider than
    // the game area).
    void DrawSideBars(Sprite* sprite);
    void SetClearColour(const Colour& colour) { mClearColour = colour; }
    // Zoom border in game units, used by every later projection.
    void SetInset(float inset) { mInset = inset; }

    // A texture is being deleted: a batch that still points at it must not outlive it.
    void ForgetTexture(const Texture* texture);

    bool HasDevice() const { return mDevice != nullptr; }
    platform::GraphicsDevice* GetDevice() const { return mDevice; }
    TextureManager* GetTextureManager() const { return mTextureManager; }
    bool IsWindowed() const { return mWindowed; }
    bool IsDeviceLost() const { return mDeviceLost; }
    unsigned GetWidth() const { return mWidth; }
    unsigned GetHeight() const { return mHeight; }
    float GetInset() const { return mInset; }
    const Colour& GetClearColour() const { return mClearColour; }
    float GetAspect() const { return mAspect; }
    float GetOffset() const { return mOffset; }
    float GetScaledWidth() const { return mScaledWidth; }
    const platform::Matrix4& GetProjection() const { return mProjection; }
    const platform::PresentParameters& GetPresentParameters() const { return mPresentParams; }
    // Adapter identification for the start-up report.
    bool GetAdapterInfo(platform::AdapterInfo* info) const;

private:
    void Flush();
    void SetBlendMode(int mode);
    void UpdateAspect();
    void ApplyFixedStates();
    void ReleaseBuffers();
    bool CreateBuffers();

    platform::GraphicsSystem* mSystem = nullptr;
    platform::PresentParameters mPresentParams;
    platform::GraphicsDevice* mDevice = nullptr;
    platform::GraphicsBuffer* mVertexBuffer = nullptr;
    platform::GraphicsBuffer* mIndexBuffer = nullptr;
    TextureManager* mTextureManager = nullptr;
    platform::GraphicsSurface* mSavedTarget = nullptr;
    platform::GraphicsSurface* mSavedDepth = nullptr;
    void* mWindow = nullptr;

    bool mWindowed = true;
    unsigned mWidth = 0;
    unsigned mHeight = 0;
    bool mDeviceLost = false;
    bool mSceneOpen = false;

    // The batch.
    Vertex* mBatchVertices = nullptr;
    unsigned mBatchVertexCount = 0;
    unsigned mBatchQuadCount = 0;
    // The batch texture is unknown before the first reset and after the texture was deleted.
    bool mBatchTextureKnown = false;
    const Texture* mBatchTexture = nullptr;
    int mBatchBlendMode = 0;

    bool mRenderTargetSet = false;
    float mInset = 0.0f;
    Colour mClearColour{0.0f, 0.3f, 0.6f, 0.0f};
    float mAspect = 0.0f;
    float mOffset = 0.0f;
    float mScaledWidth = 0.0f;
    platform::Matrix4 mProjection;
    Vector2 mScreenToGame;
};
