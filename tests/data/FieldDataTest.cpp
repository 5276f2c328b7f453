// The play field's data as the build makes it: the sheets of "figures.lua", "walls.lua" and
// "field.lua" and the wall styles of "walls_list.lua", loaded through the field itself, have
// the frames and sizes its drawing relies on.

#include "BuiltData.h"

#include "GameGlobals.h"
#include "PlayField.h"

#include "File/FileSysManager.h"
#include "Render/Animation.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "Render/Texture.h"
#include "TestGraphics.h"
#include "TestPlatform.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace
{

float Width(const Rect& r)
{
    return r.x2 - r.x1;
}

float Height(const Rect& r)
{
    return r.y2 - r.y1;
}

class FieldData : public builtdata::FieldFixture
{
protected:
    // The field alone, without the particles of its effects.
    void SetUp() override { SetUpField(nullptr, false); }

    // Every frame of the sheet lies on its picture.
    static void ExpectFramesOnTheImage(const Animation* sheet)
    {
        ASSERT_NE(sheet->GetTexture(), nullptr) << sheet->GetImageName();
        for (std::size_t i = 0; i < sheet->GetFrameCount(); ++i)
        {
            const Rect r = sheet->GetFrameRect(static_cast<std::uint16_t>(i));
            EXPECT_GE(r.x1, 0.0f) << sheet->GetImageName() << " frame " << i;
            EXPECT_GE(r.y1, 0.0f) << sheet->GetImageName() << " frame " << i;
            EXPECT_LE(r.x2, sheet->GetTextureWidth()) << sheet->GetImageName() << " frame " << i;
            EXPECT_LE(r.y2, sheet->GetTextureHeight()) << sheet->GetImageName() << " frame " << i;
            EXPECT_GT(Width(r), 0.0f) << sheet->GetImageName() << " frame " << i;
            EXPECT_GT(Height(r), 0.0f) << sheet->GetImageName() << " frame " << i;
        }
    }
};

} // namespace

TEST_F(FieldData, LoadsWithoutAReport)
{
    EXPECT_TRUE(testplatform::Reports().empty()) << testplatform::Reports()[0].text;
    EXPECT_NE(mField->GetFigures().mFigureSprite, nullptr);
    EXPECT_NE(mField->GetFigures().mWallSprite, nullptr);
    EXPECT_NE(mField->GetGround().mBorder, nullptr);
    EXPECT_NE(mField->GetGround().mFieldSprite, nullptr);
    EXPECT_NE(mField->GetGround().mFloorImage, nullptr);
}

TEST_F(FieldData, FigureSheetHasEveryFrameAtTheCellSize)
{
    const Animation* sheet = mField->GetFigures().mFigureSprite;
    // Six colours in six states, each also highlighted, then the pieces and overlays to 79.
    ASSERT_EQ(sheet->GetFrameCount(), 80u);
    ExpectFramesOnTheImage(sheet);
    for (std::uint16_t i = 0; i < 80; ++i)
    {
        EXPECT_EQ(Width(sheet->GetFrameRect(i)), g_cellSize.x) << i;
        EXPECT_EQ(Height(sheet->GetFrameRect(i)), g_cellSize.y) << i;
    }
}

TEST_F(FieldData, EveryWallStyleHasTheLayoutOfTheWallSheet)
{
    Figures& figures = mField->GetFigures();
    Animation* walls = figures.mWallSprite;
    ASSERT_EQ(walls->GetFrameCount(), 50u);
    ExpectFramesOnTheImage(walls);
    const float width = walls->GetTextureWidth();
    const float height = walls->GetTextureHeight();
    ASSERT_FALSE(figures.mWallsList.empty());
    EXPECT_EQ(figures.mWallsList[0], walls->GetImageName());
    for (std::size_t i = 0; i < figures.mWallsList.size(); ++i)
    {
        figures.SetWallStyle(static_cast<int>(i));
        ASSERT_NE(walls->GetTexture(), nullptr) << figures.mWallsList[i];
        EXPECT_EQ(walls->GetTextureWidth(), width) << figures.mWallsList[i];
        EXPECT_EQ(walls->GetTextureHeight(), height) << figures.mWallsList[i];
    }
    for (std::uint16_t i = 0; i < 50; ++i)
        EXPECT_EQ(Width(walls->GetFrameRect(i)), g_cellSize.x) << i;
}

TEST_F(FieldData, BorderTilesFitTheCellsTheyAreAlignedIn)
{
    const Animation* border = mField->GetGround().mBorder;
    ASSERT_EQ(border->GetFrameCount(), 19u);
    ExpectFramesOnTheImage(border);
    // Frame 0 is a whole cell: the corner pieces step by its size, the edges by the cell's.
    const Rect r0 = border->GetFrameRect(0);
    EXPECT_EQ(Width(r0), g_cellSize.x);
    EXPECT_EQ(Height(r0), g_cellSize.y);
    for (std::uint16_t i = 1; i < 15; ++i)
    {
        EXPECT_LE(Width(border->GetFrameRect(i)), Width(r0)) << i;
        EXPECT_LE(Height(border->GetFrameRect(i)), Height(r0)) << i;
    }
    // The strips along the top and bottom span the cell, those along the sides its height.
    for (std::uint16_t i : {9, 10, 13})
        EXPECT_EQ(Width(border->GetFrameRect(i)), Width(r0)) << i;
    for (std::uint16_t i : {11, 12, 14})
        EXPECT_EQ(Height(border->GetFrameRect(i)), Height(r0)) << i;
    // All corner pieces are aligned by the size of the first.
    const Rect r15 = border->GetFrameRect(15);
    for (std::uint16_t i = 16; i < 19; ++i)
    {
        EXPECT_EQ(Width(border->GetFrameRect(i)), Width(r15)) << i;
        EXPECT_EQ(Height(border->GetFrameRect(i)), Height(r15)) << i;
    }
}

TEST_F(FieldData, TargetsFillTheirCellsAndThePulseReachesFourPixelsBeyond)
{
    const Ground& ground = mField->GetGround();
    ASSERT_EQ(ground.mFieldSprite->GetFrameCount(), 4u);
    ExpectFramesOnTheImage(ground.mFieldSprite);
    for (std::uint16_t i : {1, 2})
    {
        EXPECT_EQ(Width(ground.mFieldSprite->GetFrameRect(i)), g_cellSize.x) << i;
        EXPECT_EQ(Height(ground.mFieldSprite->GetFrameRect(i)), g_cellSize.y) << i;
    }
    EXPECT_EQ(Width(ground.mFieldSprite->GetFrameRect(3)), g_cellSize.x + 8.0f);
    EXPECT_EQ(Height(ground.mFieldSprite->GetFrameRect(3)), g_cellSize.y + 8.0f);
    // The floor picture lies on the whole field one to one.
    EXPECT_EQ(ground.mFloorImage->GetTextureWidth(), Ground::kColumns * g_cellSize.x);
    EXPECT_EQ(ground.mFloorImage->GetTextureHeight(), Ground::kRows * g_cellSize.y);
}

TEST_F(FieldData, EveryLevelChoosesAWallStyleThatExists)
{
    const std::size_t styles = mField->GetFigures().mWallsList.size();
    int levels = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(builtdata::Run() / "fsdata"))
    {
        if (entry.path().extension() != ".lev")
            continue;
        const std::string bytes = ReadWholeFile(entry.path());
        ASSERT_GE(bytes.size(), 12u) << entry.path().filename();
        const std::uint32_t style = static_cast<std::uint8_t>(bytes[8]) |
                                    static_cast<std::uint8_t>(bytes[9]) << 8 |
                                    static_cast<std::uint8_t>(bytes[10]) << 16 |
                                    static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[11])) << 24;
        EXPECT_LT(style, styles) << entry.path().filename();
        ++levels;
    }
    EXPECT_GT(levels, 0);
}
