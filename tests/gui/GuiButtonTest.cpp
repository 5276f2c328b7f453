#include "GuiFixture.h"

#include "Gui/GuiButton.h"
#include "Gui/GuiText.h"
#include "Render/Sprite.h"

namespace
{

using guitest::Quad;

// The font's characters: blank (5 x 12) and "A" (10 x 12).
const char* const kFont = R"(Image = "empty"
CharList = { {32, 0, 0, 5, 12}, {65, 16, 0, 10, 12} })";

// One button at (100, 100), 50 x 20, with a look per state on an image without texture (the
// texture coordinates are then the source rectangle in pixels).
const char* const kLayout = R"(
Win = {
  { Type = "button", Name = "Go", Image = "empty", Pos = {100, 100},
    Normal = {0, 0, 50, 20}, Over = {0, 20, 50, 40}, Pressed = {0, 40, 50, 60}, Disabled = {0, 60, 50, 80},
    Caption = "A A",
    TextNormal = { Font = "btn.fnt", TextArea = {0, 0, 50, 20}, Caption = "ignored" },
    TextOver = { Font = "btn.fnt", TextArea = {0, 0, 50, 20}, HAlign = "right", Colour = {1, 0, 0, 1} },
    SprOver = { Image = "empty", Pos = {-10, 5}, SrcRect = {0, 0, 4, 4} } },
  { Type = "button", Name = "Bare", Image = "empty", Pos = {300, 100}, Normal = {0, 0, 30, 30} },
}
)";

class GuiButtonTest : public guitest::GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        WriteFile("btn.fnt", kFont);
        mWindow = MakeWindow("buttons.gui", "Win", kLayout);
        mGo = static_cast<GuiButton*>(mWindow->GetElement("Go"));
        mBare = static_cast<GuiButton*>(mWindow->GetElement("Bare"));
        ASSERT_NE(mGo, nullptr);
        ASSERT_NE(mBare, nullptr);
        // Controls take their places in the first frame, after its input.
        Pointer(400, 400);
        Frame();
    }

    void Step(int x, int y, bool down)
    {
        Pointer(x, y);
        Button(down);
        Frame();
    }

    // The picture's quad: the first one drawn for the button.
    Quad Picture(GuiButton* button)
    {
        const auto quads = Draw([&] { button->Render(); });
        EXPECT_FALSE(quads.empty());
        return quads.empty() ? Quad{} : quads[0];
    }

    GuiContainer* mWindow = nullptr;
    GuiButton* mGo = nullptr;
    GuiButton* mBare = nullptr;
};

TEST_F(GuiButtonTest, ShowsTheLookOfItsState)
{
    struct Case
    {
        int x, y;
        bool down;
        GuiButton::Look look;
        float v1;
    };
    const Case cases[] = {
        {400, 400, false, GuiButton::LOOK_NORMAL, 0},
        {120, 110, false, GuiButton::LOOK_OVER, 20},
        {120, 110, true, GuiButton::LOOK_PRESSED, 40},
        // Held and dragged off: the normal look, though the state stays pressed.
        {400, 400, true, GuiButton::LOOK_NORMAL, 0},
        {120, 110, true, GuiButton::LOOK_PRESSED, 40},
        // Clicked and still over it: the over look.
        {120, 110, false, GuiButton::LOOK_OVER, 20},
    };
    for (const Case& c : cases)
    {
        Step(c.x, c.y, c.down);
        EXPECT_EQ(mGo->GetLook(), c.look) << c.x << "," << c.down;
        const Quad q = Picture(mGo);
        EXPECT_EQ(q.x1, 100);
        EXPECT_EQ(q.y1, 100);
        EXPECT_EQ(q.v1, c.v1) << c.x << "," << c.down;
        EXPECT_EQ(q.x2 - q.x1, 50);
    }
    EXPECT_EQ(mGo->GetState(), GUI_CLICKED);

    // Only disabling the button itself selects the disabled look.
    mWindow->SetDisabled(true);
    EXPECT_NE(mGo->GetLook(), GuiButton::LOOK_DISABLED);
    mWindow->SetDisabled(false);
    mGo->SetDisabled(true);
    EXPECT_EQ(Picture(mGo).v1, 60);
}

TEST_F(GuiButtonTest, MissingLooksDrawZeroSizedOrNormalPictures)
{
    EXPECT_EQ(mBare->GetHitRect(), Rect(0, 0, 30, 30));
    Step(310, 110, false);
    Quad over = Picture(mBare);
    EXPECT_EQ(over.x2 - over.x1, 0);
    EXPECT_EQ(over.y2 - over.y1, 0);
    mBare->SetDisabled(true);
    Quad disabled = Picture(mBare);
    EXPECT_EQ(disabled.x2 - disabled.x1, 30);
    EXPECT_EQ(disabled.v2, 30);
}

TEST_F(GuiButtonTest, CaptionIsDrawnThroughTheLabelOfTheLookAtTheButton)
{
    EXPECT_TRUE(mGo->IsCaptioned());
    EXPECT_EQ(mGo->GetLabel(GuiButton::LOOK_NORMAL)->GetCaption(), "A A");
    EXPECT_EQ(mGo->GetLabel(GuiButton::LOOK_NORMAL)->GetTextArea(), Rect(100, 100, 150, 120));

    // Normal look: picture, then "A A " left-aligned in the moved text area.
    auto quads = Draw([&] { mGo->Render(); });
    ASSERT_EQ(quads.size(), 1u + 4u);
    EXPECT_EQ(quads[1].x1, 100);
    EXPECT_EQ(quads[1].y1, 100);

    // Over look: right-aligned red text, and the extra sprite at its offset.
    Step(120, 110, false);
    quads = Draw([&] { mGo->Render(); });
    ASSERT_EQ(quads.size(), 1u + 4u + 1u);
    EXPECT_EQ(quads[1].x1, 150 - 30);
    EXPECT_EQ(quads[1].colour, Colour(1, 0, 0, 1).ToARGB());
    EXPECT_EQ(quads[5].x1, 90);
    EXPECT_EQ(quads[5].y1, 105);

    // Pressed look without a label: no text.
    Step(120, 110, true);
    quads = Draw([&] { mGo->Render(); });
    EXPECT_EQ(quads.size(), 1u);

    // Disabled without a disabled label: the normal label.
    Step(400, 400, false);
    mGo->SetDisabled(true);
    quads = Draw([&] { mGo->Render(); });
    EXPECT_EQ(quads.size(), 1u + 4u);

    mGo->SetColour(Colour(0, 1, 0, 1));
    EXPECT_EQ(mGo->GetLabel(GuiButton::LOOK_OVER)->GetColour().ToARGB(), Colour(0, 1, 0, 1).ToARGB());
    EXPECT_EQ(mGo->GetPicture()->GetColour().ToARGB(), Colour(0, 1, 0, 1).ToARGB());
}

TEST_F(GuiButtonTest, TextControlDrawsItsLabelWhereTheWindowIs)
{
    GuiContainer* window = MakeWindow("text.gui", "Caption", R"(
Caption = { Image = "empty", Pos = {200, 50}, SrcRect = {0, 0, 100, 40},
  { Type = "text", Name = "Hello", Font = "btn.fnt", Caption = "AA", TextArea = {0, 0, 100, 40},
    HAlign = "center", VAlign = "center", SizeW = 2, SRatio = 1 } })");
    auto* text = static_cast<GuiText*>(window->GetElement("hello"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetHitRect(), Rect());
    Frame();
    const auto quads = Draw([&] { text->Render(); });
    // "AA " at twice the width: 50 wide, centred at 250; 12 high, centred at 70.
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].x1, 225);
    EXPECT_EQ(quads[0].x2, 245);
    EXPECT_EQ(quads[0].y1, 64);

    text->GetLabel()->SetCaption("A");
    text->SetVisible(false);
    EXPECT_TRUE(Draw([&] { text->Render(); }).empty());
}

} // namespace
