#pragma once
// A control that shows one text label. It keeps a zero hit rectangle.

#include "Gui/GuiElement.h"
#include "Gui/GuiTextLabel.h"

class LuaObject;

class GuiText : public GuiElement
{
public:
    explicit GuiText(const LuaObject& entry);

    void Update() override;
    void Render() override;

    GuiTextLabel* GetLabel() { return &mLabel; }
    const Rect& GetReadTextArea() const { return mReadArea; }

private:
    GuiTextLabel mLabel;
    Rect mReadArea;
};
