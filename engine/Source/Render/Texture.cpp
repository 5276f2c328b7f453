/*
 * Loads one image into a device texture, or creates an empty render target, and holds the single
 * reference to it. Load first tries a JPEG with a separate mask picture, merging the two by hand,
 * and otherwise lets the device decode the file. Every new device texture goes through
 * SetDeviceTexture, which releases the one before. The renderer is told to forget the texture
 * before its device texture is dropped by the destructor or ReleaseDeviceTexture.
 */
#include "Render/Texture.h"

#include "File/FileData.h"
#include "File/FileSysManager.h"
#include "Render/JpegImage.h"
#include "Render/RenderSystem.h"
#include "Util/DataFault.h"
#include "Util/EngineLog.h"
#include "Util/ReportAssert.h"

#include <cstring>

using platform::GraphicsResult;

namespace
{
int gLiveTextures = 0;
} // namespace

Texture::Texture(platform::GraphicsDevice* device) : mDevice(device)
{
    // Logged before counting up, while the destructor logs after counting down, so the first
    // texture writes 0 both when created and when freed last.
    EngineLog("Create Texture " + std::to_string(gLiveTextures));
    ++gLiveTextures;
}

Texture::~Texture()
{
    // The renderer must not keep batching against an image that is gone (its address or its
    // device name may be reused at once).
    if (RenderSystem::mSingleton != nullptr)
        RenderSystem::mSingleton->ForgetTexture(this);
    SetDeviceTexture(nullptr);
    --gLiveTextures;
    EngineLog("Free Texture " + std::to_string(gLiveTextures));
}

int Texture::GetLiveCount()
{
    return gLiveTextures;
}

// Takes over the caller's reference without adding one. The cached surface is cleared because it
// belonged to the previous texture.
void Texture::SetDeviceTexture(platform::GraphicsTexture* texture)
{
    if (mDeviceTexture != nullptr)
        mDeviceTexture->Release();
    mDeviceTexture = texture;
    mSurface = nullptr;
}

void Texture::ReleaseDeviceTexture()
{
    // The size is left alone, because the TextureManager reads it to make a render texture of the
    // same size after the reset.
    if (mDeviceTexture != nullptr && RenderSystem::mSingleton != nullptr)
        RenderSystem::mSingleton->ForgetTexture(this);
    SetDeviceTexture(nullptr);
}

platform::GraphicsSurface* Texture::GetSurface()
{
    if (mDeviceTexture == nullptr)
        return nullptr;
    // The pointer is good only while this device texture is held, so ask again after a load,
    // release or restore.
    mSurface = mDeviceTexture->GetSurfaceLevel0();
    // Borrowed: the texture keeps the surface alive.
    if (mSurface != nullptr)
        mSurface->Release();
    return mSurface;
}

// The result says whether the name was dealt with, not whether a texture exists. False sends Load
// on to the device decoder; true ends the attempt, even when creating or locking the texture
// failed.
bool Texture::LoadJpegPair(const std::string& name)
{
    const std::size_t dot = name.rfind('.');
    // For "hero.jpg" the mask is "hero_a.jpg".
    const std::string partner = name.substr(0, dot) + "_a.jpg";

    // The mask is tried first, so a JPEG without one returns before its picture is decoded here.
    JpegImage* alpha = LoadJpegImage(partner);
    if (alpha == nullptr)
        return false;
    JpegImage* colour = LoadJpegImage(name);
    if (colour == nullptr)
    {
        FreeJpegImage(alpha);
        return false;
    }
    // The copy loop uses one width and height for both images, so a smaller mask would be read
    // past its end.
    if (colour->width != alpha->width || colour->height != alpha->height)
    {
        DataFault(partner, "mask differs in size from its picture; the picture is drawn without it");
        FreeJpegImage(colour);
        FreeJpegImage(alpha);
        return false;
    }

    platform::GraphicsTexture* texture = nullptr;
    if (mDevice == nullptr ||
        mDevice->CreateTexture(colour->width, colour->height, platform::TextureUsage::Normal,
                               platform::PixelFormat::A8R8G8B8, platform::MemoryPool::Managed,
                               &texture) != GraphicsResult::Ok ||
        texture == nullptr)
    {
        FreeJpegImage(colour);
        FreeJpegImage(alpha);
        REPORT_ENGINE("Create Texture *.jpg  Failed");
        return true; // handled: the caller must not try the other path
    }
    platform::LockedRect locked;
    if (texture->LockRect(&locked) != GraphicsResult::Ok || locked.bits == nullptr)
    {
        texture->Release();
        FreeJpegImage(colour);
        FreeJpegImage(alpha);
        REPORT_ENGINE("LockRect *.jpg  Failed");
        return true;
    }
    const std::uint32_t width = colour->width;
    const std::uint32_t height = colour->height;
    for (std::uint32_t y = 0; y < height; ++y)
    {
        // Pitch is the length of a device row in bytes and can exceed width times four, so rows
        // are stepped in bytes. The decoded images are packed with exactly width pixels per row.
        std::uint32_t* row = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(locked.bits) +
                                                              static_cast<std::size_t>(y) * locked.pitch);
        const std::uint32_t* c = colour->pixels + static_cast<std::size_t>(y) * width;
        const std::uint32_t* a = alpha->pixels + static_cast<std::size_t>(y) * width;
        for (std::uint32_t x = 0; x < width; ++x)
        {
            const std::uint32_t r = c[x] & 0xFF;
            const std::uint32_t g = (c[x] >> 8) & 0xFF;
            const std::uint32_t b = (c[x] >> 16) & 0xFF;
            // The decoded pixels hold red in the low byte, whereas the device format wants blue
            // there and alpha on top. Picture 0x00302010 with mask red 0x80 becomes 0x80102030.
            row[x] = ((a[x] & 0xFF) << 24) | (r << 16) | (g << 8) | b;
        }
    }
    texture->UnlockRect();
    // The reference from CreateTexture passes to this object, so it is not released here.
    SetDeviceTexture(texture);
    mSize.Set(static_cast<float>(width), static_cast<float>(height));
    EngineLog("_Create Texture: " + name);
    FreeJpegImage(colour);
    FreeJpegImage(alpha);
    return true;
}

bool Texture::Load(const std::string& name)
{
    // The pair loader can report the name as handled without having made a texture, so the result
    // comes from the device texture itself.
    if (name.find(".jpg") != std::string::npos && LoadJpegPair(name))
        return mDeviceTexture != nullptr;

    FileData file;
    FileSysManager* files = FileSysManager::GetSingleton();
    if (files == nullptr || !files->FindFileData(name, file, "rb"))
    {
        EngineLog("File not load: " + name);
        DataFault(name, "picture not found");
        SetDeviceTexture(nullptr);
        return false;
    }
    platform::GraphicsTexture* texture = nullptr;
    platform::ImageInfo info;
    if (mDevice == nullptr ||
        mDevice->CreateTextureFromFileInMemory(file.GetData(), file.GetSize(), platform::MemoryPool::Managed,
                                               &texture, &info) != GraphicsResult::Ok ||
        texture == nullptr)
    {
        EngineLog("Create Texture Failed: " + name);
        DataFault(name, "picture cannot be decoded");
        SetDeviceTexture(nullptr);
        return false;
    }
    SetDeviceTexture(texture);
    mSize.Set(static_cast<float>(info.width), static_cast<float>(info.height));
    EngineLog("Create Texture: " + name);
    return true;
}

bool Texture::CreateRenderTexture(int width, int height)
{
    platform::GraphicsTexture* texture = nullptr;
    // The sizes are checked before the casts, since a negative int would turn into a huge unsigned
    // value. On failure the existing device texture and size stay as they were.
    if (mDevice == nullptr || width <= 0 || height <= 0 ||
        mDevice->CreateTexture(static_cast<unsigned>(width), static_cast<unsigned>(height),
                               platform::TextureUsage::RenderTarget, platform::PixelFormat::A8R8G8B8,
                               platform::MemoryPool::Default, &texture) != GraphicsResult::Ok ||
        texture == nullptr)
    {
        REPORT_ENGINE("Create RenderTexture  Failed");
        return false;
    }
    SetDeviceTexture(texture);
    mSize.Set(static_cast<float>(width), static_cast<float>(height));
    return true;
}
