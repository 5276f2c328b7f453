#include "Gui/GuiCheckBox.h"

#include "Gui/GuiRead.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaRead.h"

GuiCheckBox::GuiCheckBox(const LuaObject& entry)
{
    mName = gui::ReadName(entry, "GuiCheckBox");
    std::string image;
    if (luaread::ReadString(entry, "Image", image))
        mPicture = gui::MakeSprite(image);
    luaread::ReadPair(entry, "Pos", mOffset.x, mOffset.y);
    if (gui::ReadRect(entry, "Checked", mCheckedRect))
        mHitRect = Rect(0.0f, 0.0f, mCheckedRect.x2 - mCheckedRect.x1, mCheckedRect.y2 - mCheckedRect.y1);
    if (gui::ReadRect(entry, "Unchecked", mUncheckedRect))
        mHitRect =
            Rect(0.0f, 0.0f, mUncheckedRect.x2 - mUncheckedRect.x1, mUncheckedRect.y2 - mUncheckedRect.y1);
}

void GuiCheckBox::Update()
{
    if (!mMouseOver)
        return;
    if (mState != GUI_PRESSED)
        mLatch = false;
    else if (!mLatch)
    {
        mChecked = !mChecked;
        mLatch = true;
    }
}

void GuiCheckBox::Render()
{
    // Hidden like every other control of a hidden window.
    if (mVisible && mPicture != nullptr)
        mPicture->DrawSrc(gui::ToInt(mPos.x), gui::ToInt(mPos.y), mChecked ? mCheckedRect : mUncheckedRect);
}

void GuiCheckBox::SetColour(const Colour& colour)
{
    if (mPicture != nullptr)
        mPicture->SetColour(colour);
}
