// The log dialogs over SDL: a small window of its own per dialog, painted in software. The lines
// are Windows-1252 text, drawn through SDL_ttf in DejaVu Sans; where the face cannot be opened,
// a built-in 5 x 7 font still shows their ASCII characters.
#include "../common/TextCodec.h"
#include "PlatformDialog.h"
#include "SdlDialog.h"
#include "SdlInternal.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace platform
{

namespace
{

// Dialog units to pixels for an 8-point dialog font at 96 dpi: its average character is 6 x 13
// pixels, which is 4 x 8 units.
int UnitsToPixelsX(int units)
{
    // Multiplying before dividing keeps the fraction until the end, and the integer division then
    // drops it: 7 units give 42 / 4 = 10 pixels, where dividing first would give 6.
    return units * 6 / 4;
}
int UnitsToPixelsY(int units)
{
    // The same rounding down for heights: 10 units give 130 / 8 = 16 pixels.
    return units * 13 / 8;
}

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
// Five glyph columns and one blank column between neighbours.
constexpr int kCellWidth = 6;
constexpr int kLineHeight = 11;
// Kept free above and below the rows by VisibleLines, and at the left and right of the text by
// Paint, so a change here affects both.
constexpr int kListPadding = 2;
// The face's pixel size: its lines (ascent and descent) fit the list's line height.
constexpr int kFacePixels = 9;

// Characters 32 to 126, one row per byte from the top, bit 4 the leftmost column.
const std::uint8_t kGlyphs[95][kGlyphHeight] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, // space
    {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}, // !
    {0x0A, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x00}, // "
    {0x0A, 0x0A, 0x1F, 0x0A, 0x1F, 0x0A, 0x0A}, // #
    {0x04, 0x0F, 0x14, 0x0E, 0x05, 0x1E, 0x04}, // $
    {0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03}, // %
    {0x0C, 0x12, 0x14, 0x08, 0x15, 0x12, 0x0D}, // &
    {0x04, 0x04, 0x08, 0x00, 0x00, 0x00, 0x00}, // '
    {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02}, // (
    {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08}, // )
    {0x00, 0x04, 0x15, 0x0E, 0x15, 0x04, 0x00}, // *
    {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}, // +
    {0x00, 0x00, 0x00, 0x00, 0x0C, 0x04, 0x08}, // ,
    {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}, // -
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}, // .
    {0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x00}, // /
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, // 0
    {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}, // 1
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, // 2
    {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}, // 3
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, // 4
    {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}, // 5
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, // 6
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}, // 7
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, // 8
    {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}, // 9
    {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}, // :
    {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x04, 0x08}, // ;
    {0x02, 0x04, 0x08, 0x10, 0x08, 0x04, 0x02}, // <
    {0x00, 0x00, 0x1F, 0x00, 0x1F, 0x00, 0x00}, // =
    {0x08, 0x04, 0x02, 0x01, 0x02, 0x04, 0x08}, // >
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}, // ?
    {0x0E, 0x11, 0x01, 0x0D, 0x15, 0x15, 0x0E}, // @
    {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}, // A
    {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}, // B
    {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}, // C
    {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}, // D
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}, // E
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}, // F
    {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}, // G
    {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}, // H
    {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}, // I
    {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}, // J
    {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}, // K
    {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}, // L
    {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}, // M
    {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}, // N
    {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, // O
    {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}, // P
    {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}, // Q
    {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}, // R
    {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}, // S
    {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}, // T
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, // U
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}, // V
    {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}, // W
    {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}, // X
    {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}, // Y
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}, // Z
    {0x0E, 0x08, 0x08, 0x08, 0x08, 0x08, 0x0E}, // [
    {0x00, 0x10, 0x08, 0x04, 0x02, 0x01, 0x00}, // backslash
    {0x0E, 0x02, 0x02, 0x02, 0x02, 0x02, 0x0E}, // ]
    {0x04, 0x0A, 0x11, 0x00, 0x00, 0x00, 0x00}, // ^
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1F}, // _
    {0x08, 0x04, 0x02, 0x00, 0x00, 0x00, 0x00}, // `
    {0x00, 0x00, 0x0E, 0x01, 0x0F, 0x11, 0x0F}, // a
    {0x10, 0x10, 0x16, 0x19, 0x11, 0x11, 0x1E}, // b
    {0x00, 0x00, 0x0E, 0x10, 0x10, 0x11, 0x0E}, // c
    {0x01, 0x01, 0x0D, 0x13, 0x11, 0x11, 0x0F}, // d
    {0x00, 0x00, 0x0E, 0x11, 0x1F, 0x10, 0x0E}, // e
    {0x06, 0x09, 0x08, 0x1C, 0x08, 0x08, 0x08}, // f
    {0x00, 0x0F, 0x11, 0x11, 0x0F, 0x01, 0x0E}, // g
    {0x10, 0x10, 0x16, 0x19, 0x11, 0x11, 0x11}, // h
    {0x04, 0x00, 0x0C, 0x04, 0x04, 0x04, 0x0E}, // i
    {0x02, 0x00, 0x06, 0x02, 0x02, 0x12, 0x0C}, // j
    {0x10, 0x10, 0x12, 0x14, 0x18, 0x14, 0x12}, // k
    {0x0C, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}, // l
    {0x00, 0x00, 0x1A, 0x15, 0x15, 0x11, 0x11}, // m
    {0x00, 0x00, 0x16, 0x19, 0x11, 0x11, 0x11}, // n
    {0x00, 0x00, 0x0E, 0x11, 0x11, 0x11, 0x0E}, // o
    {0x00, 0x00, 0x1E, 0x11, 0x1E, 0x10, 0x10}, // p
    {0x00, 0x00, 0x0D, 0x13, 0x0F, 0x01, 0x01}, // q
    {0x00, 0x00, 0x16, 0x19, 0x10, 0x10, 0x10}, // r
    {0x00, 0x00, 0x0E, 0x10, 0x0E, 0x01, 0x1E}, // s
    {0x08, 0x08, 0x1C, 0x08, 0x08, 0x09, 0x06}, // t
    {0x00, 0x00, 0x11, 0x11, 0x11, 0x13, 0x0D}, // u
    {0x00, 0x00, 0x11, 0x11, 0x11, 0x0A, 0x04}, // v
    {0x00, 0x00, 0x11, 0x11, 0x15, 0x15, 0x0A}, // w
    {0x00, 0x00, 0x11, 0x0A, 0x04, 0x0A, 0x11}, // x
    {0x00, 0x00, 0x11, 0x11, 0x0F, 0x01, 0x0E}, // y
    {0x00, 0x00, 0x1F, 0x02, 0x04, 0x08, 0x1F}, // z
    {0x02, 0x04, 0x04, 0x08, 0x04, 0x04, 0x02}, // {
    {0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}, // |
    {0x08, 0x04, 0x04, 0x02, 0x04, 0x04, 0x08}, // }
    {0x00, 0x00, 0x08, 0x15, 0x02, 0x00, 0x00}, // ~
};

// The state behind one dialog handle. It has no destructor that closes the window, so
// DestroyDialog must do that before it erases the entry.
struct Dialog
{
    SDL_Window* window = nullptr;
    DialogProc procedure = nullptr;
    int listId = 0;
    // The list's inside in window pixels; Paint draws its border one pixel outside this rectangle.
    SDL_Rect list{0, 0, 0, 0};
    std::vector<std::string> lines;
    // Index into lines, or -1 while nothing is selected.
    int selection = -1;
    // Index of the first line shown. Key and wheel handling may push it out of range for a moment;
    // Paint clamps it before using it.
    int top = 0;
};

// A map keeps its entries in place, so a reference to one dialog survives another being created or
// destroyed by a dialog procedure.
std::map<DialogHandle, Dialog> gDialogs;
// Counting starts at 1 because 0 means "no dialog" both in CreateDialog's result and in the search
// of DialogOnEvent.
DialogHandle gNextDialog = 1;

Dialog* Find(DialogHandle handle)
{
    const auto found = gDialogs.find(handle);
    return found == gDialogs.end() ? nullptr : &found->second;
}

// Counts whole rows inside the padding: a list 100 pixels high holds (100 - 4) / 11 = 8. The
// minimum of 1 keeps paging and ScrollTo working in a list too low for a row.
int VisibleLines(const Dialog& dialog)
{
    return std::max(1, (dialog.list.h - 2 * kListPadding) / kLineHeight);
}

void ClampTop(Dialog& dialog)
{
    // With 20 lines and 8 visible the top can go no further than 12, which puts the last line on
    // the bottom row. With fewer lines than rows the limit is 0, so the range given to clamp is
    // never reversed.
    const int last = std::max(0, static_cast<int>(dialog.lines.size()) - VisibleLines(dialog));
    dialog.top = std::clamp(dialog.top, 0, last);
}

void DrawBitmapText(SDL_Surface* surface, int x, int y, int right, const std::string& text, Uint32 colour)
{
    // Bytes are read as unsigned, so Windows-1252 characters above 127 do not turn negative before
    // the range test.
    for (unsigned char c : text)
    {
        // The right edge is exclusive and a glyph that would cross it is left out whole. From x =
        // 0 with right = 12, glyphs end at 5 and 11, and the third would end at 17, so two are
        // drawn.
        if (x + kGlyphWidth > right)
            return;
        // Anything the built-in font lacks shows as a question mark.
        const unsigned code = (c >= 32 && c <= 126) ? c : static_cast<unsigned>('?');
        const std::uint8_t* glyph = kGlyphs[code - 32];
        // The mask moves from bit 4 for column 0 to bit 0 for column 4; clear bits paint nothing,
        // so the background or selection band stays visible between the dots.
        for (int row = 0; row < kGlyphHeight; ++row)
            for (int column = 0; column < kGlyphWidth; ++column)
                if (glyph[row] & (0x10u >> column))
                {
                    SDL_Rect dot{x + column, y + row, 1, 1};
                    SDL_FillRect(surface, &dot, colour);
                }
        x += kCellWidth;
    }
}

// The dialogs' face, opened with the first line drawn and closed with the last dialog; null
// when SDL_ttf or the face is not available (tried once per opening).
TTF_Font* gFace = nullptr;
// Tells "not tried yet" from "tried and failed", since gFace is null in both cases.
bool gFaceTried = false;

TTF_Font* Face()
{
    if (gFaceTried)
        return gFace;
    // Set before the attempt so that a failure is remembered too; otherwise a missing face would
    // be looked for again with each line drawn.
    gFaceTried = true;
    if (TTF_Init() != 0)
        return nullptr;
    gFace = TTF_OpenFont(BRANNOX_DIALOG_FACE, kFacePixels);
    // Balances the TTF_Init that succeeded. CloseDialogFace calls TTF_Quit only when a face is
    // open, so this path has to do it itself.
    if (gFace == nullptr)
        TTF_Quit();
    return gFace;
}

} // namespace

namespace sdl
{

void DrawDialogText(SDL_Surface* surface, int x, int top, int right, const std::string& text, SDL_Color ink)
{
    TTF_Font* face = Face();
    if (face == nullptr)
    {
        // Centres the 7 pixel glyphs in the 11 pixel row, leaving two pixels above and two below.
        DrawBitmapText(surface, x, top + (kLineHeight - kGlyphHeight) / 2, right, text,
                       SDL_MapRGB(surface->format, ink.r, ink.g, ink.b));
        return;
    }
    std::string utf8 = Cp1252ToUtf8(text);
    if (utf8.empty() || right <= x)
        return;
    // Only the characters that fit whole are drawn, so a long line costs no wider picture.
    int extent = 0, fitting = 0;
    // The measured result, fitting, is a number of characters and not of bytes, so it cannot be
    // used directly to shorten the UTF-8 string.
    if (TTF_MeasureUTF8(face, utf8.c_str(), right - x, &extent, &fitting) != 0 || fitting <= 0)
        return;
    std::size_t end = 0;
    // Turns the character count into a byte offset. Bytes of the form 10xxxxxx continue a
    // character and are not counted. With fitting = 2 and the bytes 61 C3 A9 62, counting reaches
    // 2 after C3, A9 is passed over, and the loop stops at 62 with end = 3, so the two-byte
    // character stays whole.
    for (int characters = 0; end < utf8.size(); ++end)
        if ((static_cast<unsigned char>(utf8[end]) & 0xC0u) != 0x80u && characters++ == fitting)
            break;
    utf8.resize(end);
    // Returns a new surface that belongs to this function and is freed after the blit.
    SDL_Surface* line = TTF_RenderUTF8_Blended(face, utf8.c_str(), ink);
    if (line == nullptr)
        return;
    // The line is cut at the right edge and kept within its own row.
    SDL_Rect clip{x, top, right - x, kLineHeight};
    SDL_Rect previous;
    // The clip rectangle is a lasting property of the surface. Without restoring it, Paint's fill
    // for the next selection band or background would be cut to this row.
    SDL_GetClipRect(surface, &previous);
    SDL_SetClipRect(surface, &clip);
    // The offset becomes negative if the face is taller than the row; the clip then trims it at
    // both ends. The blit ignores the width and height given here.
    SDL_Rect at{x, top + (kLineHeight - TTF_FontHeight(face)) / 2, 0, 0};
    SDL_BlitSurface(line, nullptr, surface, &at);
    SDL_SetClipRect(surface, &previous);
    SDL_FreeSurface(line);
}

// Clearing gFaceTried as well lets the next dialog try the face again, even after an earlier
// failure.
void CloseDialogFace()
{
    if (gFace != nullptr)
    {
        TTF_CloseFont(gFace);
        TTF_Quit();
    }
    gFace = nullptr;
    gFaceTried = false;
}

} // namespace sdl

namespace
{

void Paint(Dialog& dialog)
{
    // The surface belongs to the window and becomes invalid when the window is resized, so it is
    // fetched for each painting and neither kept nor freed.
    SDL_Surface* surface = SDL_GetWindowSurface(dialog.window);
    if (surface == nullptr)
        return;
    const SDL_PixelFormat* format = surface->format;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(format, 0xF0, 0xF0, 0xF0));
    SDL_Rect border{dialog.list.x - 1, dialog.list.y - 1, dialog.list.w + 2, dialog.list.h + 2};
    SDL_FillRect(surface, &border, SDL_MapRGB(format, 0x7A, 0x7A, 0x7A));
    // Filling the list over the slightly larger grey rectangle leaves a frame one pixel wide.
    SDL_FillRect(surface, &dialog.list, SDL_MapRGB(format, 0xFF, 0xFF, 0xFF));

    ClampTop(dialog);
    const int count = static_cast<int>(dialog.lines.size());
    const int end = std::min(count, dialog.top + VisibleLines(dialog));
    const int right = dialog.list.x + dialog.list.w - kListPadding;
    for (int i = dialog.top; i < end; ++i)
    {
        // Rows are placed relative to the first visible line: with list.y = 10, top = 5 and i = 7,
        // y is 10 + 2 + 2 * 11 = 34.
        const int y = dialog.list.y + kListPadding + (i - dialog.top) * kLineHeight;
        SDL_Color ink{0, 0, 0, 0xFF};
        // The band must be filled before the text, which is then drawn over it in white.
        if (i == dialog.selection)
        {
            SDL_Rect band{dialog.list.x, y, dialog.list.w, kLineHeight};
            SDL_FillRect(surface, &band, SDL_MapRGB(format, 0x33, 0x66, 0xCC));
            ink = SDL_Color{0xFF, 0xFF, 0xFF, 0xFF};
        }
        sdl::DrawDialogText(surface, dialog.list.x + kListPadding + 1, y, right,
                            dialog.lines[static_cast<std::size_t>(i)], ink);
    }
    // Drawing so far went to memory; this call puts it on the screen.
    SDL_UpdateWindowSurface(dialog.window);
}

void ScrollTo(Dialog& dialog, int index)
{
    if (index < dialog.top)
        dialog.top = index;
    else if (index >= dialog.top + VisibleLines(dialog))
        dialog.top = index - VisibleLines(dialog) + 1;
}

// The procedure may destroy the dialog, so nothing of it is used afterwards.
void Command(DialogHandle handle, unsigned id)
{
    if (Dialog* dialog = Find(handle))
        dialog->procedure(handle, WM_COMMAND, MakeLong(id, 0), 0);
}

// The flag is separate from the id, so event types not listed here are told apart from an event
// that carries window id 0.
std::uint32_t EventWindowId(const SDL_Event& event, bool& known)
{
    known = true;
    switch (event.type)
    {
    case SDL_WINDOWEVENT:
        return event.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return event.key.windowID;
    case SDL_TEXTINPUT:
        return event.text.windowID;
    case SDL_TEXTEDITING:
        return event.edit.windowID;
    case SDL_MOUSEMOTION:
        return event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return event.button.windowID;
    case SDL_MOUSEWHEEL:
        return event.wheel.windowID;
    default:
        known = false;
        return 0;
    }
}

} // namespace

namespace sdl
{

// Returns true when the event belongs to a dialog's window, even if the dialog does nothing with
// it, such as a key release. False leaves the event to the caller.
bool DialogOnEvent(const SDL_Event& event)
{
    if (gDialogs.empty())
        return false;
    bool known = false;
    const std::uint32_t id = EventWindowId(event, known);
    if (!known)
        return false;
    DialogHandle handle = 0;
    for (const auto& entry : gDialogs)
        if (SDL_GetWindowID(entry.second.window) == id)
            handle = entry.first;
    if (handle == 0)
        return false;
    // The handle was just found in the map, so this creates no entry. After Command the reference
    // may be dangling, which is why the branches calling it do not paint.
    Dialog& dialog = gDialogs[handle];

    if (event.type == SDL_WINDOWEVENT)
    {
        switch (event.window.event)
        {
        case SDL_WINDOWEVENT_CLOSE:
            // The close box of a dialog is its Cancel.
            Command(handle, IDCANCEL);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        // A new size invalidates the old window surface, so the contents have to be drawn again.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            Paint(dialog);
            break;
        default:
            break;
        }
    }
    else if (event.type == SDL_KEYDOWN)
    {
        switch (event.key.keysym.sym)
        {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            Command(handle, IDOK);
            break;
        case SDLK_ESCAPE:
            Command(handle, IDCANCEL);
            break;
        case SDLK_UP:
            // No range check is needed at the ends of the list, because Paint clamps top.
            --dialog.top;
            Paint(dialog);
            break;
        case SDLK_DOWN:
            ++dialog.top;
            Paint(dialog);
            break;
        case SDLK_PAGEUP:
            dialog.top -= VisibleLines(dialog);
            Paint(dialog);
            break;
        case SDLK_PAGEDOWN:
            dialog.top += VisibleLines(dialog);
            Paint(dialog);
            break;
        default:
            break;
        }
    }
    else if (event.type == SDL_MOUSEWHEEL)
    {
        // A positive wheel value means away from the user, towards earlier lines: y = 1 lowers top
        // by three.
        dialog.top -= event.wheel.y * 3;
        Paint(dialog);
    }
    return true;
}

} // namespace sdl

// The window is created hidden and stays so until ShowDialog. A null procedure, no video or a
// failed window gives 0, and no entry is stored in any of these cases.
DialogHandle CreateDialog(const DialogTemplate& dialogTemplate, DialogProc procedure)
{
    if (procedure == nullptr || !sdl::InitVideo())
        return 0;
    SDL_Window* window =
        SDL_CreateWindow(dialogTemplate.title ? dialogTemplate.title : "", UnitsToPixelsX(dialogTemplate.x),
                         UnitsToPixelsY(dialogTemplate.y), UnitsToPixelsX(dialogTemplate.width),
                         UnitsToPixelsY(dialogTemplate.height), SDL_WINDOW_HIDDEN);
    if (window == nullptr)
        return 0;
    const DialogHandle handle = gNextDialog++;
    Dialog& dialog = gDialogs[handle];
    dialog.window = window;
    dialog.procedure = procedure;
    dialog.listId = dialogTemplate.listId;
    dialog.list = {UnitsToPixelsX(dialogTemplate.listX), UnitsToPixelsY(dialogTemplate.listY),
                   UnitsToPixelsX(dialogTemplate.listWidth), UnitsToPixelsY(dialogTemplate.listHeight)};
    // Runs after the fields are filled, so the procedure can already send messages to the list
    // through the handle it receives. The dialog reference is not used afterwards, as the
    // procedure may have destroyed the entry.
    procedure(handle, WM_INITDIALOG, 0, 0);
    return handle;
}

void ShowDialog(DialogHandle handle)
{
    if (Dialog* dialog = Find(handle))
    {
        SDL_ShowWindow(dialog->window);
        Paint(*dialog);
    }
}

LResult SendDlgItemMessage(DialogHandle handle, int item, std::uint32_t message, WParam wParam, LParam lParam)
{
    Dialog* dialog = Find(handle);
    if (dialog == nullptr || item != dialog->listId)
        return LB_ERR;
    // Taken before a line is added, so LB_ADDSTRING returns the new line's index: with three lines
    // present it returns 3.
    const LResult count = static_cast<LResult>(dialog->lines.size());
    switch (message)
    {
    case LB_ADDSTRING:
    {
        const char* text = reinterpret_cast<const char*>(lParam);
        // The text is copied, so the caller's buffer need not outlive the call. Nothing is
        // repainted here; the line appears with the next Paint.
        dialog->lines.push_back(text ? text : "");
        return count;
    }
    case LB_SETCURSEL:
        // An index past the end selects nothing and fails, as in the test backend.
        if (static_cast<LResult>(wParam) >= count)
        {
            dialog->selection = -1;
            Paint(*dialog);
            return LB_ERR;
        }
        dialog->selection = static_cast<int>(wParam);
        // Scrolling comes before painting so that the newly selected line is on view.
        ScrollTo(*dialog, dialog->selection);
        Paint(*dialog);
        return dialog->selection;
    case LB_GETCOUNT:
        return count;
    default:
        return LB_ERR;
    }
}

void DestroyDialog(DialogHandle handle)
{
    if (Dialog* dialog = Find(handle))
    {
        // The window goes first because erasing the entry loses its pointer. A handle no longer in
        // the map is ignored, so destroying a dialog twice does nothing the second time.
        SDL_DestroyWindow(dialog->window);
        gDialogs.erase(handle);
        if (gDialogs.empty())
            sdl::CloseDialogFace();
    }
}

} // namespace platform
