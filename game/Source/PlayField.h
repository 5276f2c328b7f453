#pragma once
// The play area of a level: 19 x 14 cells of 36 pixels, with the figures on them, the rules of
// a click and of gravity, and the play state of the level.

#include "Figures.h"
#include "FloatingText.h"
#include "Ground.h"
#include "PlayFieldEffects.h"

#include <cstdint>
#include <vector>

class FieldSounds;
class Font;
class FrameInput;
class LevelPanel;

class PlayField
{
public:
    static constexpr int kFlashColours = 6;

    PlayFieldEffects mEffects;
    Ground mGround;
    Figures mFigures;
    // While above 0 gravity waits and the pointer is ignored.
    float mRemovalDelay = 0.0f;
    float mShakeTime = 0.0f;
    LevelPanel* mTopPanel = nullptr;
    // A new figure becomes the bonus with chance 1 in the value; never below 2.
    std::int32_t mTimeOdds = 1000;
    std::int32_t mBlastOdds = 1000;
    std::int32_t mCrossOdds = 1000;
    std::int32_t mFlashOdds = 1000;
    // Flag i: a flash bonus of colour i + 1 is on the field.
    std::uint8_t mFlashEnabled[kFlashColours] = {};
    FieldSounds* mSounds = nullptr;
    // The play screen holds the field still: no pointer, no frost.
    bool mBusy = false;
    std::int32_t mMisclicks = 0;
    std::vector<FloatingText> mFloatingTexts;
    Font* mFont = nullptr;
    std::int32_t mComboCount = 0;
    float mComboTimer = 0.0f;
    bool mRemovedThisFrame = false;
    bool mActive = false;
    float mFade = 0.0f;
    bool mWarningDue = false;
    FrameInput* mInput = nullptr;

    PlayField() = default;
    PlayField(const PlayField&) = delete;
    PlayField& operator=(const PlayField&) = delete;

    // Once, at the first start of the play screen.
    void Init(LevelPanel* topPanel);
    void SetSounds(FieldSounds* sounds) { mSounds = sounds; }
    void SetInput(FrameInput* input) { mInput = input; }

    Ground& GetGround() { return mGround; }
    Figures& GetFigures() { return mFigures; }
    LevelPanel* GetTopPanel() const { return mTopPanel; }
    PlayFieldEffects& GetEffects() { return mEffects; }

    void SetActive(bool active) { mActive = active; }
    void ClearFlashEnabled();
    void SetFlashEnabled(std::uint8_t index, bool enabled);
    bool GetFlashEnabled(std::uint8_t index);

    // Once per frame: fade, shake, pointer, group marks, the click, gravity and motion.
    void Update();
    // Once per frame: the ground, the figures, the effects and the rising score texts, which
    // age here.
    void Draw();
    // Size of the group of field cell (column, row), marked in the mark grid; 0 without ground
    // or figure; -1 when checkMoving is set and a searched cell still moves.
    std::int32_t GetGroupSize(int column, int row, bool checkMoving);
    std::int32_t GrowGroup(int column, int row, bool checkMoving);
    std::int32_t MarkNeighbours(int column, int row, std::uint8_t kind);
    // One step of falls, slides, refill and drop collection.
    void UpdateGravity();

private:
    void Misclick();
    void RemoveGroup(int column, int row);
    void RollBonuses(Figure& cell);
    bool HasGround(int gridColumn, int gridRow) const;
    bool SlideAllowed(int gridColumn, int gridRow) const;
    bool TrySlide(int column, int row, int direction);
    void MoveCell(Figure& from, Figure& to, const Vector2& offset);
};
