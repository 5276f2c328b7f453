#pragma once
// The move search of an idle field: drop-piece arrows every five seconds; each idle second a
// search for the largest removable group, shown as the hint at the third search that finds
// one; with no move left the level is lost (no refill) or the field is shuffled.

#include <cstdint>

class PlayFieldEffects;

class MoveSearch
{
public:
    explicit MoveSearch(PlayFieldEffects& effects) : mEffects(effects) {}

    // One frame of the search.
    void Run();

private:
    void PlaceArrows();
    // The size of the largest group (every group above 11 counts alike), the first in
    // column-major order, left marked; -1 when a searched cell still moves.
    std::int32_t FindLargestGroup();
    void ShowHint();
    void NoMoveLeft();
    void DropHint();

    PlayFieldEffects& mEffects;
};
