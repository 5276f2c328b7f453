#pragma once
// Cubic curves of the figure flights, the flyers and the flash beams.

#include "Util/Vector2.h"

// The point at t (not limited to 0..1).
void BezierPoint(const Vector2& p0, const Vector2& p1, const Vector2& p2, const Vector2& p3, float t,
                 Vector2& out);
// An estimate of the length: half the sum of the control-polygon length and the chord.
float BezierLength(const Vector2& p0, const Vector2& p1, const Vector2& p2, const Vector2& p3);
