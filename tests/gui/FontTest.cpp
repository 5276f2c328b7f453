/*
 * Checks how bitmap fonts are loaded, measured and laid out. A test writes a small font script,
 * loads it by name through the font manager, draws inside Draw and compares the captured quads
 * with sums of the character widths. Faults in a script show up in the platform's report list,
 * while the font itself is still returned and can be drawn with. The wrapping test reads the text
 * buffer that a wrapped draw leaves in the font.
 */
#include "GuiFixture.h"

#include "Gui/GuiTypes.h"
#include "Render/Sprite.h"

namespace
{

using guitest::Quad;

class FontTest : public guitest::GuiFixture
{
protected:
    // A (10 x 12), B (8 x 12), D (6 x 12), blank (5 x 12); on an image without texture the
    // texture coordinates are the source rectangle in pixels.
    Font* MakeFont(const std::string& name, const std::vector<std::array<int, 3>>& chars)
    {
        // An entry is code, width and height. The source cells lie 16 pixels apart in list order,
        // so the checks of u1 expect 16 times the entry's index.
        WriteFile(name, guitest::FontScript("empty", chars));
        return mFonts->GetFont(name);
    }
    Font* Standard()
    {
        return MakeFont("standard.fnt", {{32, 5, 12}, {65, 10, 12}, {66, 8, 12}, {68, 6, 12}});
    }
};

const Colour kWhite(1.0f, 1.0f, 1.0f, 1.0f);

TEST_F(FontTest, CodesWithAGapDrawThePresentCharactersSideBySide)
{
    Font* font = MakeFont("gap.fnt", {{65, 10, 12}, {66, 8, 12}, {68, 6, 12}});
    EXPECT_EQ(font->GetFirstCode(), 65);
    // The table spans codes 65 to 68, so the absent C has a slot too, but not a valid one.
    EXPECT_EQ(font->GetSlotCount(), 4);
    EXPECT_TRUE(font->IsCharValid('D'));
    EXPECT_FALSE(font->IsCharValid('C'));
    EXPECT_FALSE(font->IsCharValid('E'));

    const auto quads = Draw([&] { font->DrawText(Vector2(5.7f, 7.0f), "ABCD", 1.0f, kWhite); });
    ASSERT_EQ(quads.size(), 3u);
    // The start 5.7 is cut to 5, not rounded to 6. A ends at 15 and B at 23, where D follows at
    // once because the absent C takes no width.
    const float xs[] = {5, 15, 23};
    const float widths[] = {10, 8, 6};
    const float cells[] = {0, 16, 32};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(quads[i].x1, xs[i]);
        EXPECT_EQ(quads[i].x2 - quads[i].x1, widths[i]);
        EXPECT_EQ(quads[i].y1, 7);
        EXPECT_EQ(quads[i].y2, 19);
        EXPECT_EQ(quads[i].u1, cells[i]);
    }
    EXPECT_TRUE(testplatform::Reports().empty());
}

TEST_F(FontTest, ListOutOfOrderIsReportedAndKeepsOnlyTheSlotsItSpans)
{
    Font* font = MakeFont("order.fnt", {{65, 10, 12}, {70, 10, 12}, {66, 8, 12}});
    EXPECT_EQ(guitest::ReportDescriptions(), std::vector<std::string>{"wrong file"});
    // The slots run from the first entry's code, 65, to the last one's, 66. Code 70 lies beyond
    // them and must be dropped rather than written past the table.
    EXPECT_EQ(font->GetSlotCount(), 2);
    EXPECT_TRUE(font->IsCharValid('B'));
    EXPECT_FALSE(font->IsCharValid('F'));
}

TEST_F(FontTest, CodesOutsideTheByteRangeAreSkipped)
{
    // A stray code must not size the table: only 256 slots can be reached by a byte.
    Font* font = MakeFont("stray.fnt", {{65, 10, 12}, {1000000, 4, 4}, {-3, 4, 4}, {66, 8, 12}});
    // The first code is 65 and not -3, so a skipped entry does not move the start of the table
    // either.
    EXPECT_EQ(font->GetFirstCode(), 65);
    EXPECT_EQ(font->GetSlotCount(), 2);
    EXPECT_TRUE(font->IsCharValid('A'));
    EXPECT_TRUE(font->IsCharValid('B'));
    EXPECT_TRUE(testplatform::Reports().empty());
}

TEST_F(FontTest, MissingImageOrListIsReportedAndDrawsNothing)
{
    WriteFile("noimage.fnt", "CharList = { {65, 0, 0, 10, 12} }\n");
    // The file is written as noimage.fnt, so this also needs the name to be lower-cased before the
    // file is opened.
    Font* noImage = mFonts->GetFont("NoImage.fnt");
    EXPECT_EQ(guitest::ReportDescriptions(), std::vector<std::string>{"wrong file (Image)"});
    // The character table loads without the image, so a valid character does not mean that
    // something can be drawn.
    EXPECT_TRUE(noImage->IsCharValid('A'));

    testplatform::ClearReports();
    WriteFile("nolist.fnt", "Image = \"empty\"\n");
    Font* noList = mFonts->GetFont("nolist.fnt");
    EXPECT_EQ(guitest::ReportDescriptions(), std::vector<std::string>{"wrong file"});
    EXPECT_FALSE(noList->IsCharValid('A'));

    const auto quads = Draw(
        [&]
        {
            noImage->DrawText(Vector2(0, 0), "A", 1.0f, kWhite);
            noList->DrawTextInRect(Rect(0, 0, 100, 100), "A", ALIGN_HCENTER, kWhite, false, 1.0f);
            noList->DrawTextWrapped(Rect(0, 0, 100, 100), "A A", 1.0f, 1.0f, 0, kWhite, 1.0f);
        });
    EXPECT_TRUE(quads.empty());
}

TEST_F(FontTest, ManagerKeepsOneFontPerLowerCasedName)
{
    Font* font = Standard();
    EXPECT_EQ(mFonts->GetFont("STANDARD.FNT"), font);
    // A font that failed to load is kept too, so it is reported once.
    Font* missing = mFonts->GetFont("missing.fnt");
    // The count is taken after the first lookup. The second one must leave it unchanged, which
    // shows that the file was not tried again.
    const size_t reports = testplatform::Reports().size();
    EXPECT_GE(reports, 1u);
    EXPECT_EQ(mFonts->GetFont("Missing.fnt"), missing);
    EXPECT_EQ(testplatform::Reports().size(), reports);
}

TEST_F(FontTest, BytesAboveTheAsciiRangeAreUnsigned)
{
    // 0xC8 and 0xC9 are letters of the code page the text uses.
    Font* font = MakeFont("high.fnt", {{0xC8, 7, 12}, {0xC9, 9, 12}});
    EXPECT_TRUE(font->IsCharValid(0xC8));
    EXPECT_TRUE(font->IsCharValid(0xC9));
    EXPECT_FALSE(font->IsCharValid('A'));
    const auto quads = Draw(
        [&]
        {
            // The literal is split because a hex escape takes in every hex digit that follows, and
            // A is one. Read as signed, 0xC9 would be -55 and miss its slot; the A lies below the
            // first code and is skipped.
            font->DrawText(Vector2(0, 0),
                           "\xC9\xC8"
                           "A",
                           1.0f, kWhite);
        });
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].x2, 9);
    EXPECT_EQ(quads[1].x1, 9);
    EXPECT_EQ(quads[1].x2, 16);
}

TEST_F(FontTest, MeasuresWithSpacingAndScales)
{
    Font* font = Standard();
    Vector2 size;
    font->GetTextSize("AB", size, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(size.x, 18);
    EXPECT_EQ(size.y, 12);
    font->GetTextSize("AB", size, 1.5f, 2.0f, 0.5f);
    // Spacing is a factor on the advance, not a number of pixels added: (20 + 16) * 1.5 = 54. The
    // height takes only the vertical scale, 12 * 0.5 = 6.
    EXPECT_EQ(size.x, (10 * 2 + 8 * 2) * 1.5f);
    EXPECT_EQ(size.y, 6);
    font->GetTextSize("C\n", size, 1.0f, 1.0f, 1.0f);
    // Neither an absent character nor a line break alone gives the text a size, and the values of
    // the call before are overwritten.
    EXPECT_EQ(size.x, 0);
    EXPECT_EQ(size.y, 0);
}

// Flags and clipping for one draw, with the expected top-left corner of its first character.
struct AlignCase
{
    int flags;
    bool clip;
    float x;
    float y;
};

TEST_F(FontTest, AlignsInARectangle)
{
    // Two "D" characters of a 50-wide font measure 100 in a rectangle from 0 to 300.
    Font* font = MakeFont("wide.fnt", {{68, 50, 20}});
    // The rectangle runs from y 10 to 100, so a 20-high line centred in it starts at 10 + (90 -
    // 20) / 2 = 45. Across, right is 300 - 100 = 200 and the centre is half of that. No flags
    // means left and top.
    const AlignCase cases[] = {
        {0, false, 0, 10},
        {ALIGN_LEFT | ALIGN_TOP, false, 0, 10},
        {ALIGN_RIGHT, false, 200, 10},
        {ALIGN_HCENTER, false, 100, 10},
        {ALIGN_VCENTER, false, 0, 45},
        {ALIGN_HCENTER | ALIGN_VCENTER, false, 100, 45},
    };
    for (const AlignCase& c : cases)
    {
        const auto quads =
            Draw([&] { font->DrawTextInRect(Rect(0, 10, 300, 100), "DD", c.flags, kWhite, c.clip, 1.0f); });
        ASSERT_EQ(quads.size(), 2u) << c.flags;
        EXPECT_EQ(quads[0].x1, c.x) << c.flags;
        EXPECT_EQ(quads[0].y1, c.y) << c.flags;
        EXPECT_EQ(quads[1].x1, c.x + 50) << c.flags;
    }

    // A centred text wider than a clipped rectangle starts at its left edge.
    const auto clipped =
        Draw([&] { font->DrawTextInRect(Rect(20, 0, 60, 20), "DD", ALIGN_HCENTER, kWhite, true, 1.0f); });
    ASSERT_FALSE(clipped.empty());
    // Plain centring would start at 20 + (40 - 100) / 2 = -10, outside the rectangle.
    EXPECT_EQ(clipped[0].x1, 20);
}

TEST_F(FontTest, ClipStopsAfterTheCharacterThatPassesTheEdgeAndRestoresTheColour)
{
    Font* font = Standard();
    // A known colour before the draw, so that the last check can tell whether it came back.
    font->GetSprite()->SetColour(kWhite);
    const Colour red(1.0f, 0.0f, 0.0f, 1.0f);
    const auto quads = Draw([&] { font->DrawTextInRect(Rect(0, 0, 25, 20), "AAAAA", 0, red, true, 1.0f); });
    // The characters start at 0, 10 and 20. The third reaches 30, past the edge at 25, and is
    // still drawn whole, so clipped text can stick out by part of a character.
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].colour, red.ToARGB());
    EXPECT_EQ(quads[2].x1, 20);
    // Later draws through the same sprite must not inherit the text colour.
    EXPECT_EQ(font->GetSprite()->GetColour().ToARGB(), kWhite.ToARGB());
}

TEST_F(FontTest, LineBreaksStartNewLinesOnlyInRectangles)
{
    Font* font = Standard();
    const auto plain = Draw([&] { font->DrawText(Vector2(0, 0), "A\nB", 1.0f, kWhite); });
    ASSERT_EQ(plain.size(), 2u);
    // Plain drawing treats the break as a character without a picture: B goes on at 10 in the same
    // line.
    EXPECT_EQ(plain[1].x1, 10);
    EXPECT_EQ(plain[1].y1, 0);

    const auto inRect =
        Draw([&] { font->DrawTextInRect(Rect(0, 0, 100, 100), "A\nB", 0, kWhite, false, 1.0f); });
    ASSERT_EQ(inRect.size(), 2u);
    EXPECT_EQ(inRect[1].x1, 0);
    EXPECT_EQ(inRect[1].y1, 12);
}

TEST_F(FontTest, EachLineIsAlignedByItsOwnWidthAndTheBlockIsCentred)
{
    Font* font = Standard();
    const auto quads = Draw(
        [&] {
            font->DrawTextInRect(Rect(0, 0, 100, 100), "AB\nA", ALIGN_HCENTER | ALIGN_VCENTER, kWhite, false,
                                 1.0f);
        });
    ASSERT_EQ(quads.size(), 3u);
    // AB is 18 wide and starts at 50 - 9, while the lone A is 10 wide and starts at 50 - 5. The
    // two lines make a block 24 high, so it starts 12 above the middle.
    EXPECT_EQ(quads[0].x1, 50 - 9);
    EXPECT_EQ(quads[0].y1, 50 - 12);
    EXPECT_EQ(quads[2].x1, 50 - 5);
    EXPECT_EQ(quads[2].y1, 50);

    const auto right =
        Draw([&] { font->DrawTextInRect(Rect(0, 0, 100, 100), "AB\nA", ALIGN_RIGHT, kWhite, false, 1.0f); });
    ASSERT_EQ(right.size(), 3u);
    EXPECT_EQ(right[0].x1, 82);
    EXPECT_EQ(right[2].x1, 90);
}

TEST_F(FontTest, ScaledTextStretchesGlyphsAndStepsLinesByTheScaledHeight)
{
    Font* font = Standard();
    const auto quads =
        Draw([&] { font->DrawTextScaled(Rect(0, 0, 200, 200), "AB\nA", 1.0f, 2.0f, 1.5f, kWhite, 0); });
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].x2 - quads[0].x1, 20);
    EXPECT_EQ(quads[0].y2 - quads[0].y1, 18);
    EXPECT_EQ(quads[1].x1, 20);
    // B is the third entry of the standard font, so its cell starts at 2 * 16. Stretching the quad
    // must not change which cell is read.
    EXPECT_EQ(quads[1].u1, 32);
    // The measured height already holds the vertical scale.
    EXPECT_EQ(quads[2].y1, 18);

    const auto halfSpaced =
        Draw([&] { font->DrawTextScaled(Rect(0, 0, 200, 200), "AA", 0.5f, 2.0f, 1.0f, kWhite, 0); });
    ASSERT_EQ(halfSpaced.size(), 2u);
    // The step is 10 * 2 * 0.5 = 10: spacing shortens the advance after the horizontal scale has
    // widened it.
    EXPECT_EQ(halfSpaced[1].x1, 10);
}

// One text drawn into an area of the given width, with the wrapped text the font must hold
// afterwards.
struct WrapCase
{
    const char* text;
    float width;
    float scaleX;
    float spacing;
    const char* wrapped;
};

TEST_F(FontTest, WrapsWordsAsTheyAreDrawn)
{
    // A word is measured with the blank put after it. At width 60, "AA AA " takes 50 and a third
    // word would make 75, so the line breaks there. A word wider than the area is neither split
    // nor preceded by an empty line.
    Font* font = Standard();
    // "AA " measures 25, "AA AA " 50, "AAAA " 45.
    const WrapCase cases[] = {
        {"AA", 100, 1, 1, "AA "},
        {"AA AA AA", 100, 1, 1, "AA AA AA "},
        {"AA AA AA", 60, 1, 1, "AA AA \nAA "},
        {"AA\nAA", 100, 1, 1, "AA \nAA "},
        {"AAAA AA", 20, 1, 1, "AAAA \nAA "},
        // The last word is tested against the width too.
        {"AA AAAA", 50, 1, 1, "AA \nAAAA "},
        // Measured with the drawing's scale and spacing.
        {"AA AA", 60, 2, 1, "AA \nAA "},
        {"AA AA", 60, 1, 2, "AA \nAA "},
        {"AA AA AA AA", 60, 0.5f, 1, "AA AA AA AA "},
    };
    for (const WrapCase& c : cases)
    {
        // The quads are not needed here; the draw is made because it fills the wrap buffer read
        // below.
        Draw(
            [&] {
                font->DrawTextWrapped(Rect(0, 0, c.width, 100), c.text, c.scaleX, 1.0f, 0, kWhite, c.spacing);
            });
        EXPECT_EQ(font->GetWrapBuffer(), c.wrapped) << c.text << " in " << c.width;
    }
}

TEST_F(FontTest, WrappedCentredLinesStayInsideTheirArea)
{
    Font* font = Standard();
    const auto quads = Draw(
        [&] {
            font->DrawTextWrapped(Rect(100, 0, 160, 100), "AA AA AA", 1.0f, 1.0f, ALIGN_HCENTER, kWhite,
                                  1.0f);
        });
    // Two lines, "AA AA " and "AA ", give 6 + 3 quads, as blanks are drawn too.
    ASSERT_EQ(quads.size(), 9u);
    for (const Quad& q : quads)
    {
        // The area starts at 100 so that its right edge, 160, differs from its width, 60. Wrapping
        // at 160 would leave one line of 75, which centred at 130 would stick out on both sides.
        EXPECT_GE(q.x1, 100);
        EXPECT_LE(q.x2, 160);
    }
}

} // namespace
