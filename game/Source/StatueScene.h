#pragma once
// The animated picture behind the play field of the statue location. Its eleven steps, one per
// won level: after a ray of light, first the left (1) and then the right pillar (2) rises; the
// two pillar lights come on (3); a great light gathers between them (4); the pillars sink and
// the light bursts over the water (5); the statue rises (6) and stands (7); its wings open (8);
// light gathers in its hands (9); a crystal forms (10, the finale).

#include "Scene.h"

#include "Util/Array.h"
#include "Util/Vector2.h"

#include <string>

class Animation;
class ParticleSystem;
class Sound;

class StatueScene : public Scene
{
public:
    static constexpr int kFinaleStep = 10;
    // Seconds into step 3 at which the right pillar light comes on, into step 9 the hand lights,
    // into step 10 the teleport sound.
    static constexpr float kPillarLightDelay = 2.0f;
    static constexpr float kHandLightDelay = 4.0f;
    static constexpr float kTeleportDelay = 5.0f;

    StatueScene();
    ~StatueScene() override;

    // The light positions, the layers, particle systems, animations and the water sound, the
    // first time only; it sets no step.
    void Load() override;
    void Update() override;
    void Render() override;
    void SetStep(int step) override;
    // True while the crystal's closing burst of the last step still runs.
    bool IsFinaleRunning() override;
    void FinishStep() override;

    // The right pillar light's and the right hand light's positions, each a global {x, y} of the
    // file; one that is missing or not two numbers stays (0, 0). A missing file is a failure
    // report.
    void LoadLightPositions(const std::string& fileName);

    const Vector2& GetPillarLightRight() const { return mPillarLightRight; }
    const Vector2& GetHandLightRight() const { return mHandLightRight; }
    float GetTimer() const { return mTimer; }
    bool IsOnce() const { return mOnce; }

private:
    void UpdateStep(float dt);
    void RenderStep();
    // The water sound: played looping, stopped, or, while its first channel plays, stopped with
    // a knock. Each does nothing without the sound.
    void PlayWater();
    void StopWater();
    void KnockWater();

    Vector2 mPillarLightRight;
    Vector2 mHandLightRight;

    ParticleSystem* mSpatter = nullptr;
    // Pillar light 0 (left, at its file position) and 1 (right).
    Array<ParticleSystem*> mPillarLights;
    // "statue_create_bl", "statue_biglight", "statue_create_bs".
    Array<ParticleSystem*> mCreations;
    ParticleSystem* mLight = nullptr;
    // Hand light 0 (at its file position) and 1 (right).
    Array<ParticleSystem*> mHandLights;
    // The crystal, then its closing burst.
    Array<ParticleSystem*> mCrystals;
    Array<ParticleSystem*> mRayLights;
    // "statue_pillar_move01", "statue_pillar_move02": the dust of a pillar on the move.
    Array<ParticleSystem*> mPillarMoves;
    // "statue_pillar_move_01" to "_03": the glow about the left and right pillar and the statue.
    Array<ParticleSystem*> mPillarGlows;
    ParticleSystem* mLightStatue = nullptr;
    ParticleSystem* mWings = nullptr;

    Array<Animation*> mPillarsLeft;
    Array<Animation*> mPillarsRight;
    Array<Animation*> mStatues;
    Array<Animation*> mWingAnimations;

    Sound* mWaterSound = nullptr;

    // A once-only flag of the current step.
    bool mOnce = false;
    // The step-3, step-9 and step-10 timer, seconds.
    float mTimer = 0.0f;
};
