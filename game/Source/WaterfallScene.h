#pragma once
// The animated picture behind the play field of the waterfall location. Its twelve steps, one
// per won level: four lights come on one after another (1); ray heads strike the four rock heads
// away, two per step (2, 3); two heads and three rocks are wiped away from the top down (4, 5),
// after which the water falls; a head light, fog and a new background colour (6, 7); a pillar
// light and three late lights with two pillar rays (8 to 10); a crystal forms (11, the finale).

#include "Scene.h"

#include "Util/Array.h"
#include "Util/Vector2.h"

class ParticleSystem;
class Sprite;

class WaterfallScene : public Scene
{
public:
    static constexpr int kFinaleStep = 11;
    // A rock or head is drawn through a window of this size at its own position.
    static constexpr float kClipWidth = 140.0f;
    static constexpr float kClipHeight = 200.0f;

    WaterfallScene();
    ~WaterfallScene() override;

    // The layers, particle systems and sprites, the first time only; it sets no step.
    void Load() override;
    void Update() override;
    void Render() override;
    void SetStep(int step) override;
    // True while the crystal of the last step is still forming.
    bool IsFinaleRunning() override;
    void FinishStep() override;

    // The forehead, the rocks and heads still whole, the rock heads still standing.
    void DrawRocks();

    int GetCounter() const { return mCounter; }
    int GetRockHeadsShown() const { return mRockHeadsShown; }
    int GetFirstHead() const { return mFirstHead; }
    int GetRocksShown() const { return mRocksShown; }
    float GetWipe() const { return mWipe; }
    float GetWipe2() const { return mWipe2; }
    bool IsForeheadShown() const { return mForeheadShown; }

private:
    // What entering each step sets and starts, chosen by SetStep through its table: the lights
    // (1), the ray heads (2, 3), the two wipes (4, 5), the head light (6), the fog (7), the pillar
    // light (8), the two pillar rays (9, 10), the crystal (the finale).
    void StartLightsStep();
    void StartRayHeadsStep();
    void StartFirstWipeStep();
    void StartSecondWipeStep();
    void StartHeadLightStep();
    void StartFogStep();
    void StartPillarLightStep();
    void StartFirstPillarRayStep();
    void StartSecondPillarRayStep();
    void StartCrystalStep();
    // From step 6 on the rocks, heads and forehead are gone.
    void ClearRocks();
    void UpdateStep(float dt);
    // What each step runs, chosen by UpdateStep through its table: the lights (1), the ray heads
    // (2, 3), the wipes (4, 5), the head light (6), the fog (7), the pillar light (8), the two
    // pillar rays (9, 10), the crystal (the finale).
    void UpdateLightsStep(float dt);
    void UpdateRayHeadsStep(float dt);
    void UpdateWipeStep(float dt);
    void UpdateHeadLightStep(float dt);
    void UpdateFogStep(float dt);
    void UpdatePillarLightStep(float dt);
    void UpdateFirstPillarRayStep(float dt);
    void UpdateSecondPillarRayStep(float dt);
    void UpdateCrystalStep(float dt);
    void RenderStep();
    void UpdateClearColour();
    void RunLights(int count, float dt);
    void DrawLights(int count);
    void DrawWhole(unsigned int index, Array<Sprite*>& sprites, Array<Vector2>& positions);
    void DrawWiped(unsigned int index, Array<Sprite*>& sprites, Array<Vector2>& positions, float offset);

    ParticleSystem* mWatfall = nullptr;
    Array<ParticleSystem*> mLights;
    ParticleSystem* mSunRay = nullptr;
    Array<ParticleSystem*> mRayHeads;
    ParticleSystem* mHeadLight = nullptr;
    ParticleSystem* mPillarLight = nullptr;
    Array<ParticleSystem*> mLateLights;
    Array<ParticleSystem*> mPillarRays;
    // The crystal, then its closing burst.
    Array<ParticleSystem*> mCrystals;
    ParticleSystem* mFog = nullptr;
    ParticleSystem* mSpume = nullptr;

    Sprite* mPillar = nullptr;
    Array<Sprite*> mRocks;
    Array<Vector2> mRockPositions;
    Array<Sprite*> mHeads;
    Array<Vector2> mHeadPositions;
    Array<Sprite*> mRockHeads;
    Sprite* mForehead = nullptr;

    // Lights started (step 1), the ray head that runs (steps 2, 3), the crystal sound played
    // (step 11).
    int mCounter = 0;
    int mRockHeadsShown = 0;
    int mFirstHead = 0;
    int mRocksShown = 0;
    // A timer in step 1, the first wipe's offset in steps 4 and 5, the background blend in
    // step 7.
    float mWipe = 0.0f;
    // The second wipe's offset in steps 4 and 5.
    float mWipe2 = 0.0f;
    bool mForeheadShown = false;
};
