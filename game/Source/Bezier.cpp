/*
 * Evaluates a cubic Bezier curve from its four control points and estimates its length without
 * sampling.
 */
#include "Bezier.h"

void BezierPoint(const Vector2& p0, const Vector2& p1, const Vector2& p2, const Vector2& p3, float t,
                 Vector2& out)
{
    const float u = 1.0f - t;
    out = p0 * (u * u * u) + p1 * (3.0f * t * u * u) + p2 * (3.0f * t * t * u) + p3 * (t * t * t);
}

float BezierLength(const Vector2& p0, const Vector2& p1, const Vector2& p2, const Vector2& p3)
{
    // The curve is no longer than this polygon and no shorter than the chord.
    const float polygon = (p1 - p0).Length() + (p2 - p1).Length() + (p3 - p2).Length();
    const float chord = (p3 - p0).Length();
    return (polygon + chord) * 0.5f;
}
