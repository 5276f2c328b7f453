#include "PointerMapping.h"

#include <cmath>

namespace platform
{

void MapToGameArea(int& x, int& y, int windowWidth, int windowHeight, int gameWidth, int gameHeight)
{
    if (windowWidth <= 0 || windowHeight <= 0 || gameWidth <= 0 || gameHeight <= 0)
        return;
    // Floor, so that the pixels left of and above the window stay negative.
    x = static_cast<int>(std::floor(static_cast<double>(x) * gameWidth / windowWidth));
    y = static_cast<int>(std::floor(static_cast<double>(y) * gameHeight / windowHeight));
}

} // namespace platform
