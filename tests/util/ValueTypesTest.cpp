/*
 * Pins down the arithmetic, comparison and edge behaviour of Vector2, Rect and Colour with small
 * worked values. Several tests change one object step by step, so each expected value depends on
 * the operations before it. The Rect and Colour packing checks run through tables of boundary
 * cases.
 */
#include "Util/Colour.h"
#include "Util/Rect.h"
#include "Util/Vector2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace
{

TEST(Vector2Test, ArithmeticAndLength)
{
    Vector2 v(3.0f, 4.0f);
    EXPECT_FLOAT_EQ(v.Length(), 5.0f);

    const Vector2 sum = v + Vector2(1.0f, -2.0f);
    EXPECT_FLOAT_EQ(sum.x, 4.0f);
    EXPECT_FLOAT_EQ(sum.y, 2.0f);
    const Vector2 diff = v - Vector2(1.0f, -2.0f);
    EXPECT_FLOAT_EQ(diff.x, 2.0f);
    EXPECT_FLOAT_EQ(diff.y, 6.0f);

    const Vector2 scaled = v * 0.5f;
    EXPECT_FLOAT_EQ(scaled.x, 1.5f);
    EXPECT_FLOAT_EQ(scaled.y, 2.0f);
    const Vector2 halved = v / 2.0f;
    EXPECT_FLOAT_EQ(halved.x, 1.5f);
    EXPECT_FLOAT_EQ(halved.y, 2.0f);

    // The binary operators above left v at (3, 4), so this gives (4, 5) and the doubling gives (8,
    // 10).
    v += Vector2(1.0f, 1.0f);
    v *= 2.0f;
    EXPECT_FLOAT_EQ(v.x, 8.0f);
    EXPECT_FLOAT_EQ(v.y, 10.0f);

    // Set returns the vector itself, not a copy, so calls can be chained.
    Vector2& same = v.Set(-1.0f, 7.0f);
    EXPECT_EQ(&same, &v);
    EXPECT_FLOAT_EQ(v.x, -1.0f);
    EXPECT_FLOAT_EQ(v.y, 7.0f);

    const Vector2 origin;
    EXPECT_EQ(origin.x, 0.0f);
    EXPECT_EQ(origin.y, 0.0f);
}

TEST(Vector2Test, DivisionByZeroGivesInfinity)
{
    // Division has no guard for zero: each component follows the floating-point rules and keeps
    // its sign.
    const Vector2 v = Vector2(1.0f, -2.0f) / 0.0f;
    EXPECT_TRUE(std::isinf(v.x) && v.x > 0.0f);
    EXPECT_TRUE(std::isinf(v.y) && v.y < 0.0f);
}

TEST(Vector2Test, NotEqualComparesBothComponents)
{
    // One pair is equal and the others differ in a single component, so a comparison that skipped
    // x or y would fail.
    EXPECT_FALSE(Vector2(1.0f, 2.0f) != Vector2(1.0f, 2.0f));
    EXPECT_TRUE(Vector2(1.0f, 2.0f) != Vector2(1.5f, 2.0f));
    EXPECT_TRUE(Vector2(1.0f, 2.0f) != Vector2(1.0f, 2.5f));
}

TEST(RectTest, ContainsEdgesAndCorners)
{
    const Rect r(10.0f, 20.0f, 30.0f, 60.0f);
    struct Case
    {
        float x, y;
        bool inside;
    };
    // All four edges count as inside, the right and bottom ones too. The rows cover corners, edge
    // midpoints and the centre, then points just past each side, and last the centre with its
    // signs flipped.
    const Case cases[] = {
        {10.0f, 20.0f, true},   {30.0f, 20.0f, true},    {10.0f, 60.0f, true},   {30.0f, 60.0f, true},
        {20.0f, 20.0f, true},   {20.0f, 60.0f, true},    {10.0f, 40.0f, true},   {30.0f, 40.0f, true},
        {20.0f, 40.0f, true},   {9.99f, 40.0f, false},   {30.01f, 40.0f, false}, {20.0f, 19.99f, false},
        {20.0f, 60.01f, false}, {-20.0f, -40.0f, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(r.Contains(c.x, c.y), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(r.Contains(Vector2(c.x, c.y)), c.inside) << c.x << "," << c.y;
    }
}

TEST(RectTest, OffsetScaleAndComponentArithmetic)
{
    Rect r(1.0f, 2.0f, 3.0f, 4.0f);
    r.Offset(Vector2(10.0f, 20.0f));
    EXPECT_TRUE(r == Rect(11.0f, 22.0f, 13.0f, 24.0f));
    r *= 2.0f;
    EXPECT_TRUE(r == Rect(22.0f, 44.0f, 26.0f, 48.0f));
    // Subtraction works on the four edges separately and leaves r alone, so the next step starts
    // from (22, 44, 26, 48), not from d.
    const Rect d = r - Rect(2.0f, 4.0f, 6.0f, 8.0f);
    EXPECT_TRUE(d == Rect(20.0f, 40.0f, 20.0f, 40.0f));
    r += Rect(1.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_TRUE(r == Rect(23.0f, 45.0f, 27.0f, 49.0f));
    EXPECT_FALSE(r == Rect(23.0f, 45.0f, 27.0f, 48.0f));
    r.Set(0.0f, 0.0f, 5.0f, 5.0f);
    EXPECT_TRUE(r == Rect(0.0f, 0.0f, 5.0f, 5.0f));
    EXPECT_TRUE(Rect() == Rect(0.0f, 0.0f, 0.0f, 0.0f));
}

TEST(ColourTest, ArithmeticIsComponentWise)
{
    Colour c(0.5f, 0.25f, 1.0f, 0.75f);
    // Arithmetic does not clamp: blue reaches 2.0 here, and the later steps bring it to 1.0 and
    // then 0.75.
    c *= 2.0f;
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    EXPECT_FLOAT_EQ(c.b, 2.0f);
    EXPECT_FLOAT_EQ(c.a, 1.5f);
    c += Colour(0.5f, 0.5f, -1.0f, -0.5f);
    const Colour d = c - Colour(0.5f, 0.0f, 0.25f, 1.0f);
    EXPECT_FLOAT_EQ(d.r, 1.0f);
    EXPECT_FLOAT_EQ(d.g, 1.0f);
    EXPECT_FLOAT_EQ(d.b, 0.75f);
    EXPECT_FLOAT_EQ(d.a, 0.0f);
}

TEST(ColourTest, ToARGBPacksClampedRoundedBytes)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        Colour colour;
        std::uint32_t argb;
    };
    // Colours are given as r, g, b, a but packed with alpha in the top byte. In the first row 0.5
    // becomes 128.0, or 0x80, and alpha 2.0 is clamped to 0xFF. NaN must give 0, while the
    // infinities clamp to the nearer end.
    const Case cases[] = {
        {Colour(1.0f, 0.5f, 0.0f, 2.0f), 0xFFFF8000u},
        {Colour(-1.0f, -0.5f, -0.001f, -7.0f), 0x00000000u},
        {Colour(0.0f, 0.0f, 0.0f, 1.0f), 0xFF000000u},
        {Colour(0.0f, 0.0f, 1.0f, 0.0f), 0x000000FFu},
        {Colour(0.0f, 1.0f, 0.0f, 0.0f), 0x0000FF00u},
        {Colour(1.0f, 0.0f, 0.0f, 0.0f), 0x00FF0000u},
        // c * 255 + 0.5 truncated: 0.2 -> 51.5 -> 51, 0.4 -> 102.5 -> 102, 0.999 -> 255.245 -> 255
        {Colour(0.2f, 0.4f, 0.999f, 0.001f), 0x003366FFu},
        // 1/255 and 254/255 land on their own byte values.
        {Colour(1.0f / 255.0f, 254.0f / 255.0f, 0.5f / 255.0f, 1.0f), 0xFF01FE01u},
        {Colour(nan, 0.5f, nan, nan), 0x00008000u},
        {Colour(inf, -inf, 0.0f, inf), 0xFFFF0000u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.colour.ToARGB(), c.argb)
            << c.colour.r << " " << c.colour.g << " " << c.colour.b << " " << c.colour.a;
}

} // namespace
