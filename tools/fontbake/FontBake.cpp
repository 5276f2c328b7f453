// Rasterises one bitmap font of the data set with FreeType: white glyphs with a dark outline and
// a soft shadow (so a tinted font keeps its outline), every glyph the same height, the characters
// of Windows-1252 from code 32 on, in ascending code order.
// Usage: fontbake <face.ttf> <pixel size> <outline> <name> <fsdata folder> <media folder>

#include "ToolImage.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

// Unicode of Windows-1252 codes 128 to 159; 0 where the code page leaves the code unassigned.
const unsigned kHighCodes[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

unsigned UnicodeOf(int code)
{
    if (code < 32 || code == 127)
        return 0;
    if (code >= 128 && code < 160)
        return kHighCodes[code - 128];
    return static_cast<unsigned>(code);
}

struct Glyph
{
    int code = 0;
    int width = 0;           // cell width: the advance plus the outline on both sides
    std::vector<float> fill; // coverage of the glyph itself in a cell of width x height
    int x = 0, y = 0;        // place in the atlas
};

// The soft shadow's offset down and right, in pixels.
constexpr int kShadow = 1;
// Outline colour: the palette's ink, a deep plum.
const float kInk[3] = {44 / 255.0f, 22 / 255.0f, 40 / 255.0f};

// The sizes every glyph cell shares.
struct Cell
{
    int outline = 0;
    int height = 0;   // every glyph's height: ascender, descender, outline and shadow
    int baseline = 0; // from the top of the cell
};

// Where the glyphs and the caret sit in the atlas picture.
struct Atlas
{
    int width = 0, height = 0;
    int caretX = 0, caretY = 0, caretWidth = 0;
};

// The premultiplied ARGB pixels of a cairo image surface.
struct Pixels
{
    unsigned char* data;
    int stride;

    void Put(int px, int py, float r, float g, float b, float a) const
    {
        uint32_t word = (static_cast<uint32_t>(a * 255 + 0.5f) << 24) |
                        (static_cast<uint32_t>(r * a * 255 + 0.5f) << 16) |
                        (static_cast<uint32_t>(g * a * 255 + 0.5f) << 8) |
                        static_cast<uint32_t>(b * a * 255 + 0.5f);
        *reinterpret_cast<uint32_t*>(data + py * stride + px * 4) = word;
    }
};

// The coverage of every Windows-1252 character the face holds, from code 32 on.
std::vector<Glyph> RasteriseGlyphs(FT_Face face, const Cell& cell)
{
    const int outline = cell.outline;
    const int height = cell.height;
    const int baseline = cell.baseline;
    std::vector<Glyph> glyphs;
    for (int code = 32; code < 256; ++code)
    {
        unsigned cp = UnicodeOf(code);
        if (!cp || !FT_Get_Char_Index(face, cp))
            continue;
        if (FT_Load_Char(face, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT))
            continue;
        FT_GlyphSlot slot = face->glyph;
        Glyph g;
        g.code = code;
        int advance = static_cast<int>(std::lround(slot->advance.x / 64.0));
        // The cell is the advance (wider only for a glyph that overhangs it): the outline sits in the
        // side bearings, so text keeps the face's own spacing.
        int left = std::min(0, slot->bitmap_left);
        int right = static_cast<int>(slot->bitmap_left + slot->bitmap.width) + outline;
        g.width = std::max(advance, right - outline) - left;
        g.fill.assign(static_cast<size_t>(g.width) * height, 0.0f);
        for (unsigned row = 0; row < slot->bitmap.rows; ++row)
        {
            for (unsigned col = 0; col < slot->bitmap.width; ++col)
            {
                int x = outline + slot->bitmap_left - left + static_cast<int>(col);
                int y = baseline - slot->bitmap_top + static_cast<int>(row);
                if (x < 0 || y < 0 || x >= g.width || y >= height)
                    continue;
                g.fill[static_cast<size_t>(y) * g.width + x] =
                    slot->bitmap.buffer[row * slot->bitmap.pitch + col] / 255.0f;
            }
        }
        glyphs.push_back(std::move(g));
    }
    return glyphs;
}

// Pack row by row into a 512-wide atlas, one pixel apart, then the caret bar.
Atlas PackGlyphs(std::vector<Glyph>& glyphs, int pixels, const Cell& cell)
{
    const int height = cell.height;
    Atlas atlas;
    atlas.width = pixels > 20 ? 512 : 256;
    int x = 0, y = 0;
    for (Glyph& g : glyphs)
    {
        if (x + g.width > atlas.width)
        {
            x = 0;
            y += height + 1;
        }
        g.x = x;
        g.y = y;
        x += g.width + 1;
    }
    atlas.caretWidth = 2 + 2 * cell.outline;
    if (x + atlas.caretWidth > atlas.width)
    {
        x = 0;
        y += height + 1;
    }
    atlas.caretX = x;
    atlas.caretY = y;
    atlas.height = (y + height + 3) / 4 * 4;
    return atlas;
}

// One glyph in white over its ink outline over its shadow.
void DrawGlyph(const Pixels& pixels, const Glyph& g, const Cell& cell)
{
    const int outline = cell.outline;
    const int height = cell.height;
    const int shadow = kShadow;
    const float* ink = kInk;
    auto fillAt = [&](int cx, int cy) -> float
    {
        if (cx < 0 || cy < 0 || cx >= g.width || cy >= height)
            return 0.0f;
        return g.fill[static_cast<size_t>(cy) * g.width + cx];
    };
    for (int cy = 0; cy < height; ++cy)
    {
        for (int cx = 0; cx < g.width; ++cx)
        {
            // Outline: the coverage grown by a disc of the outline's radius.
            float grown = 0.0f;
            for (int dy = -outline; dy <= outline; ++dy)
                for (int dx = -outline; dx <= outline; ++dx)
                {
                    float dist = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                    float weight = std::clamp(outline + 0.5f - dist, 0.0f, 1.0f);
                    grown = std::max(grown, fillAt(cx - dx, cy - dy) * weight);
                }
            float shade = 0.0f;
            for (int dy = -outline; dy <= outline; ++dy)
                for (int dx = -outline; dx <= outline; ++dx)
                    shade = std::max(shade, fillAt(cx - shadow - dx, cy - shadow - dy));
            shade *= 0.45f;
            float f = fillAt(cx, cy);
            // Fill over outline over shadow.
            float a = grown + shade * (1 - grown);
            float r = a > 0 ? (ink[0] * grown + ink[0] * shade * (1 - grown)) / a : 0;
            float gg = a > 0 ? (ink[1] * grown + ink[1] * shade * (1 - grown)) / a : 0;
            float b = a > 0 ? (ink[2] * grown + ink[2] * shade * (1 - grown)) / a : 0;
            float outA = f + a * (1 - f);
            if (outA <= 0)
                continue;
            float outR = (1.0f * f + r * a * (1 - f)) / outA;
            float outG = (1.0f * f + gg * a * (1 - f)) / outA;
            float outB = (1.0f * f + b * a * (1 - f)) / outA;
            pixels.Put(g.x + cx, g.y + cy, outR, outG, outB, outA);
        }
    }
}

// The caret of edit fields: a white bar with the same outline, the font's full height.
void DrawCaret(const Pixels& pixels, const Atlas& atlas, const Cell& cell)
{
    const int outline = cell.outline;
    const int height = cell.height;
    const int caretWidth = atlas.caretWidth;
    const float* ink = kInk;
    for (int cy = 1; cy < height - 1; ++cy)
        for (int cx = 0; cx < caretWidth; ++cx)
        {
            bool edge =
                cx < outline || cx >= caretWidth - outline || cy <= outline || cy >= height - 1 - outline;
            if (edge)
                pixels.Put(atlas.caretX + cx, atlas.caretY + cy, ink[0], ink[1], ink[2], 1);
            else
                pixels.Put(atlas.caretX + cx, atlas.caretY + cy, 1, 1, 1, 1);
        }
}

// The atlas picture; false when it could not be written.
bool WriteAtlas(const std::string& path, const std::vector<Glyph>& glyphs, const Atlas& atlas,
                const Cell& cell)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, atlas.width, atlas.height);
    cairo_surface_flush(surface);
    const Pixels pixels{cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface)};
    for (const Glyph& g : glyphs)
        DrawGlyph(pixels, g, cell);
    DrawCaret(pixels, atlas, cell);
    cairo_surface_mark_dirty(surface);
    bool ok = WritePng(surface, path);
    cairo_surface_destroy(surface);
    return ok;
}

// The font description that names the picture, the caret and every glyph's cell; 1 when it
// cannot be opened, 2 when it could not be written in full, else 0.
int WriteFont(const std::string& path, const std::string& facePath, int pixels, const std::string& name,
              const std::vector<Glyph>& glyphs, const Atlas& atlas, const Cell& cell)
{
    const int height = cell.height;
    const int caretX = atlas.caretX, caretY = atlas.caretY, caretWidth = atlas.caretWidth;
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
    {
        std::fprintf(stderr, "%s: cannot write\n", path.c_str());
        return 1;
    }
    std::fprintf(out, "-- Bitmap font made at build time from %s at %d pixels.\n",
                 facePath.substr(facePath.rfind('/') + 1).c_str(), pixels);
    std::fprintf(out, "-- Every glyph is %d pixels high; codes are Windows-1252.\n", height);
    std::fprintf(out, "Image = \"%s.png\"\n", name.c_str());
    std::fprintf(out, "-- The caret of edit fields on this image (their \"CursorRect\").\n");
    std::fprintf(out, "Cursor = {%d, %d, %d, %d}\n", caretX, caretY, caretX + caretWidth, caretY + height);
    std::fprintf(out, "CharList = {\n");
    for (const Glyph& g : glyphs)
        std::fprintf(out, "    {%d, %d, %d, %d, %d},\n", g.code, g.x, g.y, g.width, height);
    std::fprintf(out, "}\n");
    return std::fclose(out) == 0 ? 0 : 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 7)
    {
        std::fprintf(stderr, "usage: fontbake <face.ttf> <pixel size> <outline> <name> <fsdata> <media>\n");
        return 2;
    }
    const std::string facePath = argv[1];
    const int pixels = std::atoi(argv[2]);
    const int outline = std::atoi(argv[3]);
    const std::string name = argv[4];
    const std::string fsdata = argv[5], media = argv[6];

    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) || FT_New_Face(library, facePath.c_str(), 0, &face))
    {
        std::fprintf(stderr, "%s: cannot open the face\n", facePath.c_str());
        return 1;
    }
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
    const int ascender = static_cast<int>(std::ceil(face->size->metrics.ascender / 64.0));
    const int descender = static_cast<int>(std::ceil(-face->size->metrics.descender / 64.0));
    Cell cell;
    cell.outline = outline;
    cell.height = ascender + descender + 2 * outline + kShadow;
    cell.baseline = outline + ascender;

    std::vector<Glyph> glyphs = RasteriseGlyphs(face, cell);
    const Atlas atlas = PackGlyphs(glyphs, pixels, cell);
    bool ok = WriteAtlas(media + "/" + name + ".png", glyphs, atlas, cell);

    const int written = WriteFont(fsdata + "/" + name + ".fnt", facePath, pixels, name, glyphs, atlas, cell);
    if (written == 1)
        return 1;
    ok = written == 0 && ok;
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return ok ? 0 : 1;
}
