#pragma once
// A rectangle by its top-left (x1, y1) and bottom-right (x2, y2) corners; also a source
// rectangle of an image in pixels.

#include "Util/Vector2.h"

class Rect
{
public:
    float x1 = 0.0f;
    float y1 = 0.0f;
    float x2 = 0.0f;
    float y2 = 0.0f;

    Rect() = default;
    Rect(float x1_, float y1_, float x2_, float y2_) : x1(x1_), y1(y1_), x2(x2_), y2(y2_) {}

    void Set(float x1_, float y1_, float x2_, float y2_)
    {
        x1 = x1_;
        y1 = y1_;
        x2 = x2_;
        y2 = y2_;
    }

    // The edges belong to the rectangle.
    bool Contains(float x, float y) const { return x1 <= x && x <= x2 && y1 <= y && y <= y2; }
    bool Contains(const Vector2& p) const { return Contains(p.x, p.y); }

    void Offset(const Vector2& v)
    {
        x1 += v.x;
        x2 += v.x;
        y1 += v.y;
        y2 += v.y;
    }

    bool operator==(const Rect& other) const
    {
        return x1 == other.x1 && y1 == other.y1 && x2 == other.x2 && y2 == other.y2;
    }
    Rect& operator*=(float s)
    {
        x1 *= s;
        y1 *= s;
        x2 *= s;
        y2 *= s;
        return *this;
    }
    Rect operator-(const Rect& other) const
    {
        return Rect(x1 - other.x1, y1 - other.y1, x2 - other.x2, y2 - other.y2);
    }
    Rect& operator+=(const Rect& other)
    {
        x1 += other.x1;
        y1 += other.y1;
        x2 += other.x2;
        y2 += other.y2;
        return *this;
    }
};
