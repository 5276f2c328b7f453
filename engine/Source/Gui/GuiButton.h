#pragma once
// A push button: a picture with four looks (normal, over, pressed, disabled), an optional caption
// per look, optional extra sprites and animations per look, and a hover and a click sound.

#include "Gui/GuiElement.h"
#include "Gui/GuiTextLabel.h"

class Animation;
class LuaObject;
class Sound;
class Sprite;

class GuiButton : public GuiElement
{
public:
    enum Look
    {
        LOOK_NORMAL = 0,
        LOOK_OVER = 1,
        LOOK_PRESSED = 2,
        LOOK_DISABLED = 3,
        LOOK_COUNT = 4
    };

    explicit GuiButton(const LuaObject& entry);

    void Update() override;
    void Render() override;
    void SetColour(const Colour& colour) override;

    // The look the next Render draws.
    Look GetLook() const;
    Sprite* GetPicture() const { return mPicture; }
    const Rect& GetLookRect(Look look) const { return mRects[look]; }
    GuiTextLabel* GetLabel(Look look) { return &mLabels[look].label; }
    bool IsCaptioned() const { return mCaptioned; }

private:
    struct LabelSlot
    {
        Rect readArea;
        GuiTextLabel label;
    };
    struct ExtraSprite
    {
        Vector2 offset;
        Sprite* sprite = nullptr;
    };
    struct ExtraAnimation
    {
        Vector2 offset;
        Animation* animation = nullptr;
    };

    Sprite* mPicture = nullptr;
    Rect mRects[LOOK_COUNT];
    LabelSlot mLabels[LOOK_COUNT];
    bool mCaptioned = false;
    ExtraSprite mSprites[LOOK_COUNT];
    ExtraAnimation mAnimations[LOOK_COUNT];
    Sound* mHoverSound = nullptr;
    Sound* mClickSound = nullptr;
};
