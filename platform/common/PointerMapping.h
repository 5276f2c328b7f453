#pragma once
// Where the game area's picture lies in a window of any size, and window coordinates back to
// pixels of the game area through the same rectangle.

namespace platform
{

struct PictureRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The part of a windowWidth x windowHeight window that shows the gameWidth x gameHeight picture:
// on a window taller than the picture, its full width with bars above and below; otherwise the
// whole window (on a wider one the renderer has widened the picture's view with its own side
// bars). A degenerate size gives the whole window.
PictureRect FitGameArea(int windowWidth, int windowHeight, int gameWidth, int gameHeight);

// Scales a point of a window that is now windowWidth x windowHeight (in the units the pointer
// is reported in) to the gameWidth x gameHeight area the window was made for, through
// FitGameArea. Points outside the picture map outside the area; a degenerate size leaves the
// point as it is.
void MapToGameArea(int& x, int& y, int windowWidth, int windowHeight, int gameWidth, int gameHeight);

} // namespace platform
