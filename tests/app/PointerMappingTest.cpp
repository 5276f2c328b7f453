// Pointer positions in pixels of the 800 x 600 game area, whatever the window's size.
#include "../../platform/common/PointerMapping.h"

#include <gtest/gtest.h>

#include <vector>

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
        {1919, 1079, 1920, 1080, 799, 599},
        {960, 540, 1920, 1080, 400, 300},
        {400, 300, 400, 300, 800, 600}, // a window smaller than the area
        {-1, -1, 1600, 1200, -1, -1},   // just outside stays outside
        {-100, 700, 1600, 1200, -50, 350},
        {3200, 2400, 1600, 1200, 1600, 1200},
        {77, 88, 0, 600, 77, 88}, // no size to scale by
        // A 5:4 desktop: the picture 1280 x 960 across the middle, bars of 32 above and below.
        {640, 512, 1280, 1024, 400, 300},
        {0, 32, 1280, 1024, 0, 0},
        {1279, 991, 1280, 1024, 799, 599},
        {100, 31, 1280, 1024, 62, -1},
        {100, 992, 1280, 1024, 62, 600},
    };
    for (const Case& c : cases)
    {
        int x = c.x, y = c.y;
        platform::MapToGameArea(x, y, c.windowWidth, c.windowHeight, 800, 600);
        EXPECT_EQ(x, c.expectedX) << c.x << "," << c.y << " in " << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(y, c.expectedY) << c.x << "," << c.y << " in " << c.windowWidth << "x" << c.windowHeight;
    }
}

TEST(PointerMappingTest, ThePictureKeepsItsShapeOnATallerWindowAndFillsAWiderOne)
{
    struct Case
    {
        int windowWidth, windowHeight;
        platform::PictureRect expected;
    };
    const Case cases[] = {
        {800, 600, {0, 0, 800, 600}},      {1024, 768, {0, 0, 1024, 768}},
        {1280, 1024, {0, 32, 1280, 960}},  {1920, 1080, {0, 0, 1920, 1080}}, // widened by the renderer
        {1000, 1001, {0, 125, 1000, 750}}, {0, 600, {0, 0, 0, 600}},
    };
    for (const Case& c : cases)
    {
        const platform::PictureRect r = platform::FitGameArea(c.windowWidth, c.windowHeight, 800, 600);
        EXPECT_EQ(std::vector<int>({r.x, r.y, r.width, r.height}),
                  std::vector<int>({c.expected.x, c.expected.y, c.expected.width, c.expected.height}))
            << c.windowWidth << "x" << c.windowHeight;
    }
}

} // namespace
