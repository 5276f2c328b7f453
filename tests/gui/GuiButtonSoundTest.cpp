#include "GuiFixture.h"

#include "OggFixture.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"
#include "TestAudio.h"

namespace
{

// Two buttons side by side with a hover and a click sound of two voices each.
const char* const kLayout = R"(
Sounds = {
  { Type = "button", Name = "Loud", Image = "empty", Pos = {0, 0}, Normal = {0, 0, 50, 20},
    SoundHover = "hover", SoundPressed = "click" },
  { Type = "button", Name = "Other", Image = "empty", Pos = {100, 0}, Normal = {0, 0, 50, 20},
    SoundHover = "nothing" },
})";

class GuiButtonSoundTest : public guitest::GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        testplatform::ResetAudio();
        const int rate = 22050;
        WriteFile("beep.ogg", EncodeOgg(TestSignal(4000, 1, rate), 1, rate));
        WriteFile("audiolist.audio", R"(audiolist = {
            {Name = "hover", File = "beep.ogg", Cache = 2},
            {Name = "click", File = "beep.ogg", Cache = 2},
        })");
        mSound = std::make_unique<SoundManager>(nullptr);
        mHover = mSound->GetByName("hover", false);
        mClick = mSound->GetByName("click", false);
        ASSERT_TRUE(mHover && mClick);
        mWindow = MakeWindow("sounds.gui", "Sounds", kLayout);
    }
    void TearDown() override
    {
        GuiFixture::TearDown();
        mSound.reset();
        testplatform::ResetAudio();
    }

    void Step(int x, int y, bool down)
    {
        Pointer(x, y);
        Button(down);
        Frame();
    }
    int Voices(Sound* sound) { return (sound->IsPlaying(0) ? 1 : 0) + (sound->IsPlaying(1) ? 1 : 0); }

    std::unique_ptr<SoundManager> mSound;
    Sound* mHover = nullptr;
    Sound* mClick = nullptr;
    GuiContainer* mWindow = nullptr;
};

TEST_F(GuiButtonSoundTest, HoverAndClickSoundOnceForEachChange)
{
    Step(300, 300, false);
    DrainMessages();
    Step(10, 10, false);
    EXPECT_EQ(Voices(mHover), 1);
    EXPECT_EQ(Voices(mClick), 0);
    // Still over it: no second hover sound.
    Step(10, 10, false);
    Step(10, 10, true);
    EXPECT_EQ(Voices(mHover), 1);
    EXPECT_EQ(Voices(mClick), 0);
    Step(10, 10, false);
    EXPECT_EQ(Voices(mClick), 1);
    Step(10, 10, false);
    EXPECT_EQ(Voices(mClick), 1);
    // Out and in again: the hover sound again.
    Step(300, 300, false);
    Step(300, 300, false);
    Step(10, 10, false);
    EXPECT_EQ(Voices(mHover), 2);
    // A button whose sound no list holds is silent, and nothing is reported for it.
    Step(110, 10, false);
    EXPECT_TRUE(testplatform::Reports().empty());
}

TEST_F(GuiButtonSoundTest, WithABacklogTheSoundWaitsForTheButtonsTurn)
{
    // First frame: both buttons and the window post 4, and the first entry goes. The hover then
    // waits behind the other two.
    Step(300, 300, false);
    Step(10, 10, false);
    EXPECT_EQ(Voices(mHover), 0);
    Step(10, 10, false);
    EXPECT_EQ(Voices(mHover), 0);
    Step(10, 10, false);
    // Now the button's entry is the oldest and its state is still 3.
    EXPECT_EQ(Voices(mHover), 1);
}

} // namespace
