#pragma once
// A one-line text entry: typed characters, the usual editing keys, a length limit and a blinking
// caret. There is no keyboard focus: every visible edit field of an enabled window reads the keys.

#include "Gui/GuiElement.h"

#include <string>

class Font;
class LuaObject;
class Sprite;

class GuiEdit : public GuiElement
{
public:
    explicit GuiEdit(const LuaObject& entry);

    void Update() override;
    void Render() override;

    const std::string& GetText() const { return mText; }
    void Clear();

    int GetCursor() const { return mCursor; }
    int GetMaxChars() const { return mMaxChars; }
    bool IsCaretShown() const { return mCaretShown; }

private:
    // One newly pressed key and the character the keyboard layout made of it (0 for none).
    void HandleKey(int key, unsigned char character);

    Sprite* mPicture = nullptr;
    Rect mSrcRect;
    Rect mCaretRect;
    Font* mFont = nullptr;
    std::string mText;
    int mCursor = 0;
    int mMaxChars = 20;
    bool mCaretShown = true;
    float mBlinkTimer = 0.0f;
};
