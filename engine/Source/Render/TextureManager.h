#pragma once
// Shares textures by lower-cased file name with a reference count, so every sprite that shows
// one image file uses one texture.

#include "PlatformGraphics.h"
#include "Util/Singleton.h"

#include <map>
#include <string>
#include <vector>

class Texture;

class TextureManager : public Singleton<TextureManager>
{
public:
    explicit TextureManager(platform::GraphicsDevice* device);
    ~TextureManager();

    static TextureManager* GetSingleton();

    // The shared texture of the image, one more reference on it; null when it cannot be loaded
    // (nothing is stored, so the next request tries again).
    Texture* GetTexture(const std::string& name);
    // Gives one reference back; the last one deletes the texture. Null does nothing.
    void Unload(Texture* texture);
    void UnloadAll();

    // A render texture, kept in the list that the device reset walks.
    Texture* CreateRenderTexture(int width, int height);
    // Before a device reset: the render textures give up their device textures.
    void ReleaseRenderTextures();
    // After a device reset: the render textures are made again.
    void RestoreAllTextures();

    std::size_t GetTextureCount() const { return mTextures.size(); }
    // The texture stored under the lower-cased name, without adding a reference; null if none.
    Texture* FindTexture(const std::string& name) const;
    platform::GraphicsDevice* GetDevice() const { return mDevice; }

private:
    platform::GraphicsDevice* mDevice = nullptr;
    std::map<std::string, Texture*> mTextures;
    std::vector<Texture*> mRenderTextures;
    // Every render texture made here, deleted with the manager (UnloadAll only empties the
    // list that the reset walks).
    std::vector<Texture*> mOwnedRenderTextures;
};
