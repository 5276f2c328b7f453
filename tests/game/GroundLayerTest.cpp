// The ground layer: border tiles and corner pieces around the cells without ground, the floor
// cut out of its picture, the target frames and their pulse.

#include "FieldDrawFixture.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace
{

struct Placed
{
    int frame;
    float x;
    float y;

    bool operator<(const Placed& o) const { return std::tie(frame, x, y) < std::tie(o.frame, o.x, o.y); }
    bool operator==(const Placed& o) const { return frame == o.frame && x == o.x && y == o.y; }
};

std::ostream& operator<<(std::ostream& out, const Placed& p)
{
    return out << "frame " << p.frame << " at (" << p.x << ", " << p.y << ")";
}

float QX(int column)
{
    return 22.0f + 36.0f * column;
}

float QY(int row)
{
    return 70.0f + 36.0f * row;
}

} // namespace

class GroundLayerTest : public FieldDrawTest
{
protected:
    Ground& ground() { return field.GetGround(); }
    Animation* border() { return ground().mBorder; }
    Animation* targets() { return ground().mFieldSprite; }
    Animation* floor() { return ground().mFloorImage; }

    void SetUp() override
    {
        FieldDrawTest::SetUp();
        // An empty field: no ground, no figures.
        LoadField({});
    }

    void SetGround(int c0, int r0, int c1, int r1, std::uint8_t value)
    {
        for (int c = c0; c <= c1; ++c)
            for (int r = r0; r <= r1; ++r)
                ground().SetCell(c, r, value);
    }

    std::vector<Placed> BorderDrawn()
    {
        std::vector<Placed> out;
        for (const DrawnQuad& q : Of(border(), DrawField()))
            out.push_back({FrameOf(border(), q), q.x, q.y});
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(GroundLayerTest, LoadTakesTheBorderTheTargetsAndTheFloorPicture)
{
    ASSERT_NE(border(), nullptr);
    ASSERT_NE(targets(), nullptr);
    ASSERT_NE(floor(), nullptr);
    EXPECT_EQ(border()->GetFrameCount(), 19u);
    EXPECT_EQ(targets()->GetFrameCount(), 4u);
    EXPECT_EQ(floor()->GetImageName(), "field01.jpg");
    EXPECT_EQ(floor()->GetTextureWidth(), 684.0f);
    EXPECT_FALSE(ground().mPulse);
}

TEST_F(GroundLayerTest, EdgeTileFollowsTheNeighbourPattern)
{
    // Left, up, right, down -> tile, every pattern.
    const int expected[16] = {-1, 10, 11, 2, 9, 13, 3, 5, 12, 1, 14, 6, 4, 7, 8, 0};
    for (int bits = 0; bits < 16; ++bits)
    {
        SCOPED_TRACE(bits);
        EXPECT_EQ(Ground::BorderTile(bits & 8, bits & 4, bits & 2, bits & 1), expected[bits]);
    }
}

TEST_F(GroundLayerTest, RectangleOfFloorIsFramedByEdgesAndOneCornerAtEachOuterCorner)
{
    SetGround(2, 1, 4, 3, 1);
    const float w0 = kTile0Size;
    std::vector<Placed> expected;
    for (int c = 2; c <= 4; ++c)
    {
        // Tile 10 lies against the lower edge of the row above, tile 9 fills the row below.
        expected.push_back({10, QX(c), QY(0) + w0 - kTile10Height});
        expected.push_back({9, QX(c), QY(4)});
    }
    for (int r = 1; r <= 3; ++r)
    {
        // Tile 11 lies against the right edge of the column on the left.
        expected.push_back({11, QX(1) + w0 - kTile11Width, QY(r)});
        expected.push_back({12, QX(5), QY(r)});
    }
    // The corner pieces step by the size of frame 0.
    expected.push_back({15, 22.0f + 1 * w0 + w0 - kCornerWidth, 70.0f + 0 * w0 + w0 - kCornerHeight});
    expected.push_back({16, 22.0f + 5 * w0, 70.0f + 0 * w0 + w0 - kCornerHeight});
    expected.push_back({17, 22.0f + 1 * w0 + w0 - kCornerWidth, 70.0f + 4 * w0});
    expected.push_back({18, 22.0f + 5 * w0, 70.0f + 4 * w0});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(BorderDrawn(), expected);
}

struct HoleCase
{
    const char* name;
    // Field cells with ground around the cell (3, 3), which has none; the edge tiles drawn in it.
    std::vector<std::pair<int, int>> ground;
    std::vector<Placed> atHole;
};

class BorderHoleTest : public GroundLayerTest, public ::testing::WithParamInterface<HoleCase>
{
};

TEST_P(BorderHoleTest, CellWithoutGroundGetsItsTiles)
{
    const HoleCase& p = GetParam();
    for (const auto& cell : p.ground)
        ground().SetCell(cell.first, cell.second, 1);
    std::vector<Placed> atHole;
    for (const DrawnQuad& q : Of(border(), DrawField()))
    {
        // The edge tiles whose top-left lies inside the hole's cell (an edge tile never leaves
        // its cell; the corner pieces step by frame 0 and are checked with the rectangle).
        const int frame = FrameOf(border(), q);
        if (frame < 15 && q.x >= QX(3) && q.x < QX(4) && q.y >= QY(3) && q.y < QY(4))
            atHole.push_back({frame, q.x, q.y});
    }
    EXPECT_EQ(atHole, p.atHole);
}

INSTANTIATE_TEST_SUITE_P(
    Holes, BorderHoleTest,
    ::testing::Values(
        HoleCase{"Surrounded",
                 {{2, 3}, {3, 2}, {4, 3}, {3, 4}, {2, 2}, {4, 2}, {2, 4}, {4, 4}},
                 {{0, QX(3), QY(3)}}},
        // Up and down: the lower edge under the upper tile.
        HoleCase{"UpAndDown", {{3, 2}, {3, 4}}, {{10, QX(3), QY(3) + 38.0f - 12.0f}, {13, QX(3), QY(3)}}},
        HoleCase{"LeftAndRight", {{2, 3}, {4, 3}}, {{11, QX(3) + 38.0f - 10.0f, QY(3)}, {14, QX(3), QY(3)}}},
        HoleCase{"LeftUpRight", {{2, 3}, {3, 2}, {4, 3}}, {{8, QX(3), QY(3)}}},
        HoleCase{"DownRight", {{4, 3}, {3, 4}}, {{2, QX(3), QY(3)}}}),
    [](const ::testing::TestParamInfo<HoleCase>& testCase) { return std::string(testCase.param.name); });

TEST_F(GroundLayerTest, FloorShowsItsPictureOneToOneAndTargetsTheirFrames)
{
    SetGround(0, 0, 1, 0, 1);
    ground().SetCell(2, 0, 2);
    ground().SetCell(3, 0, 3);
    // The shake moves the origin by fractions; the floor is drawn at whole pixels.
    g_fieldOrigin = Vector2(23.7f, 71.2f);
    const std::vector<DrawnQuad> quads = DrawField();
    const std::vector<DrawnQuad> floorQuads = Of(floor(), quads);
    ASSERT_EQ(floorQuads.size(), 2u);
    EXPECT_EQ(floorQuads[1].x, 23.0f + 36.0f);
    EXPECT_EQ(floorQuads[1].y, 71.0f);
    EXPECT_EQ(floorQuads[1].src, Rect(36, 0, 72, 36));
    const std::vector<DrawnQuad> targetQuads = Of(targets(), quads);
    ASSERT_EQ(targetQuads.size(), 2u);
    EXPECT_EQ(FrameOf(targets(), targetQuads[0]), 1);
    EXPECT_EQ(FrameOf(targets(), targetQuads[1]), 2);
    EXPECT_EQ(targetQuads[0].x, 23.0f + 72.0f);

    // The border comes first, then the floor, then the targets; the figures after them all.
    std::size_t firstFloor = quads.size(), lastBorder = 0, firstTarget = quads.size();
    for (std::size_t i = 0; i < quads.size(); ++i)
    {
        if (quads[i].texture == SerialOf(border()))
            lastBorder = i;
        if (quads[i].texture == SerialOf(floor()))
            firstFloor = std::min(firstFloor, i);
        if (quads[i].texture == SerialOf(targets()))
            firstTarget = std::min(firstTarget, i);
    }
    EXPECT_LT(lastBorder, firstFloor);
    EXPECT_LT(firstFloor, firstTarget);

    // Cleared once, a target of value 2 is floor and shows the picture.
    g_fieldOrigin = Vector2(22.0f, 70.0f);
    ground().SetCell(2, 0, 1);
    const std::vector<DrawnQuad> after = Of(floor(), DrawField());
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[2].src, Rect(72, 0, 108, 36));
    EXPECT_EQ(after[2].x, QX(2));
}

TEST_F(GroundLayerTest, FewerThanFifteenTargetsPulseFromPhaseZero)
{
    SetGround(0, 0, 14, 0, 2);
    input.dt = 0.5f;
    field.mFade = 1.0f;
    auto pulses = [&](const std::vector<DrawnQuad>& quads)
    {
        std::vector<DrawnQuad> out;
        for (const DrawnQuad& q : Of(targets(), quads))
            if (FrameOf(targets(), q) == 3)
                out.push_back(q);
        return out;
    };
    // 15 targets: no pulse.
    EXPECT_TRUE(pulses(DrawField()).empty());
    EXPECT_FALSE(ground().mPulse);
    EXPECT_EQ(ground().mPulsePhase, 0.0f);

    // 14: the pulse starts at phase 0 and is first drawn in the next frame.
    ground().SetCell(14, 0, 1);
    EXPECT_TRUE(pulses(DrawField()).empty());
    EXPECT_TRUE(ground().mPulse);
    EXPECT_FLOAT_EQ(ground().mPulsePhase, 0.75f);

    field.mFade = 0.8f;
    std::vector<DrawnQuad> shown = pulses(DrawField());
    ASSERT_EQ(shown.size(), 14u);
    EXPECT_EQ(shown[0].x, QX(0) - 4.0f);
    EXPECT_EQ(shown[0].y, QY(0) - 4.0f);
    EXPECT_NEAR(shown[0].alpha, 0.8f * std::sin(0.75f), 0.003f);
    EXPECT_FLOAT_EQ(ground().mPulsePhase, 1.5f);
    // The target frames themselves keep the field's alpha.
    EXPECT_NEAR(Of(targets(), DrawField())[0].alpha, 0.8f, 0.003f);

    // A negative sine shows as nothing, not as a wrapped alpha.
    ground().mPulsePhase = 4.0f;
    shown = pulses(DrawField());
    ASSERT_EQ(shown.size(), 14u);
    EXPECT_EQ(shown[0].alpha, 0.0f);

    // Back at 15 the pulse stops and its phase restarts.
    ground().SetCell(14, 0, 3);
    DrawField();
    EXPECT_FALSE(ground().mPulse);
    EXPECT_TRUE(pulses(DrawField()).empty());
    EXPECT_EQ(ground().mPulsePhase, 0.0f);
}

TEST_F(GroundLayerTest, AtAlphaZeroNothingIsDrawnAndThePulseStands)
{
    SetGround(0, 0, 3, 0, 2);
    input.dt = 0.5f;
    DrawField();
    ASSERT_TRUE(ground().mPulse);
    const float phase = ground().mPulsePhase;
    field.mFade = 0.0f;
    EXPECT_TRUE(DrawField().empty());
    EXPECT_EQ(ground().mPulsePhase, phase);
}
