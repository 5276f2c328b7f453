/*
 * Checks how a window built from layout text places itself around its anchor, creates its
 * controls, shares input among them and draws them. A test hands the layout to MakeWindow, or
 * writes it and calls CreateContainer, then sets the pointer and button and runs Frame(), which
 * handles input and moves the controls along with their window. What was drawn is read back from
 * Draw as a list of quads, so the expected counts and edges follow from the rectangles in the
 * layout. Several tests also compare the collected reports, so a new or reworded message can break
 * them.
 */
#include "GuiFixture.h"

#include "Gui/GuiButton.h"
#include "Gui/GuiText.h"

namespace
{

class GuiContainerTest : public guitest::GuiFixture
{
};

// One layout and the window position expected from it; the anchor itself is (400, 300) in all the
// cases.
struct AnchorCase
{
    // The inside of the window's table, without its name and outer braces, which the test adds.
    const char* keys;
    // Expected top left corner of the window, after alignment has shifted it from the anchor.
    float x;
    float y;
};

TEST_F(GuiContainerTest, AnchorsByAlignmentAndSize)
{
    // With a 200 x 100 picture, "center" takes off half the size (400 - 100 = 300 across, 300 - 50
    // = 250 down) and "right" or "bottom" all of it (400 - 200 = 200, 300 - 100 = 200). An axis
    // without an alignment word stays at the anchor. In the framed case WinSize replaces the 30 x
    // 30 source: 400 - 50 = 350 and 300 - 30 = 270.
    const AnchorCase cases[] = {
        {R"(Image = "empty", Pos = {400, 300}, SrcRect = {0, 0, 200, 100}, HAlign = "center")", 300, 300},
        {R"(Image = "empty", Pos = {400, 300}, SrcRect = {0, 0, 200, 100}, HAlign = "center", VAlign = "bottom")",
         300, 200},
        {R"(Image = "empty", Pos = {400, 300}, SrcRect = {0, 0, 200, 100}, HAlign = "right", VAlign = "center")",
         200, 250},
        {R"(Image = "empty", Pos = {400, 300}, SrcRect = {0, 0, 200, 100}, HAlign = "left", VAlign = "top")",
         400, 300},
        // Without a picture the window has no size.
        {R"(Pos = {400, 300}, SrcRect = {0, 0, 200, 100}, HAlign = "center")", 400, 300},
        // The words are case-sensitive.
        {R"(Image = "empty", Pos = {400, 300}, SrcRect = {0, 0, 200, 100}, HAlign = "Center")", 400, 300},
        // A framed window anchors by its frame size.
        {R"(Image = "empty", Pos = {400, 300}, SrcRect = {0, 0, 30, 30}, WinEx = { WinSize = {100, 60} },
            HAlign = "center", VAlign = "center")",
         350, 270},
    };
    int n = 0;
    for (const AnchorCase& c : cases)
    {
        // A table and file name for each case (W0, W1, ...) keeps the windows apart inside the
        // same mGui.
        const std::string table = "W" + std::to_string(n++);
        WriteFile(table + ".gui", table + " = { " + c.keys + " }");
        GuiContainer* window = mGui->CreateContainer(table + ".gui", table);
        EXPECT_EQ(window->GetPos().x, c.x) << c.keys;
        EXPECT_EQ(window->GetPos().y, c.y) << c.keys;
        // Alignment moves the window but must leave the anchor as written, since a later SetPos is
        // aligned afresh.
        EXPECT_EQ(window->GetAnchorPos().x, 400) << c.keys;
        EXPECT_EQ(window->GetAnchorPos().y, 300) << c.keys;
    }
    // Neither a missing picture nor an unknown alignment word counts as an error worth a report.
    EXPECT_TRUE(testplatform::Reports().empty());
}

TEST_F(GuiContainerTest, LayoutFileBuildsAnchoredControlsThatFollowTheirWindow)
{
    // The anchored window is 200 x 100, so its corner lies at (300, 250). The loose string Text1
    // beside the table must not disturb loading.
    GuiContainer* window = MakeWindow("dialog.gui", "Dialog", R"(
Text1 = "a plain string other code reads"
Dialog = {
  Image = "empty", Pos = {400, 300}, SrcRect = {0, 0, 200, 100}, HAlign = "center", VAlign = "center",
  { Type = "Button", Name = "Dialog_OK", Image = "empty", Pos = {20, 60}, Normal = {0, 0, 40, 20} },
  { Type = "text", Name = "Dialog_Title", TextArea = {10, 5, 190, 25} },
  { Type = "unknown", Name = "Ignored" },
  { Name = "NoType" },
  Decoration = { Type = "image", Name = "Dialog_Logo", Image = "empty", Pos = {150, 10} },
})");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetName(), "Dialog");
    // Of five entries three become controls: the one with an unknown Type and the one without a
    // Type are skipped, and the empty report list at the end shows that this is silent.
    EXPECT_EQ(window->GetInputOrder().size(), 3u);
    EXPECT_EQ(window->GetDrawOrder().size(), 3u);
    // Positional entries come in their written order.
    EXPECT_EQ(window->GetDrawOrder()[0]->GetName(), "Dialog_OK");
    EXPECT_EQ(window->GetDrawOrder()[1]->GetName(), "Dialog_Title");

    // Names are found whatever their case, and the type word "Button" is matched and returned in
    // lower case.
    auto* ok = dynamic_cast<GuiButton*>(window->GetElement("DIALOG_ok"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->GetType(), "button");
    EXPECT_EQ(window->GetElement("dialog_title")->GetType(), "text");
    EXPECT_EQ(window->GetElement("dialog_logo")->GetType(), "image");
    EXPECT_EQ(window->GetElement("ignored"), nullptr);
    EXPECT_EQ(window->GetElement("notype"), nullptr);

    // The frame places the controls relative to the window's corner, not its anchor: the button
    // goes to 300 + 20 = 320 and 250 + 60 = 310.
    Frame();
    EXPECT_EQ(ok->GetPos().x, 320);
    EXPECT_EQ(ok->GetPos().y, 310);
    auto* title = static_cast<GuiText*>(window->GetElement("Dialog_Title"));
    EXPECT_EQ(title->GetLabel()->GetTextArea(), Rect(310, 255, 490, 275));

    // Moved by a screen: the controls follow at the window's next update.
    window->SetPos(Vector2(100, 100));
    // SetPos takes a new anchor, not a corner: 100 - 200 / 2 = 0 across and 100 - 100 / 2 = 50
    // down, which puts the button at (20, 110) after the next frame.
    EXPECT_EQ(window->GetPos().x, 0);
    EXPECT_EQ(ok->GetPos().x, 320);
    Frame();
    EXPECT_EQ(ok->GetPos().x, 20);
    EXPECT_EQ(ok->GetPos().y, 110);
    EXPECT_EQ(title->GetLabel()->GetTextArea(), Rect(10, 55, 190, 75));

    // Drawn: the background at the window's position, then the controls in drawing order.
    const auto quads = Draw([&] { window->Render(); });
    // Background, button and logo give one quad each; the title, which was given no text, adds
    // none.
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].x1, 0);
    EXPECT_EQ(quads[0].x2, 200);
    EXPECT_EQ(quads[1].x1, 20);
    EXPECT_EQ(quads[1].x2, 60);
    EXPECT_EQ(quads[2].x1, 150);
    EXPECT_TRUE(testplatform::Reports().empty());
}

TEST_F(GuiContainerTest, MissingNameAndDuplicateNamesAreReported)
{
    GuiContainer* window = MakeWindow("dup.gui", "Dup", R"(
Dup = {
  { Type = "button", Name = "Same", Normal = {0, 0, 10, 10} },
  { Type = "button", Name = "SAME", Normal = {0, 0, 20, 20} },
  { Type = "checkbox" },
})");
    // The comparison is exact, so order counts too: the duplicate is reported first, with its name
    // in lower case although it was written "SAME".
    EXPECT_EQ(guitest::ReportDescriptions(),
              (std::vector<std::string>{
                  "Gui Element with the name same already exists. (GuiContainer::AddGuiElement)",
                  "Teg 'Name' not found. (GuiCheckBox::GuiCheckBox)"}));
    // Both take part in input and drawing; the name finds the first. The window deletes each
    // once (the leak checker of the sanitizer build sees any it missed).
    ASSERT_EQ(window->GetInputOrder().size(), 3u);
    EXPECT_EQ(window->GetElement("same"), window->GetInputOrder()[0]);
    EXPECT_EQ(window->GetElement(""), window->GetInputOrder()[2]);
    // The two buttons differ in size only so that this line can tell the second from the first.
    EXPECT_EQ(window->GetInputOrder()[1]->GetHitRect(), Rect(0, 0, 20, 20));
}

// "Front" (0..50) and "Back" (40..90) overlap from 40 to 50.
const char* const kOverlap = R"(
Stack = {
  { Type = "button", Name = "Front", Normal = {0, 0, 50, 20} },
  { Type = "button", Name = "Back", Pos = {40, 0}, Normal = {0, 0, 50, 20} },
})";

TEST_F(GuiContainerTest, TheHeldControlKeepsTheInputAndResetsTheOthers)
{
    GuiContainer* window = MakeWindow("stack.gui", "Stack", kOverlap);
    GuiElement* front = window->GetElement("Front");
    GuiElement* back = window->GetElement("Back");
    Frame();

    // In the overlap the earlier control takes the press; the other one does not even hover.
    Pointer(45, 10);
    Button(true);
    Frame();
    // Both buttons contain x = 45, so the input order alone decides, and "Front" was written
    // first.
    EXPECT_EQ(front->GetState(), GUI_PRESSED);
    EXPECT_EQ(back->GetState(), GUI_NORMAL);
    Button(false);
    Frame();
    EXPECT_EQ(front->GetState(), GUI_CLICKED);

    // Pressed on the later one and dragged into the overlap: it is walked first while held.
    Pointer(80, 10);
    Frame();
    Button(true);
    Frame();
    EXPECT_EQ(back->GetState(), GUI_PRESSED);
    Pointer(45, 10);
    Frame();
    // The held control has been moved to the head of the input order. Without that "Front" would
    // come first in the overlap and take the press, as it did above.
    EXPECT_EQ(window->GetInputOrder()[0], back);
    EXPECT_EQ(back->GetState(), GUI_PRESSED);
    EXPECT_EQ(front->GetState(), GUI_NORMAL);
    EXPECT_FALSE(front->IsMouseOver());
    Button(false);
    Frame();
    EXPECT_EQ(back->GetState(), GUI_CLICKED);
    // The others keep their order behind it.
    EXPECT_EQ(window->GetInputOrder()[1], front);
}

TEST_F(GuiContainerTest, AControlHiddenWhileHeldDoesNotBlockTheOthers)
{
    GuiContainer* window = MakeWindow("stack.gui", "Stack", kOverlap);
    GuiElement* front = window->GetElement("Front");
    GuiElement* back = window->GetElement("Back");
    Pointer(10, 10);
    Frame();
    Button(true);
    Frame();
    ASSERT_TRUE(front->IsPressed());
    // Hiding an element does not by itself reset its state, so the window must not let a hidden
    // control go on holding the input.
    front->SetVisible(false);
    // Still held, dragged onto the other control: that one takes the press.
    Pointer(80, 10);
    Frame();
    // The button never came up in between: arriving over a control with the button down counts as
    // a press.
    EXPECT_EQ(back->GetState(), GUI_PRESSED);
    Button(false);
    Frame();
    EXPECT_EQ(back->GetState(), GUI_CLICKED);
}

TEST_F(GuiContainerTest, ADisabledWindowKeepsItsControlsWhereTheyWere)
{
    GuiContainer* window = MakeWindow("stack.gui", "Stack", kOverlap);
    GuiElement* back = window->GetElement("Back");
    Pointer(80, 10);
    Frame();
    Frame();
    EXPECT_EQ(back->GetState(), GUI_OVER);
    window->SetDisabled(true);
    // Disabling resets the controls at once, with no frame in between, so no hover look is left
    // behind.
    EXPECT_EQ(back->GetState(), GUI_NORMAL);
    window->SetPos(Vector2(200, 200));
    Button(true);
    Frame();
    // The pointer is still inside the button's old place (40 to 90), so it is the disabled window
    // and not a miss that keeps the press away.
    EXPECT_EQ(back->GetState(), GUI_NORMAL);
    // With an update the button would have followed the window to 200 + 40 = 240.
    EXPECT_EQ(back->GetPos().x, 40);
}

TEST_F(GuiContainerTest, AHiddenWindowDrawsOnlyItsBackgroundAndItsControlsTakeNoInput)
{
    GuiContainer* window = MakeWindow("hidden.gui", "Hidden", R"(
Hidden = { Image = "empty", SrcRect = {0, 0, 300, 200},
  { Type = "button", Name = "Go", Image = "empty", Pos = {10, 10}, Normal = {0, 0, 50, 20} },
  { Type = "checkbox", Name = "Tick", Image = "empty", Pos = {100, 10}, Unchecked = {0, 0, 20, 20} },
})");
    GuiElement* go = window->GetElement("Go");
    // Starts away from both controls, so that "Go" has a known state, GUI_OUTSIDE, before the
    // window is hidden.
    Pointer(500, 500);
    Frame();
    window->SetVisible(false);
    EXPECT_FALSE(window->IsVisible());
    EXPECT_FALSE(go->IsVisible());
    Pointer(20, 15);
    Frame();
    // The pointer is now inside the button (10 to 60, 10 to 30), yet the state from before the
    // hiding stays.
    EXPECT_EQ(go->GetState(), GUI_OUTSIDE);
    const auto hidden = Draw([&] { window->Render(); });
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_EQ(hidden[0].x2, 300);

    window->SetVisible(true);
    Frame();
    EXPECT_EQ(go->GetState(), GUI_OVER);
    const Colour grey(0.5f, 0.5f, 0.5f, 1.0f);
    // The window's colour is passed on to its controls: background, button and checkbox must all
    // come out grey.
    window->SetColour(grey);
    const auto shown = Draw([&] { window->Render(); });
    ASSERT_EQ(shown.size(), 3u);
    for (const auto& q : shown)
        EXPECT_EQ(q.colour, grey.ToARGB());
}

// One set of frame keys and the number of quads that drawing the window must give.
struct FrameCase
{
    const char* frame;
    size_t quads;
};

TEST_F(GuiContainerTest, FramedWindowsTileTheirPiecesInsideTheFrame)
{
    // The source is 30 x 30. Corners of 10 leave a middle strip of 30 - 2 * 10 = 10 to tile with,
    // while corners of 15 leave 30 - 2 * 15 = 0, and a tile without size could never fill the
    // frame.
    const FrameCase cases[] = {
        // 10 x 10 pieces in a 40 x 30 frame: 4 corners, 2 + 2 edges across, 1 + 1 down, 2 centres.
        {"WinEx = { WinSize = {40, 30}, AngleScrSize = {10, 10} }", 12},
        // No corner size: zero pieces, nothing to tile (the corners are empty quads).
        {"WinEx = { WinSize = {40, 30} }", 4},
        // Corners that use up the whole source leave edges without area: not tiled.
        {"WinEx = { WinSize = {40, 30}, AngleScrSize = {15, 15} }", 4},
    };
    int n = 0;
    for (const FrameCase& c : cases)
    {
        const std::string table = "F" + std::to_string(n++);
        WriteFile(table + ".gui", table +
                                      " = { Image = \"empty\", Pos = {100, 50}, SrcRect = {0, 0, 30, 30}, " +
                                      c.frame + " }");
        GuiContainer* window = mGui->CreateContainer(table + ".gui", table);
        // WinEx alone makes a window framed, even when no corner size is given.
        EXPECT_TRUE(window->HasFrame());
        const auto quads = Draw([&] { window->Render(); });
        EXPECT_EQ(quads.size(), c.quads) << c.frame;
        for (const auto& q : quads)
        {
            // The frame spans Pos to Pos + WinSize, 100 to 140 across and 50 to 80 down; no tile
            // may stick out.
            EXPECT_GE(q.x1, 100) << c.frame;
            EXPECT_LE(q.x2, 140) << c.frame;
            EXPECT_GE(q.y1, 50) << c.frame;
            EXPECT_LE(q.y2, 80) << c.frame;
        }
    }
    // Windows made earlier stay reachable through mGui by table name; F0 is the case with 10 x 10
    // corners, which cuts the source into a grid of three by three.
    const GuiWindowParts& parts = static_cast<GuiContainer*>(mGui->GetElement("F0"))->GetWindowParts();
    EXPECT_EQ(parts.bottomRight, Rect(20, 20, 30, 30));
    EXPECT_EQ(parts.top, Rect(10, 0, 20, 10));
    EXPECT_EQ(parts.centre, Rect(10, 10, 20, 20));
}

} // namespace
