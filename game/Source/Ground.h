#pragma once
// The floor of the play field: which of the 19 x 14 cells exist and which are targets.
// Field coordinates: column 0 to 18, row 0 to 13, stored column-major.

#include <cstdint>

class Animation;

class Ground
{
public:
    static constexpr int kColumns = 19;
    static constexpr int kRows = 14;

    Animation* mBorder = nullptr;
    Animation* mFieldSprite = nullptr;
    Animation* mFloorImage = nullptr;
    // 0 no cell, 1 floor, n >= 2 a target that needs n - 1 more clears.
    std::uint8_t mGroundCells[kColumns * kRows] = {};
    bool mPulse = false;
    float mPulsePhase = 0.0f;

    void SetCell(int column, int row, std::uint8_t value);
    // 0 outside the field.
    std::uint8_t GetCell(int column, int row) const;

    // Takes the "border" and "field" sheets of "field.lua" and the floor picture "field01.jpg".
    void Load();
    // Border, floor and targets at the field's alpha; the targets pulse while fewer than 15
    // are left.
    void Draw(float alpha, float dt);
    // The edge tiles and corner pieces around every cell without ground.
    void DrawBorder();

    // The edge tile of a cell without ground whose left, upper, right and lower neighbours have
    // ground or not; -1 when none has.
    static int BorderTile(bool left, bool up, bool right, bool down);
};
