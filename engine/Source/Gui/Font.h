#pragma once
// A bitmap font: one image and, per character code, the character's rectangle in it. Text is
// bytes of one 8-bit encoding (Windows-1252), always taken as unsigned 0..255.

#include "Util/Colour.h"
#include "Util/Rect.h"
#include "Util/Vector2.h"

#include <string>
#include <vector>

class Sprite;

struct Glyph
{
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    int present = -1; // -1: the slot holds no character
};

class Font
{
public:
    explicit Font(const std::string& fileName);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    void Load(const std::string& fileName);

    Sprite* GetSprite() const { return mSprite; }
    bool IsCharValid(unsigned char byte) const;

    void GetTextSize(const std::string& text, Vector2& size, float spacing, float scaleX, float scaleY) const;
    void DrawText(const Vector2& position, const std::string& text, float spacing, const Colour& colour);
    void DrawTextInRect(const Rect& rect, const std::string& text, int flags, const Colour& colour, bool clip,
                        float spacing);
    void DrawTextScaled(const Rect& rect, const std::string& text, float spacing, float scaleX, float scaleY,
                        const Colour& colour, int flags);
    void DrawTextWrapped(const Rect& area, const std::string& text, float scaleX, float scaleY, int flags,
                         const Colour& colour, float spacing);

    // The last text laid out by DrawTextWrapped, with its line breaks.
    const std::string& GetWrapBuffer() const { return mWrapBuffer; }
    int GetFirstCode() const { return mFirstCode; }
    int GetLastCode() const { return mLastCode; }
    int GetSlotCount() const { return mSlotCount; }

private:
    // The glyph a byte draws with, or null when the font has none for it.
    const Glyph* Find(unsigned char byte) const;
    void DrawLines(const Rect& rect, const std::string& text, int flags, const Colour& colour, bool clip,
                   float spacing, float scaleX, float scaleY, bool scaled);

    std::vector<Glyph> mGlyphs;
    Sprite* mSprite = nullptr;
    int mFirstCode = 0;
    int mLastCode = 0;
    int mSlotCount = 0;
    std::string mWrapBuffer;
};
