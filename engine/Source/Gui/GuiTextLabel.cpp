/*
 * Reads a label's keys from a script table and draws the caption with the font found then.
 */
#include "Gui/GuiTextLabel.h"

#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Gui/GuiRead.h"
#include "Script/LuaRead.h"

void GuiTextLabel::Read(const LuaObject& table)
{
    std::string fontName;
    if (luaread::ReadString(table, "Font", fontName))
        mFont = gui::FindFont(fontName);
    luaread::ReadString(table, "Caption", mCaption);
    gui::ReadRect(table, "TextArea", mTextArea);
    gui::ReadColour(table, "Colour", mColour);
    mAlign = gui::ReadAlign(table);
    // Spacing and size return to 1 before their keys are read, so a repeated Read cannot keep old
    // ones.
    mSpacing = 1.0f;
    gui::ReadNumber(table, "SRatio", mSpacing);
    mSize = Vector2(1.0f, 1.0f);
    gui::ReadNumber(table, "SizeW", mSize.x);
    gui::ReadNumber(table, "SizeH", mSize.y);
}

void GuiTextLabel::Draw()
{
    if (mFont == nullptr)
        return;
    mFont->DrawTextWrapped(mTextArea, mCaption, mSize.x, mSize.y, mAlign, mColour, mSpacing);
}
