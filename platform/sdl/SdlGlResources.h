#pragma once
// The device's resources: render-target surfaces, vertex and index buffers, textures. Each
// knows the device that made it and leaves it alone once that device is gone.

#include "PlatformGraphics.h"
#include "SdlGl.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::sdl
{

class GlDevice;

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

class GlBuffer : public GraphicsBuffer
{
public:
    GlBuffer(GlDevice* device, std::size_t size, bool index, MemoryPool pool);
    ~GlBuffer() override;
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
    // the store orphaned and writing starts again at its head; the device has the vertex buffer
    // bound as the array buffer by then. Returns the byte offset at which the data now lies.
    std::size_t Upload(std::size_t bytes);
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
    GlTexture(GlDevice* device, unsigned width, unsigned height, TextureUsage usage, MemoryPool pool);
    ~GlTexture() override;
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
    void Upload(const std::uint32_t* texels);
    GLuint Name() const { return mName; }
    MemoryPool Pool() const { return mPool; }
    GlSurface* Surface() { return &mSurface; }

private:
    GlDevice* mDevice;
    unsigned mWidth;
    unsigned mHeight;
    MemoryPool mPool;
    GLuint mName = 0;
    std::vector<std::uint32_t> mStaging;
    bool mLocked = false;
    GlSurface mSurface;
};

} // namespace platform::sdl
