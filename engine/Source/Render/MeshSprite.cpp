/*
 * Keeps a grid of vertices, stored row by row, and draws it cell by cell through the single quad
 * of the sprite base. A constructor or Read sets the node counts and spacing, BuildGrid lays out
 * fresh nodes, and the setters alter them afterwards. Since BuildGrid replaces the whole grid,
 * earlier node, colour and mirroring changes are lost. DrawCells shifts only its copies of the
 * nodes, so stored positions stay relative to the drawing point.
 */
#include "Render/MeshSprite.h"

#include "Script/LuaRead.h"

namespace
{

// Two nodes are the least that span a cell, and the divisions by count - 1 rely on it: 0 and 1
// come back as 2.
std::uint16_t NodeCount(int value)
{
    const std::uint16_t count = static_cast<std::uint16_t>(value);
    return count < 2 ? 2 : count;
}

} // namespace

MeshSprite::MeshSprite(const std::string& imageName, int width, int height, int columns, int rows)
{
    mColumns = NodeCount(columns);
    mRows = NodeCount(rows);
    SetImage(imageName);
    // Both operands are integers, so the remainder is dropped: width 100 with 4 columns gives 33,
    // and the last node sits at 99.
    mCellWidth = static_cast<float>(width / (mColumns - 1));
    mCellHeight = static_cast<float>(height / (mRows - 1));
    BuildGrid();
}

MeshSprite::MeshSprite(const LuaObject& table)
{
    Read(table);
}

MeshSprite::~MeshSprite() = default;

void MeshSprite::Read(const LuaObject& table)
{
    LuaStackGuard guard(table.GetState());

    std::string image;
    if (luaread::ReadString(table, "Image", image))
        SetImage(image);
    float x = 0.0f;
    float y = 0.0f;
    if (luaread::ReadPair(table, "Pos", x, y))
        mPos.Set(x, y);
    float columns = 2.0f;
    float rows = 2.0f;
    // Despite the key, the pair counts nodes: 5 by 4 makes 4 by 3 cells.
    luaread::ReadPair(table, "NumsCell", columns, rows);
    mColumns = NodeCount(SpriteTruncate(columns));
    mRows = NodeCount(SpriteTruncate(rows));
    float width = 0.0f;
    float height = 0.0f;
    // Here the size is divided by the node count itself: 100 over 5 columns gives 20, with the
    // last node at 80. Without the key the former spacing stays.
    if (luaread::ReadPair(table, "MeshSize", width, height))
    {
        mCellWidth = width / static_cast<float>(mColumns);
        mCellHeight = height / static_cast<float>(mRows);
    }
    // Has to precede SetSrcRect, which returns at once on an empty grid and whose coordinates this
    // call would overwrite.
    BuildGrid();
    {
        LuaStackGuard keyGuard(table.GetState());
        const LuaObject src = table.Get("SrcRect");
        if (src.IsTable())
        {
            Rect rect;
            // Falls back to a default Rect, so no half-read rectangle reaches SetSrcRect.
            if (!src.Get4Numbers(rect.x1, rect.y1, rect.x2, rect.y2))
                rect = Rect();
            SetSrcRect(SpriteTruncate(rect.x1), SpriteTruncate(rect.y1), SpriteTruncate(rect.x2),
                       SpriteTruncate(rect.y2), 0, 0);
        }
    }
}

void MeshSprite::BuildGrid()
{
    if (mColumns < 2)
        mColumns = 2;
    if (mRows < 2)
        mRows = 2;
    mNodes.assign(static_cast<std::size_t>(mColumns) * mRows, Vertex());
    float du = mSrcRect.x2 - mSrcRect.x1;
    float dv = mSrcRect.y2 - mSrcRect.y1;
    if (du == 0.0f)
        du = 1.0f;
    if (dv == 0.0f)
        dv = 1.0f;
    for (std::uint16_t i = 0; i < mRows; ++i)
    {
        for (std::uint16_t j = 0; j < mColumns; ++j)
        {
            Vertex& node = mNodes[static_cast<std::size_t>(i) * mColumns + j];
            node.x = static_cast<float>(j) * mCellWidth;
            node.y = static_cast<float>(i) * mCellHeight;
            node.z = 0.5f;
            node.colour = 0xFFFFFFFFu;
            // With a rectangle from 0 to 128 and spacing 32, column 2 gets 64 / 128 = 0.5.
            node.u = (static_cast<float>(j) * mCellWidth + mSrcRect.x1) / du;
            node.v = (static_cast<float>(i) * mCellHeight + mSrcRect.y1) / dv;
        }
    }
}

void MeshSprite::SetSrcRect(int x1, int y1, int x2, int y2, std::uint8_t mirrorH, std::uint8_t mirrorV)
{
    if (mNodes.empty())
        return;
    mSrcRect.Set(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                 static_cast<float>(y2));
    // Nodes exist only after BuildGrid, which keeps both counts at 2 or more, so neither divisor
    // is 0. A span of 64 over 5 columns steps by 16.
    const float stepU = (static_cast<float>(x2) - static_cast<float>(x1)) / static_cast<float>(mColumns - 1);
    const float stepV = (static_cast<float>(y2) - static_cast<float>(y1)) / static_cast<float>(mRows - 1);
    const float w = static_cast<float>(mTextureWidth);
    const float h = static_cast<float>(mTextureHeight);
    for (std::uint16_t i = 0; i < mRows; ++i)
    {
        // Mirroring changes the texture coordinate a node takes, not its position: of 5 columns,
        // column 0 takes the value of column 4.
        const int row = mirrorV != 0 ? mRows - 1 - i : i;
        for (std::uint16_t j = 0; j < mColumns; ++j)
        {
            const int column = mirrorH != 0 ? mColumns - 1 - j : j;
            Vertex& node = mNodes[static_cast<std::size_t>(i) * mColumns + j];
            node.u = (static_cast<float>(x1) + stepU * static_cast<float>(column)) / w;
            node.v = (static_cast<float>(y1) + stepV * static_cast<float>(row)) / h;
        }
    }
}

// The pointer lasts until the next BuildGrid, which refills the vector.
Vertex* MeshSprite::NodeAt(std::uint16_t column, std::uint16_t row)
{
    if (column >= mColumns || row >= mRows || mNodes.empty())
        return nullptr;
    return &mNodes[static_cast<std::size_t>(row) * mColumns + column];
}

const Vertex* MeshSprite::GetNode(std::uint16_t column, std::uint16_t row) const
{
    return const_cast<MeshSprite*>(this)->NodeAt(column, row);
}

void MeshSprite::SetNodePos(std::uint16_t column, std::uint16_t row, float x, float y)
{
    if (Vertex* node = NodeAt(column, row))
    {
        node->x = x;
        node->y = y;
    }
}

void MeshSprite::SetNode(std::uint16_t column, std::uint16_t row, float x, float y, float u, float v)
{
    if (Vertex* node = NodeAt(column, row))
    {
        node->x = x;
        node->y = y;
        node->u = u;
        node->v = v;
    }
}

void MeshSprite::SetColour(float r, float g, float b, float a)
{
    SetColour(Colour(r, g, b, a));
}

void MeshSprite::SetColour(const Colour& colour)
{
    const std::uint32_t argb = colour.ToARGB();
    for (Vertex& node : mNodes)
        node.colour = argb;
}

void MeshSprite::DrawCells(int x, int y, int columns, int rows)
{
    Vertex* quad = mRenderData.mVertexData;
    if (quad == nullptr || mNodes.empty())
        return;
    // A cell reads one node further right and one row further down, so 5 node columns allow 4
    // cells. Zero or negative counts draw nothing.
    if (columns > mColumns - 1)
        columns = mColumns - 1;
    if (rows > mRows - 1)
        rows = mRows - 1;
    const float dx = static_cast<float>(x);
    const float dy = static_cast<float>(y);
    for (int i = 0; i < rows; ++i)
    {
        const Vertex* top = &mNodes[static_cast<std::size_t>(i) * mColumns];
        const Vertex* bottom = top + mColumns;
        for (int n = 0; n < columns; ++n)
        {
            // A cell goes top-left, top-right, bottom-right, bottom-left.
            quad[0] = top[n];
            quad[1] = top[n + 1];
            quad[2] = bottom[n + 1];
            quad[3] = bottom[n];
            for (int k = 0; k < 4; ++k)
            {
                quad[k].x += dx;
                quad[k].y += dy;
            }
            // Each cell goes out before the next one overwrites the same four vertices.
            Submit();
        }
    }
}

void MeshSprite::Draw(const Vector2& pos)
{
    DrawCells(SpriteTruncate(pos.x), SpriteTruncate(pos.y), mColumns - 1, mRows - 1);
}
