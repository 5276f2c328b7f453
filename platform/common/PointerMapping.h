#pragma once
// Window coordinates to pixels of the game area, whatever size the window has now.

namespace platform
{

// Scales a point of a window that is now windowWidth x windowHeight (in the units the pointer
// is reported in) to the gameWidth x gameHeight area the window was made for. Points outside
// the window map outside the area; a degenerate size leaves the point as it is.
void MapToGameArea(int& x, int& y, int windowWidth, int windowHeight, int gameWidth, int gameHeight);

} // namespace platform
