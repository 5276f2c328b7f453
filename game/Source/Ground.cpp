#include "Ground.h"

#include "GameGlobals.h"

#include "Render/Animation.h"
#include "Render/SpriteManager.h"

#include <cmath>

namespace
{

bool InField(int column, int row)
{
    return column >= 0 && column < Ground::kColumns && row >= 0 && row < Ground::kRows;
}

// Fewer targets than this make the rest pulse.
constexpr int kPulseTargetLimit = 15;
constexpr float kPulseRate = 1.5f;
constexpr std::uint16_t kPulseFrame = 3;

// Border frames: edge tiles 0 to 14, then the corner pieces.
constexpr std::uint16_t kCornerDownRight = 15;
constexpr std::uint16_t kCornerDownLeft = 16;
constexpr std::uint16_t kCornerUpRight = 17;
constexpr std::uint16_t kCornerUpLeft = 18;

// Edge tile by neighbour pattern, left (8), up (4), right (2), down (1).
constexpr int kBorderTiles[16] = {
    -1, // none
    10, // down
    11, // right
    2,  // right, down
    9,  // up
    13, // up, down
    3,  // up, right
    5,  // up, right, down
    12, // left
    1,  // left, down
    14, // left, right
    6,  // left, right, down
    4,  // left, up
    7,  // left, up, down
    8,  // left, up, right
    0,  // all four
};

float FrameWidth(const Animation* sheet, std::uint16_t frame)
{
    const Rect r = sheet->GetFrameRect(frame);
    return r.x2 - r.x1;
}

float FrameHeight(const Animation* sheet, std::uint16_t frame)
{
    const Rect r = sheet->GetFrameRect(frame);
    return r.y2 - r.y1;
}

void SetSheetAlpha(Animation* sheet, float alpha)
{
    if (sheet)
        sheet->SetColour(1.0f, 1.0f, 1.0f, alpha);
}

} // namespace

void Ground::SetCell(int column, int row, std::uint8_t value)
{
    if (InField(column, row))
        mGroundCells[column * kRows + row] = value;
}

std::uint8_t Ground::GetCell(int column, int row) const
{
    return InField(column, row) ? mGroundCells[column * kRows + row] : 0;
}

int Ground::BorderTile(bool left, bool up, bool right, bool down)
{
    return kBorderTiles[(left ? 8 : 0) | (up ? 4 : 0) | (right ? 2 : 0) | (down ? 1 : 0)];
}

void Ground::Load()
{
    mPulse = false;
    mPulsePhase = 0.0f;
    // Without the engine's managers (the rules alone, as the tests and tools run them) the
    // ground has no sheets and draws nothing.
    SpriteManager* sprites = SpriteManager::mSingleton;
    if (!sprites)
        return;
    mBorder = sprites->CreateAnimation("field.lua", "border");
    mFieldSprite = sprites->CreateAnimation("field.lua", "field");
    mFloorImage = sprites->CreateAnimation("field01.jpg");
}

void Ground::Draw(float alpha, float dt)
{
    if (alpha == 0.0f)
        return;
    SetSheetAlpha(mBorder, alpha);
    SetSheetAlpha(mFieldSprite, alpha);
    SetSheetAlpha(mFloorImage, alpha);
    if (!mPulse)
        mPulsePhase = 0.0f;

    DrawBorder();

    // The floor picture lies on the field one to one; only the floor cells show it.
    if (mFloorImage)
    {
        for (int c = 0; c < kColumns; ++c)
        {
            for (int r = 0; r < kRows; ++r)
            {
                if (GetCell(c, r) != 1)
                    continue;
                const int sx = static_cast<int>(c * g_cellSize.x);
                const int sy = static_cast<int>(r * g_cellSize.y);
                mFloorImage->DrawSrc(static_cast<int>(g_fieldOrigin.x + c * g_cellSize.x),
                                     static_cast<int>(g_fieldOrigin.y + r * g_cellSize.y), sx, sy,
                                     static_cast<int>(c * g_cellSize.x + g_cellSize.x),
                                     static_cast<int>(r * g_cellSize.y + g_cellSize.y));
            }
        }
    }

    int targets = 0;
    for (int c = 0; c < kColumns; ++c)
    {
        for (int r = 0; r < kRows; ++r)
        {
            const std::uint8_t value = GetCell(c, r);
            if (value < 2)
                continue;
            ++targets;
            if (!mFieldSprite)
                continue;
            const Vector2 q(g_fieldOrigin.x + c * g_cellSize.x, g_fieldOrigin.y + r * g_cellSize.y);
            mFieldSprite->DrawFrame(q, static_cast<std::uint16_t>(value - 1));
            if (mPulse)
            {
                const float pulse = alpha * std::sin(mPulsePhase);
                mFieldSprite->SetColour(1.0f, 1.0f, 1.0f, pulse > 0.0f ? pulse : 0.0f);
                mFieldSprite->DrawFrame(q - Vector2(4.0f, 4.0f), kPulseFrame);
                mFieldSprite->SetColour(1.0f, 1.0f, 1.0f, alpha);
            }
        }
    }
    if (targets < kPulseTargetLimit)
    {
        mPulse = true;
        mPulsePhase += kPulseRate * dt;
    }
    else
    {
        mPulse = false;
    }
}

void Ground::DrawBorder()
{
    if (!mBorder)
        return;
    const float w0 = FrameWidth(mBorder, 0);
    const float h0 = FrameHeight(mBorder, 0);
    const float h10 = FrameHeight(mBorder, 10);
    const float w11 = FrameWidth(mBorder, 11);
    const float w15 = FrameWidth(mBorder, kCornerDownRight);
    const float h15 = FrameHeight(mBorder, kCornerDownRight);

    // The field and a ring of one cell around it.
    for (int g = -1; g <= kColumns; ++g)
    {
        for (int o = -1; o <= kRows; ++o)
        {
            if (GetCell(g, o) != 0)
                continue;
            const bool left = GetCell(g - 1, o) != 0;
            const bool up = GetCell(g, o - 1) != 0;
            const bool right = GetCell(g + 1, o) != 0;
            const bool down = GetCell(g, o + 1) != 0;

            const Vector2 q(g_fieldOrigin.x + g * g_cellSize.x, g_fieldOrigin.y + o * g_cellSize.y);
            // Tiles 10 and 11 lie against the lower and the right edge of their cell.
            const Vector2 lowerEdge(q.x, q.y + h0 - h10);
            const Vector2 rightEdge(q.x + w0 - w11, q.y);
            const int tile = BorderTile(left, up, right, down);
            switch (tile)
            {
            case -1:
                break;
            case 10:
                mBorder->DrawFrame(lowerEdge, 10);
                break;
            case 11:
                mBorder->DrawFrame(rightEdge, 11);
                break;
            case 13:
                mBorder->DrawFrame(lowerEdge, 10);
                mBorder->DrawFrame(q, 13);
                break;
            case 14:
                mBorder->DrawFrame(rightEdge, 11);
                mBorder->DrawFrame(q, 14);
                break;
            default:
                mBorder->DrawFrame(q, static_cast<std::uint16_t>(tile));
                break;
            }

            // The corner pieces step by the size of frame 0 and align with the size of frame 15.
            const float ax = g_fieldOrigin.x + g * w0;
            const float ay = g_fieldOrigin.y + o * h0;
            if (!right && !down && GetCell(g + 1, o + 1) != 0)
                mBorder->DrawFrame(SpriteTruncate(ax + w0 - w15), SpriteTruncate(ay + h0 - h15),
                                   kCornerDownRight);
            if (!left && !down && GetCell(g - 1, o + 1) != 0)
                mBorder->DrawFrame(SpriteTruncate(ax), SpriteTruncate(ay + h0 - h15), kCornerDownLeft);
            if (!right && !up && GetCell(g + 1, o - 1) != 0)
                mBorder->DrawFrame(SpriteTruncate(ax + w0 - w15), SpriteTruncate(ay), kCornerUpRight);
            if (!left && !up && GetCell(g - 1, o - 1) != 0)
                mBorder->DrawFrame(SpriteTruncate(ax), SpriteTruncate(ay), kCornerUpLeft);
        }
    }
}
