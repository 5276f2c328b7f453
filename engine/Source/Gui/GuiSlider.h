#pragma once
// A value from 0 to 1 set by dragging a thumb along a track.

#include "Gui/GuiElement.h"

class LuaObject;
class Sprite;

class GuiSlider : public GuiElement
{
public:
    explicit GuiSlider(const LuaObject& entry);

    void Update() override;
    void Render() override;

    // Clamped to 0..1; not reported as a change.
    void SetValue(float value);
    float GetValue() const { return mValue; }
    // True once for each change of the value.
    bool IsChanged();

    const Vector2& GetThumbPos() const { return mThumbPos; }
    float GetFillLength() const { return mFill; }
    bool IsHorizontal() const { return mHorizontal; }

private:
    Sprite* mPicture = nullptr;
    Rect mTrack;
    Rect mFull;
    Rect mThumb;
    float mFill = 0.0f;
    Vector2 mThumbPos;
    float mValue = 0.0f;
    float mPrevValue = 0.0f;
    bool mHorizontal = true;
};
