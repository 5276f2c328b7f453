#pragma once
// The animated picture behind the play field of the first location: rain over a dark, chained
// tree; the sky brightens; rays light four pillars; the chains break and the shackle bursts; the
// pillars send out their energy; the tree grows its leaves; night falls and the moon moves; the
// tree lights up; and a crystal forms (the closing step). One step per won level.

#include "Scene.h"
#include "TreeLeaf.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class Animation;
class Colour;
class ParticleSystem;
class Sprite;

class TreeScene : public Scene
{
public:
    // The closing step: the crystal forms.
    static constexpr int kFinaleStep = 11;

    TreeScene();
    ~TreeScene() override;

    // Fetches every resource once, then sets step 0.
    void Load() override;
    void Update() override;
    void Render() override;
    void SetStep(int step) override;
    // While the crystal of the closing step still forms.
    bool IsFinaleRunning() override;
    void FinishStep() override;

    // The tree leaves of a leaves file (global "Leaves": a list of {x, y, frame}); entries that
    // are not three numbers are skipped. A missing file is a failure report.
    void LoadLeaves(const std::string& fileName);
    void DrawLeaves();
    // The chains not yet broken, then the shackle while it shows.
    void DrawChains();
    // Every layer, the last sky and the leaves back to white.
    void SetFullLight();
    // The night colours; the chains and the shackle gone, the leaves grown.
    void SetNightLight();

    const std::vector<TreeLeaf>& GetTreeLeaves() const { return mTreeLeaves; }
    float GetFade() const { return mFade; }
    float GetBlend() const { return mBlend; }
    float GetCountdown() const { return mCountdown; }
    int GetCounter() const { return mCounter; }
    int GetChainsBroken() const { return mChainsBroken; }
    bool IsShackleShown() const { return mShackleShown; }
    int GetLitCount() const { return mLitCount; }

private:
    // Every layer object and the leaves get the colour.
    void ColourLayers(const Colour& colour);
    void UpdateStep(float dt);
    // What entering each step sets and starts, chosen by SetStep through its table, in the
    // order of the steps below.
    void StartRainStep();
    void StartRainEndStep();
    void StartSkyFadeStep();
    void StartRaysStep();
    void StartChainsStep();
    void StartShackleStep();
    void StartEnergyStep();
    void StartLeavesStep();
    void StartNightfallStep();
    void StartMoonStep();
    void StartTreeLightStep();
    void StartCrystalStep();
    // The step of mStep, chosen by UpdateStep through its table.
    // 0: the rain under the first two skies.
    void UpdateRainStep(float dt);
    // 1: after a second the dark lifts and the rain thins out.
    void UpdateRainEndStep(float dt);
    // 2: the dark and the first two skies fade out.
    void UpdateSkyFadeStep(float dt);
    // 3: the rays start one after another and light the pillars.
    void UpdateRaysStep(float dt);
    // 4: the chains break one after another.
    void UpdateChainsStep(float dt);
    // 5: the shackle bursts.
    void UpdateShackleStep(float dt);
    // 6: the energies run up the pillars one after another.
    void UpdateEnergyStep(float dt);
    // 7: the leaves grow.
    void UpdateLeavesStep(float dt);
    // 8: nightfall.
    void UpdateNightfallStep(float dt);
    // 9: the moon rises.
    void UpdateMoonStep(float dt);
    // 10: the tree lights up and the fire burns.
    void UpdateTreeLightStep(float dt);
    // 11: the crystal.
    void UpdateCrystalStep(float dt);
    // The sky of that index in mSkies, null when it was not loaded.
    Animation* Sky(std::size_t index) const { return index < mSkies.size() ? mSkies[index] : nullptr; }
    void RunSkies(float dt);
    void RenderSky();
    void RenderStep();
    // Every pillar light that has ended starts again, looping.
    void RelightEndedPillars();

    std::vector<TreeLeaf> mTreeLeaves;

    Animation* mLeaves = nullptr;
    Animation* mMoonMove = nullptr;
    Animation* mMoon = nullptr;
    Animation* mTreeLight = nullptr;
    // "Sky_01", "Sky_02", "Sky_03".
    std::vector<Animation*> mSkies;
    Sprite* mShackle = nullptr;
    std::vector<Sprite*> mChains;
    Sprite* mOverlay = nullptr;

    ParticleSystem* mRain = nullptr;
    std::vector<ParticleSystem*> mPillarLights;
    std::vector<ParticleSystem*> mRays;
    std::vector<ParticleSystem*> mChainBreaks;
    ParticleSystem* mShackleBlast = nullptr;
    std::vector<ParticleSystem*> mEnergies;
    ParticleSystem* mFire = nullptr;
    // "tree_crystal", "tree_crystal_m".
    std::vector<ParticleSystem*> mCrystals;
    ParticleSystem* mTreeLights = nullptr;

    // The dark overlay's alpha (steps 0 to 2), the leaves' scale from step 7 on.
    float mFade = 0.0f;
    // A timer in step 1, the skies' alpha in step 2, the nightfall in step 8, the tree light's
    // alpha in step 10.
    float mBlend = 0.0f;
    // Seconds to go in step 10.
    float mCountdown = 0.0f;
    // Rays started (step 3), the chain breaking (step 4), a once-only sound flag (10, 11).
    std::int32_t mCounter = 0;
    // Chains below this index are gone; a once-only sound flag in step 10.
    std::int32_t mChainsBroken = 0;
    bool mShackleShown = false;
    // Pillar lights (step 3) or energies (step 6) that run.
    std::int32_t mLitCount = 0;
};
