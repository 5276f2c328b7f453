/*
 * Keeps a quad's vertices in step with its texture, source rectangle, colour and mirror flags.
 * SetImage takes a counted reference from the TextureManager, and the next SetImage or the
 * destructor gives it back. SetSrcRect converts texture pixels to texture coordinates, and Read
 * applies a script table in an order where later steps build on earlier ones. Derived classes
 * place the corners and then call Submit.
 */
#include "Render/SpriteBase.h"

#include "Render/RenderSystem.h"
#include "Render/Texture.h"
#include "Render/TextureManager.h"
#include "Script/LuaRead.h"

#include <limits>
#include <utility>

int SpriteTruncate(double value)
{
    // NaN is the only value unequal to itself. It has to be caught first, because both range tests
    // below are false for it and it would reach the cast.
    if (!(value == value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

SpriteBase::SpriteBase()
{
    mRenderData.Init();
}

SpriteBase::~SpriteBase()
{
    // Only a held texture goes back: a sprite made without a device must not report the missing
    // texture manager when it dies.
    if (mRenderData.mTexture != nullptr)
    {
        if (TextureManager* textures = TextureManager::GetSingleton())
            textures->Unload(mRenderData.mTexture);
        mRenderData.mTexture = nullptr;
    }
    mRenderData.Free();
}

void SpriteBase::SetSrcRect(int x1, int y1, int x2, int y2)
{
    // The rectangle is kept even without vertices, because the draw calls take their size from it.
    mSrcRect.Set(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                 static_cast<float>(y2));
    Vertex* v = mRenderData.mVertexData;
    if (v == nullptr)
        return;
    const float w = static_cast<float>(mTextureWidth);
    const float h = static_cast<float>(mTextureHeight);
    // On a texture 64 wide, x1 16 and x2 48 give 0.25 and 0.75. The texture size starts at 1, so
    // before an image is loaded the division leaves the values unchanged.
    float left = static_cast<float>(x1) / w;
    float right = static_cast<float>(x2) / w;
    float bottom = static_cast<float>(y2) / h;
    float top = static_cast<float>(y1) / h;
    // Mirroring swaps the coordinates and not the corners, so the picture flips while the quad
    // stays where it is. A changed flag shows only after this method runs again.
    if (mMirrorH != 0)
        std::swap(left, right);
    if (mMirrorV != 0)
        std::swap(bottom, top);
    v[0].u = left;
    v[0].v = bottom;
    v[1].u = right;
    v[1].v = bottom;
    v[2].u = right;
    v[2].v = top;
    v[3].u = left;
    v[3].v = top;
}

void SpriteBase::SetSrcRect(const Rect& rect)
{
    SetSrcRect(SpriteTruncate(rect.x1), SpriteTruncate(rect.y1), SpriteTruncate(rect.x2),
               SpriteTruncate(rect.y2));
}

void SpriteBase::SetColour(float r, float g, float b, float a)
{
    mColour = Colour(r, g, b, a);
    const std::uint32_t argb = mColour.ToARGB();
    Vertex* v = mRenderData.mVertexData;
    if (v == nullptr)
        return;
    for (int i = 0; i < 4; ++i)
        v[i].colour = argb;
}

void SpriteBase::SetColour(const Colour& colour)
{
    SetColour(colour.r, colour.g, colour.b, colour.a);
}

// Fills every vertex completely, including the depth, which the draw calls leave alone. The
// positions last only until a draw replaces them. Colour and texture coordinates are reset without
// regard to mColour, the mirror flags or a partial source rectangle, so those have to be applied
// afterwards.
void SpriteBase::InitVertices()
{
    Vertex* v = mRenderData.mVertexData;
    if (v == nullptr)
        return;
    // Signed, so a rectangle with negative corners gives negative positions, not huge ones.
    const float x2 = static_cast<float>(SpriteTruncate(mSrcRect.x2));
    const float y2 = static_cast<float>(SpriteTruncate(mSrcRect.y2));
    const float positions[4][4] = {
        {0.0f, 0.0f, 0.0f, 1.0f}, {x2, 0.0f, 1.0f, 1.0f}, {x2, y2, 1.0f, 0.0f}, {0.0f, y2, 0.0f, 0.0f}};
    for (int i = 0; i < 4; ++i)
    {
        v[i].x = positions[i][0];
        v[i].y = positions[i][1];
        v[i].z = 0.5f;
        v[i].colour = 0xFFFFFFFFu;
        v[i].u = positions[i][2];
        v[i].v = positions[i][3];
    }
}

void SpriteBase::SetImage(const std::string& name)
{
    // The old reference goes back before the new one is taken, so naming the same image again
    // reloads it if this sprite was its only user.
    if (mRenderData.mTexture != nullptr)
    {
        if (TextureManager* textures = TextureManager::GetSingleton())
            textures->Unload(mRenderData.mTexture);
        mRenderData.mTexture = nullptr;
    }
    mImageName = name;
    TextureManager* textures = TextureManager::GetSingleton();
    Texture* texture = textures != nullptr ? textures->GetTexture(name) : nullptr;
    // The new name is already stored at this point, so GetImageName reports the requested image
    // even when it has no texture.
    if (texture == nullptr)
        return;
    mRenderData.mTexture = texture;
    const Vector2& size = texture->GetSize();
    // Only the rectangle and the sizes change here. The vertices keep their old values until the
    // caller runs InitVertices or SetSrcRect.
    mSrcRect.Set(0.0f, 0.0f, size.x, size.y);
    mTextureWidth = static_cast<std::uint16_t>(SpriteTruncate(size.x));
    mTextureHeight = static_cast<std::uint16_t>(SpriteTruncate(size.y));
}

void SpriteBase::MoveUV(float du, float dv)
{
    Vertex* v = mRenderData.mVertexData;
    if (v == nullptr)
        return;
    // The shift adds up over calls and is lost when SetSrcRect or InitVertices writes the
    // coordinates again.
    for (int i = 0; i < 4; ++i)
    {
        v[i].u += du;
        v[i].v += dv;
    }
}

void SpriteBase::Submit()
{
    if (RenderSystem* renderer = RenderSystem::GetSingleton())
        renderer->AddQuads(&mRenderData);
}

// When this runs inside a constructor, the virtual SetSrcRect and SetColour resolve to the class
// being built, not to an override further down.
void SpriteBase::Read(const LuaObject& table)
{
    LuaStackGuard guard(table.GetState());

    std::string image;
    if (luaread::ReadString(table, "Image", image))
        SetImage(image);
    // Sits between the image and the other keys: it needs the rectangle from SetImage, and it
    // would wipe out a colour or source rectangle applied earlier.
    InitVertices();

    float x = 0.0f;
    float y = 0.0f;
    if (luaread::ReadPair(table, "Pos", x, y))
        mPos.Set(x, y);
    {
        LuaStackGuard keyGuard(table.GetState());
        const LuaObject src = table.Get("SrcRect");
        if (src.IsTable())
        {
            Rect rect;
            if (!src.Get4Numbers(rect.x1, rect.y1, rect.x2, rect.y2))
                rect = Rect();
            SetSrcRect(rect);
        }
    }
    {
        LuaStackGuard keyGuard(table.GetState());
        const LuaObject colour = table.Get("Colour");
        if (colour.IsTable())
        {
            Colour c(1.0f, 1.0f, 1.0f, 1.0f);
            // Read into a separate object so that a table without four numbers gives plain white
            // and not a half-filled colour.
            Colour read;
            if (colour.Get4Numbers(read.r, read.g, read.b, read.a))
                c = read;
            SetColour(c);
        }
    }

    std::string blend;
    if (luaread::ReadString(table, "BlendMode", blend))
    {
        // Any other text selects mode 1, while a table without the key keeps the current mode.
        if (blend == "add")
            SetBlendMode(2);
        else if (blend == "alpha")
            SetBlendMode(0);
        else
            SetBlendMode(1);
    }

    double number = 0.0;
    if (luaread::ReadNumber(table, "MirrorH", number))
    {
        mMirrorH = number > 0.0 ? 1 : 0;
        // Applies the rectangle again, since the flag takes effect only when the texture
        // coordinates are recomputed. This is why the mirror keys come after SrcRect.
        SetSrcRect(mSrcRect);
    }
    if (luaread::ReadNumber(table, "MirrorV", number))
    {
        mMirrorV = number > 0.0 ? 1 : 0;
        SetSrcRect(mSrcRect);
    }
}
