#pragma once
// Frost from frost pieces and ice. Each second, once no source sparkles any more and fewer than
// forty exist, a new cycle starts and the frost pieces sparkle; a source whose sparkle's first
// emitter has ended moves each plain 4-neighbour one stage on (first frost, second frost, ice),
// and ice that a source touches again gets its own sparkle and spreads in turn.

#include <cstdint>

class Figure;
class PlayFieldEffects;

class FrostSpread
{
public:
    // Frost flags of a cell: spread in this cycle, its ice sparkle made, changed in this cycle.
    static constexpr std::uint8_t kSpread = 1;
    static constexpr std::uint8_t kSparkle = 2;
    static constexpr std::uint8_t kChanged = 4;
    // No new cycle starts once this many sources exist.
    static constexpr int kMaxSources = 40;

    explicit FrostSpread(PlayFieldEffects& effects) : mEffects(effects) {}

    // One frame; nothing while the play screen holds the field.
    void Run();

    static bool IsSource(const Figure& cell);

private:
    void StartCycleWhenDue();
    void SpreadFrom(int column, int row);
    void Freeze(Figure& cell, int column, int row);

    PlayFieldEffects& mEffects;
};
