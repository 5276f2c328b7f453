#pragma once
// Builds the bytes of a level file field by field, so a test states exactly what it loads.

#include <cstdint>
#include <string>
#include <vector>

class LevelFileBuilder
{
public:
    LevelFileBuilder();

    LevelFileBuilder& Time(std::int32_t seconds);
    LevelFileBuilder& ColourField(std::int32_t value);
    LevelFileBuilder& WallStyle(std::int32_t index);
    // Adds the closing byte; without it the file has 810 bytes.
    LevelFileBuilder& NoRefill(std::uint8_t value);
    LevelFileBuilder& Ground(int column, int row, std::uint8_t value);
    LevelFileBuilder& Content(int column, int row, std::uint8_t code);
    LevelFileBuilder& Chain(int column, int row, std::uint8_t code);
    LevelFileBuilder& AllGround(std::uint8_t value);
    LevelFileBuilder& AllContent(std::uint8_t code);

    // Ground and content from a field in the notation of FieldNotation.h.
    LevelFileBuilder& Field(const std::vector<std::string>& rows);

    std::string Bytes() const;

private:
    std::int32_t mTime = 0;
    std::int32_t mColourField = 8;
    std::int32_t mWallStyle = 0;
    bool mHasClosingByte = false;
    std::uint8_t mNoRefill = 0;
    std::vector<std::uint8_t> mGround;
    std::vector<std::uint8_t> mContent;
    std::vector<std::uint8_t> mChain;
};
