/*
 * Owns the GL objects behind surfaces, buffers and textures and keeps the device's records in step
 * with them. Buffers and textures enter the device's sets when made; their destructors make the
 * device forget them and delete the GL names only while that device is still the current one.
 * Vertex data streams through a ring, while index data is replaced whole. Code here that changes a
 * binding the device caches calls ForgetBindings, or the device would skip a bind it needs.
 */
#include "SdlGlDevice.h"

#include <cstring>

namespace platform::sdl
{

using namespace gl;

void GlSurface::AddRef()
{
    ++mRefs;
    if (gDevice != nullptr)
        gDevice->SurfaceRefs(1);
}

void GlSurface::Release()
{
    // A surplus release is ignored, so neither the unsigned count nor the device's total goes
    // below what was added.
    if (mRefs == 0)
        return;
    --mRefs;
    if (gDevice != nullptr)
        gDevice->SurfaceRefs(-1);
}

GlBuffer::GlBuffer(GlDevice* device, std::size_t size, bool index, MemoryPool pool)
    : mDevice(device), mData(size), mIndex(index), mPool(pool)
{
    glGenBuffers(1, &mName);
    device->mBuffers.insert(this);
}

GlBuffer::~GlBuffer()
{
    // Once the device is gone its GL names are too, so there is nothing to delete.
    if (gDevice == mDevice && mDevice != nullptr)
    {
        mDevice->Forget(this);
        glDeleteBuffers(1, &mName);
    }
}

// Returns the byte offset of the data in the GL buffer. The vertex path binds nothing itself: the
// buffer must already be bound to GL_ARRAY_BUFFER.
std::size_t GlBuffer::Upload(std::size_t bytes)
{
    if (bytes > mData.size())
        bytes = mData.size();
    if (!mDirty)
        return mOffset;
    const GLenum target = mIndex ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER;
    mDirty = false;
    if (mIndex)
    {
        glBindBuffer(target, mName);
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
    // With a store of 4000 bytes and mNext at 3500, a batch of 600 doesn't fit: the whole store is
    // invalidated and writing restarts at 0. Until then each batch takes untouched bytes, which is
    // why the unsynchronised map can't disturb draws still pending.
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
        glBufferSubData(target, static_cast<GLintptr>(mNext), static_cast<GLsizeiptr>(bytes), mData.data());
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

GlTexture::GlTexture(GlDevice* device, unsigned width, unsigned height, TextureUsage usage, MemoryPool pool)
    : mDevice(device), mWidth(width), mHeight(height), mPool(pool), mSurface(0, width, height)
{
    glGenTextures(1, &mName);
    glBindTexture(GL_TEXTURE_2D, mName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    // Level 0 is the only one, and without this limit a mipmapping filter would find the texture
    // incomplete.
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

GlTexture::~GlTexture()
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

void GlTexture::Upload(const std::uint32_t* texels)
{
    glBindTexture(GL_TEXTURE_2D, mName);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Rows are tightly packed, so texels must hold mWidth * mHeight values; the row length is
    // reset below because it is global state.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(mWidth));
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(mWidth), static_cast<GLsizei>(mHeight),
                    GL_BGRA, GL_UNSIGNED_BYTE, texels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    mDevice->ForgetBindings();
}

} // namespace platform::sdl
