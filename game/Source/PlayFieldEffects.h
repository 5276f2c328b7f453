#pragma once
// The play field's effects and the one rule by which anything leaves the field: the particle
// templates and the running bursts, the flights to the goal counter and the clock, the flash
// beams, and the rules that run while the player looks at the field (move search, frost, glow).
//
// The rules call their effects through mLauncher, which is the effects themselves unless another
// launcher is plugged in.

#include "EffectLauncher.h"
#include "Lightning.h"

#include "Particle/ParticleSystemList.h"
#include "Util/Array.h"

#include <cstdint>
#include <list>

class Figures;
class FlyingParticle;
class Ground;
class LevelPanel;
class ParticleSystem;
class PlayField;
class PlayState;

// Searches that found a move since the move hint was last shown.
extern std::uint8_t g_moveHintRounds;

class PlayFieldEffects : public EffectLauncher
{
public:
    Ground* mGround = nullptr;
    Figures* mFigures = nullptr;
    LevelPanel* mTopPanel = nullptr;
    PlayField* mOwner = nullptr;

    // Templates, owned by the particle manager; null without it.
    ParticleSystem* mCrossH = nullptr;
    ParticleSystem* mCrossV = nullptr;
    ParticleSystem* mCrossC = nullptr;
    ParticleSystem* mClearFigure = nullptr;
    ParticleSystem* mBlast = nullptr;
    FlyingParticle* mToCaps = nullptr;
    ParticleSystem* mFillField = nullptr;
    ParticleSystem* mSelFigure = nullptr;
    // blast_freeze1, blast_freeze2, blast_freeze1_a.
    Array<ParticleSystem*> mFreezeTemplates;
    ParticleSystem* mBlastWall = nullptr;
    ParticleSystem* mTips = nullptr;
    // bonuslight (bonuses), bonuslight1 (goal figures).
    Array<ParticleSystem*> mGlowTemplates;
    // blast_flash, blast_flash_a, blast_flash_l.
    Array<ParticleSystem*> mFlashTemplates;
    // blast_chain1, blast_chain2, blast_chain_a.
    Array<ParticleSystem*> mChainTemplates;
    ParticleSystem* mNoMoves = nullptr;
    ParticleSystem* mArrowHint = nullptr;
    ParticleSystem* mBlastDown = nullptr;
    ParticleSystem* mBlastLight = nullptr;
    ParticleSystem* mFreeze = nullptr;
    FlyingParticle* mMoveFigure = nullptr;
    // The particle a goal figure carries.
    ParticleSystem* mColorFig = nullptr;

    // Running copies, owned by their lists.
    ParticleSystemList mFigureBursts;
    ParticleSystemList mBursts;
    ParticleSystemList mLowerBursts;
    ParticleSystemList mHintSparkles;
    ParticleSystemList mCapsuleFlyers;
    ParticleSystemList mClockFlyers;
    // Each owns its trail.
    std::list<Lightning> mLightnings;

    // Idle clocks of the move search, the drop arrows, the bonus glow and the frost.
    float mIdleTime = 0.0f;
    float mArrowTime = 0.0f;
    float mGlowTime = 0.0f;
    float mFrostTime = 0.0f;

    EffectLauncher* mLauncher = this;
    PlayState* mPlayState = nullptr;

    PlayFieldEffects() = default;
    ~PlayFieldEffects() override;
    PlayFieldEffects(const PlayFieldEffects&) = delete;
    PlayFieldEffects& operator=(const PlayFieldEffects&) = delete;

    // Takes the owner's parts and top panel and, once a particle manager exists, the templates;
    // the clocks start at 0.
    void Load(PlayField* owner);
    // Null puts the effects themselves back.
    void SetLauncher(EffectLauncher* launcher) { mLauncher = launcher ? launcher : this; }
    void SetPlayState(PlayState* state) { mPlayState = state; }

    // Every frame, also while the field is inactive.
    void Update();
    // Drops every running burst, flight and beam.
    void Clear() override;
    // The bursts, flights and beams while the field is fully shown; "no_moves" always.
    void Draw() override;

    void Burst(const char* name, const Vector2& point, BurstLayer layer) override;
    void BurstFigure(const Vector2& point, std::uint8_t kind) override;
    void LaunchToCapsule(const Vector2& point) override;
    void LaunchTimeBonus(const Vector2& point, const Figure& cell) override;
    void AddLightning(const Vector2& start, const Vector2& end, std::int32_t bendX, std::int32_t bendY,
                      std::int32_t column, std::int32_t row, float speed) override;
    CellEffect* MakeGoalEffect() override;

    // which: 0 the flights to the goal counter, 1 those to the clock.
    void UpdateFlyers(int which);
    void UpdateLightning();

    // Field coordinates. Mode 0: a clicked group, a blast area or a collected drop piece;
    // 1: a cross arm or a neighbour's removal (no further neighbours); 2: a flash beam.
    void DestroyCell(int column, int row, std::uint8_t mode);
    // Parts of DestroyCell, at the cell's middle m. A chain or frost on the cell's figure loses one
    // level; true when there was one (the figure stays).
    bool BreakProtection(Figure* cell, const Vector2& m);
    // The sound, score and bursts of the figure's removal.
    void BurstContent(const Figure* cell, std::uint8_t mode, const Vector2& m);
    // A target ground cell under the removal takes one hit.
    void FillGround(int column, int row, const Vector2& m);
    // Walls, frost pieces and frozen cells next to a removal take one hit.
    void DamageNeighbours(int column, int row);

    // The frame's time, from the owner's input.
    float GetDelta() const;
    // The middle of field cell (column, row), in whole pixels from its corner.
    static Vector2 CellMiddle(int column, int row);

    // Points out a move after idle seconds; with no move left shuffles or ends the level.
    void CheckMoves();
    // Frost spreads from frost pieces and ice to the plain figures next to them.
    void UpdateFrost();
    // Goal and bonus figures that can be removed right now glow.
    void UpdateBonusGlow();

private:
    void Sound(const char* name);
    void Score(std::int32_t points);
    void FireBonus(int column, int row, std::uint8_t state, std::uint8_t kind, float mx, float my);
    ParticleSystem* Template(const char* name) const;
    void DeleteLightnings();
};
