#pragma once
// The presentation side of the field's rules: particle bursts, flights to the goal counter and
// the clock, and flash beams. The play-field effects implement it with their particle
// templates and lists.

#include "Util/Vector2.h"

#include <cstdint>

class CellEffect;
class Figure;

// Which list of running copies a burst joins; they are drawn in different layers.
enum class BurstLayer
{
    Figures, // the burst of a removed figure
    Bursts,  // over the figures
    Lower,   // under the other bursts
};

class EffectLauncher
{
public:
    virtual ~EffectLauncher() = default;

    // Drops every running burst, flight and beam.
    virtual void Clear() = 0;
    // Every running burst, flight and beam, over the figures.
    virtual void Draw() = 0;
    // A copy of the named particle template at point.
    virtual void Burst(const char* name, const Vector2& point, BurstLayer layer) = 0;
    // The burst of a removed figure, showing the figure of that kind itself.
    virtual void BurstFigure(const Vector2& point, std::uint8_t kind) = 0;
    // A flight to the goal counter: one unit when it arrives.
    virtual void LaunchToCapsule(const Vector2& point) = 0;
    // A time bonus's flight to the clock: 20 seconds when it arrives.
    virtual void LaunchTimeBonus(const Vector2& point, const Figure& cell) = 0;
    // A flash beam from start to end, bent by (bendX, bendY); it strikes field cell (column,
    // row) after it arrives. speed is progress per second.
    virtual void AddLightning(const Vector2& start, const Vector2& end, std::int32_t bendX,
                              std::int32_t bendY, std::int32_t column, std::int32_t row, float speed) = 0;
    // A new goal particle for a goal figure (a copy of the field's template); owned by the cell.
    virtual CellEffect* MakeGoalEffect() = 0;
};
