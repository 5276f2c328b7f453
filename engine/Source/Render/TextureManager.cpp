/*
 * Hands out one shared Texture per lower-cased image name and deletes it when its last user gives
 * it back. GetTexture and Unload must be paired, because the count lives in the texture and only
 * these calls keep it right. Render textures have no name or count; they live until the manager
 * ends and are released and rebuilt around a device reset.
 */
#include "Render/TextureManager.h"

#include "Render/Texture.h"
#include "Util/EngineLog.h"
#include "Util/StringUtil.h"

TextureManager* TextureManager::GetSingleton()
{
    return CheckedSingleton("TextureManager");
}

TextureManager::TextureManager(platform::GraphicsDevice* device) : mDevice(device)
{
}

TextureManager::~TextureManager()
{
    UnloadAll();
    // Render textures are not in the map; nothing else owns them.
    for (Texture* texture : mOwnedRenderTextures)
        delete texture;
    mOwnedRenderTextures.clear();
}

Texture* TextureManager::GetTexture(const std::string& name)
{
    std::string lower = name;
    StringToLower(lower);
    auto it = mTextures.find(lower);
    if (it != mTextures.end())
    {
        // The count leaves out the first user: three requests for one image leave it at 2, and the
        // third Unload deletes the texture.
        it->second->SetExtraRefs(it->second->GetExtraRefs() + 1);
        return it->second;
    }
    Texture* texture = new Texture(mDevice);
    if (!texture->Load(lower))
    {
        delete texture;
        EngineLog("NULL " + lower);
        return nullptr;
    }
    texture->SetExtraRefs(0);
    mTextures[lower] = texture;
    return texture;
}

void TextureManager::Unload(Texture* texture)
{
    if (texture == nullptr)
        return;
    // The map is keyed by name, so the pointer is searched for by value. It is not dereferenced
    // until a match is found.
    for (auto it = mTextures.begin(); it != mTextures.end(); ++it)
    {
        if (it->second != texture)
            continue;
        if (texture->GetExtraRefs() > 0)
        {
            texture->SetExtraRefs(texture->GetExtraRefs() - 1);
            return;
        }
        // The name is logged before the erase, which destroys the key.
        EngineLog("Unload Texture: " + it->first);
        delete texture;
        mTextures.erase(it);
        return;
    }
    EngineLog("Texture not find");
}

void TextureManager::UnloadAll()
{
    for (auto& entry : mTextures)
    {
        EngineLog("Unload Texture: " + entry.first);
        // Reference counts are ignored, so pointers from GetTexture must not be used after this.
        delete entry.second;
    }
    mTextures.clear();
    mRenderTextures.clear();
}

Texture* TextureManager::FindTexture(const std::string& name) const
{
    std::string lower = name;
    StringToLower(lower);
    auto it = mTextures.find(lower);
    return it != mTextures.end() ? it->second : nullptr;
}

Texture* TextureManager::CreateRenderTexture(int width, int height)
{
    Texture* texture = new Texture(mDevice);
    if (!texture->CreateRenderTexture(width, height))
    {
        delete texture;
        return nullptr;
    }
    mRenderTextures.push_back(texture);
    mOwnedRenderTextures.push_back(texture);
    return texture;
}

void TextureManager::ReleaseRenderTextures()
{
    for (Texture* texture : mRenderTextures)
        texture->ReleaseDeviceTexture();
}

void TextureManager::RestoreAllTextures()
{
    EngineLog("RestoreAllTextures - begin");
    for (Texture* texture : mRenderTextures)
    {
        // The size survives ReleaseDeviceTexture and serves as the request here. A failure is
        // logged and the remaining textures are still restored.
        if (!texture->CreateRenderTexture(static_cast<int>(texture->GetWidth()),
                                          static_cast<int>(texture->GetHeight())))
            EngineLog("Restore RenderTexture Failed");
    }
    EngineLog("RestoreAllTextures - end");
}
