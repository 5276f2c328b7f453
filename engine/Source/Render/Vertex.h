#pragma once
// One vertex of a quad as the renderer's vertex buffer holds it (24 bytes).

#include <cstdint>

struct Vertex
{
    // Game units; z is always 0.5.
    float x;
    float y;
    float z;
    // Alpha in the top byte, then red, green, blue (Colour::ToARGB).
    std::uint32_t colour;
    float u;
    float v;
};

static_assert(sizeof(Vertex) == 24, "the vertex buffer's stride is 24 bytes");
