/*
 * Collects three 32-bit numbers and three grids of 19 x 14 bytes through chained setters, then
 * writes them out one after the other as a level file. Later calls overwrite earlier ones, so the
 * setters that fill a whole grid belong before those for single cells. Bytes leaves the builder
 * unchanged, so a test can take a file, set more and take another.
 */
#include "LevelFileBuilder.h"

#include "FieldNotation.h"

namespace
{

constexpr int kColumns = 19;
constexpr int kRows = 14;

// Writes the low byte first whatever the byte order of the machine. Going through unsigned makes
// negative values come out in two's complement: -40 gives D8 FF FF FF.
void PutInt32(std::string& out, std::int32_t value)
{
    const std::uint32_t v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

} // namespace

LevelFileBuilder::LevelFileBuilder()
    : mGround(kColumns * kRows, 0), mContent(kColumns * kRows, 0), mChain(kColumns * kRows, 0)
{
}

LevelFileBuilder& LevelFileBuilder::Time(std::int32_t seconds)
{
    mTime = seconds;
    return *this;
}

LevelFileBuilder& LevelFileBuilder::ColourField(std::int32_t value)
{
    mColourField = value;
    return *this;
}

LevelFileBuilder& LevelFileBuilder::WallStyle(std::int32_t index)
{
    mWallStyle = index;
    return *this;
}

LevelFileBuilder& LevelFileBuilder::NoRefill(std::uint8_t value)
{
    mHasClosingByte = true;
    mNoRefill = value;
    return *this;
}

// Cells are stored column by column, so (2, 0) is index 2 * 14 = 28. The row must be below 14:
// at() checks just the total index, and row 14 of column 0 would land in (1, 0).
LevelFileBuilder& LevelFileBuilder::Ground(int column, int row, std::uint8_t value)
{
    mGround.at(column * kRows + row) = value;
    return *this;
}

LevelFileBuilder& LevelFileBuilder::Content(int column, int row, std::uint8_t code)
{
    mContent.at(column * kRows + row) = code;
    return *this;
}

LevelFileBuilder& LevelFileBuilder::Chain(int column, int row, std::uint8_t code)
{
    mChain.at(column * kRows + row) = code;
    return *this;
}

LevelFileBuilder& LevelFileBuilder::AllGround(std::uint8_t value)
{
    mGround.assign(mGround.size(), value);
    return *this;
}

LevelFileBuilder& LevelFileBuilder::AllContent(std::uint8_t code)
{
    mContent.assign(mContent.size(), code);
    return *this;
}

LevelFileBuilder& LevelFileBuilder::Field(const std::vector<std::string>& rows)
{
    for (int r = 0; r < kRows; ++r)
    {
        for (int c = 0; c < kColumns; ++c)
        {
            // Rows that are missing or too short are filled with '#', so a test can draw just the
            // corner it needs.
            const char ch =
                r < static_cast<int>(rows.size()) && c < static_cast<int>(rows[r].size()) ? rows[r][c] : '#';
            const NotationCell cell = ParseNotationCell(ch);
            Ground(c, r, cell.ground);
            Content(c, r, cell.code);
        }
    }
    return *this;
}

std::string LevelFileBuilder::Bytes() const
{
    // Three numbers of 4 bytes and three grids of 266 make 12 + 798 = 810 bytes.
    std::string out;
    PutInt32(out, mTime);
    PutInt32(out, mColourField);
    PutInt32(out, mWallStyle);
    out.append(mGround.begin(), mGround.end());
    out.append(mContent.begin(), mContent.end());
    out.append(mChain.begin(), mChain.end());
    if (mHasClosingByte)
        out.push_back(static_cast<char>(mNoRefill));
    return out;
}
