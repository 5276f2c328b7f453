#pragma once
// The play field's effects and the one rule by which anything leaves the field. The particles,
// flights and beams themselves are behind EffectLauncher.

#include <cstdint>

class EffectLauncher;
class Figures;
class Ground;
class LevelPanel;
class PlayField;

class PlayFieldEffects
{
public:
    Ground* mGround = nullptr;
    Figures* mFigures = nullptr;
    LevelPanel* mTopPanel = nullptr;
    PlayField* mOwner = nullptr;
    EffectLauncher* mLauncher = nullptr;
    // Idle clocks of the move search, the drop arrows, the bonus glow and the frost.
    float mIdleTime = 0.0f;
    float mArrowTime = 0.0f;
    float mGlowTime = 0.0f;
    float mFrostTime = 0.0f;

    // Takes the owner's parts and top panel; the clocks start at 0.
    void Load(PlayField* owner);
    void SetLauncher(EffectLauncher* launcher) { mLauncher = launcher; }
    // Drops every running burst, flight and beam.
    void Clear();

    // Field coordinates. Mode 0: a clicked group, a blast area or a collected drop piece;
    // 1: a cross arm or a neighbour's removal (no further neighbours); 2: a flash beam.
    void DestroyCell(int column, int row, std::uint8_t mode);
    // Walls, frost pieces and frozen cells next to a removal take one hit.
    void DamageNeighbours(int column, int row);

private:
    void Sound(const char* name);
    void Score(std::int32_t points);
    void FireBonus(int column, int row, std::uint8_t state, std::uint8_t kind, float mx, float my);
};
