#pragma once
// The textured quad every image on screen is made of: four vertices, a shared texture taken by
// image name, a source rectangle in texture pixels, a colour, a blend mode and two mirror flags.

#include "Render/RenderData.h"
#include "Util/Colour.h"
#include "Util/Rect.h"
#include "Util/Vector2.h"

#include <cstdint>
#include <string>

class LuaObject;
class Texture;

class SpriteBase
{
public:
    SpriteBase();
    virtual ~SpriteBase();

    // Owns a vertex array and a texture reference.
    SpriteBase(const SpriteBase&) = delete;
    SpriteBase& operator=(const SpriteBase&) = delete;

    // Stores the rectangle (texture pixels) and recomputes the texture coordinates.
    virtual void SetSrcRect(int x1, int y1, int x2, int y2);
    // Truncates towards zero and calls the integer version.
    virtual void SetSrcRect(const Rect& rect);
    // Stores the colour and sets it on all four vertices.
    virtual void SetColour(float r, float g, float b, float a);
    // Calls the four-number version, so an override of that one takes effect.
    virtual void SetColour(const Colour& colour);

    // The quad of the source rectangle at the origin, spanning the whole texture, white.
    void InitVertices();
    // Gives the current texture back and takes the named one. An image that cannot be loaded
    // leaves the sprite untextured with its earlier rectangle and texture size.
    void SetImage(const std::string& name);
    std::string GetImageName() const { return mImageName; }
    Texture* GetTexture() const { return mRenderData.mTexture; }
    float GetTextureWidth() const { return static_cast<float>(mTextureWidth); }
    float GetTextureHeight() const { return static_cast<float>(mTextureHeight); }

    void SetPos(float x, float y) { mPos.Set(x, y); }
    const Vector2& GetPos() const { return mPos; }
    const Rect& GetSrcRect() const { return mSrcRect; }
    const Colour& GetColour() const { return mColour; }

    // 0 ordinary alpha, 1 inverse source colour, 2 additive.
    void SetBlendMode(int mode) { mRenderData.mBlendMode = mode; }
    int GetBlendMode() const { return mRenderData.mBlendMode; }
    bool IsMirroredH() const { return mMirrorH != 0; }
    bool IsMirroredV() const { return mMirrorV != 0; }

    // Texture scroll: adds du and dv to the coordinates of all four vertices.
    void MoveUV(float du, float dv);

    // Reads a sprite description table ("Image", "Pos", "SrcRect", "Colour", "BlendMode",
    // "MirrorH", "MirrorV").
    void Read(const LuaObject& table);

    // The quad as the renderer receives it.
    const RenderData& GetRenderData() const { return mRenderData; }

protected:
    // Hands the quad to the renderer's batch.
    void Submit();

    RenderData mRenderData;
    Vector2 mPos;
    Rect mSrcRect;
    std::string mImageName;
    Colour mColour{1.0f, 1.0f, 1.0f, 1.0f};
    std::uint16_t mTextureWidth = 1;
    std::uint16_t mTextureHeight = 1;
    std::uint8_t mMirrorH = 0;
    std::uint8_t mMirrorV = 0;
};

// A number from a description truncated towards zero, saturated to the int range (NaN gives 0),
// so a wild value in a data file cannot make an undefined conversion.
int SpriteTruncate(double value);
