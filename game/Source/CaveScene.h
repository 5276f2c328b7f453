#pragma once
// The animated picture behind the play field of the last location, and behind the map's intro
// and flight at its first step. Its eight steps, one per won level: a dark cave behind a door,
// with a waterfall (0); three fires light up one after another, each uncovering its part of the
// cave (1), then three more (2); a light rises (3); the door vanishes in a burst (4); pillars and a
// book appear (5); the book opens page by page (6); and the finale (7): the book rises, opens and
// grows until it fills the screen, the closing text is typed into it, and the player's name, rank
// and total score appear one after another, each with a burst of sparks, with a medal.

#include "IntroLine.h"
#include "Scene.h"

#include "Particle/ParticleSystemList.h"
#include "Util/Array.h"
#include "Util/Vector2.h"

#include <cstdint>
#include <string>

class Animation;
class Font;
class GuiContainer;
class ParticleSystem;
class Sprite;

// The book's statistics window "BookTextLeft" of "intro_text.gui", made by the first cave scene
// that loads and shared by every later one; owned by the GUI manager.
extern GuiContainer* g_bookContainer;

class CaveScene : public Scene
{
public:
    static constexpr int kFinaleStep = 7;
    static constexpr int kFires = 6;
    static constexpr int kBookFrames = 31;
    // The medal total from which the middle and the highest rank are given.
    static constexpr std::int32_t kRankMiddle = 60;
    static constexpr std::int32_t kRankHigh = 150;

    CaveScene();
    ~CaveScene() override;

    // Every resource, the first time only; it sets no step.
    void Load() override;
    void Update() override;
    void Render() override;
    void SetStep(int step) override;
    // Until the total score has been written into the book.
    bool IsFinaleRunning() override;
    void FinishStep() override;

    // The book font, the rank texts and the book's lines from "intro_text.gui"; the typewriter
    // starts again at the first line.
    void LoadBookText();
    // The three titles transparent, the three values empty; a control the window lacks is skipped.
    void ClearBookTexts();
    // The rank text for the medal total: the highest from kRankHigh, the middle from kRankMiddle,
    // else the lowest; empty when "intro_text.gui" gives no string for that rank.
    std::string RankText(std::int32_t medals) const;

    const Vector2& GetBookPos() const { return mBookPos; }
    int GetFiresLit() const { return mFiresLit; }
    float GetTimer() const { return mTimer; }
    float GetRise() const { return mRise; }
    const Vector2& GetBigBookPos() const { return mBigBookPos; }
    const Vector2& GetBigBookScale() const { return mBigBookScale; }
    // t0 to t6 of the closing statistics; 0 outside.
    float GetStatTimer(int index) const;
    int GetBookLine() const { return mBookLine; }
    const Array<IntroLine>& GetBookLines() const { return mBookLines; }
    const Array<std::string>& GetRankTexts() const { return mRankTexts; }
    std::uint16_t GetBurstCount() const { return mBursts.GetCount(); }
    Font* GetBookFont() const { return mBookFont; }

private:
    void UpdateStep(float dt);
    void UpdateFinale(float dt);
    void UpdateStatistics(float dt);
    void RenderStep();
    void RenderFinale();
    void RunFires(int last, float dt);
    void DrawFires(int last);
    void ShadeShadows(int first, int last, float alpha);
    void DrawShadows(int first);
    void DrawFrame(int frame, const Vector2& pos);
    // A value control gets its caption and a burst of sparks at its text area's top-left corner
    // moved by (80, dy); a control the window lacks gets neither.
    void WriteValue(const char* control, const std::string& caption, float dy);

    Vector2 mBookPos;
    Sprite* mStoneLayer = nullptr;
    Sprite* mDoor = nullptr;
    Sprite* mCeilingLayer = nullptr;
    Sprite* mBigBook = nullptr;
    Array<Sprite*> mShadows;
    Animation* mPillarLayer = nullptr;
    Animation* mBookAppears = nullptr;
    // The rising pillars, then the standing ones.
    Array<Animation*> mPillars;
    Sprite* mCover = nullptr;
    ParticleSystem* mWaterfall = nullptr;
    ParticleSystem* mDoorBurst = nullptr;
    ParticleSystem* mLight = nullptr;
    ParticleSystem* mMedalSparks = nullptr;
    ParticleSystem* mBurstTemplate = nullptr;
    Array<ParticleSystem*> mFires;
    // The sparks round the book, then its flash as it opens wide.
    Array<ParticleSystem*> mBookEffects;
    Array<Sprite*> mFrames;
    Animation* mMedal = nullptr;
    Font* mBookFont = nullptr;
    Array<std::string> mRankTexts;
    Array<IntroLine> mBookLines;

    int mFiresLit = 0;
    float mTimer = 0.0f;
    float mRise = 0.0f;
    bool mOnce = false;
    // "camera01" has played in this finale: a frame of no time keeps the start scale.
    bool mCameraPlayed = false;
    Vector2 mBigBookPos;
    Vector2 mBigBookScale;
    float mTypeTimer = 0.0f;
    std::int32_t mBookLine = 0;
    std::int32_t mBookTyped = 0;
    float mStatTimers[7] = {0, 0, 0, 0, 0, 0, 0};
    ParticleSystemList mBursts;
};
