#include "Ground.h"

namespace
{

bool InField(int column, int row)
{
    return column >= 0 && column < Ground::kColumns && row >= 0 && row < Ground::kRows;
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
