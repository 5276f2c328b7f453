/*
 * Update turns a press over the box into a single flip, and Render draws the part matching the
 * result. The latch makes a held button count once.
 */
#include "Gui/GuiCheckBox.h"

#include "Gui/GuiRead.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaRead.h"

GuiCheckBox::GuiCheckBox(const LuaObject& entry)
{
    mName = gui::ReadName(entry, "GuiCheckBox");
    mPicture = gui::ReadPicture(entry);
    luaread::ReadPair(entry, "Pos", mOffset.x, mOffset.y);
    if (gui::ReadRect(entry, "Checked", mCheckedRect))
        mHitRect = gui::AtOrigin(mCheckedRect);
    // When both parts are given, the unchecked one sets the clickable area.
    if (gui::ReadRect(entry, "Unchecked", mUncheckedRect))
        mHitRect = gui::AtOrigin(mUncheckedRect);
}

void GuiCheckBox::Update()
{
    // The latch is left alone here, so sliding off and back while still pressed does not flip
    // again.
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
