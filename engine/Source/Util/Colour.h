#pragma once
// A colour with alpha, each component from 0 (none) to 1 (full).

#include <cstdint>

class Colour
{
public:
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    Colour() = default;
    Colour(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}

    Colour operator-(const Colour& other) const
    {
        return Colour(r - other.r, g - other.g, b - other.b, a - other.a);
    }
    Colour& operator+=(const Colour& other)
    {
        r += other.r;
        g += other.g;
        b += other.b;
        a += other.a;
        return *this;
    }
    Colour& operator*=(float s)
    {
        r *= s;
        g *= s;
        b *= s;
        a *= s;
        return *this;
    }

    // The renderer's vertex colour word: alpha in the top byte, then red, green, blue.
    std::uint32_t ToARGB() const;
};
