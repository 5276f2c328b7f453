/*
 * Turns a position, a source rectangle and optional scale, angle or clipping into the four corners
 * of a quad and submits it. Draw, DrawAt, DrawSrc and the clipped draws all end in DrawScale,
 * while DrawEx computes its corners itself. Both write positions only, in the order bottom left,
 * bottom right, top right, top left, which must match the order in which SetSrcRect writes texture
 * coordinates. Colour and texture coordinates therefore carry over from earlier calls.
 */
#include "Render/Sprite.h"

#include "Script/LuaRead.h"

#include <cmath>

Sprite::Sprite()
{
    InitVertices();
}

Sprite::Sprite(const std::string& imageName)
{
    if (imageName != "empty")
        SetImage(imageName);
    // Must follow SetImage, because the quad takes its size from the source rectangle that
    // SetImage fills from the texture.
    InitVertices();
}

Sprite::Sprite(const std::string& scriptFile, const std::string& tableName)
{
    // Read sets up the vertices itself, so the fallback below is needed only when the table could
    // not be read.
    if (!luaread::ReadFileTable(scriptFile, tableName, [this](const LuaObject& table) { Read(table); }))
        InitVertices();
}

Sprite::Sprite(const LuaObject& table)
{
    Read(table);
}

Sprite::~Sprite() = default;

void Sprite::Draw(int x, int y)
{
    DrawScale(x, y, SpriteTruncate(mSrcRect.x2 - mSrcRect.x1), SpriteTruncate(mSrcRect.y2 - mSrcRect.y1));
}

void Sprite::DrawAt(const Vector2& pos)
{
    Draw(SpriteTruncate(pos.x), SpriteTruncate(pos.y));
}

void Sprite::DrawSrc(int x, int y, const Rect& src)
{
    SetSrcRect(src);
    Draw(x, y);
}

void Sprite::DrawSrc(int x, int y, int x1, int y1, int x2, int y2)
{
    SetSrcRect(x1, y1, x2, y2);
    Draw(x, y);
}

void Sprite::DrawScale(int x, int y, int width, int height)
{
    // The position is stored even when there are no vertices to draw, so GetPos still reports the
    // last request.
    mPos.Set(static_cast<float>(x), static_cast<float>(y));
    Vertex* v = mRenderData.mVertexData;
    if (v == nullptr)
        return;
    const float left = static_cast<float>(x);
    const float top = static_cast<float>(y);
    const float right = left + static_cast<float>(width);
    const float bottom = top + static_cast<float>(height);
    v[0].x = left;
    v[0].y = bottom;
    v[1].x = right;
    v[1].y = bottom;
    v[2].x = right;
    v[2].y = top;
    v[3].x = left;
    v[3].y = top;
    Submit();
}

void Sprite::DrawEx(float x, float y, float scaleX, float scaleY, float angle, float originX, float originY)
{
    mPos.Set(x, y);
    Vertex* v = mRenderData.mVertexData;
    if (v == nullptr)
        return;
    // Odd sizes grow by one so the centre falls on a whole unit.
    long long w = SpriteTruncate(mSrcRect.x2 - mSrcRect.x1);
    // The sizes are 64-bit because SpriteTruncate can return the largest int, which is odd, and
    // adding one to it would overflow an int.
    long long h = SpriteTruncate(mSrcRect.y2 - mSrcRect.y1);
    if (w % 2 != 0)
        ++w;
    if (h % 2 != 0)
        ++h;
    // A 15 pixel width has become 16 here, so with scaleX 2 the half width is 16.
    const float halfW = static_cast<float>(w) * 0.5f * scaleX;
    const float halfH = static_cast<float>(h) * 0.5f * scaleY;
    const float left = originX - halfW;
    const float right = originX + halfW;
    const float bottom = originY + halfH;
    const float top = originY - halfH;
    const float corners[4][2] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    if (angle == 0.0f)
    {
        for (int i = 0; i < 4; ++i)
        {
            v[i].x = x + corners[i][0];
            v[i].y = y + corners[i][1];
        }
    }
    else
    {
        // The corners already contain the origin offset, so the offset turns with them: a quarter
        // turn takes corner (10, 0) to (0, 10).
        const float c = Cos(angle);
        const float s = Sin(angle);
        for (int i = 0; i < 4; ++i)
        {
            const float cx = corners[i][0];
            const float cy = corners[i][1];
            v[i].x = x + cx * c - cy * s;
            v[i].y = y + cx * s + cy * c;
        }
    }
    Submit();
}

void Sprite::DrawClip(float x, float y, const Rect& src, const Rect& clip)
{
    const float w = src.x2 - src.x1;
    const float h = src.y2 - src.y1;
    if (x >= clip.x2 || y >= clip.y2 || x + w <= clip.x1 || y + h <= clip.y1)
        return;

    // Trimming the screen's right edge trims the image's right edge, unless the sprite is
    // mirrored, where that edge of the screen shows the image's left edge (and likewise in y).
    Rect trimmed = src;
    float& rightEdge = mMirrorH != 0 ? trimmed.x1 : trimmed.x2;
    float& leftEdge = mMirrorH != 0 ? trimmed.x2 : trimmed.x1;
    const float rightSign = mMirrorH != 0 ? 1.0f : -1.0f;
    float& bottomEdge = mMirrorV != 0 ? trimmed.y1 : trimmed.y2;
    float& topEdge = mMirrorV != 0 ? trimmed.y2 : trimmed.y1;
    const float bottomSign = mMirrorV != 0 ? 1.0f : -1.0f;

    // The right side is measured before x moves, since x + w must still be the unclipped edge.
    // With x 90, w 32 and a clip ending at 100, 22 pixels go: x2 drops by 22, or x1 rises by 22
    // when mirrored.
    if (x + w > clip.x2)
        rightEdge += rightSign * (x + w - clip.x2);
    if (x < clip.x1)
    {
        leftEdge -= rightSign * (clip.x1 - x);
        x = clip.x1;
    }
    if (y + h > clip.y2)
        bottomEdge += bottomSign * (y + h - clip.y2);
    if (y < clip.y1)
    {
        topEdge -= bottomSign * (clip.y1 - y);
        y = clip.y1;
    }
    DrawSrc(SpriteTruncate(x), SpriteTruncate(y), trimmed);
}

void Sprite::DrawClip(float x, float y, const Rect& clip)
{
    // A copy is needed because the call below overwrites mSrcRect with the trimmed rectangle.
    const Rect own = mSrcRect;
    DrawClip(x, y, own, clip);
    // Put the rectangle back through SetSrcRect, so the texture coordinates match it again and a
    // later unclipped draw shows the whole rectangle.
    SetSrcRect(own);
}
