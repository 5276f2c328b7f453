#pragma once
// One pooled particle of an emitter.

#include "Util/Colour.h"
#include "Util/Vector2.h"

struct Particle
{
    Vector2 position;
    // Seconds left.
    float life = 0.0f;
    // Pixels per second.
    Vector2 velocity;
    // The particle's own acceleration, pixels per second squared.
    Vector2 gravity;
    // Factor on the frame's size when drawn.
    Vector2 scale;
    float sizeKeyRate = 0.0f;
    float sizeKeyTime = 0.0f;
    Colour colour{1.0f, 1.0f, 1.0f, 1.0f};
    float colourKeyRate = 0.0f;
    float colourKeyTime = 0.0f;
    // Radians.
    float angle = 0.0f;
    // Radians per second.
    float spin = 0.0f;
    // Frame position and frames per second.
    float frame = 0.0f;
    float frameRate = 0.0f;
};
