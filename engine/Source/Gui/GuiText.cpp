/*
 * Keeps the text area as read; each Update shifts a fresh copy by mPos, so offsets never add up.
 */
#include "Gui/GuiText.h"

#include "Gui/GuiRead.h"

GuiText::GuiText(const LuaObject& entry)
{
    mName = gui::ReadName(entry, "GuiText");
    mLabel.Read(entry);
    mReadArea = mLabel.GetTextArea();
}

void GuiText::Update()
{
    Rect area = mReadArea;
    area.Offset(mPos);
    mLabel.SetTextArea(area);
}

void GuiText::Render()
{
    if (mVisible)
        mLabel.Draw();
}
