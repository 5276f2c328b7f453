// The curve helpers of the flights and beams.

#include "Bezier.h"

#include <gtest/gtest.h>

TEST(BezierTest, PointRunsFromTheFirstToTheLastControlPointAndBeyond)
{
    const Vector2 p0(0.0f, 0.0f), p1(0.0f, 100.0f), p2(100.0f, 100.0f), p3(100.0f, 0.0f);
    Vector2 out;
    BezierPoint(p0, p1, p2, p3, 0.0f, out);
    EXPECT_FLOAT_EQ(out.x, 0.0f);
    EXPECT_FLOAT_EQ(out.y, 0.0f);
    BezierPoint(p0, p1, p2, p3, 1.0f, out);
    EXPECT_FLOAT_EQ(out.x, 100.0f);
    EXPECT_FLOAT_EQ(out.y, 0.0f);
    BezierPoint(p0, p1, p2, p3, 0.5f, out);
    EXPECT_FLOAT_EQ(out.x, 50.0f);
    EXPECT_FLOAT_EQ(out.y, 75.0f);
    // Past 1 the curve goes on: (1-t)^3 p0 + 3t(1-t)^2 p1 + 3t^2(1-t) p2 + t^3 p3 at t = 2.
    BezierPoint(p0, p1, p2, p3, 2.0f, out);
    EXPECT_FLOAT_EQ(out.x, 3 * 4 * -1 * 100.0f + 8 * 100.0f);
    EXPECT_FLOAT_EQ(out.y, 3 * 2 * 1 * 100.0f + 3 * 4 * -1 * 100.0f);
}

TEST(BezierTest, LengthIsHalfOfPolygonPlusChord)
{
    const Vector2 a(7.0f, 9.0f);
    EXPECT_FLOAT_EQ(BezierLength(a, a, a, a), 0.0f);
    EXPECT_FLOAT_EQ(BezierLength(Vector2(0, 0), Vector2(100, 0), Vector2(200, 0), Vector2(300, 0)), 300.0f);
    // Polygon 100 + 100 + 100, chord 100.
    EXPECT_FLOAT_EQ(BezierLength(Vector2(0, 0), Vector2(0, 100), Vector2(100, 100), Vector2(100, 0)), 200.0f);
}
