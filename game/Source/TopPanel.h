#pragma once
// The head-up display of the play screen: the level clock (a dial turning at the top edge), the
// goal counter (a capsule on the right edge that fills from the bottom), the score and level
// texts and the restart button. It keeps the clock, the goal count and the level's scores, and
// slides out of the screen while the play screen shows a window.

#include "LevelPanel.h"

#include "Particle/ParticleSystemList.h"
#include "Util/Array.h"
#include "Util/Colour.h"
#include "Util/Vector2.h"

#include <cstdint>

class Animation;
class GuiContainer;
class ParticleSystem;
class Sound;
class Sprite;

class TopPanel : public LevelPanel
{
public:
    // The window with "Game_Score" and "Game_Level", and the restart button's window.
    GuiContainer* mWindow = nullptr;
    GuiContainer* mRestartWindow = nullptr;
    // The capsule: frame 0 its frame, 1 the empty body, 2 the full body, 3 the fill's top edge;
    // frame 4 is never drawn: x1, y1 place the body in the frame, x2, y2 are the top and bottom
    // margins of the fill.
    Vector2 mCapsulePos;
    Animation* mCapsuleAnim = nullptr;
    // Fill length of a full capsule, in pixels.
    float mCapsuleFull = 0.0f;
    float mCapsuleMax = 15.0f;
    float mCapsuleValue = 0.0f;
    // Empty length above the drawn fill: mCapsuleFull when empty, 0 when full. It follows
    // mCapsuleTarget at a fixed speed and never grows back within a level.
    float mCapsuleDrawn = 0.0f;
    float mCapsuleTarget = 0.0f;
    float mMarkerOffset = 0.0f;
    // Bubbles rising in the capsule; colour key 1 of its first emitter glows with each goal item.
    ParticleSystem* mCapsuleEffect = nullptr;
    Colour mGlowColour{1.0f, 1.0f, 1.0f, 1.0f};
    float mGlowKeyTime = 0.0f;
    float mGlow = 0.2f;
    float mGlowRate = -0.05f;
    // Radians: -pi/2 at the start of a full sweep, +pi/2 when the time is up.
    float mClockAngle = 0.0f;
    // Radians per second.
    float mClockSpeed = 0.0f;
    // "panel_clock", "panel_clock1" (time won), "panel_clock2" (time lost).
    Array<ParticleSystem*> mClockEffects;
    // Running copies of "panel_clock1" and "panel_clock2".
    ParticleSystemList mParticles;
    // 0 when the panel is in, mMaxSlide when it is out.
    float mMaxSlide = 0.0f;
    float mSlide = 0.0f;
    bool mActive = false;
    std::int32_t mLevelScore = 0;
    std::int32_t mTotalScore = 0;
    // Taken at the start of a level, so a restart gives back the points scored in it.
    std::int32_t mSavedLevelScore = 0;
    std::int32_t mSavedTotalScore = 0;
    ParticleSystem* mWarningEffect = nullptr;
    Sprite* mClockSprite = nullptr;
    Sprite* mArrowSprite = nullptr;
    // Null when the sound list lacks it.
    Sound* mWarningSound = nullptr;
    bool mLoaded = false;
    std::int32_t mTimeBonus = 0;
    bool mClockRunning = false;
    // Seconds already on the clock when a level starts.
    float mClockStart = 0.0f;
    // Seconds of a full sweep.
    float mLevelTime = 0.0f;

    TopPanel() = default;
    ~TopPanel() override = default;
    TopPanel(const TopPanel&) = delete;
    TopPanel& operator=(const TopPanel&) = delete;

    // Reads the resources on the first call; every call gives a fresh panel, fully out and
    // inactive, with the clock at -pi/2 and an empty capsule of 15.
    void Init();
    // One frame: effects, clock and warning, glow, capsule, texts, slide and windows.
    void Update();
    // Nothing while the panel is fully out.
    void Draw();
    // The copies of the clock effects, only while the panel is fully in.
    void DrawEffects();

    // In play the panel slides in; otherwise it slides out.
    void SetActive(bool active) { mActive = active; }
    void SetClockRunning(bool running) override { mClockRunning = running; }
    float GetClockAngle() const override { return mClockAngle; }
    void SetTime(float start, float total) override;
    // Turns the clock back by seconds (forward when negative), never past the start of a full
    // sweep, and shows which way it went.
    void AddTime(float seconds) override;
    void ComputeTimeBonus();

    void SetCapsuleMax(std::int32_t goal) override;
    // One goal item; the count stops at the goal.
    void AddCapsule() override;
    // True once the goal is reached; the clock stops then.
    bool IsCapsuleFull() override;
    // Brightens the bubbles; called for every goal item that reaches the capsule.
    void FlashCapsule() override { mGlowRate = 1.0f; }
    void RestartCapsuleEffect() override;
    // Where goal items fly to: the top of the fill.
    Vector2 GetCapsuleTarget() const override;

    void AddScore(std::int32_t points) override;
    void SetLevelScore(std::int32_t score) override { mLevelScore = score; }
    void SaveScore();
    void RestoreScore();

private:
    void SetGlowKey();
    void UpdateTexts();
    void DrawCapsule();
};
