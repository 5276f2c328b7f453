#include "GuiFixture.h"

#include "Gui/GuiEdit.h"
#include "PlatformKeys.h"

namespace
{

const char* const kLayout = R"(
Names = {
  { Type = "edit", Name = "Short", Image = "empty", Pos = {100, 100}, SrcRect = {0, 0, 200, 30},
    Font = "edit.fnt", CursorRect = {300, 0, 302, 14}, MaxChars = 5 },
  { Type = "edit", Name = "Long", Pos = {100, 200}, SrcRect = {0, 0, 200, 30}, Font = "edit.fnt" },
  { Type = "edit", Name = "NoFont", Pos = {100, 300}, SrcRect = {0, 0, 200, 30} },
  { Type = "edit", Name = "Zero", Pos = {100, 400}, SrcRect = {0, 0, 200, 30}, Font = "zero.fnt" },
}
)";

class GuiEditTest : public guitest::GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        // Letters of both cases and one byte above the ASCII range, each 10 x 12.
        std::string font = "Image = \"empty\"\nCharList = {\n";
        for (int c = 'A'; c <= 0xC9; ++c)
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == 0xC9)
                font += "  {" + std::to_string(c) + ", " + std::to_string(c) + ", 0, 10, 12},\n";
        WriteFile("edit.fnt", font + "}\n");
        // A font whose list starts at code 0 with a glyph there.
        WriteFile("zero.fnt", "Image = \"empty\"\nCharList = { {0, 0, 0, 4, 4}, {65, 0, 0, 10, 12} }\n");
        mWindow = MakeWindow("names.gui", "Names", kLayout);
        mShort = static_cast<GuiEdit*>(mWindow->GetElement("Short"));
        mLong = static_cast<GuiEdit*>(mWindow->GetElement("Long"));
        mNoFont = static_cast<GuiEdit*>(mWindow->GetElement("NoFont"));
        mZero = static_cast<GuiEdit*>(mWindow->GetElement("Zero"));
        ASSERT_TRUE(mShort && mLong && mNoFont && mZero);
        Frame();
    }

    // One key goes down for a frame, typing the character the keyboard layout made of it (0 for
    // none), then comes up again.
    void Press(int key, unsigned char character = 0, double seconds = 1.0 / 60.0)
    {
        testplatform::SetKey(key, true);
        if (character != 0)
            testplatform::TypeChar(key, character);
        Frame(seconds);
        testplatform::SetKey(key, false);
        Frame(seconds);
    }
    void Type(const std::string& text)
    {
        for (char c : text)
        {
            const unsigned char byte = static_cast<unsigned char>(c);
            Press(byte >= 'a' && byte <= 'z' ? byte - 'a' + 'A' : 'E', byte);
        }
    }

    GuiContainer* mWindow = nullptr;
    GuiEdit* mShort = nullptr;
    GuiEdit* mLong = nullptr;
    GuiEdit* mNoFont = nullptr;
    GuiEdit* mZero = nullptr;
};

TEST_F(GuiEditTest, TakesTheTranslatedCharacterIntoEveryVisibleField)
{
    Type("ab");
    // Shift goes down first (it types nothing), then the letter key types the capital.
    testplatform::SetKey(platform::VK_SHIFT, true);
    Frame();
    Press('C', 'C');
    testplatform::SetKey(platform::VK_SHIFT, false);
    Frame();
    Press('E', 0xC9);
    EXPECT_EQ(mShort->GetText(), "abC\xC9");
    EXPECT_EQ(mLong->GetText(), "abC\xC9");
    EXPECT_EQ(mShort->GetCursor(), 4);
    EXPECT_EQ(mNoFont->GetText(), "");

    mLong->SetVisible(false);
    Type("d");
    EXPECT_EQ(mShort->GetText(), "abC\xC9"
                                 "d");
    EXPECT_EQ(mLong->GetText(), "abC\xC9");
}

TEST_F(GuiEditTest, ShiftPressedInTheSameFrameAsItsLetterKeepsTheLetter)
{
    // A fast capital: Shift and the letter go down between two frames; the modifier has a lower
    // key code but types nothing, so the letter must still count.
    testplatform::SetKey(platform::VK_SHIFT, true);
    testplatform::SetKey(platform::VK_LSHIFT, true);
    Press('A', 'A');
    testplatform::SetKey(platform::VK_SHIFT, false);
    testplatform::SetKey(platform::VK_LSHIFT, false);
    Frame();
    Type("nn");
    EXPECT_EQ(mLong->GetText(), "Ann");
}

TEST_F(GuiEditTest, MaximumLengthRefusesTypingButNotEditing)
{
    Type("abcdef");
    EXPECT_EQ(mShort->GetText(), "abcde");
    EXPECT_EQ(mLong->GetText(), "abcdef");
    Press(platform::VK_BACK);
    EXPECT_EQ(mShort->GetText(), "abcd");
    Type("x");
    EXPECT_EQ(mShort->GetText(), "abcdx");

    // The default maximum is 20.
    Type(std::string(20, 'z'));
    EXPECT_EQ(mLong->GetMaxChars(), 20);
    EXPECT_EQ(mLong->GetText().size(), 20u);
}

TEST_F(GuiEditTest, EditingKeysMoveTheCaretAndRemoveCharacters)
{
    struct Case
    {
        int key;
        unsigned char character;
        const char* text;
        int cursor;
    };
    const Case cases[] = {
        {'A', 'a', "a", 1},
        {'B', 'b', "ab", 2},
        {platform::VK_DELETE, 0, "ab", 2},
        {platform::VK_HOME, 0, "ab", 0},
        {platform::VK_BACK, 0, "ab", 0},
        {platform::VK_LEFT, 0, "ab", 0},
        {'C', 'c', "cab", 1},
        {platform::VK_DELETE, 0, "cb", 1},
        {platform::VK_RIGHT, 0, "cb", 2},
        {platform::VK_RIGHT, 0, "cb", 2},
        {platform::VK_LEFT, 0, "cb", 1},
        {platform::VK_BACK, 0, "b", 0},
        {platform::VK_END, 0, "b", 1},
        // Keys whose characters the font lacks change nothing.
        {platform::VK_RETURN, '\r', "b", 1},
        {platform::VK_ESCAPE, 0x1B, "b", 1},
        {'1', '1', "b", 1},
    };
    for (const Case& c : cases)
    {
        Press(c.key, c.character);
        EXPECT_EQ(mLong->GetText(), c.text) << c.key;
        EXPECT_EQ(mLong->GetCursor(), c.cursor) << c.key;
    }
    mLong->Clear();
    EXPECT_EQ(mLong->GetText(), "");
    EXPECT_EQ(mLong->GetCursor(), 0);
}

TEST_F(GuiEditTest, OnlyTheLowestNewlyPressedKeyCounts)
{
    testplatform::SetKey('B', true);
    testplatform::TypeChar('B', 'b');
    testplatform::SetKey('A', true);
    testplatform::TypeChar('A', 'a');
    Frame();
    EXPECT_EQ(mLong->GetText(), "a");
    // Still held: no new press.
    Frame();
    EXPECT_EQ(mLong->GetText(), "a");
}

TEST_F(GuiEditTest, NeverInsertsControlCharactersEvenWhenTheFontHasThem)
{
    Press('A', 'A');
    // A key that typed nothing (0), and a control character the font does not draw.
    Press('Q', 0);
    Press(platform::VK_TAB, '\t');
    EXPECT_EQ(mZero->GetText(), "A");
    EXPECT_EQ(mZero->GetText().find('\0'), std::string::npos);
}

TEST_F(GuiEditTest, CaretBlinksAndRestartsOnEveryHandledKey)
{
    const double step = 0.2;
    EXPECT_TRUE(mShort->IsCaretShown());
    std::vector<bool> shown;
    for (int i = 0; i < 6; ++i)
    {
        Frame(step);
        shown.push_back(mShort->IsCaretShown());
    }
    // Flips once more than 0.5 s gathered: at 0.6, then 0.6 later.
    EXPECT_EQ(shown, (std::vector<bool>{true, true, false, false, false, true}));
    for (int i = 0; i < 3; ++i)
        Frame(step);
    ASSERT_FALSE(mShort->IsCaretShown());
    Press(platform::VK_RETURN, '\r', 0.01);
    EXPECT_TRUE(mShort->IsCaretShown());
}

TEST_F(GuiEditTest, DrawsTheTextCentredAndTheCaretAfterThePrefix)
{
    Type("ab");
    Press(platform::VK_LEFT);
    const auto quads = Draw([&] { mShort->Render(); });
    // Background, caret, "a", "b": the text is 20 wide, centred at 200 in the box from 100 to 300.
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[0].x1, 100);
    EXPECT_EQ(quads[0].x2, 300);
    EXPECT_EQ(quads[1].u1, 300);
    EXPECT_EQ(quads[1].x1, 190 + 10 - 1);
    EXPECT_EQ(quads[1].y1, 115 - 7);
    EXPECT_EQ(quads[2].x1, 190);
    EXPECT_EQ(quads[2].y1, 109);
    EXPECT_EQ(quads[3].x1, 200);
}

} // namespace
