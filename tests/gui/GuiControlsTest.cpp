/*
 * Checks the checkbox, the sliders and the image through one shared layout, from simulated pointer
 * input to value, position and drawn quads. The fixture builds the window afresh for each test,
 * keeps typed pointers to its controls and parks the pointer away from them. Tests then move on
 * with Step, one frame at a time, so a press or a drag is a sequence of steps and what matters is
 * the change from one to the next.
 */
#include "GuiFixture.h"

#include "Gui/GuiCheckBox.h"
#include "Gui/GuiImage.h"
#include "Gui/GuiSlider.h"
#include "Render/Sprite.h"

#include <cmath>

namespace
{

// "Cover" comes first and lies over all the others, so it would be first in line for their input
// if it accepted any. The two checkbox pictures differ in size and source position so that a drawn
// quad shows which was used. "Stuck" has a thumb as long as its track, which leaves no travel.
const char* const kLayout = R"(
Controls = {
  { Type = "image", Name = "Cover", Image = "empty", Pos = {0, 0}, SrcRect = {0, 0, 400, 400} },
  { Type = "checkbox", Name = "Opt", Image = "empty", Pos = {10, 10},
    Checked = {0, 0, 20, 20}, Unchecked = {20, 0, 36, 16} },
  { Type = "slider", Name = "Volume", Image = "empty", Pos = {50, 50},
    Track = {0, 0, 100, 10}, Full = {0, 10, 100, 20}, Thumb = {0, 20, 10, 30} },
  { Type = "slider", Name = "Tall", Image = "empty", Pos = {200, 50}, Horizontal = 0,
    Track = {0, 0, 10, 100}, Thumb = {0, 0, 10, 20} },
  { Type = "slider", Name = "Stuck", Image = "empty", Pos = {50, 200},
    Track = {0, 0, 10, 10}, Thumb = {0, 0, 10, 10} },
}
)";

class GuiControlsTest : public guitest::GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        mWindow = MakeWindow("controls.gui", "Controls", kLayout);
        mBox = static_cast<GuiCheckBox*>(mWindow->GetElement("opt"));
        mVolume = static_cast<GuiSlider*>(mWindow->GetElement("volume"));
        mTall = static_cast<GuiSlider*>(mWindow->GetElement("tall"));
        mStuck = static_cast<GuiSlider*>(mWindow->GetElement("stuck"));
        mCover = static_cast<GuiImage*>(mWindow->GetElement("cover"));
        // A name that is not found gives null, which the casts keep and this catches. The casts do
        // not check the type, so the names must match the types in the layout.
        ASSERT_TRUE(mBox && mVolume && mTall && mStuck && mCover);
        // Outside the 400 x 400 cover, hence off every control.
        Pointer(700, 500);
        Frame();
    }

    // Pointer and button are set before the frame that reads them. To press, call it once with the
    // button up and then with it down.
    void Step(int x, int y, bool down)
    {
        Pointer(x, y);
        Button(down);
        Frame();
    }

    GuiContainer* mWindow = nullptr;
    GuiCheckBox* mBox = nullptr;
    GuiSlider* mVolume = nullptr;
    GuiSlider* mTall = nullptr;
    GuiSlider* mStuck = nullptr;
    GuiImage* mCover = nullptr;
};

TEST_F(GuiControlsTest, CheckBoxFlipsOncePerPress)
{
    // The hit rectangle comes from "Unchecked".
    EXPECT_EQ(mBox->GetHitRect(), Rect(0, 0, 16, 16));
    EXPECT_FALSE(mBox->IsChecked());
    Step(15, 15, false);
    Step(15, 15, true);
    // The flip comes with the press, not the release.
    EXPECT_TRUE(mBox->IsChecked());
    // Holding, leaving with the button down and coming back are all the same press, so none of
    // them flips the box again.
    Step(15, 15, true);
    Step(100, 15, true);
    Step(15, 15, true);
    EXPECT_TRUE(mBox->IsChecked());
    Step(15, 15, false);
    EXPECT_TRUE(mBox->IsChecked());
    EXPECT_EQ(mBox->GetState(), GUI_CLICKED);
    Step(15, 15, true);
    EXPECT_FALSE(mBox->IsChecked());

    const auto unchecked = Draw([&] { mBox->Render(); });
    ASSERT_EQ(unchecked.size(), 1u);
    // Source x 20 and width 16 belong to "Unchecked"; x 0 and width 20 below belong to "Checked".
    EXPECT_EQ(unchecked[0].u1, 20);
    EXPECT_EQ(unchecked[0].x2 - unchecked[0].x1, 16);
    mBox->SetChecked(true);
    const auto checked = Draw([&] { mBox->Render(); });
    ASSERT_EQ(checked.size(), 1u);
    EXPECT_EQ(checked[0].u1, 0);
    EXPECT_EQ(checked[0].x2 - checked[0].x1, 20);
}

TEST_F(GuiControlsTest, SliderFollowsTheDraggedThumbAndStopsAtItsEnds)
{
    EXPECT_EQ(mVolume->GetValue(), 0);
    EXPECT_EQ(mVolume->GetThumbPos().x, 50);
    EXPECT_EQ(mVolume->GetThumbPos().y, 50);
    Step(55, 55, false);
    Step(55, 55, true);
    // Pressed exactly at the thumb's centre, (55 - 50 - 5) / 90 = 0, so nothing moves and no
    // change is reported.
    EXPECT_EQ(mVolume->GetValue(), 0);
    EXPECT_FALSE(mVolume->IsChanged());

    // The thumb's centre follows the pointer: value (x - 50 - 5) / 90.
    Step(100, 55, true);
    EXPECT_FLOAT_EQ(mVolume->GetValue(), 0.5f);
    EXPECT_TRUE(mVolume->IsChanged());
    // Reading the flag clears it, so each change is reported once.
    EXPECT_FALSE(mVolume->IsChanged());
    EXPECT_FLOAT_EQ(mVolume->GetThumbPos().x, 95);
    // The fill ends at the middle of the thumb: 95 + 5 - 50 = 50.
    EXPECT_FLOAT_EQ(mVolume->GetFillLength(), 50);

    const auto quads = Draw([&] { mVolume->Render(); });
    // Track, filled part and thumb, in that order; the source rows 10 and 20 identify "Full" and
    // "Thumb".
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].x2 - quads[0].x1, 100);
    EXPECT_EQ(quads[1].x2 - quads[1].x1, 50);
    EXPECT_EQ(quads[1].v1, 10);
    EXPECT_EQ(quads[2].x1, 95);
    EXPECT_EQ(quads[2].v1, 20);

    // Beyond the ends the value stays at 1 or 0, still held while off the track.
    Step(700, 300, true);
    EXPECT_EQ(mVolume->GetValue(), 1);
    EXPECT_TRUE(mVolume->IsChanged());
    Step(750, 300, true);
    // The pointer moved but the value was already at its end, and only a new value counts as a
    // change.
    EXPECT_FALSE(mVolume->IsChanged());
    Step(-100, 55, true);
    EXPECT_EQ(mVolume->GetValue(), 0);
    Step(-100, 55, false);
    Step(100, 55, false);
    // After the release the pointer passes over the track without moving the thumb.
    EXPECT_EQ(mVolume->GetValue(), 0);

    mVolume->SetValue(1.5f);
    EXPECT_EQ(mVolume->GetValue(), 1);
    // Setting the value from code is limited to 0..1 as well, but is not reported as a change by
    // the user.
    EXPECT_FALSE(mVolume->IsChanged());
    EXPECT_FLOAT_EQ(mVolume->GetThumbPos().x, 140);
    mVolume->SetValue(-2.0f);
    EXPECT_EQ(mVolume->GetValue(), 0);
}

TEST_F(GuiControlsTest, VerticalSliderRunsDown)
{
    // Track 100 high, thumb 20: value (y - 50 - 10) / 80.
    Step(205, 60, false);
    Step(205, 60, true);
    Step(205, 100, true);
    // (100 - 50 - 10) / 80 = 0.5, which puts the thumb at 50 + 0.5 * 80 = 90; x keeps the track's
    // 200.
    EXPECT_FLOAT_EQ(mTall->GetValue(), 0.5f);
    EXPECT_FLOAT_EQ(mTall->GetThumbPos().x, 200);
    EXPECT_FLOAT_EQ(mTall->GetThumbPos().y, 90);
    EXPECT_FLOAT_EQ(mTall->GetFillLength(), 50);
}

TEST_F(GuiControlsTest, SliderWithoutTravelKeepsItsValue)
{
    // A track no longer than its thumb: no division by zero, no NaN reported as a change.
    Step(55, 205, false);
    Step(55, 205, true);
    Step(80, 205, true);
    EXPECT_EQ(mStuck->GetValue(), 0);
    EXPECT_FALSE(mStuck->IsChanged());
    // A value set from code is kept although the thumb cannot show it, and the held pointer must
    // not overwrite it in the next step.
    mStuck->SetValue(0.7f);
    Step(55, 205, true);
    EXPECT_FLOAT_EQ(mStuck->GetValue(), 0.7f);
    EXPECT_FALSE(mStuck->IsChanged());
    EXPECT_FALSE(std::isnan(mStuck->GetThumbPos().x));
}

TEST_F(GuiControlsTest, ImageNeverTakesInputNorBlocksTheControlsUnderIt)
{
    // The layout has no key for this: an image is disabled from the start.
    EXPECT_TRUE(mCover->IsDisabled());
    EXPECT_EQ(mCover->GetSprite()->GetSrcRect(), Rect(0, 0, 400, 400));
    // Empties the queue so that the check below sees just what the next two steps posted.
    DrainMessages();
    Step(15, 15, false);
    Step(15, 15, true);
    EXPECT_EQ(mCover->GetState(), GUI_NORMAL);
    EXPECT_FALSE(mGui->IsQueued(mCover));
    EXPECT_TRUE(mBox->IsChecked());

    mWindow->SetPos(Vector2(30, 40));
    // Being disabled does not stop the image from following its window, which happens in this
    // frame.
    Frame();
    const auto quads = Draw([&] { mCover->Render(); });
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].x1, 30);
    EXPECT_EQ(quads[0].y1, 40);
    mCover->SetColour(Colour(1, 0, 0, 1));
    // The colour reaches the sprite at once, without a frame in between.
    EXPECT_EQ(mCover->GetSprite()->GetColour().ToARGB(), Colour(1, 0, 0, 1).ToARGB());
}

} // namespace
