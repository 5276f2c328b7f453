#pragma once
// The text part of text controls and buttons: a font, a caption and the area it is wrapped into.

#include "Util/Colour.h"
#include "Util/Rect.h"
#include "Util/Vector2.h"

#include <string>

class Font;
class LuaObject;

class GuiTextLabel
{
public:
    // The label keys of a table; the font is looked up at once.
    void Read(const LuaObject& table);
    // Word-wrapped into the text area; nothing without a font.
    void Draw();

    void SetTextArea(const Rect& area) { mTextArea = area; }
    const Rect& GetTextArea() const { return mTextArea; }
    void SetColour(const Colour& colour) { mColour = colour; }
    const Colour& GetColour() const { return mColour; }
    void SetCaption(const std::string& caption) { mCaption = caption; }
    const std::string& GetCaption() const { return mCaption; }
    Font* GetFont() const { return mFont; }
    int GetAlign() const { return mAlign; }
    float GetSpacing() const { return mSpacing; }
    const Vector2& GetSize() const { return mSize; }

private:
    Font* mFont = nullptr;
    std::string mCaption;
    Rect mTextArea;
    Colour mColour = Colour(1.0f, 1.0f, 1.0f, 1.0f);
    int mAlign = 0;
    float mSpacing = 1.0f;
    Vector2 mSize;
};
