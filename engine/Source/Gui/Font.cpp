/*
 * Loads a font description from a Lua script and measures or draws byte strings with it. Load
 * fills a dense glyph table indexed by character code minus the first code, and the measuring and
 * drawing code looks each byte up there through Find, passing over bytes without a glyph.
 * DrawTextInRect and DrawTextScaled both end in DrawLines; DrawTextWrapped first breaks the text
 * to the area's width and then goes the same way. The sprite's colour is shared state, so the
 * drawing code sets it and puts the old one back.
 */
#include "Gui/Font.h"

#include "Gui/GuiRead.h"
#include "Gui/GuiTypes.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"
#include "Util/EngineLog.h"
#include "Util/ReportAssert.h"

#include <algorithm>

namespace
{

struct CharEntry
{
    int code;
    float x, y, w, h;
};

// Splits a text at its line breaks; an empty text is one empty line.
std::vector<std::string> SplitLines(const std::string& text)
{
    // Two breaks in a row give an empty line between them, and a trailing break gives an empty
    // last line: "a\n" becomes "a" and "". DrawLines relies on this to keep blank rows.
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    for (;;)
    {
        const std::string::size_type end = text.find('\n', start);
        if (end == std::string::npos)
        {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

} // namespace

Font::Font(const std::string& fileName)
{
    Load(fileName);
}

Font::~Font() = default;

void Font::Load(const std::string& fileName)
{
    LuaScript script;
    script.Load(fileName, true);
    // Declared after the script so that it is destroyed first, while the script still exists.
    LuaStackGuard guard(script);

    LuaObject image = script.GetGlobal("Image");
    if (image.IsString())
        mSprite = gui::MakeSprite(std::string(image.ToString()));
    else
        REPORT_ENGINE("wrong file (Image)");

    LuaObject charList = script.GetGlobal("CharList");
    if (!charList.IsTable())
    {
        REPORT_ENGINE("wrong file");
        return;
    }

    std::vector<CharEntry> entries;
    luaread::ForEachTableEntry(
        charList,
        [&](const LuaObject& entry)
        {
            // Read as doubles, not through the float readers: the code's range test must see the
            // file's own value.
            double values[5];
            // An entry is code, x, y, w, h at Lua indices 1 to 5. A missing or non-numeric value
            // drops that whole entry, and the walk goes on with the next one.
            for (int i = 0; i < 5; ++i)
            {
                const LuaObject value = entry.GetAt(i + 1);
                if (!value.IsNumber())
                    return;
                values[i] = value.ToNumber();
            }
            // Only 256 slots can ever be reached by a byte; a stray code must not size the table.
            if (!(values[0] > -1.0 && values[0] < 256.0))
            {
                EngineLog("Font " + fileName + ": character code out of range skipped");
                return;
            }
            entries.push_back({gui::ToInt(values[0]), static_cast<float>(values[1]),
                               static_cast<float>(values[2]), static_cast<float>(values[3]),
                               static_cast<float>(values[4])});
        });

    if (entries.empty())
        return;

    // The range comes from the first and last accepted entries, not from a search for the smallest
    // and largest code, so the list has to be in ascending order. Codes 32 to 126 give 95 slots,
    // and code 65 then sits in slot 33.
    mFirstCode = entries.front().code;
    mLastCode = entries.back().code;
    mSlotCount = mLastCode - mFirstCode + 1;
    // Fewer slots than entries means that codes repeat or are out of order: 65, 65, 66 gives two
    // slots for three entries.
    if (mSlotCount < static_cast<int>(entries.size()))
        REPORT_ENGINE("wrong file");
    // A negative slot count must not reach the table allocation below, where the cast to size_t
    // would turn it into a huge size.
    if (mLastCode < mFirstCode)
    {
        mSlotCount = 0;
        return;
    }

    mGlyphs.assign(static_cast<size_t>(mSlotCount), Glyph());
    for (const CharEntry& e : entries)
    {
        // In an unordered list a code in the middle can lie outside the range set by the two ends,
        // and would index past the table.
        if (e.code < mFirstCode || e.code > mLastCode)
            continue;
        Glyph& g = mGlyphs[static_cast<size_t>(e.code - mFirstCode)];
        if (g.present != -1)
            continue; // a repeated code keeps its first rectangle
        g.x = e.x;
        g.y = e.y;
        g.w = e.w;
        g.h = e.h;
        g.present = 1;
    }
}

const Glyph* Font::Find(unsigned char byte) const
{
    // The subtraction wraps modulo 256, so one comparison covers both ends. With first code 32,
    // byte 65 gives slot 33, while byte 10 gives 234, which is past the end: a table starting at
    // 32 has at most 224 slots.
    const unsigned slot = static_cast<unsigned char>(byte - static_cast<unsigned>(mFirstCode));
    if (slot >= mGlyphs.size())
        return nullptr;
    const Glyph& g = mGlyphs[slot];
    return g.present == -1 ? nullptr : &g;
}

bool Font::IsCharValid(unsigned char byte) const
{
    // The test for an empty table matters because both codes start at 0, so byte 0 would pass the
    // range test of a font that never loaded.
    if (byte < mFirstCode || byte > mLastCode || mGlyphs.empty())
        return false;
    return mGlyphs[static_cast<size_t>(byte - mFirstCode)].present != -1;
}

// Measures the text as one row. Spacing multiplies each advance instead of adding to it: a glyph
// 10 wide with scale 2 and spacing 1.5 adds 30. The height is that of the last character that has
// a glyph, and both results are 0 when none has.
void Font::GetTextSize(const std::string& text, Vector2& size, float spacing, float scaleX,
                       float scaleY) const
{
    float width = 0.0f;
    float height = 0.0f;
    for (char c : text)
    {
        const Glyph* g = Find(static_cast<unsigned char>(c));
        if (g == nullptr)
            continue;
        width += (scaleX == 1.0f ? g->w : g->w * scaleX) * spacing;
        height = g->h * scaleY;
    }
    size.x = width;
    size.y = height;
}

void Font::DrawText(const Vector2& position, const std::string& text, float spacing, const Colour& colour)
{
    if (mSprite == nullptr || mGlyphs.empty())
        return;
    const Colour saved = mSprite->GetColour();
    mSprite->SetColour(colour);
    // The pen stays a float and is converted afresh for each glyph, so rounding errors do not add
    // up along the text. A line break starts no new row here; DrawLines does that.
    float pen = 0.0f;
    for (char c : text)
    {
        const Glyph* g = Find(static_cast<unsigned char>(c));
        if (g == nullptr)
            continue;
        mSprite->DrawSrc(gui::ToInt(position.x + pen), gui::ToInt(position.y), gui::ToInt(g->x),
                         gui::ToInt(g->y), gui::ToInt(g->x + g->w), gui::ToInt(g->y + g->h));
        pen += spacing == 1.0f ? g->w : g->w * spacing;
    }
    mSprite->SetColour(saved);
}

void Font::DrawTextInRect(const Rect& rect, const std::string& text, int flags, const Colour& colour,
                          bool clip, float spacing)
{
    DrawLines(rect, text, flags, colour, clip, spacing, 1.0f, 1.0f, false);
}

void Font::DrawTextScaled(const Rect& rect, const std::string& text, float spacing, float scaleX,
                          float scaleY, const Colour& colour, int flags)
{
    DrawLines(rect, text, flags, colour, false, spacing, scaleX, scaleY, true);
}

// Each line is aligned by its own width and a vertically centred block by its line count, so
// wrapped captions stay inside their areas; a single line is placed exactly as one row would be.
void Font::DrawLines(const Rect& rect, const std::string& text, int flags, const Colour& colour, bool clip,
                     float spacing, float scaleX, float scaleY, bool scaled)
{
    if (mSprite == nullptr || mGlyphs.empty())
        return;

    Vector2 measured;
    GetTextSize(text, measured, spacing, scaleX, scaleY);
    // One height, taken from the whole text, serves for every row, so blank rows take up as much
    // space as the others.
    const float lineHeight = measured.y;
    const std::vector<std::string> lines = SplitLines(text);

    float startY = rect.y1;
    // Three lines of height 20 in a rectangle from y 100 to 200 start at 150 - 30 = 120.
    if (flags & ALIGN_VCENTER)
        startY = (rect.y1 + rect.y2) / 2.0f - lineHeight * static_cast<float>(lines.size()) / 2.0f;

    const bool unitScale = scaleX == 1.0f && scaleY == 1.0f;
    const Colour saved = mSprite->GetColour();
    mSprite->SetColour(colour);

    float lineOffset = 0.0f;
    bool stopped = false;
    for (const std::string& line : lines)
    {
        Vector2 lineSize;
        GetTextSize(line, lineSize, spacing, scaleX, scaleY);
        float startX = rect.x1;
        if (flags & ALIGN_HCENTER)
        {
            startX = (rect.x1 + rect.x2) / 2.0f - static_cast<float>(gui::ToInt(lineSize.x) / 2);
            if (clip && startX < rect.x1)
                startX = rect.x1;
        }
        else if (flags & ALIGN_RIGHT)
            startX = rect.x2 - lineSize.x;

        float pen = 0.0f;
        for (char c : line)
        {
            const Glyph* g = Find(static_cast<unsigned char>(c));
            if (g == nullptr)
                continue;
            const int x = gui::ToInt(startX + pen);
            const int y = gui::ToInt(startY + lineOffset);
            const int x1 = gui::ToInt(g->x);
            const int y1 = gui::ToInt(g->y);
            const int x2 = gui::ToInt(g->x + g->w);
            const int y2 = gui::ToInt(g->y + g->h);
            if (scaled)
            {
                // DrawScale is given just a position and a target size, so the part of the image
                // has to be selected beforehand.
                mSprite->SetSrcRect(x1, y1, x2, y2);
                if (unitScale)
                    mSprite->DrawScale(x, y, gui::ToInt(g->w), gui::ToInt(g->h));
                else
                    mSprite->DrawScale(x, y, gui::ToInt(g->w * scaleX), gui::ToInt(g->h * scaleY));
                pen += g->w * spacing * scaleX;
            }
            else
            {
                mSprite->DrawSrc(x, y, x1, y1, x2, y2);
                pen += spacing == 1.0f ? g->w : g->w * spacing;
            }
            // Tested after the glyph is drawn, so the one that crosses the right edge still
            // appears, and the rest of the text, later lines included, is dropped. With the edge
            // at 100 and glyphs 30 wide from 0, the fourth is the last one drawn.
            if (clip && startX + pen > rect.x2)
            {
                stopped = true;
                break;
            }
        }
        if (stopped)
            break;
        lineOffset += lineHeight;
    }
    // Restored on every path: later draws through the same sprite (the edit field's caret) must
    // not inherit this colour.
    mSprite->SetColour(saved);
}

// Greedy wrapping: words are added to the line until the next one no longer fits, then the line is
// flushed. Breaks already in the text are kept.
void Font::DrawTextWrapped(const Rect& area, const std::string& text, float scaleX, float scaleY, int flags,
                           const Colour& colour, float spacing)
{
    mWrapBuffer.clear();
    const float width = area.x2 - area.x1;
    std::string line;
    std::string::size_type pos = 0;
    for (;;)
    {
        const std::string::size_type end = text.find_first_of(" \n", pos);
        const std::string word = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        std::string candidate = line + word + " ";
        // Measured as it will be drawn, and the last word too, so no line runs out of the area.
        Vector2 size;
        GetTextSize(candidate, size, spacing, scaleX, 1.0f);
        // The test for an empty line lets a word wider than the area stand on a line of its own;
        // without it the same word would be retried forever. With glyphs and spaces 10 wide and a
        // width of 60, "aa bb cc" gives "aa bb " (exactly 60) and then "cc ".
        if (size.x > width && !line.empty())
        {
            mWrapBuffer += line;
            mWrapBuffer += '\n';
            line.clear();
            continue; // the same word starts the next line
        }
        line = std::move(candidate);
        if (end == std::string::npos)
            break;
        if (text[end] == '\n')
        {
            mWrapBuffer += line;
            mWrapBuffer += '\n';
            line.clear();
        }
        // Steps over one separator only, so a second space yields an empty word and is kept as an
        // extra space.
        pos = end + 1;
    }
    mWrapBuffer += line;
    DrawTextScaled(area, mWrapBuffer, spacing, scaleX, scaleY, colour, flags);
}
