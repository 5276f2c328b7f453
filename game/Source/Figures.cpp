#include "Figures.h"

#include "CellEffect.h"
#include "FigureState.h"

#include "Render/Animation.h"

#include "PlatformRandom.h"

#include <cstring>

namespace
{

bool InGrid(int column, int row)
{
    return column >= 0 && column < Figures::kGridColumns && row >= 0 && row < Figures::kGridRows;
}

bool InField(int column, int row)
{
    return column >= 0 && column < Figures::kFieldColumns && row >= 0 && row < Figures::kFieldRows;
}

// Stagger of the flights, per step of column + row.
constexpr float kFlightStagger = 0.14925374f;

} // namespace

Figures::~Figures()
{
    for (auto& column : mCells)
    {
        for (Figure& cell : column)
        {
            delete cell.mGlow;
            delete cell.mEffect;
        }
    }
}

Figure* Figures::CellAt(int column, int row)
{
    return InGrid(column, row) ? &mCells[column][row] : nullptr;
}

const Figure* Figures::CellAt(int column, int row) const
{
    return InGrid(column, row) ? &mCells[column][row] : nullptr;
}

std::uint8_t Figures::GetKind(int column, int row) const
{
    if (!InGrid(column, row) || mFeeders[column * kGridRows + row])
        return 0;
    return mCells[column][row].mKind;
}

void Figures::RandomizeCell(int column, int row)
{
    Figure* cell = CellAt(column, row);
    if (!cell)
        return;
    // A level with a bad colour field has been reported at load; never divide by zero.
    const int count = mKindCount > 0 ? mKindCount : 1;
    cell->mKind = static_cast<std::uint8_t>(platform::Random() % count + 1);
    cell->mState = FS_NONE;
}

void Figures::SetCellKind(int column, int row, std::uint8_t kind, bool skipFeeders)
{
    Figure* cell = CellAt(column, row);
    if (!cell)
        return;
    if (skipFeeders && mFeeders[column * kGridRows + row])
        return;
    if (kind == 0)
    {
        cell->mState = FS_NONE;
        delete cell->mGlow;
        cell->mGlow = nullptr;
        delete cell->mEffect;
        cell->mEffect = nullptr;
    }
    cell->mKind = kind;
}

void Figures::ClearMarks()
{
    std::memset(mMarks, 0, sizeof(mMarks));
}

bool Figures::SetMark(int column, int row, std::uint8_t value)
{
    if (!InField(column, row))
        return false;
    if (mCells[column + 1][row + 1].mState == FS_ICE)
        return false;
    mMarks[column * kFieldRows + row] = value;
    return true;
}

std::uint8_t Figures::GetMark(int column, int row) const
{
    return InField(column, row) ? mMarks[column * kFieldRows + row] : 0;
}

void Figures::ClearFeeders()
{
    std::memset(mFeeders, 0, sizeof(mFeeders));
}

void Figures::SetFeeder(int column, int row, std::uint8_t value)
{
    if (InGrid(column, row))
        mFeeders[column * kGridRows + row] = value;
}

std::uint8_t Figures::IsFeeder(int column, int row) const
{
    return InGrid(column, row) ? mFeeders[column * kGridRows + row] : 0;
}

void Figures::ClearHints()
{
    std::memset(mHints, 0, sizeof(mHints));
}

void Figures::SetHint(int column, int row, std::uint8_t value)
{
    if (InField(column, row))
        mHints[column * kFieldRows + row] = value;
}

std::uint8_t Figures::GetHint(int column, int row) const
{
    return InField(column, row) ? mHints[column * kFieldRows + row] : 0;
}

void Figures::SetWallStyle(int index)
{
    if (index < 0 || index >= static_cast<int>(mWallsList.size()) || !mWallSprite)
        return;
    mWallSprite->SetImage(mWallsList[index]);
}

void Figures::SetMode(std::int32_t mode)
{
    mMode = mode;
    for (int c = 0; c < kGridColumns; ++c)
    {
        for (int r = 0; r < kGridRows; ++r)
        {
            Figure& cell = mCells[c][r];
            if (mode == 1)
            {
                cell.mOffset = Vector2(-400.0f, 100.0f);
                cell.mDelay = -(c + r) * kFlightStagger;
            }
            else if (mode == 2)
            {
                cell.mOffset = Vector2(0.0f, 0.0f);
                cell.mDelay = -(37 - c - r) * kFlightStagger;
            }
            else
            {
                cell.mOffset = Vector2(0.0f, 0.0f);
            }
        }
    }
}
