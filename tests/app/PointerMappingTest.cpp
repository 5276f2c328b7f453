// Pointer positions in pixels of the 800 x 600 game area, whatever the window's size.
#include "../../platform/common/PointerMapping.h"

#include <gtest/gtest.h>

namespace
{

TEST(PointerMappingTest, ScalesWindowPointsToTheGameArea)
{
    struct Case
    {
        int x, y, windowWidth, windowHeight;
        int expectedX, expectedY;
    };
    const Case cases[] = {
        {123, 45, 800, 600, 123, 45}, // the window the game asked for: unchanged
        {0, 0, 1920, 1080, 0, 0},     // desktop full screen
        {1919, 1079, 1920, 1080, 799, 599}, {960, 540, 1920, 1080, 400, 300},
        {400, 300, 400, 300, 800, 600}, // a window smaller than the area
        {-1, -1, 1600, 1200, -1, -1},   // just outside stays outside
        {-100, 700, 1600, 1200, -50, 350},  {3200, 2400, 1600, 1200, 1600, 1200},
        {77, 88, 0, 600, 77, 88}, // no size to scale by
    };
    for (const Case& c : cases)
    {
        int x = c.x, y = c.y;
        platform::MapToGameArea(x, y, c.windowWidth, c.windowHeight, 800, 600);
        EXPECT_EQ(x, c.expectedX) << c.x << "," << c.y << " in " << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(y, c.expectedY) << c.x << "," << c.y << " in " << c.windowWidth << "x" << c.windowHeight;
    }
}

} // namespace
