#pragma once
// The animated picture behind the play field of the island location. Its nine steps, one per
// won level: fog over an island with four lowered pillars (0); the fog lifts (1); the pillars
// rise one after another (2); a light starts at each pillar in turn (3); energy flows and a
// teleport glow starts (4); four rocks rise (5); the rocks move (6); a crystal forms where each
// rock was, one after another (7); one great crystal (8, the finale). It draws its layers
// itself, the leaves layers last, in front of its fog, pillars, rocks and lights.

#include "Scene.h"

#include "Util/Array.h"

#include <array>

class Animation;
class ParticleSystem;
class Sprite;

class IslandScene : public Scene
{
public:
    static constexpr int kFinaleStep = 8;
    static constexpr int kPillarCount = 4;
    static constexpr int kRockCount = 4;
    static constexpr int kCrystalCount = 4;

    IslandScene();
    ~IslandScene() override;

    // The layers, animations, sprites and particle systems, the first time only; it sets no step.
    void Load() override;
    void Update() override;
    void Render() override;
    void SetStep(int step) override;
    // True while the great crystal of the last step still shines.
    bool IsFinaleRunning() override;
    void FinishStep() override;

    // Above step 2 the four raised pillars; in every step the four borders over them.
    void DrawPillars(int step);

    float GetTimer() const { return mTimer; }
    int GetCount() const { return mCount; }
    int GetCrystal() const { return mCrystal; }
    bool IsRockSounded(int rock) const
    {
        return rock >= 0 && rock < kRockCount && mRockSounded[static_cast<std::size_t>(rock)];
    }

private:
    void UpdateStep(float dt);
    // What each step runs, chosen by UpdateStep through its table: the fog (0) lifts (1), the
    // pillars rise (2), their lights (3), the energy (4), the rocks rise (5) and move (6), the
    // crystals where they were (7), the great crystal (the finale).
    void UpdateFogStep(float dt);
    void UpdateFogLiftStep(float dt);
    void UpdatePillarsRiseStep(float dt);
    void UpdatePillarLightsStep(float dt);
    void UpdateEnergyStep(float dt);
    void UpdateRocksRiseStep(float dt);
    void UpdateRocksMoveStep(float dt);
    void UpdateRockCrystalsStep(float dt);
    void UpdateCrystalStep(float dt);
    void RenderStep();
    // Entries from to to - 1 of a list of four pillars or rocks.
    static void RunRange(Array<Animation*>& list, int from, int to, float dt);
    static void DrawRange(Array<Animation*>& list, int from, int to);
    void RunLights(int count, float dt);
    void DrawLights(int count);

    Animation* mFog = nullptr;
    // The rocks in the order 01, 03, 04, 02: rising, moving and standing.
    Array<Animation*> mRisingRocks;
    Array<Animation*> mMovingRocks;
    Array<Animation*> mStandingRocks;
    // The pillars 01 to 04: lowered, rising and raised, and the borders at their feet.
    Array<Animation*> mLoweredPillars;
    Array<Animation*> mRisingPillars;
    Array<Animation*> mRaisedPillars;
    Array<Sprite*> mBorders;

    ParticleSystem* mTeleport = nullptr;
    ParticleSystem* mLight = nullptr;
    ParticleSystem* mEnergy = nullptr;
    ParticleSystem* mTeleport1 = nullptr;
    Array<ParticleSystem*> mCrystalParts;
    Array<ParticleSystem*> mPillarLights;
    // The great crystal, then its closing shine.
    Array<ParticleSystem*> mCrystals;

    // The fog's alpha (steps 0 and 1), the light timer (step 3), the crystal timer (step 7).
    float mTimer = 0.0f;
    // Pillars risen (step 2), lights started (step 3), rocks replaced (step 7), the crystal
    // sound played (step 8).
    int mCount = 0;
    // The crystal being formed in step 7.
    int mCrystal = 0;
    // A rising rock's sound has played.
    std::array<bool, kRockCount> mRockSounded{};
};
