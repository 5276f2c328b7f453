#pragma once
// One image on the device, with the pixel size of its image. Textures are shared and counted by
// the TextureManager; users never delete them.

#include "PlatformGraphics.h"
#include "Util/Vector2.h"

#include <string>

class Texture
{
public:
    explicit Texture(platform::GraphicsDevice* device);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // The name is lower-cased by the caller. A JPEG with an "_a.jpg" partner of the same size
    // gets the partner's red channel as alpha; every other image is decoded by the device.
    bool Load(const std::string& name);
    // A render-target texture in the default pool (released around every device reset).
    bool CreateRenderTexture(int width, int height);
    // Drops the device texture (kept size), for a render texture before a reset.
    void ReleaseDeviceTexture();

    // The level-0 surface, borrowed (no reference is kept for the caller), or null.
    platform::GraphicsSurface* GetSurface();
    platform::GraphicsTexture* GetDeviceTexture() const { return mDeviceTexture; }
    // Width and height in pixels; (0, 0) until loaded.
    const Vector2& GetSize() const { return mSize; }
    float GetWidth() const { return mSize.x; }
    float GetHeight() const { return mSize.y; }

    // Users beyond the first (0 = one user).
    int GetExtraRefs() const { return mExtraRefs; }
    void SetExtraRefs(int count) { mExtraRefs = count; }

    // Textures alive in the process.
    static int GetLiveCount();

private:
    bool LoadJpegPair(const std::string& name);
    void SetDeviceTexture(platform::GraphicsTexture* texture);

    platform::GraphicsDevice* mDevice = nullptr;
    platform::GraphicsTexture* mDeviceTexture = nullptr;
    platform::GraphicsSurface* mSurface = nullptr;
    Vector2 mSize;
    int mExtraRefs = 0;
};
