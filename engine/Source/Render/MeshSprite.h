#pragma once
// A sprite drawn as a grid of textured cells whose corner nodes can be moved one by one, so an
// image can wave, bend or stretch.

#include "Render/SpriteBase.h"
#include "Render/Vertex.h"

#include <cstdint>
#include <string>
#include <vector>

class MeshSprite : public SpriteBase
{
public:
    // Node counts below 2 become 2; the node spacing is width / (columns - 1) and
    // height / (rows - 1), in whole units.
    MeshSprite(const std::string& imageName, int width, int height, int columns, int rows);
    explicit MeshSprite(const LuaObject& table);
    ~MeshSprite() override;

    // The sprite part's rectangle versions touch only the four vertices, not the nodes.
    using SpriteBase::SetSrcRect;
    // Every node's colour; the sprite part's colour member stays.
    void SetColour(float r, float g, float b, float a) override;
    void SetColour(const Colour& colour) override;

    // "Image", "Pos", "NumsCell", "MeshSize", then the grid, then "SrcRect".
    void Read(const LuaObject& table);
    // Allocates the grid and lays the texture on it at the node spacing.
    void BuildGrid();
    // Spreads the rectangle (texture pixels) evenly over the nodes' texture coordinates.
    void SetSrcRect(int x1, int y1, int x2, int y2, std::uint8_t mirrorH, std::uint8_t mirrorV);
    // Positions are relative to the drawing point; a node outside the grid is ignored.
    void SetNodePos(std::uint16_t column, std::uint16_t row, float x, float y);
    void SetNode(std::uint16_t column, std::uint16_t row, float x, float y, float u, float v);
    // The first columns x rows cells at (x, y).
    void DrawCells(int x, int y, int columns, int rows);
    // Every cell at the point.
    void Draw(const Vector2& pos);

    // Node counts, not cell counts.
    std::uint16_t GetColumns() const { return mColumns; }
    std::uint16_t GetRows() const { return mRows; }
    float GetCellWidth() const { return mCellWidth; }
    float GetCellHeight() const { return mCellHeight; }
    // Null outside the grid.
    const Vertex* GetNode(std::uint16_t column, std::uint16_t row) const;

private:
    Vertex* NodeAt(std::uint16_t column, std::uint16_t row);

    std::vector<Vertex> mNodes;
    std::uint16_t mColumns = 2;
    std::uint16_t mRows = 2;
    // Left at 0 by a description without "MeshSize": the grid then collapses to the point.
    float mCellWidth = 0.0f;
    float mCellHeight = 0.0f;
};
