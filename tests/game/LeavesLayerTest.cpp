// Leaves layers: the rectangle and leaf lists, the drawing of each leaf with its own part of the
// image, pivot, colour and sway, and the tint that a colour set on the layer gives every leaf.

#include "SceneFixture.h"

#include "LeavesLayer.h"

#include "Render/Sprite.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "Util/Colour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{

using scenetest::DrawnQuad;

// Gives each test a 128 x 64 image and a layer loaded from a few lines of Lua. The image size
// matters to the checks: a texture coordinate times 128 is a pixel column again.
class LeavesLayerTest : public scenetest::SceneFixture
{
protected:
    void SetUp() override
    {
        scenetest::SceneFixture::SetUp();
        WriteImage("leaves.png", 128, 64);
    }

    // A layer loaded from the table "leaves" of a script holding text.
    std::unique_ptr<LeavesLayer> LoadLayer(const std::string& text)
    {
        Write("leaves_test.lua", text);
        auto layer = std::make_unique<LeavesLayer>();
        // The script dies when this helper returns, so whatever the tests read from the layer
        // later must have been taken over during Load and cannot still live in the Lua table.
        LuaScript script;
        script.Load("leaves_test.lua", true);
        // Declared after the script so that it is destroyed first, while the script it was built
        // on still exists.
        LuaStackGuard guard(script);
        layer->Load(script.GetGlobal("leaves"));
        return layer;
    }

    // Steps from the front of the list to the i-th leaf. There is no bounds check, so a test
    // asserts the number of leaves before it calls this.
    static const LayerLeaf& Leaf(const LeavesLayer& layer, std::size_t i)
    {
        return *std::next(layer.GetLeaves().begin(), static_cast<long>(i));
    }
};

// A rectangle needs six numbers and a leaf nine. The lists mix in entries that are too short, that
// are not tables, or that end in a word, and the good ones must close up without gaps: the fourth
// rectangle of the script becomes index 1.
TEST_F(LeavesLayerTest, ListsKeepWellFormedEntriesInOrderAndSkipTheRest)
{
    const auto layer = LoadLayer(R"(
        leaves = {
            Image = "leaves.png", Velocity = 0.3,
            SrcRectList = { { 0, 0, 16, 8, 4, 2 }, { 1, 2, 3, 4, 5 }, "rect", { 16, 0, 48, 16, "8", 8 },
                            { 1, 2, 3, 4, 5, "six" } },
            LeavesList = { { 100, 50, 0.5, 2, 1.7, 1, 0.5, 0.25, 1 }, { 1, 2, 3, 4, 5, 6, 7, 8 },
                           { 10, 20, -0.25, 1, -0.5, 0.2, 0.3, 0.4, 0.5 }, 7, { 1, 2, 3, 4, 5, 6, 7, 8, "a" } },
        }
    )");
    // Malformed entries are passed over silently; skipping one is not an error worth a report.
    EXPECT_EQ(AllReports(), "");
    ASSERT_NE(layer->GetSprite(), nullptr);
    EXPECT_EQ(layer->GetSprite()->GetImageName(), "leaves.png");
    EXPECT_FLOAT_EQ(layer->GetVelocity(), 0.3f);

    ASSERT_EQ(layer->GetRects().size(), 2u);
    EXPECT_EQ(layer->GetRects()[0].mRect, Rect(0, 0, 16, 8));
    EXPECT_EQ(layer->GetRects()[0].mPivot.x, 4.0f);
    EXPECT_EQ(layer->GetRects()[0].mPivot.y, 2.0f);
    EXPECT_EQ(layer->GetRects()[1].mRect, Rect(16, 0, 48, 16));
    // This pivot is written as the string "8" in the script. It counts as a number because Lua
    // converts numeric strings, whereas "six" makes its whole entry invalid.
    EXPECT_EQ(layer->GetRects()[1].mPivot.x, 8.0f);

    ASSERT_EQ(layer->GetLeaves().size(), 2u);
    const LayerLeaf& first = Leaf(*layer, 0);
    EXPECT_EQ(first.mX, 100.0f);
    EXPECT_EQ(first.mY, 50.0f);
    EXPECT_EQ(first.mAngle, 0.5f);
    EXPECT_EQ(first.mScale, 2.0f);
    // The script says 1.7, which is cut to index 1 and not rounded to 2.
    EXPECT_EQ(first.mRect, 1);
    EXPECT_EQ(first.mR, 1.0f);
    EXPECT_EQ(first.mG, 0.5f);
    EXPECT_EQ(first.mB, 0.25f);
    EXPECT_EQ(first.mA, 1.0f);
    const LayerLeaf& second = Leaf(*layer, 1);
    // Truncated toward zero.
    EXPECT_EQ(second.mRect, 0);
    EXPECT_EQ(second.mAngle, -0.25f);
    EXPECT_EQ(second.mA, 0.5f);
    // The tint is kept apart from the leaf's own colour and starts at one in all four channels, so
    // a layer whose colour was never set draws its leaves unchanged.
    for (const LayerLeaf& leaf : layer->GetLeaves())
    {
        EXPECT_EQ(leaf.mTintR, 1.0f);
        EXPECT_EQ(leaf.mTintG, 1.0f);
        EXPECT_EQ(leaf.mTintB, 1.0f);
        EXPECT_EQ(leaf.mTintA, 1.0f);
    }
}

// A string where a number or a table is expected is treated like a missing key. Drawing such a
// layer must work too and yield no quads.
TEST_F(LeavesLayerTest, AbsentOrMistypedKeysLeaveTheDefaults)
{
    const auto layer =
        LoadLayer(R"(leaves = { Image = "leaves.png", Velocity = "fast", LeavesList = "none" })");
    EXPECT_EQ(layer->GetVelocity(), LeavesLayer::kDefaultVelocity);
    EXPECT_TRUE(layer->GetRects().empty());
    EXPECT_TRUE(layer->GetLeaves().empty());
    EXPECT_TRUE(DrawPass([&] { layer->Draw(); }).empty());
}

TEST_F(LeavesLayerTest, LeafIsDrawnAboutItsPivotAtItsScaleInItsColourTimesTheTint)
{
    // With Velocity 0 and a resting angle of 0 the quad stays upright, so its extents are its
    // size: the second rectangle is 48 - 16 = 32 pixels wide, and scale 2 makes that 64.
    const auto layer = LoadLayer(R"(
        leaves = {
            Image = "leaves.png", Velocity = 0,
            SrcRectList = { { 0, 0, 16, 8, 4, 2 }, { 16, 0, 48, 16, 8, 8 } },
            LeavesList = { { 100, 50, 0, 2, 1, 1, 0.5, 0.25, 1 } },
        }
    )");
    const unsigned serial = SerialOf(layer->GetSprite());
    ASSERT_NE(serial, 0u);

    std::vector<DrawnQuad> quads = DrawPass([&] { layer->Draw(); });
    ASSERT_EQ(quads.size(), 1u);
    const DrawnQuad& q = quads[0];
    EXPECT_EQ(q.texture, serial);
    // 32 x 16 pixels at scale 2, centred on the position plus the pivot.
    EXPECT_FLOAT_EQ(q.Right() - q.Left(), 64.0f);
    EXPECT_FLOAT_EQ(q.Bottom() - q.Top(), 32.0f);
    EXPECT_FLOAT_EQ(q.CentreX(), 108.0f);
    EXPECT_FLOAT_EQ(q.CentreY(), 58.0f);
    // The second rectangle of the image.
    const float u0 = std::fmin(q.v[0].u, q.v[2].u) * 128.0f;
    const float u1 = std::fmax(q.v[0].u, q.v[2].u) * 128.0f;
    EXPECT_NEAR(u0, 16.0f, 1e-3f);
    EXPECT_NEAR(u1, 48.0f, 1e-3f);
    EXPECT_EQ(q.v[0].colour, Colour(1.0f, 0.5f, 0.25f, 1.0f).ToARGB());

    // A colour set through the sprite's Colour overload reaches the layer's own operation.
    SpriteBase& asSprite = *layer;
    asSprite.SetColour(Colour(0.5f, 1.0f, 1.0f, 0.5f));
    quads = DrawPass([&] { layer->Draw(); });
    ASSERT_EQ(quads.size(), 1u);
    // Channel by channel the leaf's colour times the tint: 1 x 0.5, 0.5 x 1, 0.25 x 1 and 1 x 0.5.
    EXPECT_EQ(quads[0].v[0].colour, Colour(0.5f, 0.5f, 0.25f, 0.5f).ToARGB());
    // The product is formed for drawing and not stored: mR is still 1 while mTintR holds the 0.5.
    const LayerLeaf& leaf = layer->GetLeaves().front();
    EXPECT_EQ(leaf.mR, 1.0f);
    EXPECT_EQ(leaf.mG, 0.5f);
    EXPECT_EQ(leaf.mTintR, 0.5f);
    EXPECT_EQ(leaf.mTintA, 0.5f);
}

// The angle is the resting angle plus Velocity times the sine of frequency times time. The
// frequency moves by 0.2 from one drawn leaf to the next and turns round at 1.6 and at -0.2.
TEST_F(LeavesLayerTest, DrawnLeavesSwayAtFrequenciesThatWalkUpAndDownSkippingUndrawnOnes)
{
    // Twenty drawable leaves resting at 0.1 radians, with leaves of no valid rectangle among them.
    std::string list;
    for (int i = 0; i < 20; ++i)
    {
        list += "{ " + std::to_string(40 * i) + ", 100, 0.1, 1, 0, 1, 1, 1, 1 },";
        // Rectangle 1 does not exist in a list of one, and further down -1 is below the range.
        // Both leaves stay in the list but take no step of the frequency walk, so the leaf after
        // each continues where the one before it stopped.
        if (i == 2)
            list += "{ 0, 0, 0, 1, 1, 1, 1, 1, 1 },";
        if (i == 12)
            list += "{ 0, 0, 0, 1, -1, 1, 1, 1, 1 },";
    }
    const auto layer =
        LoadLayer("leaves = { Image = 'leaves.png', Velocity = 0.4, SrcRectList = { { 0, 0, 16, 8, "
                  "4, 2 } }, LeavesList = { " +
                  list + " } }");
    ASSERT_EQ(layer->GetLeaves().size(), 22u);
    Tick(0.5);
    const float t = mTimer->GetTime();
    ASSERT_FLOAT_EQ(t, 0.5f);

    // Leaf 3, for example, has frequency 1.6, so at 0.5 seconds it stands at 0.1 + 0.4 * sin(0.8),
    // about 0.387 radians.
    const float frequencies[] = {1.0f, 1.2f, 1.4f,  1.6f, 1.4f, 1.2f, 1.0f, 0.8f, 0.6f, 0.4f,
                                 0.2f, 0.0f, -0.2f, 0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.2f};
    // The second pass at the same time must give the same angles, which shows that the walk starts
    // again at 1.0 with each drawing and does not carry on from the last leaf.
    for (int pass = 0; pass < 2; ++pass)
    {
        const std::vector<DrawnQuad> quads = DrawPass([&] { layer->Draw(); });
        ASSERT_EQ(quads.size(), 20u);
        for (std::size_t i = 0; i < quads.size(); ++i)
            EXPECT_NEAR(quads[i].Angle(), 0.1f + 0.4f * std::sin(frequencies[i] * t), 1e-4f)
                << "leaf " << i << " pass " << pass;
    }
}

// Both leaves name rectangle 0, which an empty list does not have. The tint must still reach the
// first and the last leaf, although neither is drawn.
TEST_F(LeavesLayerTest, WithoutRectanglesNothingIsDrawnAndTheLeavesKeepTheirColours)
{
    const auto layer = LoadLayer(R"(
        leaves = { Image = "leaves.png", SrcRectList = {},
                   LeavesList = { { 1, 2, 0, 1, 0, 0.2, 0.4, 0.6, 0.8 }, { 3, 4, 0, 1, 0, 1, 1, 1, 1 } } }
    )");
    layer->SetColour(0.3f, 0.3f, 0.8f, 1.0f);
    EXPECT_TRUE(DrawPass([&] { layer->Draw(); }).empty());
    ASSERT_EQ(layer->GetLeaves().size(), 2u);
    const LayerLeaf& leaf = layer->GetLeaves().front();
    EXPECT_EQ(leaf.mR, 0.2f);
    EXPECT_EQ(leaf.mA, 0.8f);
    EXPECT_EQ(leaf.mTintB, 0.8f);
    EXPECT_EQ(layer->GetLeaves().back().mTintR, 0.3f);
}

TEST_F(LeavesLayerTest, LayerHandsItsSpriteBackWhenDeleted)
{
    // The count is compared with its value before the load, so sprites that the fixture may
    // already hold do not matter.
    const std::size_t before = mSprites->GetCount();
    auto layer = LoadLayer(R"(leaves = { Image = "leaves.png" })");
    EXPECT_EQ(mSprites->GetCount(), before + 1);
    layer.reset();
    EXPECT_EQ(mSprites->GetCount(), before);
    EXPECT_EQ(AllReports(), "");
}

} // namespace
