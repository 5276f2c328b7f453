#pragma once
// A picture in a window; it never takes input.

#include "Gui/GuiElement.h"

class LuaObject;
class Sprite;

class GuiImage : public GuiElement
{
public:
    explicit GuiImage(const LuaObject& entry);

    bool ProcessInput() override { return false; }
    void Render() override;
    void SetColour(const Colour& colour) override;

    Sprite* GetSprite() const { return mSprite; }

private:
    Sprite* mSprite = nullptr;
};
