/*
 * Builds a button from a layout table and draws the parts that belong to its current look. The
 * constructor fills arrays indexed by look, Update places the captions and plays the sounds, and
 * Render asks GetLook which entries to draw. Positions from the layout are relative to the button;
 * they are stored unchanged and combined with mPos whenever the parts are placed, so the button
 * can move freely.
 */
#include "Gui/GuiButton.h"

#include "Gui/GuiManager.h"
#include "Gui/GuiRead.h"
#include "Render/Animation.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaRead.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"

namespace
{

// These tables are indexed by GuiButton::Look, so their order must match that enum.
const char* const kTextKeys[] = {"TextNormal", "TextOver", "TextPressed", "TextDisabled"};
const char* const kSpriteKeys[] = {"SprNormal", "SprOver", "SprPressed", "SprDisabled"};
const char* const kAnimationKeys[] = {"AniSprNormal", "AniSprOver", "AniSprPressed", "AniSprDisabled"};

// Null when the layout names no sound or there is no sound manager; Update tests for that before
// playing.
Sound* FindSound(const LuaObject& entry, const char* key)
{
    std::string name;
    if (!luaread::ReadString(entry, key, name) || SoundManager::mSingleton == nullptr)
        return nullptr;
    return SoundManager::mSingleton->GetByName(name, false);
}

} // namespace

GuiButton::GuiButton(const LuaObject& entry)
{
    mName = gui::ReadName(entry, "GuiButton");

    mPicture = gui::ReadPicture(entry);
    luaread::ReadPair(entry, "Pos", mOffset.x, mOffset.y);
    // The clickable area comes from the normal look alone and does not change with the look.
    if (gui::ReadRect(entry, "Normal", mRects[LOOK_NORMAL]))
        mHitRect = gui::AtOrigin(mRects[LOOK_NORMAL]);
    gui::ReadRect(entry, "Over", mRects[LOOK_OVER]);
    gui::ReadRect(entry, "Pressed", mRects[LOOK_PRESSED]);
    // A layout without a disabled picture shows the normal one instead.
    if (!gui::ReadRect(entry, "Disabled", mRects[LOOK_DISABLED]))
        mRects[LOOK_DISABLED] = mRects[LOOK_NORMAL];

    std::string caption;
    mCaptioned = luaread::ReadString(entry, "Caption", caption);
    for (int look = 0; look < LOOK_COUNT; ++look)
    {
        if (mCaptioned)
        {
            LuaObject text = entry.Get(kTextKeys[look]);
            if (text.IsTable())
            {
                mLabels[look].label.Read(text);
                mLabels[look].label.SetCaption(caption);
                mLabels[look].readArea = mLabels[look].label.GetTextArea();
            }
        }
        LuaObject sprite = entry.Get(kSpriteKeys[look]);
        if (sprite.IsTable())
        {
            mSprites[look].sprite = gui::MakeSprite(sprite);
            // The position the sprite was made with is taken as its offset from the button's
            // corner.
            if (mSprites[look].sprite != nullptr)
                mSprites[look].offset = mSprites[look].sprite->GetPos();
        }
        LuaObject animation = entry.Get(kAnimationKeys[look]);
        if (animation.IsTable())
        {
            mAnimations[look].animation = gui::MakeAnimation(animation);
            if (mAnimations[look].animation != nullptr)
                mAnimations[look].offset = mAnimations[look].animation->GetPos();
        }
    }

    mHoverSound = FindSound(entry, "SoundHover");
    mClickSound = FindSound(entry, "SoundPressed");
}

void GuiButton::Update()
{
    if (!mVisible)
        return;
    if (mCaptioned)
        for (LabelSlot& slot : mLabels)
        {
            // Starts from the area as read, not from the label's current one, which was already
            // moved last time; otherwise the offset would add up every frame. An area from x 10 to
            // 90 with the button at 200 becomes 210 to 290.
            Rect area = slot.readArea;
            area.Offset(mPos);
            slot.label.SetTextArea(area);
        }
    // Sounds play when the button's own message is the oldest one, for the state it has then.
    GuiManager* gui = GuiManager::GetSingleton();
    if (gui != nullptr && gui->GetMessage() == this)
    {
        if (mState == GUI_CLICKED && mClickSound != nullptr)
            mClickSound->Play(false);
        else if (mState == GUI_OVER && mHoverSound != nullptr)
            mHoverSound->Play(false);
    }
}

GuiButton::Look GuiButton::GetLook() const
{
    // The order sets the priority: disabled beats everything, and a press shows only while the
    // pointer is over the button, so dragging off a held button gives the normal look.
    if (mDisabled)
        return LOOK_DISABLED;
    if (mMouseOver && mState == GUI_PRESSED)
        return LOOK_PRESSED;
    if (mMouseOver)
        return LOOK_OVER;
    return LOOK_NORMAL;
}

void GuiButton::Render()
{
    if (!mVisible)
        return;
    const Look look = GetLook();
    if (mPicture != nullptr)
    {
        mPicture->SetSrcRect(mRects[look]);
        mPicture->DrawAt(mPos);
    }
    if (mCaptioned)
    {
        // A disabled label that was never read still has a default area, and the normal caption
        // stands in for it. The stored area is tested because Update has moved the label's own.
        if (look == LOOK_DISABLED && mLabels[LOOK_DISABLED].readArea == Rect())
            mLabels[LOOK_NORMAL].label.Draw();
        else
            mLabels[look].label.Draw();
    }
    if (mSprites[look].sprite != nullptr)
        mSprites[look].sprite->DrawAt(mPos + mSprites[look].offset);
    if (Animation* animation = mAnimations[look].animation)
        animation->DrawFrame(mPos + mAnimations[look].offset, animation->GetFrame());
}

void GuiButton::SetColour(const Colour& colour)
{
    if (mPicture != nullptr)
        mPicture->SetColour(colour);
    // Every look is coloured, not just the current one, so the colour survives a change of look.
    for (int look = 0; look < LOOK_COUNT; ++look)
    {
        mLabels[look].label.SetColour(colour);
        if (mSprites[look].sprite != nullptr)
            mSprites[look].sprite->SetColour(colour);
        if (mAnimations[look].animation != nullptr)
            mAnimations[look].animation->SetColour(colour);
    }
}
