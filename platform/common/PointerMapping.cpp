#include "PointerMapping.h"

#include <cmath>

namespace platform
{

PictureRect FitGameArea(int windowWidth, int windowHeight, int gameWidth, int gameHeight)
{
    PictureRect rect{0, 0, windowWidth, windowHeight};
    if (windowWidth <= 0 || windowHeight <= 0 || gameWidth <= 0 || gameHeight <= 0)
        return rect;
    // Taller than the picture: keep its shape across the full width.
    if (static_cast<long long>(windowWidth) * gameHeight < static_cast<long long>(windowHeight) * gameWidth)
    {
        rect.height =
            static_cast<int>(std::lround(static_cast<double>(windowWidth) * gameHeight / gameWidth));
        rect.y = (windowHeight - rect.height) / 2;
    }
    return rect;
}

void MapToGameArea(int& x, int& y, int windowWidth, int windowHeight, int gameWidth, int gameHeight)
{
    if (windowWidth <= 0 || windowHeight <= 0 || gameWidth <= 0 || gameHeight <= 0)
        return;
    const PictureRect rect = FitGameArea(windowWidth, windowHeight, gameWidth, gameHeight);
    // Floor, so that the pixels left of and above the picture stay negative.
    x = static_cast<int>(std::floor(static_cast<double>(x - rect.x) * gameWidth / rect.width));
    y = static_cast<int>(std::floor(static_cast<double>(y - rect.y) * gameHeight / rect.height));
}

} // namespace platform
