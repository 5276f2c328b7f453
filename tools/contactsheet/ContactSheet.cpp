// The contact sheet: a mock screen built from the skin's pieces the way the engine draws them
// (nine-piece frames, button looks, captions in the bitmap fonts, the veil, the cursor), then every
// generated picture with its name, so the whole look is judged at a glance.
// Usage: contactsheet <output.png> <skin.lua> <media folder> <fsdata folder> <picture>...

#include "ToolImage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The Lua headers are plain C and need C linkage for the linker to find their functions.
extern "C"
{
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

namespace
{

// Folders put before the names given to Picture and GetFont; main sets them before the first
// drawing call.
std::string gMedia, gFsdata;

// Owns one surface and releases it at the end. The cache holds it by pointer, since a copy of this
// struct would release the same surface twice.
struct Image
{
    cairo_surface_t* surface = nullptr;
    ~Image()
    {
        if (surface)
            cairo_surface_destroy(surface);
    }
};

std::map<std::string, std::unique_ptr<Image>> gImages;

// Reads a picture on first use and then serves it from the cache. The cache owns the surface, so
// callers must not destroy it. A failed read is stored as null as well, so its message appears
// once for a name.
cairo_surface_t* Picture(const std::string& name)
{
    auto it = gImages.find(name);
    if (it != gImages.end())
        return it->second->surface;
    auto image = std::make_unique<Image>();
    image->surface = ReadImage(gMedia + "/" + name);
    if (!image->surface)
        std::fprintf(stderr, "contactsheet: cannot read %s\n", name.c_str());
    cairo_surface_t* s = image->surface;
    gImages[name] = std::move(image);
    return s;
}

// Draws the source rectangle (x1, y1, x2, y2) of a picture with its top-left at (x, y).
void Blit(cairo_t* cr, const std::string& name, double x1, double y1, double x2, double y2, double x,
          double y)
{
    // An empty rectangle draws nothing, which is also how a part that SkinRect could not find, all
    // zeros, is passed over.
    cairo_surface_t* s = Picture(name);
    if (!s || x2 <= x1 || y2 <= y1)
        return;
    cairo_save(cr);
    cairo_rectangle(cr, x, y, x2 - x1, y2 - y1);
    cairo_clip(cr);
    // Shifts the whole picture so that its point (x1, y1) lands on (x, y), while the clip hides
    // the rest: a source starting at 48 and drawn at 200 puts the picture's own left edge at 152.
    cairo_set_source_surface(cr, s, x - x1, y - y1);
    cairo_paint(cr);
    cairo_restore(cr);
}

// The skin's parts as data/style/skin.lua places them: part -> image and named rectangles.
struct SkinPart
{
    std::string image;
    std::map<std::string, std::array<double, 4>> rects;
};
std::map<std::string, SkinPart> gSkin;

// Runs the skin file in a state with no libraries opened, copies the parts into gSkin and closes
// the state, so nothing drawn later depends on Lua.
bool LoadSkin(const std::string& path)
{
    lua_State* L = luaL_newstate();
    bool ok = luaL_loadfile(L, path.c_str()) == 0 && lua_pcall(L, 0, 0, 0) == 0;
    lua_getglobal(L, "Skin");
    ok = ok && lua_istable(L, -1);
    if (ok)
    {
        // lua_next takes the previous key from the stack and pushes the next key and value; nil
        // starts the walk. Each turn therefore pops only the value and leaves the key for the next
        // step.
        lua_pushnil(L);
        while (lua_next(L, -2))
        {
            SkinPart part;
            // Part names must be string keys: lua_tostring changes a number key in place, and
            // lua_next could then not find its position. The same holds for the keys inside a
            // part.
            std::string name = lua_tostring(L, -2);
            lua_pushnil(L);
            while (lua_next(L, -2))
            {
                std::string key = lua_tostring(L, -2);
                if (lua_isstring(L, -1) && key == "Image")
                    part.image = lua_tostring(L, -1);
                else if (lua_istable(L, -1))
                {
                    // Entries that are missing or not numbers come out as 0, as lua_tonumber gives
                    // 0 for them.
                    std::array<double, 4> r{};
                    for (int i = 0; i < 4; ++i)
                    {
                        lua_rawgeti(L, -1, i + 1);
                        r[i] = lua_tonumber(L, -1);
                        lua_pop(L, 1);
                    }
                    part.rects[key] = r;
                }
                lua_pop(L, 1);
            }
            gSkin[name] = part;
            lua_pop(L, 1);
        }
    }
    if (!ok)
        std::fprintf(stderr, "contactsheet: cannot read the skin table %s\n", path.c_str());
    lua_close(L);
    return ok;
}

// The four numbers are corners (x1, y1, x2, y2), not a position and a size. An unknown name is
// reported on stderr and gives zeros.
std::array<double, 4> SkinRect(const std::string& part, const std::string& key)
{
    auto p = gSkin.find(part);
    if (p == gSkin.end() || !p->second.rects.count(key))
    {
        std::fprintf(stderr, "contactsheet: the skin has no %s.%s\n", part.c_str(), key.c_str());
        return {0, 0, 0, 0};
    }
    return p->second.rects[key];
}

// One part of the skin with its top-left at (x, y); widthShown cuts it (the slider's fill).
void Part(cairo_t* cr, const std::string& part, const std::string& key, double x, double y,
          double widthShown = -1)
{
    std::array<double, 4> r = SkinRect(part, key);
    // A negative width means the whole part. Otherwise only the right edge moves: a part starting
    // at 10 with widthShown 80 is read from 10 to 90, and a width of 0 draws nothing.
    double x2 = widthShown >= 0 ? r[0] + widthShown : r[2];
    Blit(cr, gSkin[part].image, r[0], r[1], x2, r[3], x, y);
}

// The box of one character in the font's picture. Its width is also the distance the pen moves on,
// so any gap between letters must be part of the box.
struct Glyph
{
    double x, y, w, h;
};

// The glyphs are keyed by character code, one byte of text each. The cursor holds the corners (x1,
// y1, x2, y2) of the text caret in the same picture.
struct Font
{
    std::string image;
    std::map<int, Glyph> glyphs;
    double cursor[4] = {0, 0, 0, 0};
};

// A std::map keeps references to its elements valid while others are added, and the references
// handed out by GetFont rely on that.
std::map<std::string, Font> gFonts;

// Runs the font's Lua file on first use and keeps the result. A file that fails is kept as an
// empty font, so it is reported once and its text measures 0 wide.
const Font& GetFont(const std::string& file)
{
    auto it = gFonts.find(file);
    if (it != gFonts.end())
        return it->second;
    Font font;
    lua_State* L = luaL_newstate();
    if (luaL_loadfile(L, (gFsdata + "/" + file).c_str()) == 0 && lua_pcall(L, 0, 0, 0) == 0)
    {
        lua_getglobal(L, "Image");
        if (lua_isstring(L, -1))
            font.image = lua_tostring(L, -1);
        lua_pop(L, 1);
        lua_getglobal(L, "Cursor");
        // The table test in the loop condition skips the whole loop when Cursor is absent, which
        // leaves the zeros.
        for (int i = 0; i < 4 && lua_istable(L, -1); ++i)
        {
            lua_rawgeti(L, -1, i + 1);
            font.cursor[i] = lua_tonumber(L, -1);
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        lua_getglobal(L, "CharList");
        // The list has no stored length: reading stops at the first index that holds no table, so
        // entries after a gap are not seen.
        for (int i = 1; lua_istable(L, -1); ++i)
        {
            lua_rawgeti(L, -1, i);
            if (!lua_istable(L, -1))
            {
                lua_pop(L, 1);
                break;
            }
            double v[5];
            for (int k = 0; k < 5; ++k)
            {
                lua_rawgeti(L, -1, k + 1);
                v[k] = lua_tonumber(L, -1);
                lua_pop(L, 1);
            }
            // A row is code, x, y, width, height: {65, 10, 0, 12, 24} makes "A" a box of 12 by 24
            // at (10, 0). A later row with the same code replaces the earlier one.
            font.glyphs[static_cast<int>(v[0])] = Glyph{v[1], v[2], v[3], v[4]};
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
    }
    else
    {
        std::fprintf(stderr, "contactsheet: cannot read %s\n", file.c_str());
    }
    lua_close(L);
    // The assignment yields the element inside the map, so the reference returned outlives the
    // local font.
    return gFonts[file] = font;
}

// Adds up the glyph widths and passes over characters the font lacks, just as Text does, so the
// measure agrees with what is drawn. The unsigned char matters: where char is signed, byte 0xe9
// would be looked up as -23 instead of 233.
double TextWidth(const Font& font, const std::string& text)
{
    double w = 0;
    for (unsigned char ch : text)
    {
        auto it = font.glyphs.find(ch);
        if (it != font.glyphs.end())
            w += it->second.w;
    }
    return w;
}

// Text in a bitmap font, tinted by multiplying the glyphs' colour (as the engine's vertex colour does).
void Text(cairo_t* cr, const std::string& fontFile, const std::string& text, double x, double y, double r = 1,
          double g = 1, double b = 1)
{
    const Font& font = GetFont(fontFile);
    cairo_surface_t* s = Picture(font.image);
    if (!s)
        return;
    // The height of the glyph with the lowest code stands for the whole font; a taller glyph would
    // be cut off at the layer's lower edge.
    double h = font.glyphs.empty() ? 0 : font.glyphs.begin()->second.h;
    // The text goes on a layer of its own so that the tint touches the glyphs and not what is
    // already on the target. The lower limit of 1 gives a usable surface even for empty text.
    cairo_surface_t* layer =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, static_cast<int>(TextWidth(font, text))),
                                   std::max(1, static_cast<int>(h)));
    cairo_t* lc = cairo_create(layer);
    double pen = 0;
    for (unsigned char ch : text)
    {
        auto it = font.glyphs.find(ch);
        if (it == font.glyphs.end())
            continue;
        const Glyph& gl = it->second;
        cairo_save(lc);
        cairo_rectangle(lc, pen, 0, gl.w, gl.h);
        cairo_clip(lc);
        // Puts the glyph's box at the pen; the clip keeps its neighbours in the font picture out.
        cairo_set_source_surface(lc, s, pen - gl.x, -gl.y);
        cairo_paint(lc);
        cairo_restore(lc);
        pen += gl.w;
    }
    cairo_destroy(lc);
    // Tint the way vertex colours do: each colour channel times the tint, alpha kept.
    cairo_surface_flush(layer);
    unsigned char* data = cairo_image_surface_get_data(layer);
    const int stride = cairo_image_surface_get_stride(layer);
    const double tint[3] = {r, g, b};
    for (int row = 0; row < cairo_image_surface_get_height(layer); ++row)
        for (int column = 0; column < cairo_image_surface_get_width(layer); ++column)
        {
            uint32_t* word = reinterpret_cast<uint32_t*>(data + row * stride + column * 4);
            // An ARGB32 pixel is one native 32-bit word with alpha in the top byte and colours
            // already multiplied by alpha. Scaling the colours alone therefore tints correctly, as
            // long as the tint stays within 0 to 1 and no colour exceeds its alpha.
            uint32_t out = *word & 0xff000000u;
            for (int k = 0; k < 3; ++k)
            {
                // Shifts of 16, 8 and 0 reach red, green and blue. The 0.5 rounds to nearest: 255
                // at tint 0.5 is 127.5 and becomes 128.
                const int shift = 16 - 8 * k;
                const uint32_t v = (*word >> shift) & 255;
                out |= static_cast<uint32_t>(v * tint[k] + 0.5) << shift;
            }
            *word = out;
        }
    // The pixels were changed without cairo's knowledge, so it has to be told before the layer is
    // used as a source.
    cairo_surface_mark_dirty(layer);
    cairo_save(cr);
    // Whole-pixel positions keep the letters sharp; a fraction would blend neighbouring pixels.
    cairo_set_source_surface(cr, layer, std::floor(x), std::floor(y));
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(layer);
}

// Takes the middle of the text instead of its top-left corner. Half the width is rounded down, so
// text 45 wide centred at 100 starts at 78.
void TextCentred(cairo_t* cr, const std::string& fontFile, const std::string& text, double cx, double cy,
                 double r = 1, double g = 1, double b = 1)
{
    const Font& font = GetFont(fontFile);
    double h = font.glyphs.empty() ? 0 : font.glyphs.begin()->second.h;
    Text(cr, fontFile, text, cx - std::floor(TextWidth(font, text) / 2), cy - h / 2, r, g, b);
}

// A nine-piece window the way the engine tiles it: corners, clipped edge and centre tiles.
void NinePiece(cairo_t* cr, double x, double y, double W, double H)
{
    const std::string img = gSkin["Window"].image;
    const std::array<double, 4> src = SkinRect("Window", "SrcRect"), corner = SkinRect("Window", "Corner");
    const double x1 = src[0], y1 = src[1], x2 = src[2], y2 = src[3];
    // Only the size of the Corner rectangle is used; all four corners are cut from the ends of
    // SrcRect at that size.
    const double cw = corner[2] - corner[0], ch = corner[3] - corner[1];
    // The middle tile is what the corners leave of the source: 100 wide with corners of 20 gives
    // 60. It must be above zero, because the tile counts below divide by it.
    const double tw = (x2 - cw) - (x1 + cw), th = (y2 - ch) - (y1 + ch);
    // Draws one tile but shows only what lies inside the box (cx1, cy1) to (cx2, cy2). This clip
    // and the one in Blit intersect, so the last tile of a row is cut off instead of running over
    // the far border.
    auto clipped = [&](double sx1, double sy1, double sx2, double sy2, double px, double py, double cx1,
                       double cy1, double cx2, double cy2)
    {
        cairo_save(cr);
        cairo_rectangle(cr, cx1, cy1, cx2 - cx1, cy2 - cy1);
        cairo_clip(cr);
        Blit(cr, img, sx1, sy1, sx2, sy2, px, py);
        cairo_restore(cr);
    };
    // The extra tile covers the remainder: a width of 470 with tiles of 60 gives 7 + 1 = 8, and
    // the clip trims the surplus.
    int cols = static_cast<int>(W / tw) + 1, rows = static_cast<int>(H / th) + 1;
    for (int i = 0; i < cols; ++i)
        for (int j = 0; j < rows; ++j)
            clipped(x1 + cw, y1 + ch, x2 - cw, y2 - ch, x + cw + i * tw, y + ch + j * th, x, y, x + W - cw,
                    y + H - ch);
    // The top and bottom strips repeat along x only and stop where the right-hand corners begin.
    for (int i = 0; i < cols; ++i)
    {
        clipped(x1 + cw, y1, x2 - cw, y1 + ch, x + cw + i * tw, y, x, y, x + W - cw, y + H);
        clipped(x1 + cw, y2 - ch, x2 - cw, y2, x + cw + i * tw, y + H - ch, x, y, x + W - cw, y + H);
    }
    for (int j = 0; j < rows; ++j)
    {
        clipped(x1, y1 + ch, x1 + cw, y2 - ch, x, y + ch + j * th, x, y, x + W, y + H - ch);
        clipped(x2 - cw, y1 + ch, x2, y2 - ch, x + W - cw, y + ch + j * th, x, y, x + W, y + H - ch);
    }
    // Corners are drawn once at their own size, so a window less than two corners wide or high
    // would have them overlap.
    Blit(cr, img, x1, y1, x1 + cw, y1 + ch, x, y);
    Blit(cr, img, x2 - cw, y1, x2, y1 + ch, x + W - cw, y);
    Blit(cr, img, x1, y2 - ch, x1 + cw, y2, x, y + H - ch);
    Blit(cr, img, x2 - cw, y2 - ch, x2, y2, x + W - cw, y + H - ch);
}

// The look is an index into the names below, 0 to 3, and must stay in that range. Its rectangle
// also sets the size used to centre the caption.
void Button(cairo_t* cr, double x, double y, int look, const std::string& caption, bool small = false)
{
    static const char* looks[] = {"Normal", "Over", "Pressed", "Disabled"};
    const char* part = small ? "ButtonSmall" : "ButtonLarge";
    std::array<double, 4> r = SkinRect(part, looks[look]);
    double w = r[2] - r[0], h = r[3] - r[1];
    Part(cr, part, looks[look], x, y);
    // The pressed caption sinks by 2 pixels with its button, and the disabled one is dimmed to
    // three quarters.
    double dy = look == 2 ? 2 : 0;
    double shade = look == 3 ? 0.75 : 1.0;
    // Leaving 7 pixels out of the height lifts the caption 3.5 above the middle of the picture: at
    // a height of 47 it is centred on 20 instead of 23.5.
    TextCentred(cr, "font20.fnt", caption, x + w / 2, y + (h - 7) / 2 + dy, shade, shade, shade);
}

// Declared ahead because MockScreen uses it before its definition.
void Backdrop(cairo_t* cr);

// Works in the coordinates of an 800 by 600 screen, moved to (ox, oy) and clipped so that nothing
// spills onto the sheet. Everything is painted back to front, so whatever comes before the veil is
// dimmed by it.
void MockScreen(cairo_t* cr, double ox, double oy)
{
    cairo_save(cr);
    cairo_translate(cr, ox, oy);
    cairo_rectangle(cr, 0, 0, 800, 600);
    cairo_clip(cr);
    // A stand-in backdrop (the scenes come with their own pictures): night sky and hills.
    Backdrop(cr);
    // Main-menu style buttons on the left, before the veil.
    const char* labels[] = {"Play", "Options", "Players", "Exit"};
    for (int i = 0; i < 4; ++i)
        Button(cr, 40, 150 + i * 70, i == 1 ? 1 : 0, labels[i]);
    Text(cr, "font28.fnt", "Vellmora", 40, 60, 1, 0.86, 0.5);
    // The veil behind dialogs: black at 0.4.
    cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
    // Paint fills the current clip, so the veil ends at the border of this mock screen.
    cairo_paint(cr);
    // An options dialog from nine pieces.
    double wx = 280, wy = 30, ww = 470, wh = 540;
    NinePiece(cr, wx, wy, ww, wh);
    TextCentred(cr, "font28.fnt", "Options", wx + ww / 2, wy + 48, 0.45, 0.25, 0.2);
    Text(cr, "font20.fnt", "Music", wx + 40, wy + 92, 0.42, 0.24, 0.18);
    Part(cr, "Slider", "Track", wx + 190, wy + 96);
    // The filled bar goes over the track, cut to 170 pixels; the thumb comes last and starts at
    // 150, over the end of the fill.
    Part(cr, "Slider", "Full", wx + 190, wy + 96, 170);
    Part(cr, "Slider", "Thumb", wx + 190 + 150, wy + 92);
    Text(cr, "font20.fnt", "Sound", wx + 40, wy + 138, 0.42, 0.24, 0.18);
    Part(cr, "Slider", "Track", wx + 190, wy + 142);
    Part(cr, "Slider", "Full", wx + 190, wy + 142, 80);
    Part(cr, "Slider", "Thumb", wx + 190 + 63, wy + 138);
    Part(cr, "CheckBox", "Checked", wx + 36, wy + 180);
    Text(cr, "font15.fnt", "Windowed", wx + 82, wy + 188, 0.42, 0.24, 0.18);
    Part(cr, "CheckBox", "Unchecked", wx + 236, wy + 180);
    Text(cr, "font15.fnt", "Windows cursor", wx + 282, wy + 188, 0.42, 0.24, 0.18);
    // A player list with hover and selection, its arrows on the right.
    double lx = wx + 40, ly = wy + 222;
    Part(cr, "List", "SrcRect", lx, ly);
    const char* names[] = {"Aurelia", "Bram", "Corin", "Dalia", "Esme", "Fenn"};
    for (int i = 0; i < 6; ++i)
    {
        std::array<double, 4> rows = SkinRect("List", "ListRect"), sel = SkinRect("List", "Select");
        // The first two numbers of ListRect are offsets from the list's top-left corner, and the
        // height of Select is the distance between rows. With an offset of 8 and a height of 30,
        // the third row starts at ly + 68.
        double ry = ly + rows[1] + i * (sel[3] - sel[1]);
        // The row highlight goes down before the name, which would otherwise be covered.
        if (i == 1)
            Part(cr, "List", "Select", lx + rows[0], ry);
        if (i == 3)
            Part(cr, "List", "Hover", lx + rows[0], ry);
        TextCentred(cr, "font15.fnt", names[i], lx + 150, ry + 15);
    }
    Part(cr, "ArrowUp", "Normal", lx + 310, ly + 6);
    Part(cr, "ArrowDown", "Over", lx + 310, ly + 182);
    Part(cr, "Slider", "Thumb", lx + 310, ly + 70);
    // Measured from the dialog's lower-right corner, so the buttons follow if the window changes
    // size: here 280 + 470 - 176 = 574 and 30 + 540 - 72 = 498.
    double bx = wx + ww - 176, by = wy + wh - 72;
    Button(cr, bx, by, 2, "OK", true);
    Button(cr, bx - 150, by, 3, "Reset", true);
    // The cursor over the pressed OK button.
    Part(cr, "Cursor", "Frame", bx + 80, by + 20);
    cairo_restore(cr);
}

// Paints the sky over the whole clip and then the hill, whose open outline is closed by the fill.
// The numbers assume an 800 by 600 screen at the origin, so the caller has to translate and clip
// first.
void Backdrop(cairo_t* cr)
{
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 600);
    cairo_pattern_add_color_stop_rgb(sky, 0, 24 / 255.0, 20 / 255.0, 54 / 255.0);
    cairo_pattern_add_color_stop_rgb(sky, 1, 110 / 255.0, 60 / 255.0, 110 / 255.0);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    // The context holds its own reference to the pattern while it is the source; this gives up
    // only the one from creation.
    cairo_pattern_destroy(sky);
    cairo_move_to(cr, 0, 470);
    cairo_curve_to(cr, 200, 400, 380, 520, 800, 430);
    cairo_line_to(cr, 800, 600);
    cairo_line_to(cr, 0, 600);
    cairo_set_source_rgb(cr, 40 / 255.0, 28 / 255.0, 64 / 255.0);
    cairo_fill(cr);
}

// A second screen: the ready-made dialog picture (JPEG pair) with an edit field, the four button
// looks side by side, the window icon.
void MockScreen2(cairo_t* cr, double ox, double oy)
{
    cairo_save(cr);
    cairo_translate(cr, ox, oy);
    cairo_rectangle(cr, 0, 0, 800, 600);
    cairo_clip(cr);
    Backdrop(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
    cairo_paint(cr);
    const char* looks[] = {"Normal", "Over", "Pressed", "Disabled"};
    // The index serves as position, look and caption at once, so these names must keep the order
    // of the list in Button.
    for (int i = 0; i < 4; ++i)
        Button(cr, 10 + i * 196, 520, i, looks[i]);
    double dx = 160, dy = 110;
    Part(cr, "Dialog", "SrcRect", dx, dy);
    TextCentred(cr, "font20.fnt", "New player", dx + 240, dy + 22);
    Text(cr, "font20.fnt", "Please enter your name:", dx + 50, dy + 80, 0.42, 0.24, 0.18);
    Part(cr, "Edit", "SrcRect", dx + 90, dy + 124);
    const std::string typed = "Aurelia";
    TextCentred(cr, "font20.fnt", typed, dx + 240, dy + 146);
    const Font& f = GetFont("font20.fnt");
    // The caret stands after the last letter: the left edge as TextCentred works it out, plus the
    // full width. For text 71 wide that is 400 - 35 + 71 = 436.
    double caretX = dx + 240 - std::floor(TextWidth(f, typed) / 2) + TextWidth(f, typed);
    double cw = f.cursor[2] - f.cursor[0], chh = f.cursor[3] - f.cursor[1];
    // Blit does not round its target, so the caret is put on whole pixels here.
    Blit(cr, f.image, f.cursor[0], f.cursor[1], f.cursor[2], f.cursor[3], std::floor(caretX - cw / 2),
         std::floor(dy + 146 - chh / 2));
    Button(cr, dx + 70, dy + 210, 1, "OK", true);
    Button(cr, dx + 274, dy + 210, 0, "Cancel", true);
    // The fourth 48-pixel frame of the cursor strip, from x = 144 to 192.
    Blit(cr, "cursor.png", 48 * 3, 0, 48 * 4, 48, dx + 160, dy + 236);
    Part(cr, "Icon", "SrcRect", 720, 16);
    cairo_restore(cr);
}

// A board of 8-pixel squares that shows through the transparent parts of a picture drawn over it.
// The clip trims the last squares: a width of 20 takes three, 24 pixels, cut back to 20.
void Checker(cairo_t* cr, double x, double y, double w, double h)
{
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int j = 0; j * 8 < h; ++j)
        for (int i = 0; i * 8 < w; ++i)
        {
            double v = ((i + j) % 2) ? 0.32 : 0.26;
            cairo_set_source_rgb(cr, v, v, v + 0.03);
            cairo_rectangle(cr, x + i * 8, y + j * 8, 8, 8);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

} // namespace

int main(int argc, char** argv)
{
    // Four arguments are required and the picture list may be empty. Wrong usage exits with 2, a
    // failed read or write with 1.
    if (argc < 5)
    {
        std::fprintf(stderr, "usage: contactsheet <output.png> <skin.lua> <media> <fsdata> <picture>...\n");
        return 2;
    }
    if (!LoadSkin(argv[2]))
        return 1;
    gMedia = argv[3];
    gFsdata = argv[4];
    std::vector<std::string> files(argv + 5, argv + argc);
    // Compares file names without their folders, so pictures from several folders mix in the order
    // of the labels shown.
    std::sort(files.begin(), files.end(),
              [](const std::string& a, const std::string& b)
              { return std::filesystem::path(a).filename() < std::filesystem::path(b).filename(); });

    // Lay the pictures out in rows 1400 wide under the mock screen.
    const double sheetWidth = 1400, margin = 20, labelHeight = 30;
    // The place of one picture. The width and height are those of the cell, including the label
    // and the least width, so the drawing loop asks the surface for the true size.
    struct Cell
    {
        std::string path;
        cairo_surface_t* surface;
        double x, y, w, h;
    };
    std::vector<Cell> cells;
    std::vector<cairo_surface_t*> owned;
    // Starts below the title strip of 48 and the two screens with their margins: 1200 + 60 + 48 =
    // 1308.
    double x = margin, y = 2 * 600 + 3 * margin + 48, rowHeight = 0;
    for (const std::string& f : files)
    {
        cairo_surface_t* s = ReadImage(f);
        if (!s)
        {
            std::fprintf(stderr, "contactsheet: cannot read %s\n", f.c_str());
            return 1;
        }
        owned.push_back(s);
        // A narrow picture still gets 230 pixels, to leave room for its label.
        double w = std::max(230.0, static_cast<double>(cairo_image_surface_get_width(s)));
        double h = cairo_image_surface_get_height(s) + labelHeight;
        // Starts a new row when the cell would cross the right margin: at x = 1000 a width of 400
        // ends at 1400, past 1380. The second test lets a picture too wide for any row stay at the
        // start of one instead of skipping down first.
        if (x + w > sheetWidth - margin && x > margin)
        {
            x = margin;
            y += rowHeight + margin;
            rowHeight = 0;
        }
        cells.push_back({f, s, x, y, w, h});
        x += w + margin;
        rowHeight = std::max(rowHeight, h);
    }
    // The height is known only once every cell is placed, which is why layout and drawing are
    // separate passes.
    const double sheetHeight = y + rowHeight + margin;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(sheetWidth),
                                                        static_cast<int>(sheetHeight));
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.13, 0.12, 0.16);
    cairo_paint(cr);
    Text(cr, "font20.fnt",
         "Vellmora data set: the skin in use on two mock screens, then every generated picture", margin, 12);
    MockScreen(cr, margin, 48);
    MockScreen2(cr, margin, 48 + 600 + margin);
    // Cursor animation frames enlarged, beside the mock screen.
    cairo_surface_t* cursor = Picture("cursor.png");
    if (cursor)
    {
        Text(cr, "font15.fnt", "cursor frames x2", 840, 56);
        for (int i = 0; i < 8; ++i)
        {
            cairo_save(cr);
            // Four frames to a row: frame 5 falls in column 1 of row 1, at (944, 188).
            double cx = 840 + (i % 4) * 104, cy = 84 + (i / 4) * 104;
            Checker(cr, cx, cy, 96, 96);
            cairo_rectangle(cr, cx, cy, 96, 96);
            cairo_clip(cr);
            cairo_translate(cr, cx, cy);
            cairo_scale(cr, 2, 2);
            // Units are doubled by now, so a shift of 48 moves the strip by one whole frame, and
            // the 96-pixel clip set before the scaling shows exactly one.
            cairo_set_source_surface(cr, cursor, -i * 48.0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        }
    }
    Text(cr, "font15.fnt", "font28 / font20 / font15 / font10:", 840, 320);
    Text(cr, "font28.fnt", "Vellmora 0123", 840, 344, 1, 0.86, 0.5);
    // The escapes are single bytes because glyphs are looked up byte by byte; in UTF-8 each of
    // these characters would become several lookups.
    Text(cr, "font20.fnt", "Level complete! \x80 \xe9\xe8\xfc\xdf", 840, 390);
    Text(cr, "font15.fnt", "The quick brown fox jumps over 13 lazy dogs.", 840, 424, 0.7, 0.95, 0.9);
    Text(cr, "font10.fnt", "Score 12,345  Time 03:20  \xa9 \xbd \xe6\xf8\xe5", 840, 452);
    for (const Cell& c : cells)
    {
        double iw = cairo_image_surface_get_width(c.surface), ih = cairo_image_surface_get_height(c.surface);
        // The board spans the whole cell width, so a picture narrower than its cell has bare
        // squares to its right.
        Checker(cr, c.x, c.y, std::max(iw, c.w), ih);
        cairo_set_source_surface(cr, c.surface, c.x, c.y);
        cairo_paint(cr);
        std::string name = std::filesystem::path(c.path).filename().string();
        char size[64];
        std::snprintf(size, sizeof size, "  %dx%d", static_cast<int>(iw), static_cast<int>(ih));
        // The label starts 4 pixels below the picture, inside the 30 that the layout reserved for
        // it.
        Text(cr, "font15.fnt", name + size, c.x, c.y + ih + 4, 1, 0.9, 0.6);
    }
    cairo_destroy(cr);
    // Releases the pictures read from the command line; those obtained through Picture belong to
    // the cache and go with it at exit.
    for (cairo_surface_t* s : owned)
        cairo_surface_destroy(s);
    bool ok = WritePng(sheet, argv[1]);
    cairo_surface_destroy(sheet);
    return ok ? 0 : 1;
}
