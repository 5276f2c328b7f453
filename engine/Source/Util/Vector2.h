#pragma once
// A point, a displacement or a size in game coordinates (pixels of the game area, y downwards).

#include "Util/MathUtil.h"

class Vector2
{
public:
    float x = 0.0f;
    float y = 0.0f;

    Vector2() = default;
    Vector2(float x_, float y_) : x(x_), y(y_) {}

    Vector2& Set(float x_, float y_)
    {
        x = x_;
        y = y_;
        return *this;
    }

    Vector2 operator+(const Vector2& other) const { return Vector2(x + other.x, y + other.y); }
    Vector2 operator-(const Vector2& other) const { return Vector2(x - other.x, y - other.y); }
    Vector2& operator+=(const Vector2& other)
    {
        x += other.x;
        y += other.y;
        return *this;
    }
    Vector2 operator*(float s) const { return Vector2(x * s, y * s); }
    Vector2& operator*=(float s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    // Multiplies by the reciprocal: a zero divisor gives infinite components.
    Vector2 operator/(float d) const
    {
        const float inv = 1.0f / d;
        return Vector2(x * inv, y * inv);
    }
    bool operator!=(const Vector2& other) const { return x != other.x || y != other.y; }

    float Length() const { return Sqrt(x * x + y * y); }
};
