#pragma once
// One leaf of the grown tree: its position and the frame of the leaf pictures it shows.

struct TreeLeaf
{
    float x = 0.0f;
    float y = 0.0f;
    float frame = 0.0f;
};
