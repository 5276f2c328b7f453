/*
 * Turns a mouse drag into a value from 0 to 1 and draws the track, the filled part and the thumb
 * from one picture. Update takes the value from the mouse while the control is pressed, then
 * derives the thumb position and fill length that Render uses. IsChanged compares the value with
 * the one last reported.
 */
#include "Gui/GuiSlider.h"

#include "App/InputManager.h"
#include "Gui/GuiRead.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaRead.h"

GuiSlider::GuiSlider(const LuaObject& entry)
{
    mName = gui::ReadName(entry, "GuiSlider");
    mPicture = gui::ReadPicture(entry);
    luaread::ReadPair(entry, "Pos", mOffset.x, mOffset.y);
    if (gui::ReadRect(entry, "Track", mTrack))
        mHitRect = gui::AtOrigin(mTrack);
    gui::ReadRect(entry, "Full", mFull);
    gui::ReadRect(entry, "Thumb", mThumb);
    float horizontal = 1.0f;
    if (gui::ReadNumber(entry, "Horizontal", horizontal))
        mHorizontal = horizontal != 0.0f;
    // Comes last because it runs Update, which needs the rectangles and the direction read above.
    SetValue(0.0f);
}

void GuiSlider::SetValue(float value)
{
    if (value < 0.0f)
        value = 0.0f;
    if (value > 1.0f)
        value = 1.0f;
    mValue = value;
    // Setting both values also discards a drag not yet reported.
    mPrevValue = value;
    Update();
}

bool GuiSlider::IsChanged()
{
    if (mValue == mPrevValue)
        return false;
    mPrevValue = mValue;
    return true;
}

void GuiSlider::Update()
{
    if (!mVisible)
        return;
    const float w = mHitRect.x2 - mHitRect.x1;
    const float h = mHitRect.y2 - mHitRect.y1;
    const float tw = mThumb.x2 - mThumb.x1;
    const float th = mThumb.y2 - mThumb.y1;
    const float span = mHorizontal ? w - tw : h - th;

    // A track no longer than its thumb has no travel: the value stays where it is (a division
    // by that span would give NaN, which no clamp catches).
    InputManager* input = InputManager::GetSingleton();
    if (mState == GUI_PRESSED && span > 0.0f && input != nullptr)
    {
        const Vector2 mouse = input->GetMousePos();
        // Half a thumb is subtracted so that the thumb's centre follows the mouse: a 200 wide
        // track at 100 with a 20 wide thumb and the mouse at 200 gives (200 - 100 - 10) / 180 =
        // 0.5.
        float value =
            mHorizontal ? (mouse.x - mPos.x - tw / 2.0f) / span : (mouse.y - mPos.y - th / 2.0f) / span;
        if (value < 0.0f)
            value = 0.0f;
        if (value > 1.0f)
            value = 1.0f;
        mValue = value;
    }

    if (mHorizontal)
    {
        mThumbPos = Vector2(mPos.x + (w - tw) * mValue, mPos.y + h / 2.0f - th / 2.0f);
        // The fill ends at the thumb's centre: 180 * 0.5 + 10 = 100.
        mFill = (w - tw) * mValue + tw / 2.0f;
    }
    else
    {
        mThumbPos = Vector2(mPos.x + w / 2.0f - tw / 2.0f, mPos.y + (h - th) * mValue);
        mFill = (h - th) * mValue + th / 2.0f;
    }
}

void GuiSlider::Render()
{
    if (!mVisible || mPicture == nullptr)
        return;
    const int x = gui::ToInt(mPos.x);
    const int y = gui::ToInt(mPos.y);
    mPicture->DrawSrc(x, y, mTrack);
    if (mHorizontal)
        mPicture->DrawSrc(x, y, gui::ToInt(mFull.x1), gui::ToInt(mFull.y1), gui::ToInt(mFull.x1 + mFill),
                          gui::ToInt(mFull.y2));
    else
        mPicture->DrawSrc(x, y, gui::ToInt(mFull.x1), gui::ToInt(mFull.y1), gui::ToInt(mFull.x2),
                          gui::ToInt(mFull.y1 + mFill));
    mPicture->DrawSrc(gui::ToInt(mThumbPos.x), gui::ToInt(mThumbPos.y), mThumb);
}
