// The options window over injected mouse input, read as the screens read it: one GUI message a
// frame, clicks passed to the dialog, the volumes followed every frame and "Options_OK" applied.

#include "../gui/GuiFixture.h"

#include "App/Application.h"
#include "GameGlobals.h"
#include "Gui/CursorManager.h"
#include "Gui/GuiButton.h"
#include "Gui/GuiCheckBox.h"
#include "Gui/GuiSlider.h"
#include "Gui/GuiTypes.h"
#include "OptionsDialog.h"
#include "Render/Sprite.h"
#include "Settings.h"
#include "Sound/SoundManager.h"
#include "TestAudio.h"
#include "TestFolders.h"

#include <filesystem>
#include <memory>
#include <string>

namespace
{

namespace fs = std::filesystem;

// Boxes 40 x 40 down the left, sliders with a 240-pixel track and a 32-pixel thumb (208 pixels
// of travel), the button below; the window at the origin, so offsets are screen positions.
const char* const kLayout = R"(
Options = { Pos = {0, 0}, HAlign = "left", VAlign = "top",
  { Type = "checkbox", Name = "Options_Windowed", Image = "empty", Pos = {10, 10}, Unchecked = {0, 0, 40, 40}, Checked = {40, 0, 80, 40} },
  { Type = "checkbox", Name = "Options_Cursor", Image = "empty", Pos = {10, 60}, Unchecked = {0, 0, 40, 40}, Checked = {40, 0, 80, 40} },
  { Type = "checkbox", Name = "Options_Tips", Image = "empty", Pos = {10, 110}, Unchecked = {0, 0, 40, 40}, Checked = {40, 0, 80, 40} },
  { Type = "slider", Name = "Options_Music", Image = "empty", Pos = {100, 10}, Track = {0, 0, 240, 24}, Full = {0, 24, 240, 48}, Thumb = {0, 48, 32, 80} },
  { Type = "slider", Name = "Options_Sound", Image = "empty", Pos = {100, 60}, Track = {0, 0, 240, 24}, Full = {0, 24, 240, 48}, Thumb = {0, 48, 32, 80} },
  { Type = "button", Name = "Options_OK", Image = "empty", Pos = {100, 200}, Normal = {0, 0, 200, 56} },
}
Other = { Pos = {0, 400}, HAlign = "left", VAlign = "top",
  { Type = "checkbox", Name = "options_cursor", Image = "empty", Pos = {0, 0}, Unchecked = {0, 0, 40, 40}, Checked = {40, 0, 80, 40} },
  { Type = "checkbox", Name = "OPTIONS_TIPS", Image = "empty", Pos = {100, 0}, Unchecked = {0, 0, 40, 40}, Checked = {40, 0, 80, 40} },
}
)";

// Pointer x on a slider at x 100 for a value.
int SliderX(float value)
{
    // The left edge of the slider, half the thumb's width, then the share of the travel: 0.25
    // gives 100 + 16 + 52 = 168. The cast drops fractions of a pixel, and one pixel is about 0.005
    // of the range, so checks on a dragged value allow 0.01.
    return 100 + 16 + static_cast<int>(value * 208.0f);
}

// The application with the test's renderer, so the display can switch.
class OptionsApp : public Application
{
public:
    OptionsApp(RenderSystem* renderer, bool windowed)
    {
        mRenderSystem = renderer;
        mWindowed = windowed;
    }
    // The fixture owns the renderer. This body runs before the base destructor, which therefore
    // finds no renderer in the member.
    ~OptionsApp() override { mRenderSystem = nullptr; }
};

// Each test gets fresh managers, an empty settings folder and a window built from kLayout. Tests
// move the pointer and press through Click or step by step, and ScreenFrame carries the resulting
// messages to the dialog the way a screen would.
class OptionsDialogTest : public guitest::GuiFixture
{
protected:
    void SetUp() override
    {
        StartManagers();
        // The file has to exist before the containers are built from it.
        WriteFile("options.gui", kLayout);
        OptionsDialog::Create();
        ASSERT_NE(g_optionsWindow, nullptr);
        mOther = mGui->CreateContainer("options.gui", "Other");
        // The text after the macro is evaluated only when the check fails, so the first report is
        // read only if there is one.
        ASSERT_TRUE(testplatform::Reports().empty()) << testplatform::Reports()[0].text;
    }

    // The managers the window works with, a settings folder of the test's own and a windowed
    // application.
    void StartManagers()
    {
        // Runs first because the application below is handed the fixture's renderer.
        GuiFixture::SetUp();
        testplatform::ResetAudio();
        mAppData = TestScratchFolder() / "appdata";
        // Clears what an earlier test saved, so a settings file found later was written by the
        // running test.
        fs::remove_all(mAppData);
        fs::create_directories(mAppData / "Vellmora");
        testplatform::SetAppDataFolder(mAppData.string());
        mSound = std::make_unique<SoundManager>(nullptr);
        mCursor = std::make_unique<CursorManager>();
        mApp = std::make_unique<OptionsApp>(mRenderer.get(), true);
        // Both are globals that outlive the test; TearDown puts the kept values back.
        mTips = g_tipsEnabled;
        mHintStep = g_hintStep;
        g_tipsEnabled = 1;
        g_hintStep = 0;
    }

    void TearDown() override
    {
        // The application holds a bare pointer to the fixture's renderer, so it goes before the
        // fixture is torn down.
        mApp.reset();
        mCursor.reset();
        GuiFixture::TearDown();
        // The window does not outlast the fixture's GUI, and Create keeps a window that it already
        // finds, so a pointer left here would reach the next test.
        g_optionsWindow = nullptr;
        mSound.reset();
        testplatform::ResetAudio();
        testplatform::ResetFolders();
        g_tipsEnabled = mTips;
        g_hintStep = mHintStep;
        EXPECT_TRUE(testplatform::Reports().empty());
    }

    // The window opened as the main menu opens it.
    void Open()
    {
        // Create leaves the window disabled and OK disables it again, so each new visit has to
        // pass through here.
        g_optionsWindow->SetDisabled(false);
        OptionsDialog::Fill(*mApp);
    }

    // One frame of a screen that shows the window.
    void ScreenFrame()
    {
        BeginFrame();
        GuiElement* message = mGui->GetMessage();
        // Other messages are still taken from the queue, one a frame, but have no effect.
        if (message != nullptr && message->GetState() == GUI_CLICKED)
        {
            // OnClick sees every click, OK included, and runs before Apply.
            OptionsDialog::OnClick(message);
            if (message->GetName() == "Options_OK")
                OptionsDialog::Apply(*mApp);
        }
        // Runs whether or not a message came, because dragging a slider has to be heard before any
        // click is complete.
        OptionsDialog::UpdateVolumes();
        EndFrame();
    }
    // Over, down, up; the pointer stays until the screen has read every message, then moves
    // away.
    void Click(int x, int y)
    {
        Pointer(x, y);
        ScreenFrame();
        Button(true);
        ScreenFrame();
        Button(false);
        // Messages can lag behind the input at one a frame, so the queue is drained here; the cap
        // of 20 frames ends the wait if it keeps filling.
        ScreenFrame();
        for (int i = 0; i < 20 && mGui->GetMessageCount() > 0; ++i)
            ScreenFrame();
        // This point lies outside the controls of both windows in kLayout.
        Pointer(700, 300);
        ScreenFrame();
    }

    // Null if the name is missing or belongs to another type of control. Tests on kLayout use the
    // result unchecked, since the layout defines every name they ask for.
    GuiCheckBox* Box(const char* name)
    {
        return dynamic_cast<GuiCheckBox*>(g_optionsWindow->GetElement(name));
    }
    GuiSlider* Slider(const char* name)
    {
        return dynamic_cast<GuiSlider*>(g_optionsWindow->GetElement(name));
    }
    fs::path SettingsFile() const { return mAppData / "Vellmora" / "Settings.dat"; }

    fs::path mAppData;
    std::unique_ptr<SoundManager> mSound;
    std::unique_ptr<CursorManager> mCursor;
    std::unique_ptr<OptionsApp> mApp;
    GuiContainer* mOther = nullptr;
    std::uint8_t mTips = 1;
    std::int32_t mHintStep = 0;
};

TEST_F(OptionsDialogTest, CreateMakesTheWindowOnceAndLeavesItDisabled)
{
    GuiContainer* window = g_optionsWindow;
    EXPECT_TRUE(window->IsDisabled());
    for (const char* name : {"Options_Windowed", "Options_Cursor", "Options_Tips", "Options_Music",
                             "Options_Sound", "Options_OK"})
        EXPECT_NE(window->GetElement(name), nullptr) << name;

    // Enabled first, so that the disabled state below can only come from the second Create.
    window->SetDisabled(false);
    OptionsDialog::Create();
    EXPECT_EQ(g_optionsWindow, window);
    EXPECT_TRUE(window->IsDisabled());

    // A disabled window takes no clicks.
    const bool ticked = Box("Options_Cursor")->IsChecked();
    // The middle of the cursor box, which spans 10 to 50 across and 60 to 100 down.
    Click(30, 80);
    EXPECT_EQ(Box("Options_Cursor")->IsChecked(), ticked);
}

TEST_F(OptionsDialogTest, FillSetsTheControlsFromTheLiveState)
{
    struct Case
    {
        bool windowed;
        bool systemCursor;
        std::uint8_t tips;
        float music;
        float sound;
    };
    // The two cases differ in every field, so a control that ignores the live state fails at least
    // one of them.
    for (const Case& c : {Case{true, false, 1, 0.25f, 0.75f}, Case{false, true, 0, 1.0f, 0.0f}})
    {
        // The display mode is given at construction, so each case needs its own application; it
        // shares the renderer with mApp.
        OptionsApp app(mRenderer.get(), c.windowed);
        mCursor->SetSystemCursor(c.systemCursor);
        g_tipsEnabled = c.tips;
        // Channel 1 is the music and channel 0 the sounds.
        mSound->SetVolume(c.music, 1);
        mSound->SetVolume(c.sound, 0);
        OptionsDialog::Fill(app);
        EXPECT_EQ(Box("Options_Windowed")->IsChecked(), c.windowed);
        EXPECT_EQ(Box("Options_Cursor")->IsChecked(), c.systemCursor);
        EXPECT_EQ(Box("Options_Tips")->IsChecked(), c.tips != 0);
        EXPECT_FLOAT_EQ(Slider("Options_Music")->GetValue(), c.music);
        EXPECT_FLOAT_EQ(Slider("Options_Sound")->GetValue(), c.sound);
        // Filling is no move of the sliders: the volumes stay.
        OptionsDialog::UpdateVolumes();
        EXPECT_FLOAT_EQ(mSound->GetVolume(1), c.music);
        EXPECT_FLOAT_EQ(mSound->GetVolume(0), c.sound);
    }
}

TEST_F(OptionsDialogTest, TheCursorFollowsItsBoxAtOnceAndIsSavedOnlyByOk)
{
    // Starting from the system cursor, Fill ticks the box and the first click unticks it.
    mCursor->SetSystemCursor(true);
    Open();
    Click(30, 80);
    EXPECT_FALSE(Box("Options_Cursor")->IsChecked());
    EXPECT_FALSE(mCursor->IsSystemCursor());
    Click(30, 80);
    EXPECT_TRUE(mCursor->IsSystemCursor());
    Click(30, 80);
    EXPECT_FALSE(mCursor->IsSystemCursor());
    // Three clicks have changed the live cursor, yet nothing is written before OK.
    EXPECT_FALSE(fs::exists(SettingsFile()));

    // The middle of the OK button, which spans 100 to 300 across and 200 to 256 down.
    Click(200, 228);
    EXPECT_TRUE(g_optionsWindow->IsDisabled());
    Settings saved;
    ASSERT_TRUE(saved.Load());
    EXPECT_EQ(saved.mSystemCursor, 0);
}

TEST_F(OptionsDialogTest, ATipsClickSilencesTheLevelsHintsEvenWhenTheBoxEndsTicked)
{
    g_tipsEnabled = 1;
    Open();
    Click(30, 130);
    EXPECT_EQ(g_hintStep, 100);
    EXPECT_EQ(g_tipsEnabled, 1); // taken only by OK
    // Moved off 100 so that the second click has to write it again, although that click ticks the
    // box.
    g_hintStep = 3;
    Click(30, 130);
    EXPECT_TRUE(Box("Options_Tips")->IsChecked());
    EXPECT_EQ(g_hintStep, 100);

    // The third click leaves the box unticked, and only that final state is taken over by OK.
    Click(30, 130);
    Click(200, 228);
    EXPECT_EQ(g_tipsEnabled, 0);
    Settings saved;
    ASSERT_TRUE(saved.Load());
    EXPECT_EQ(saved.mTips, 0);
}

TEST_F(OptionsDialogTest, VolumesFollowTheSlidersInTheFrameTheyMove)
{
    mSound->SetVolume(0.5f, 1);
    mSound->SetVolume(0.5f, 0);
    Open();
    // At 0.5 the thumb covers 204 to 236, so a press at 168 lands on the bare track and must bring
    // the thumb there at once.
    Pointer(SliderX(0.25f), 20);
    ScreenFrame();
    Button(true);
    ScreenFrame();
    EXPECT_NEAR(mSound->GetVolume(1), 0.25f, 0.01f);
    // The button is still down, so this move is a drag to 272.
    Pointer(SliderX(0.75f), 20);
    ScreenFrame();
    EXPECT_NEAR(mSound->GetVolume(1), 0.75f, 0.01f);
    Button(false);
    ScreenFrame();
    // Moving one slider must leave the other's volume alone; the second half checks the same the
    // other way round.
    EXPECT_FLOAT_EQ(mSound->GetVolume(0), 0.5f);

    Pointer(SliderX(0.0f), 70);
    ScreenFrame();
    Button(true);
    ScreenFrame();
    EXPECT_FLOAT_EQ(mSound->GetVolume(0), 0.0f);
    Button(false);
    ScreenFrame();
    EXPECT_NEAR(mSound->GetVolume(1), 0.75f, 0.01f);
    EXPECT_FALSE(fs::exists(SettingsFile()));

    Click(200, 228);
    Settings saved;
    ASSERT_TRUE(saved.Load());
    // Compared with the live volume, not with 0.75, because the slider's value depends on whole
    // pixels.
    EXPECT_FLOAT_EQ(saved.mMusicVolume, mSound->GetVolume(1));
    EXPECT_FLOAT_EQ(saved.mSoundVolume, 0.0f);
}

TEST_F(OptionsDialogTest, OkSwitchesTheDisplayOnlyWhenTheBoxAsksForTheOtherMode)
{
    Open();
    // Taken after setup, so that only display resets caused by the dialog are counted.
    const unsigned resets = testplatform::ResetCount();
    // The box still matches the current mode, so OK saves but does not reset the display.
    Click(200, 228);
    EXPECT_EQ(testplatform::ResetCount(), resets);
    EXPECT_TRUE(mApp->IsWindowed());
    Settings saved;
    ASSERT_TRUE(saved.Load());
    EXPECT_EQ(saved.mWindowed, 1);

    // OK has closed the window, so it is enabled and filled again before the next click.
    Open();
    Click(30, 30);
    EXPECT_FALSE(Box("Options_Windowed")->IsChecked());
    EXPECT_EQ(testplatform::ResetCount(), resets); // the box alone changes nothing
    Click(200, 228);
    EXPECT_EQ(testplatform::ResetCount(), resets + 1);
    EXPECT_FALSE(mApp->IsWindowed());
    // Loads into the same object, so the 1 read before must be replaced by the newly saved 0.
    ASSERT_TRUE(saved.Load());
    EXPECT_EQ(saved.mWindowed, 0);
    EXPECT_TRUE(g_optionsWindow->IsDisabled());
}

TEST_F(OptionsDialogTest, OnlyExactNamesAct)
{
    mCursor->SetSystemCursor(false);
    Open();
    // Boxes of another window whose names differ only in letter case.
    Click(20, 420);
    Click(120, 420);
    // The tick proves that the click reached the box, so the unchanged cursor is not the result of
    // a miss.
    EXPECT_TRUE(dynamic_cast<GuiCheckBox*>(mOther->GetElement("options_cursor"))->IsChecked());
    EXPECT_FALSE(mCursor->IsSystemCursor());
    EXPECT_EQ(g_hintStep, 0);
    // A click on the slider's track or the windowed box is no tips or cursor click.
    Click(SliderX(0.5f), 20);
    Click(30, 30);
    EXPECT_FALSE(mCursor->IsSystemCursor());
    EXPECT_EQ(g_hintStep, 0);
    // Called directly, because ScreenFrame never passes a null message on.
    OptionsDialog::OnClick(nullptr);
    EXPECT_FALSE(fs::exists(SettingsFile()));
}

} // namespace

namespace
{

// The hit rectangle is relative to the element's own position, so it is shifted before rectangles
// of different controls are compared.
Rect OnScreen(const GuiElement* element)
{
    Rect r = element->GetHitRect();
    r.Offset(element->GetPos());
    return r;
}

bool Overlap(const Rect& a, const Rect& b)
{
    // The comparisons are strict, so controls that only share an edge do not overlap: 10 to 50 and
    // 50 to 90 count as apart.
    return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

// The window of the data set, as the build makes it.
class OptionsDataTest : public OptionsDialogTest
{
protected:
    void SetUp() override
    {
        // Calls StartManagers instead of the base SetUp, which would write the test layout and
        // build the window from it.
        StartManagers();
        // Other tests leave their layout in the scratch folder, where it could be found in place
        // of the built one.
        fs::remove(TestScratchFolder() / "options.gui");
        const std::string run = std::string(BRANNOX_BINARY_DIR) + "/run/";
        mFiles->AddPath(run + "media");
        mFiles->AddPath(run + "fsdata");
        // Made again after the data folders, so the shipped sound lists are read, as in the game.
        mSound.reset();
        // The old manager is released on the line before, because the assignment alone would
        // construct the new one while the old one still existed.
        mSound = std::make_unique<SoundManager>(nullptr);
        mSound->LoadScript("audiolist1.audio", "audiolist1");
    }
};

TEST_F(OptionsDataTest, TheBuiltWindowHoldsEveryControlApartInsideItsFrame)
{
    OptionsDialog::Create();
    ASSERT_NE(g_optionsWindow, nullptr);
    ASSERT_TRUE(testplatform::Reports().empty()) << testplatform::Reports()[0].text;
    ASSERT_NE(g_optionsWindow->GetBackground(), nullptr);
    EXPECT_NE(g_optionsWindow->GetBackground()->GetTexture(), nullptr);
    const Vector2 size = g_optionsWindow->GetWindowParts().winSize;
    const Rect frame(g_optionsWindow->GetPos().x, g_optionsWindow->GetPos().y,
                     g_optionsWindow->GetPos().x + size.x, g_optionsWindow->GetPos().y + size.y);
    // Controls take their places in the window's update.
    Open();
    Frame();
    // Centred in the game area.
    EXPECT_EQ(frame.x1 + frame.x2, 800.0f);
    // The two edges add up to twice the centre, so 800 and 600 put the centre at 400, 300.
    EXPECT_EQ(frame.y1 + frame.y2, 600.0f);

    std::vector<GuiElement*> controls{
        Box("Options_Windowed"), Box("Options_Cursor"),
        Box("Options_Tips"),     Slider("Options_Music"),
        Slider("Options_Sound"), dynamic_cast<GuiButton*>(g_optionsWindow->GetElement("Options_OK"))};
    for (std::size_t i = 0; i < controls.size(); ++i)
    {
        ASSERT_NE(controls[i], nullptr) << i;
        const Rect r = OnScreen(controls[i]);
        EXPECT_GT(r.x2, r.x1) << controls[i]->GetName();
        EXPECT_GE(r.x1, frame.x1) << controls[i]->GetName();
        EXPECT_GE(r.y1, frame.y1) << controls[i]->GetName();
        EXPECT_LE(r.x2, frame.x2) << controls[i]->GetName();
        EXPECT_LE(r.y2, frame.y2) << controls[i]->GetName();
        // Comparing only with earlier controls covers each pair once, and those have already
        // passed the null check.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(Overlap(r, OnScreen(controls[j])))
                << controls[i]->GetName() << " " << controls[j]->GetName();
    }

    // Drawn over a screen: every control shows, and nothing is missing on the way.
    const auto quads = Draw([&] { g_optionsWindow->Render(); });
    EXPECT_GT(quads.size(), 12u);
    EXPECT_TRUE(testplatform::Reports().empty());
}

} // namespace
