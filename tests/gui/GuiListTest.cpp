/*
 * Drives the list control with a simulated pointer, button, wheel and clock, and checks its
 * scrolling, selection, item access and drawing. The fixture writes a font and a layout with three
 * lists: one with arrows and a slider, one without them, and one with no row height. A typical
 * test fills a list, queues a wheel turn if it needs one, runs a frame through Step and then reads
 * the list. Scroll position and selection carry over from step to step, so the order within a test
 * matters.
 */
#include "GuiFixture.h"

#include "Gui/GuiButton.h"
#include "Gui/GuiList.h"
#include "Gui/GuiSlider.h"

namespace
{

// Rows of 30 in a 90-high rows area: three rows.
const char* const kLayout = R"(
Lists = {
  { Type = "list", Name = "Profiles", Image = "empty", Pos = {100, 100}, SrcRect = {0, 0, 200, 90},
    ListRect = {0, 0, 200, 90}, Hover = {0, 100, 200, 130}, Select = {0, 130, 200, 160}, Font = "list.fnt",
    But_Top = { Type = "button", Name = "Up", Image = "empty", Pos = {310, 100}, Normal = {0, 0, 20, 20} },
    But_Bottom = { Type = "button", Name = "Down", Image = "empty", Pos = {310, 170}, Normal = {0, 0, 20, 20} },
    Slider = { Type = "slider", Name = "Scroll", Image = "empty", Pos = {340, 100}, Horizontal = 0,
               Track = {0, 0, 10, 90}, Thumb = {0, 0, 10, 10} } },
  { Type = "list", Name = "Plain", Pos = {100, 300}, ListRect = {0, 0, 200, 90}, Hover = {0, 0, 200, 30},
    Font = "list.fnt" },
  { Type = "list", Name = "NoRows", Pos = {100, 450}, ListRect = {0, 0, 200, 90}, Font = "list.fnt" },
}
)";

class GuiListTest : public guitest::GuiFixture
{
protected:
    void SetUp() override
    {
        // The base set-up creates the GUI manager that MakeWindow uses, so it has to run first.
        // The font file is written before the window because the layout names it.
        GuiFixture::SetUp();
        std::string font = "Image = \"empty\"\nCharList = {\n";
        // Twelve characters, A to L, each 10 wide and 12 high in cells 16 apart, so C starts at x
        // 32. The text positions in the drawing test follow from this size.
        for (int c = 'A'; c <= 'L'; ++c)
            font += "  {" + std::to_string(c) + ", " + std::to_string((c - 'A') * 16) + ", 0, 10, 12},\n";
        WriteFile("list.fnt", font + "}\n");
        mWindow = MakeWindow("lists.gui", "Lists", kLayout);
        mProfiles = static_cast<GuiList*>(mWindow->GetElement("Profiles"));
        mPlain = static_cast<GuiList*>(mWindow->GetElement("Plain"));
        mNoRows = static_cast<GuiList*>(mWindow->GetElement("NoRows"));
        ASSERT_TRUE(mProfiles && mPlain && mNoRows);
        // Parks the pointer to the right of all three lists, so the first frame does not touch
        // them.
        Pointer(700, 500);
        Frame();
    }

    // Item i gets the letter 'A' + i and the data 100 + i, so Fill(list, 3, 3) adds D, E, F with
    // 103 to 105. Texts and data therefore tell which index a row shows. The font covers indices 0
    // to 11.
    static void Fill(GuiList* list, int count, int first = 0)
    {
        for (int i = first; i < first + count; ++i)
            list->AddItem(std::string(1, static_cast<char>('A' + i)), 100 + i, false);
    }

    // Runs one whole frame with the given pointer and button. A wheel turn queued before the call
    // is taken in by this frame, and the button keeps its state for later steps.
    void Step(int x, int y, bool down, double seconds = 1.0 / 60.0)
    {
        Pointer(x, y);
        Button(down);
        Frame(seconds);
    }

    GuiContainer* mWindow = nullptr;
    GuiList* mProfiles = nullptr;
    GuiList* mPlain = nullptr;
    GuiList* mNoRows = nullptr;
};

TEST_F(GuiListTest, SubControlsAreRegisteredBeforeTheList)
{
    const auto& order = mWindow->GetDrawOrder();
    ASSERT_EQ(order.size(), 6u);
    EXPECT_EQ(order[0]->GetName(), "Up");
    EXPECT_EQ(order[1]->GetName(), "Down");
    EXPECT_EQ(order[2]->GetName(), "Scroll");
    EXPECT_EQ(order[3], mProfiles);
    EXPECT_EQ(order[0]->GetType(), "button");
    EXPECT_EQ(order[2]->GetType(), "slider");
    EXPECT_EQ(mProfiles->GetRows(), 3);
    // The element is named "Up" in the layout; looking it up as "up" shows that names are matched
    // without regard to case.
    EXPECT_EQ(mProfiles->GetUpButton(), mWindow->GetElement("up"));
    EXPECT_EQ(mPlain->GetUpButton(), nullptr);
    EXPECT_EQ(mPlain->GetSlider(), nullptr);
}

TEST_F(GuiListTest, AddingScrollsToTheEndOnlyWithASlider)
{
    Fill(mProfiles, 3);
    Frame();
    EXPECT_EQ(mProfiles->GetTopRow(), 0);
    EXPECT_FALSE(mProfiles->GetUpButton()->IsVisible());
    EXPECT_FALSE(mProfiles->GetDownButton()->IsVisible());
    EXPECT_EQ(mProfiles->GetSlider()->GetValue(), 0);

    // Six items in three rows put the last page at top row 6 - 3 = 3, which is slider value 1. No
    // frame runs in between, so adding alone must update the arrows and the slider.
    Fill(mProfiles, 3, 3);
    EXPECT_EQ(mProfiles->GetTopRow(), 3);
    EXPECT_TRUE(mProfiles->GetUpButton()->IsVisible());
    EXPECT_EQ(mProfiles->GetSlider()->GetValue(), 1);
    ASSERT_EQ(mProfiles->GetVisibleItems().size(), 3u);
    EXPECT_EQ(mProfiles->GetVisibleItems()[0].text, "D");

    Fill(mPlain, 6);
    EXPECT_EQ(mPlain->GetTopRow(), 0);

    // Unique adds skip an equal text.
    mPlain->AddItem("A", 7, true);
    EXPECT_EQ(mPlain->GetCount(), 6);
    mPlain->AddItem("a", 7, true);
    EXPECT_EQ(mPlain->GetCount(), 7);
}

TEST_F(GuiListTest, WheelScrollsByNotchesWithinTheItems)
{
    Fill(mPlain, 10);
    struct Case
    {
        int wheel;
        int top;
    };
    // A notch of 120 is 2.4 rows, truncated; the top row stays within 0 .. count - rows.
    const Case cases[] = {{-120, 2}, {-120, 4}, {-120, 6}, {-120, 7},
                          {120, 4},  {120, 1},  {120, 0},  {-240, 4}};
    // The new top row is truncated after the sum, not the step before it: 2 + 2.4 gives 4, but 7 -
    // 2.4 = 4.6 also gives 4, a move of three rows. The fraction is not carried into the next
    // turn. The fourth turn would reach 8 and is held at 10 - 3 = 7.
    for (const Case& c : cases)
    {
        testplatform::AddWheel(c.wheel);
        Step(150, 340, false);
        EXPECT_EQ(mPlain->GetTopRow(), c.top) << c.wheel;
    }
    // Not over the list: the wheel does nothing.
    testplatform::AddWheel(-120);
    Step(700, 500, false);
    EXPECT_EQ(mPlain->GetTopRow(), 4);
    ASSERT_EQ(mPlain->GetVisibleItems().size(), 3u);
    EXPECT_EQ(mPlain->GetVisibleItems()[0].text, "E");
}

TEST_F(GuiListTest, PressingARowSelectsItAndDraggingMovesTheSelection)
{
    Fill(mPlain, 5);
    testplatform::AddWheel(-120);
    Step(150, 310, false);
    ASSERT_EQ(mPlain->GetTopRow(), 2);
    EXPECT_EQ(mPlain->GetHoverRow(), 0);
    EXPECT_EQ(mPlain->GetSelected(), 0);

    // y 345 is 45 below the list's top, so it falls in row 1; with top row 2 that selects item 3.
    // The button stays down for the next step, where y 380 is row 2 and item 4.
    Step(150, 345, true);
    EXPECT_EQ(mPlain->GetHoverRow(), 1);
    EXPECT_EQ(mPlain->GetSelected(), 3);
    Step(150, 380, true);
    EXPECT_EQ(mPlain->GetSelected(), 4);
    EXPECT_EQ(mPlain->GetSelectedItem().text, "E");
    EXPECT_EQ(mPlain->GetSelectedItem().data, 104);
    Step(150, 380, false);
    // Leaving the list keeps the hover row.
    Step(700, 500, false);
    EXPECT_EQ(mPlain->GetHoverRow(), 2);
    EXPECT_EQ(mPlain->GetSelected(), 4);
}

TEST_F(GuiListTest, HeldArrowRepeatsEveryFourTenthsAndStopsAtTheEnd)
{
    Fill(mProfiles, 7);
    mProfiles->SetSelected(0);
    // Start from the top: the slider put the list at its end.
    testplatform::AddWheel(600);
    // Seven items left the top row at 4. A turn of 600 is 12 rows, far more than needed, so the
    // list stops at 0.
    Step(150, 120, false);
    ASSERT_EQ(mProfiles->GetTopRow(), 0);

    Step(320, 180, false, 0.15);
    // The first step comes at once, then one each time more than 0.4 s have gathered, up to
    // count - rows.
    std::vector<int> tops;
    // With 0.15 s a frame, the sum after the first step runs 0.15, 0.30, 0.45 and passes 0.4 on
    // the third frame, hence three equal values in a row. The limit is 7 - 3 = 4.
    for (int i = 0; i < 14; ++i)
    {
        Step(320, 180, true, 0.15);
        tops.push_back(mProfiles->GetTopRow());
    }
    EXPECT_EQ(tops, (std::vector<int>{1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 4, 4}));
    Step(320, 180, false, 0.15);
    // The click on the arrow made the next press step at once again.
    Step(320, 110, true, 0.15);
    EXPECT_EQ(mProfiles->GetTopRow(), 3);
}

TEST_F(GuiListTest, SliderScrollsTheList)
{
    Fill(mProfiles, 9);
    ASSERT_EQ(mProfiles->GetTopRow(), 6);
    // The thumb at the top of the track: the list's first rows.
    Step(345, 105, false);
    // The button is held from here on, so the step to y 145 is a drag. The thumb's centre can
    // travel from y 105 to y 185, and 145 lies halfway.
    Step(345, 105, true);
    EXPECT_EQ(mProfiles->GetTopRow(), 0);
    // Track 90, thumb 10: the thumb centre at y 145 is value 0.5, top row (int)(0.5 * 6).
    Step(345, 145, true);
    EXPECT_EQ(mProfiles->GetTopRow(), 3);
    EXPECT_EQ(mProfiles->GetVisibleItems()[0].text, "D");
}

TEST_F(GuiListTest, ItemAccessAndRemoval)
{
    ListItem item;
    EXPECT_FALSE(mPlain->GetItem(0, item));
    EXPECT_EQ(mPlain->GetSelectedItem().text, "");
    EXPECT_EQ(mPlain->GetSelectedItem().data, 0);

    Fill(mPlain, 5);
    mPlain->SetSelected(0);
    EXPECT_EQ(mPlain->GetSelected(), 0);
    // With five items the valid indices are 0 to 4. Index 5 is ignored here and in SetItemData
    // below, leaving the earlier selection in place.
    mPlain->SetSelected(5);
    EXPECT_EQ(mPlain->GetSelected(), 0);
    mPlain->SetSelected(4);
    mPlain->SetItemData(4, -9);
    mPlain->SetItemData(5, 1);
    EXPECT_TRUE(mPlain->GetItem(4, item));
    EXPECT_EQ(item.data, -9);
    EXPECT_EQ(mPlain->FindItem("C"), 2);
    // Unlike element names, item texts are matched with case, so "c" is not found.
    EXPECT_EQ(mPlain->FindItem("c"), -1);

    testplatform::AddWheel(-120);
    Step(150, 310, false);
    ASSERT_EQ(mPlain->GetTopRow(), 2);
    // Any index, valid or not, resets the selection and the top row.
    mPlain->RemoveItem(17);
    EXPECT_EQ(mPlain->GetCount(), 5);
    EXPECT_EQ(mPlain->GetSelected(), 0);
    EXPECT_EQ(mPlain->GetTopRow(), 0);
    mPlain->RemoveItem(1);
    EXPECT_EQ(mPlain->FindItem("C"), 1);
    mPlain->Clear();
    EXPECT_EQ(mPlain->GetCount(), 0);
    EXPECT_TRUE(mPlain->GetVisibleItems().empty());
}

TEST_F(GuiListTest, DrawsBackgroundHighlightsAndCentredTexts)
{
    Fill(mProfiles, 2);
    mProfiles->SetSelected(1);
    Step(150, 110, false);
    ASSERT_EQ(mProfiles->GetHoverRow(), 0);
    // Both texts are centred in their rows: x is 100 + (200 - 10) / 2 = 195, and y is 100 + (30 -
    // 12) / 2 = 109 for the first row and 139 for the second. The v1 values 100 and 130 are the
    // tops of the Hover and Select rectangles, which tells the two highlights apart.
    const auto quads = Draw([&] { mProfiles->Render(); });
    // Background; row 0: hover, "A"; row 1: select, "B".
    ASSERT_EQ(quads.size(), 5u);
    EXPECT_EQ(quads[0].x2 - quads[0].x1, 200);
    EXPECT_EQ(quads[1].v1, 100);
    EXPECT_EQ(quads[1].y1, 100);
    EXPECT_EQ(quads[2].x1, 195);
    EXPECT_EQ(quads[2].y1, 109);
    EXPECT_EQ(quads[3].v1, 130);
    EXPECT_EQ(quads[3].y1, 130);
    EXPECT_EQ(quads[4].y1, 139);
}

TEST_F(GuiListTest, ListWithoutRowHeightShowsNoRows)
{
    // This list has neither a Hover nor a Select rectangle to take a row height from, so it has
    // zero rows even with items. It names no image either, so rendering yields no background quad.
    EXPECT_EQ(mNoRows->GetRows(), 0);
    Fill(mNoRows, 4);
    testplatform::AddWheel(-120);
    Step(150, 460, true);
    EXPECT_TRUE(mNoRows->GetVisibleItems().empty());
    EXPECT_TRUE(Draw([&] { mNoRows->Render(); }).empty());
}

} // namespace
