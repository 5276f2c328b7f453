#include "Gui/GuiImage.h"

#include "Gui/GuiRead.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"

GuiImage::GuiImage(const LuaObject& entry)
{
    mName = gui::ReadName(entry, "GuiImage");
    // The entry is a sprite description; its "Pos" is the offset in the window.
    mSprite = gui::MakeSprite(entry);
    if (mSprite != nullptr)
        mOffset = mSprite->GetPos();
    ResetState();
    SetDisabled(true);
}

void GuiImage::Render()
{
    if (mVisible && mSprite != nullptr)
        mSprite->Draw(gui::ToInt(mPos.x), gui::ToInt(mPos.y));
}

void GuiImage::SetColour(const Colour& colour)
{
    if (mSprite != nullptr)
        mSprite->SetColour(colour);
}
