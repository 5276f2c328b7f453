#pragma once
// Trigonometry, square root and random ranges on floats.

#include <cmath>

inline float Sin(float radians)
{
    return std::sin(radians);
}

inline float Cos(float radians)
{
    return std::cos(radians);
}

inline float Sqrt(float value)
{
    return std::sqrt(value);
}

// The float nearest pi / 180.
inline constexpr float kDegToRad = 0.0174532924f;

inline float DegToRad(float degrees)
{
    return degrees * kDegToRad;
}

// A float in [a, b] from one draw of the program-wide generator; when a is not below b the
// result is a and nothing is drawn.
float RandRange(float a, float b);
