/*
 * Keeps a line of text and a cursor index between 0 and its length, and edits them from the
 * keyboard. Update advances the caret blink, then passes at most one newly pressed key per frame
 * to HandleKey, which moves the cursor, erases or inserts. Render measures the text with the font
 * to centre it in the hit rectangle and to find the caret's place, so without a font only the
 * picture appears.
 */
#include "Gui/GuiEdit.h"

#include "App/InputManager.h"
#include "App/TimerManager.h"
#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Gui/GuiRead.h"
#include "PlatformKeys.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaRead.h"

GuiEdit::GuiEdit(const LuaObject& entry)
{
    mName = gui::ReadName(entry, "GuiEdit");
    mPicture = gui::ReadPicture(entry);
    luaread::ReadPair(entry, "Pos", mOffset.x, mOffset.y);
    // The hit rectangle is set only from SrcRect, and Render also centres the text and caret in
    // it. The picture's own rectangle merely chooses what to draw.
    if (gui::ReadRect(entry, "SrcRect", mSrcRect))
        mHitRect = gui::AtOrigin(mSrcRect);
    else if (mPicture != nullptr)
        mSrcRect = mPicture->GetSrcRect();
    std::string fontName;
    if (luaread::ReadString(entry, "Font", fontName))
        mFont = gui::FindFont(fontName);
    gui::ReadRect(entry, "CursorRect", mCaretRect);
    float maxChars = 0.0f;
    if (gui::ReadNumber(entry, "MaxChars", maxChars))
        mMaxChars = gui::ToInt(maxChars);
}

void GuiEdit::Clear()
{
    mText.clear();
    // The cursor must go back with the text: an insert at a position past the end of a std::string
    // throws.
    mCursor = 0;
}

namespace
{

bool IsModifierKey(int key)
{
    // The left and right variants of Shift, Control and Alt have consecutive codes, so one range
    // test covers them.
    return key == platform::VK_SHIFT || key == platform::VK_CONTROL || key == platform::VK_MENU ||
           key == platform::VK_CAPITAL || (key >= platform::VK_LSHIFT && key <= platform::VK_RMENU);
}

} // namespace

void GuiEdit::Update()
{
    if (!mVisible)
        return;
    mBlinkTimer += gui::FrameDelta();
    if (mBlinkTimer > 0.5f)
    {
        mCaretShown = !mCaretShown;
        mBlinkTimer = 0.0f;
    }
    // Only the lowest newly pressed key counts in a frame. Modifier keys edit nothing: pressed in
    // the same frame as the letter they shift, they would hide it (fast typing of a capital).
    InputManager* input = InputManager::GetSingleton();
    if (input == nullptr)
        return;
    for (int key = 0; key < 256; ++key)
        if (!IsModifierKey(key) && input->KeyPressed(key))
        {
            HandleKey(key, input->GetKeyChar(key));
            return;
        }
}

void GuiEdit::HandleKey(int key, unsigned char character)
{
    // Restarting the blink keeps the caret visible while keys are being pressed.
    mCaretShown = true;
    mBlinkTimer = 0.0f;
    const int length = static_cast<int>(mText.size());
    switch (key)
    {
    case platform::VK_BACK:
        if (!mText.empty() && mCursor > 0)
        {
            // With "abc" and cursor 2, this removes "b" and leaves the cursor at 1, still between
            // "a" and "c".
            mText.erase(static_cast<size_t>(mCursor - 1), 1);
            --mCursor;
        }
        return;
    case platform::VK_END:
        mCursor = length;
        return;
    case platform::VK_HOME:
        mCursor = 0;
        return;
    case platform::VK_LEFT:
        if (mCursor > 0)
            --mCursor;
        return;
    case platform::VK_RIGHT:
        if (mCursor < length)
            ++mCursor;
        return;
    case platform::VK_DELETE:
        if (mCursor < length)
            mText.erase(static_cast<size_t>(mCursor), 1);
        return;
    default:
        break;
    }
    // The editing keys have returned by now, so a full field or a missing font blocks only
    // insertion.
    if (mFont == nullptr || length >= mMaxChars)
        return;
    // The character is one 8-bit byte. Control characters (0 above all) are never text: a 0
    // would cut the name where it is stored.
    if (character < 0x20 || !mFont->IsCharValid(character))
        return;
    mText.insert(static_cast<size_t>(mCursor), 1, static_cast<char>(character));
    ++mCursor;
}

void GuiEdit::Render()
{
    if (!mVisible)
        return;
    if (mPicture != nullptr)
        mPicture->DrawSrc(gui::ToInt(mPos.x), gui::ToInt(mPos.y), mSrcRect);
    Rect box = mHitRect;
    box.Offset(mPos);
    if (mFont == nullptr)
        return;
    Vector2 size;
    mFont->GetTextSize(mText, size, 1.0f, 1.0f, 1.0f);
    // The half width is a whole number: a box from 0 to 100 and a text 25 wide give 50 - 12 = 38.
    const float x0 = (box.x1 + box.x2) / 2.0f - static_cast<float>(gui::ToInt(size.x) / 2);
    Sprite* sprite = mFont->GetSprite();
    if (mCaretShown && sprite != nullptr)
    {
        Vector2 prefix;
        // The width of the text before the cursor is the caret's distance from the text's left
        // edge.
        mFont->GetTextSize(mText.substr(0, static_cast<size_t>(mCursor)), prefix, 1.0f, 1.0f, 1.0f);
        const float cx = x0 + prefix.x;
        const float caretW = mCaretRect.x2 - mCaretRect.x1;
        const float caretH = mCaretRect.y2 - mCaretRect.y1;
        sprite->DrawSrc(gui::ToInt(cx - caretW / 2.0f),
                        gui::ToInt(box.y1 + (box.y2 - box.y1) / 2.0f - caretH / 2.0f), mCaretRect);
    }
    mFont->DrawTextInRect(box, mText, ALIGN_HCENTER | ALIGN_VCENTER, Colour(1.0f, 1.0f, 1.0f, 1.0f), false,
                          1.0f);
}
