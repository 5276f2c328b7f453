#pragma once
// What stands on each cell of the play field, with the group marks, the feeders and the move
// hint. Grid coordinates: column 0 to 20, row 0 to 15; field cell (c, r) is grid cell
// (c + 1, r + 1), grid row 0 is the row above the field. Every grid is column-major.

#include "Figure.h"

#include <cstdint>
#include <string>
#include <vector>

class Animation;
class FieldSounds;

// The wall wobble clock, 0 to 6 seconds.
extern float g_figuresDrawTimer;

class Figures
{
public:
    static constexpr int kGridColumns = 21;
    static constexpr int kGridRows = 16;
    static constexpr int kFieldColumns = 19;
    static constexpr int kFieldRows = 14;

    Figure mCells[kGridColumns][kGridRows];
    std::uint8_t mMarks[kFieldColumns * kFieldRows] = {};
    std::uint8_t mFeeders[kGridColumns * kGridRows] = {};
    std::uint8_t mHints[kFieldColumns * kFieldRows] = {};
    // 0 at rest, 1 flying in, 2 flying out.
    std::int32_t mMode = 0;
    Animation* mFigureSprite = nullptr;
    Animation* mWallSprite = nullptr;
    std::int32_t mKindCount = 0;
    std::vector<std::string> mWallsList;
    bool mWobble = false;

    Figures() = default;
    // The cells own their effects.
    ~Figures();
    Figures(const Figures&) = delete;
    Figures& operator=(const Figures&) = delete;

    // Grid coordinates; null outside.
    Figure* CellAt(int column, int row);
    const Figure* CellAt(int column, int row) const;
    // The kind, but 0 for a feeder cell and outside the grid.
    std::uint8_t GetKind(int column, int row) const;

    void SetKindCount(std::int32_t count) { mKindCount = count; }
    // A random colour 1 to mKindCount, plain.
    void RandomizeCell(int column, int row);
    // Kind 0 also clears the state and deletes the effects; with skipFeeders a feeder cell stays.
    void SetCellKind(int column, int row, std::uint8_t kind, bool skipFeeders);

    // Field coordinates.
    void ClearMarks();
    // False when the cell is ice (it never joins a group) or outside.
    bool SetMark(int column, int row, std::uint8_t value);
    std::uint8_t GetMark(int column, int row) const;

    // Grid coordinates.
    void ClearFeeders();
    void SetFeeder(int column, int row, std::uint8_t value);
    std::uint8_t IsFeeder(int column, int row) const;

    // Field coordinates.
    void ClearHints();
    void SetHint(int column, int row, std::uint8_t value);
    std::uint8_t GetHint(int column, int row) const;

    // Index into mWallsList; nothing outside it or without the wall sheet.
    void SetWallStyle(int index);

    // 0 rest, 1 fly in, 2 fly out: sets every cell's flight offset and delay.
    void SetMode(std::int32_t mode);

    // Empties the grid, takes the sheets of "figures.lua" and "walls.lua" and the wall images
    // of "walls_list.lua", and starts a fly-in.
    void Load();
    // One frame of the flights or, at rest, of the glides and the cell effects. The landing
    // sounds go to sounds (none when null).
    void Update(float dt, FieldSounds* sounds);
    // New random colours for the plain figures; bonuses, goals, protected and frozen cells keep
    // theirs.
    void Shuffle();
    // Everything on the field at the field's alpha; time is the clock's total seconds (the wall
    // wobble). Also ages the frost overlays and clears the hit flags.
    void Draw(float alpha, float dt, float time);
    // The frame of the figure sheet for grid cell (column, row).
    std::uint16_t FigureFrame(int column, int row) const;

private:
    void UpdateFlight(float dt, FieldSounds* sounds);
    void UpdateRest(float dt, FieldSounds* sounds);
    void DrawOverlay(Figure& cell, const Vector2& pos, float alpha, float dt);
};
