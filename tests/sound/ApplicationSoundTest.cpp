// The sound manager in the application: it joins the start-up, and window activation pauses
// and resumes it.

#include "App/Application.h"
#include "Sound/SoundManager.h"
#include "TestAudio.h"
#include "TestPlatform.h"
#include "TestWindow.h"

#include <gtest/gtest.h>

namespace
{

// WndProc is made public here so that the test can deliver window messages by hand.
class SilentApp : public Application
{
public:
    using Application::WndProc;

protected:
    // The refusal lets Run come back to the test, which expects 0 from it and a sound manager that
    // is still alive.
    bool OnInit() override { return false; }
};

TEST(ApplicationSoundTest, ActivationPausesAndResumesTheSound)
{
    testplatform::ResetWindowing();
    testplatform::ResetClock();
    testplatform::ResetAudio();
    testplatform::ClearReports();
    // Counted before the application exists, so the comparison after the delete leaves out buffers
    // that were already there.
    const int liveBefore = testplatform::LiveSoundBuffers();
    auto* app = new SilentApp();
    ASSERT_EQ(app->Run("Probe", 800, 600, true, 0), 0);
    SoundManager* sound = SoundManager::mSingleton;
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->HasDevice());
    EXPECT_TRUE(sound->IsStreamThreadRunning());
    // Two different levels, so the check after the resume shows that each index got its own value
    // back.
    sound->SetVolume(0.6f, 0);
    sound->SetVolume(0.3f, 1);

    const platform::WindowHandle window = app->GetWindow();
    app->WndProc(window, platform::WM_KILLFOCUS, 0, 0); // losing the focus does not pause
    EXPECT_EQ(sound->GetVolume(0), 0.6f);
    app->WndProc(window, platform::WM_ACTIVATE, platform::WA_INACTIVE, 0);
    // While paused, GetVolume reports 0 rather than the level that was set.
    EXPECT_EQ(sound->GetVolume(0), 0.0f);
    EXPECT_EQ(sound->GetVolume(1), 0.0f);
    // Active again, even while minimised (the high word).
    app->WndProc(window, platform::WM_ACTIVATE, platform::WA_CLICKACTIVE | (1u << 16), 0);
    EXPECT_EQ(sound->GetVolume(0), 0.6f);
    EXPECT_EQ(sound->GetVolume(1), 0.3f);

    // From here on the sound pointer must not be used; the next check goes through mSingleton.
    delete app;
    EXPECT_EQ(SoundManager::mSingleton, nullptr);
    EXPECT_EQ(testplatform::LiveSoundBuffers(), liveBefore);
    EXPECT_TRUE(testplatform::Reports().empty());
    testplatform::ResetWindowing();
}

} // namespace
