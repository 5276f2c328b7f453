#pragma once
// An on/off switch drawn from two parts of one image; it flips when the button goes down over it.

#include "Gui/GuiElement.h"

class LuaObject;
class Sprite;

class GuiCheckBox : public GuiElement
{
public:
    explicit GuiCheckBox(const LuaObject& entry);

    void Update() override;
    void Render() override;
    void SetColour(const Colour& colour) override;

    void SetChecked(bool checked) { mChecked = checked; }
    bool IsChecked() const { return mChecked; }

private:
    Sprite* mPicture = nullptr;
    Rect mCheckedRect;
    Rect mUncheckedRect;
    bool mLatch = false; // the current press has toggled already
    bool mChecked = false;
};
