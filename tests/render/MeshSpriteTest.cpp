/*
 * Checks how a mesh sprite lays out its nodes, maps its texture onto them, and turns the cells
 * between them into drawn quads. Meshes come either straight from the sprite manager with a size
 * and node counts, or from a script table that Make stores in a global and has the manager read.
 * Tests then move, recolour or remap nodes and read them back, or draw inside a pass and inspect
 * the captured vertices. The two ways of building a mesh divide its size differently, so expected
 * positions from one do not carry over to the other.
 */
#include "Render/MeshSprite.h"
#include "SpriteTestFixture.h"

#include <gtest/gtest.h>

namespace
{

using spritetest::SpriteFixture;

class MeshSpriteTest : public SpriteFixture
{
protected:
    // The table goes through the script global M, so a second call in the same test replaces the
    // first table.
    MeshSprite* Make(const std::string& table)
    {
        RunScript("M = " + table);
        return mSprites->CreateMeshSprite(Global("M"));
    }
};

// The size is divided by the gaps between nodes and cut to whole units: 100 over 3 gaps gives 33,
// 50 over 2 gaps gives 25. The last column therefore sits at 99, not at 100.
TEST_F(MeshSpriteTest, ExplicitSizeSpacesNodesInWholeUnits)
{
    WriteImage("water.png", 100, 50);
    MeshSprite* mesh = mSprites->CreateMeshSprite("water.png", 100, 50, 4, 3);
    EXPECT_EQ(mesh->GetColumns(), 4);
    EXPECT_EQ(mesh->GetRows(), 3);
    EXPECT_FLOAT_EQ(mesh->GetCellWidth(), 33.0f);
    EXPECT_FLOAT_EQ(mesh->GetCellHeight(), 25.0f);
    const float xs[] = {0, 33, 66, 99};
    for (std::uint16_t j = 0; j < 4; ++j)
    {
        ASSERT_NE(mesh->GetNode(j, 2), nullptr);
        EXPECT_FLOAT_EQ(mesh->GetNode(j, 2)->x, xs[j]);
        EXPECT_FLOAT_EQ(mesh->GetNode(j, 2)->y, 50.0f);
        // One texel per unit from the image's top-left corner.
        EXPECT_FLOAT_EQ(mesh->GetNode(j, 2)->u, xs[j] / 100.0f);
        EXPECT_FLOAT_EQ(mesh->GetNode(j, 2)->v, 1.0f);
        EXPECT_EQ(mesh->GetNode(j, 2)->colour, 0xFFFFFFFFu);
    }
    // Columns run 0 to 3 and rows 0 to 2, so the first index past either end gives null.
    EXPECT_EQ(mesh->GetNode(4, 0), nullptr);
    EXPECT_EQ(mesh->GetNode(0, 3), nullptr);

    // Counts below two become two.
    MeshSprite* small = mSprites->CreateMeshSprite("water.png", 10, 10, 1, 0);
    EXPECT_EQ(small->GetColumns(), 2);
    EXPECT_EQ(small->GetRows(), 2);
}

// Here the size is divided by the node count, not by the gaps: 400 / 5 = 80 and 300 / 3 = 100. The
// last node lands at 4 * 80 = 320 and 2 * 100 = 200, one cell short of MeshSize. Its u is 320 / 64
// = 5.
TEST_F(MeshSpriteTest, DescriptionSizesCellsByNodeCount)
{
    WriteImage("fall.png", 64, 64);
    MeshSprite* mesh =
        Make("{ Image = 'fall.png', Pos = { 5, 6 }, NumsCell = { 5, 3 }, MeshSize = { 400, 300 } }");
    EXPECT_FLOAT_EQ(mesh->GetCellWidth(), 80.0f);
    EXPECT_FLOAT_EQ(mesh->GetCellHeight(), 100.0f);
    EXPECT_FLOAT_EQ(mesh->GetPos().x, 5.0f);
    const Vertex* corner = mesh->GetNode(4, 2);
    ASSERT_NE(corner, nullptr);
    EXPECT_FLOAT_EQ(corner->x, 320.0f);
    EXPECT_FLOAT_EQ(corner->y, 200.0f);
    // The texture repeats where the grid is larger than the image.
    EXPECT_FLOAT_EQ(corner->u, 5.0f);
}

struct CellCountCase
{
    // Becomes part of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    const char* table;
    std::uint16_t columns, rows;
};

class MeshNodeCountTest : public MeshSpriteTest, public ::testing::WithParamInterface<CellCountCase>
{
};

TEST_P(MeshNodeCountTest, CountsNodes)
{
    MeshSprite* mesh = Make(GetParam().table);
    EXPECT_EQ(mesh->GetColumns(), GetParam().columns);
    EXPECT_EQ(mesh->GetRows(), GetParam().rows);
    // The last valid node proves that the nodes exist, not just that the counts were stored.
    EXPECT_NE(mesh->GetNode(GetParam().columns - 1, GetParam().rows - 1), nullptr);
}

// A single number is not taken as the column count: both counts fall back to 2. Fractions are cut,
// not rounded, so 3.9 gives 3.
const CellCountCase kCellCountCases[] = {
    {"BelowTwoBecomesTwo", "{ NumsCell = { 1, 0 } }", 2, 2},
    {"Absent", "{ }", 2, 2},
    {"OneNumber", "{ NumsCell = { 6 } }", 2, 2},
    {"NotATable", "{ NumsCell = 6 }", 2, 2},
    {"Truncated", "{ NumsCell = { 3.9, 4.2 } }", 3, 4},
};

INSTANTIATE_TEST_SUITE_P(NumsCell, MeshNodeCountTest, ::testing::ValuesIn(kCellCountCases),
                         [](const ::testing::TestParamInfo<CellCountCase>& testCase)
                         { return testCase.param.name; });

// The cell size is zero, so even the farthest node stays at the origin.
TEST_F(MeshSpriteTest, WithoutMeshSizeTheGridCollapsesToThePoint)
{
    MeshSprite* mesh = Make("{ NumsCell = { 3, 3 } }");
    EXPECT_FLOAT_EQ(mesh->GetCellWidth(), 0.0f);
    EXPECT_FLOAT_EQ(mesh->GetNode(2, 2)->x, 0.0f);
    EXPECT_FLOAT_EQ(mesh->GetNode(2, 2)->y, 0.0f);
}

// Three nodes over 20 units make cells of 10. All four cells share node (1, 1), so moving it bends
// each of them.
TEST_F(MeshSpriteTest, CellsAreDrawnTopLeftFirstAtThePoint)
{
    WriteImage("water.png", 100, 50);
    MeshSprite* mesh = mSprites->CreateMeshSprite("water.png", 20, 20, 3, 3);
    // Node positions are relative to the mesh: drawn at (100, 200), this node appears at (112,
    // 209).
    mesh->SetNodePos(1, 1, 12, 9);

    // More cells than the grid has: all four.
    const std::vector<Vertex> drawn = DrawInPass([&] { mesh->DrawCells(100, 200, 100, 100); });
    ASSERT_EQ(drawn.size(), 16u);
    // One batch for the whole mesh.
    EXPECT_EQ(testplatform::Draws().size(), 1u);
    // Cell (0, 0): nodes (0, 0), (1, 0), (1, 1), (0, 1).
    EXPECT_FLOAT_EQ(drawn[0].x, 100.0f);
    EXPECT_FLOAT_EQ(drawn[0].y, 200.0f);
    EXPECT_FLOAT_EQ(drawn[1].x, 110.0f);
    EXPECT_FLOAT_EQ(drawn[2].x, 112.0f);
    EXPECT_FLOAT_EQ(drawn[2].y, 209.0f);
    EXPECT_FLOAT_EQ(drawn[3].x, 100.0f);
    EXPECT_FLOAT_EQ(drawn[3].y, 210.0f);
    // Cell (1, 1) starts at the moved node.
    EXPECT_FLOAT_EQ(drawn[12].x, 112.0f);
    EXPECT_FLOAT_EQ(drawn[12].y, 209.0f);
    // Vertex 14 is the third corner of the fourth cell, node (2, 2) at 20 units each way. Its
    // texture point is 20 / 100 = 0.2 and 20 / 50 = 0.4.
    EXPECT_FLOAT_EQ(drawn[14].x, 120.0f);
    EXPECT_FLOAT_EQ(drawn[14].y, 220.0f);
    EXPECT_FLOAT_EQ(drawn[14].u, 0.2f);
    EXPECT_FLOAT_EQ(drawn[14].v, 0.4f);

    // One by two cells make two quads of four vertices; a negative count draws nothing.
    EXPECT_EQ(DrawInPass([&] { mesh->DrawCells(0, 0, 1, 2); }).size(), 8u);
    EXPECT_TRUE(DrawInPass([&] { mesh->DrawCells(0, 0, -1, 2); }).empty());
    // The point is cut toward zero: -0.5 becomes 0, where rounding down would give -1, and 3.7
    // becomes 3.
    const std::vector<Vertex> whole = DrawInPass([&] { mesh->Draw(Vector2(-0.5f, 3.7f)); });
    ASSERT_EQ(whole.size(), 16u);
    EXPECT_FLOAT_EQ(whole[0].x, 0.0f);
    EXPECT_FLOAT_EQ(whole[0].y, 3.0f);
}

// Checking the whole grid also catches a write that spills into a neighbour, as column 3 of row 0
// would reach node (0, 1) in an array stored row by row.
TEST_F(MeshSpriteTest, NodesOutsideTheGridAreIgnored)
{
    MeshSprite* mesh = mSprites->CreateMeshSprite("empty", 20, 20, 3, 3);
    mesh->SetNodePos(3, 0, 99, 99);
    mesh->SetNode(0, 3, 99, 99, 5, 5);
    for (std::uint16_t i = 0; i < 3; ++i)
        for (std::uint16_t j = 0; j < 3; ++j)
        {
            EXPECT_FLOAT_EQ(mesh->GetNode(j, i)->x, 10.0f * j);
            EXPECT_FLOAT_EQ(mesh->GetNode(j, i)->y, 10.0f * i);
        }
    mesh->SetNode(2, 1, 7, 8, 0.5f, 0.25f);
    EXPECT_FLOAT_EQ(mesh->GetNode(2, 1)->x, 7.0f);
    EXPECT_FLOAT_EQ(mesh->GetNode(2, 1)->v, 0.25f);
}

// A 64 by 32 rectangle in a 128 by 64 image ends at 0.5 both ways, so three columns get u of 0,
// 0.25 and 0.5.
TEST_F(MeshSpriteTest, SourceRectangleIsSpreadOverTheNodes)
{
    WriteImage("band.png", 128, 64);
    MeshSprite* mesh = mSprites->CreateMeshSprite("band.png", 100, 100, 3, 2);
    mesh->SetSrcRect(0, 0, 64, 32, 0, 0);
    EXPECT_EQ(mesh->GetSrcRect(), Rect(0, 0, 64, 32));
    const float plain[] = {0.0f, 0.25f, 0.5f};
    for (std::uint16_t j = 0; j < 3; ++j)
    {
        EXPECT_FLOAT_EQ(mesh->GetNode(j, 0)->u, plain[j]);
        EXPECT_FLOAT_EQ(mesh->GetNode(j, 0)->v, 0.0f);
        EXPECT_FLOAT_EQ(mesh->GetNode(j, 1)->v, 0.5f);
    }
    // The last two arguments mirror across and down: u runs from 0.5 back to 0, and the top row
    // takes the v of the bottom one.
    mesh->SetSrcRect(0, 0, 64, 32, 1, 1);
    for (std::uint16_t j = 0; j < 3; ++j)
    {
        EXPECT_FLOAT_EQ(mesh->GetNode(j, 0)->u, plain[2 - j]);
        EXPECT_FLOAT_EQ(mesh->GetNode(j, 0)->v, 0.5f);
    }

    // From a description, no mirroring; a malformed rectangle is the empty one.
    MeshSprite* read = Make("{ Image = 'band.png', NumsCell = { 3, 2 }, MeshSize = { 30, 20 },"
                            " SrcRect = { 64, 0, 128, 64 }, MirrorH = 1 }");
    EXPECT_FLOAT_EQ(read->GetNode(0, 0)->u, 0.5f);
    EXPECT_FLOAT_EQ(read->GetNode(2, 1)->u, 1.0f);
    MeshSprite* broken = Make("{ Image = 'band.png', NumsCell = { 3, 2 }, SrcRect = { 64, 0, 128 } }");
    EXPECT_EQ(broken->GetSrcRect(), Rect());
    EXPECT_FLOAT_EQ(broken->GetNode(2, 1)->u, 0.0f);
}

// The call goes through a base pointer, so the mesh's own version must be reached from there.
// Green stays 1 in the colour member although the nodes turned pure red.
TEST_F(MeshSpriteTest, ColourGoesToEveryNodeButNotTheColourMember)
{
    MeshSprite* mesh = mSprites->CreateMeshSprite("empty", 20, 20, 3, 3);
    SpriteBase* base = mesh;
    base->SetColour(1, 0, 0, 1);
    for (std::uint16_t i = 0; i < 3; ++i)
        for (std::uint16_t j = 0; j < 3; ++j)
            EXPECT_EQ(mesh->GetNode(j, i)->colour, 0xFFFF0000u);
    EXPECT_FLOAT_EQ(mesh->GetColour().g, 1.0f);
    base->SetColour(Colour(0, 0, 1, 0));
    EXPECT_EQ(mesh->GetNode(1, 1)->colour, 0x000000FFu);
}

} // namespace
