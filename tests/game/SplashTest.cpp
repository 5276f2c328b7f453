// The splash on the stepped clock and injected clicks: which pictures it shows in which order,
// the fades, the skips, the hand-over to the menu and the drawn quads.

#include "../gui/GuiFixture.h"

#include "GameGlobals.h"
#include "Render/Sprite.h"
#include "Render/Texture.h"
#include "Splash.h"
#include "StoredPng.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

// Stands in for the main menu: it is what the splash hands over to.
struct MenuProbe
{
    void Show(bool playMusic)
    {
        shows.push_back(playMusic);
        g_currentScreen = SCREEN_MAIN_MENU;
    }
    std::vector<bool> shows;
};

class SplashTest : public guitest::GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        mScreen = g_currentScreen;
        g_currentScreen = SCREEN_LOADING;
        RemovePictures();
    }
    void TearDown() override
    {
        RemovePictures();
        GuiFixture::TearDown();
        g_currentScreen = mScreen;
        EXPECT_TRUE(testplatform::Reports().empty());
    }

    // The scratch folder is the process's: pictures of an earlier test would be found first.
    static void RemovePictures()
    {
        for (const char* name : {"splash1.jpg", "splash2.jpg", "logo1.jpg", "logo2.jpg", "logo3.jpg"})
            std::filesystem::remove(TestScratchFolder() / name);
    }

    // Full-screen pictures at half the game area's size, logos of their own sizes.
    static void WriteAll()
    {
        WriteFile("splash1.jpg", testimage::MakePng(400, 300));
        WriteFile("splash2.jpg", testimage::MakePng(400, 300));
        WriteFile("logo1.jpg", testimage::MakePng(200, 100));
        WriteFile("logo2.jpg", testimage::MakePng(300, 120));
        WriteFile("logo3.jpg", testimage::MakePng(100, 60));
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (unsigned i = 0; i < splash.GetItems().mUsed; ++i)
            names.push_back(splash.GetItems().mData[i].mSprite->GetImageName());
        return names;
    }

    // One frame of the application while the splash is current; click presses the left button
    // in this frame.
    bool Step(double seconds, bool click = false)
    {
        Button(click);
        testplatform::AdvanceSeconds(seconds);
        mTimer->Update();
        mInput->Update();
        return splash.Update(menu);
    }
    // Frames of the given length until the shown picture changes or the menu opens; the
    // seconds that took.
    double RunPicture(double seconds)
    {
        const std::int32_t index = splash.GetIndex();
        double elapsed = 0.0;
        for (int i = 0; i < 10000; ++i)
        {
            elapsed += seconds;
            if (!Step(seconds) || splash.GetIndex() != index)
                break;
        }
        return elapsed;
    }

    Splash splash;
    MenuProbe menu;
    std::int32_t mScreen = 0;
};

TEST_F(SplashTest, LoadTakesTheFullScreenPicturesThenTheLogosAndCentresThem)
{
    WriteAll();
    const unsigned slept = testplatform::SleptMilliseconds();
    splash.Load();
    EXPECT_EQ(g_currentScreen, SCREEN_SPLASH);
    EXPECT_EQ(testplatform::SleptMilliseconds() - slept, 100u);
    EXPECT_EQ(Names(), (std::vector<std::string>{"splash2.jpg", "splash1.jpg", "logo1.jpg", "logo2.jpg",
                                                 "logo3.jpg"}));
    const Splash::SplashItem* items = splash.GetItems().mData;
    EXPECT_TRUE(items[0].mFullScreen);
    EXPECT_TRUE(items[1].mFullScreen);
    EXPECT_FALSE(items[2].mFullScreen);
    EXPECT_EQ(items[2].mSprite->GetPos().x, 300.0f);
    EXPECT_EQ(items[2].mSprite->GetPos().y, 250.0f);
    EXPECT_EQ(items[3].mSprite->GetPos().x, 250.0f);
    EXPECT_EQ(items[3].mSprite->GetPos().y, 240.0f);
    EXPECT_EQ(items[4].mSprite->GetPos().x, 350.0f);
    EXPECT_EQ(items[4].mSprite->GetPos().y, 270.0f);
    EXPECT_EQ(splash.GetIndex(), 0);
    EXPECT_EQ(splash.GetAlpha(), 0.0f);
    EXPECT_EQ(splash.GetSpeed(), 3.0f);
}

TEST_F(SplashTest, MissingAndUndecodablePicturesAreLeftOut)
{
    WriteFile("splash1.jpg", testimage::MakePng(400, 300));
    WriteFile("logo1.jpg", "not a picture at all");
    WriteFile("logo3.jpg", testimage::MakePng(100, 60));
    splash.Load();
    EXPECT_EQ(Names(), (std::vector<std::string>{"splash1.jpg", "logo3.jpg"}));
    EXPECT_TRUE(splash.GetItems().mData[0].mFullScreen);
    EXPECT_FALSE(splash.GetItems().mData[1].mFullScreen);
}

TEST_F(SplashTest, WithoutPicturesTheFirstUpdateOpensTheMenu)
{
    splash.Load();
    EXPECT_EQ(splash.GetItems().mUsed, 0u);
    Draw([&] { splash.Draw(); }); // nothing to draw, and no report
    EXPECT_FALSE(Step(1.0 / 60.0));
    EXPECT_EQ(menu.shows, std::vector<bool>{true});
    EXPECT_EQ(g_currentScreen, SCREEN_MAIN_MENU);
}

TEST_F(SplashTest, EachPictureRunsTenThirdsOfASecondAndTheMenuOpensAfterTheLast)
{
    WriteAll();
    splash.Load();
    const double frame = 1.0 / 60.0;
    double total = 0.0;
    for (int picture = 0; picture < 5; ++picture)
    {
        EXPECT_EQ(splash.GetIndex(), picture);
        const double shown = RunPicture(frame);
        EXPECT_NEAR(shown, 10.0 / 3.0, 2.5 * frame) << picture;
        total += shown;
        EXPECT_EQ(menu.shows.empty(), picture < 4) << picture;
    }
    EXPECT_NEAR(total, 50.0 / 3.0, 10 * frame);
    EXPECT_EQ(menu.shows, std::vector<bool>{true});
    EXPECT_EQ(g_currentScreen, SCREEN_MAIN_MENU);
}

TEST_F(SplashTest, TheFadeRisesHoldsAndFalls)
{
    WriteAll();
    splash.Load();
    // A third of a second in, fully shown.
    for (int i = 0; i < 4; ++i)
        Step(1.0 / 12.0);
    EXPECT_NEAR(splash.GetAlpha(), 1.0f, 1e-4f);
    // Still rising through the hold up to 5, then falling from the frame that passes it.
    for (int i = 0; i < 13; ++i)
        Step(0.1);
    EXPECT_NEAR(splash.GetAlpha(), 4.9f, 1e-4f);
    EXPECT_EQ(splash.GetSpeed(), 3.0f);
    Step(0.1);
    EXPECT_NEAR(splash.GetAlpha(), 5.2f, 1e-4f);
    EXPECT_EQ(splash.GetSpeed(), -3.0f);
    Step(0.1);
    EXPECT_NEAR(splash.GetAlpha(), 4.9f, 1e-4f);
    EXPECT_EQ(splash.GetIndex(), 0);
}

TEST_F(SplashTest, AClickSkipsToTheNextPictureInItsFrame)
{
    WriteAll();
    splash.Load();
    for (int i = 0; i < 60; ++i)
        Step(1.0 / 60.0);
    ASSERT_EQ(splash.GetIndex(), 0);
    EXPECT_TRUE(Step(1.0 / 60.0, true));
    EXPECT_EQ(splash.GetIndex(), 1);
    EXPECT_EQ(splash.GetAlpha(), 0.0f);
    EXPECT_EQ(splash.GetSpeed(), 3.0f);
    // The button held down is no second click.
    EXPECT_TRUE(Step(1.0 / 60.0, true));
    EXPECT_EQ(splash.GetIndex(), 1);

    // Early in a fade-in a long frame lifts the level above 0 again: the same picture starts
    // its fade anew.
    Step(1.0 / 60.0);
    EXPECT_TRUE(Step(0.05, true));
    EXPECT_EQ(splash.GetIndex(), 1);
    EXPECT_NEAR(splash.GetAlpha(), 0.05f, 1e-4f);
    Step(1.0 / 60.0);

    // A click on the last picture opens the menu in that very frame.
    for (int next = 2; next <= 4; ++next)
    {
        Step(1.0 / 60.0);
        EXPECT_TRUE(Step(1.0 / 60.0, true));
        EXPECT_EQ(splash.GetIndex(), next);
    }
    Step(1.0 / 60.0);
    EXPECT_TRUE(menu.shows.empty());
    EXPECT_FALSE(Step(1.0 / 60.0, true));
    EXPECT_EQ(menu.shows, std::vector<bool>{true});
}

TEST_F(SplashTest, FullScreenPicturesAreStretchedAndLogosKeepTheirSize)
{
    WriteAll();
    splash.Load();
    // Halfway into the fade-in.
    Step(1.0 / 6.0);
    auto quads = Draw([&] { splash.Draw(); });
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].x1, 0.0f);
    EXPECT_EQ(quads[0].y1, 0.0f);
    EXPECT_EQ(quads[0].x2, 800.0f);
    EXPECT_EQ(quads[0].y2, 600.0f);
    EXPECT_NEAR(static_cast<int>(quads[0].colour >> 24), 127, 1);
    EXPECT_EQ(quads[0].colour & 0xFFFFFFu, 0xFFFFFFu);

    // During the hold the level is above 1; it is drawn opaque.
    for (int i = 0; i < 10; ++i)
        Step(0.1);
    ASSERT_GT(splash.GetAlpha(), 1.0f);
    quads = Draw([&] { splash.Draw(); });
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].colour >> 24, 0xFFu);

    // The first logo, 200 x 100, centred on the game area.
    Step(1.0 / 60.0, true);
    Step(1.0 / 60.0);
    Step(1.0 / 60.0, true);
    ASSERT_EQ(splash.GetIndex(), 2);
    Step(0.5);
    quads = Draw([&] { splash.Draw(); });
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].x1, 300.0f);
    EXPECT_EQ(quads[0].y1, 250.0f);
    EXPECT_EQ(quads[0].x2, 500.0f);
    EXPECT_EQ(quads[0].y2, 350.0f);
    EXPECT_EQ(quads[0].colour >> 24, 0xFFu);
}

} // namespace

namespace
{

// The splash on the pictures the build draws.
class SplashDataTest : public SplashTest
{
protected:
    void SetUp() override
    {
        SplashTest::SetUp();
        const std::string run = std::string(BRANNOX_BINARY_DIR) + "/run/";
        mFiles->AddPath(run + "media");
        mFiles->AddPath(run + "fsdata");
    }
};

TEST_F(SplashDataTest, TheBuiltPicturesFillTheScreenAndTheLogosFitInIt)
{
    splash.Load();
    ASSERT_EQ(Names(), (std::vector<std::string>{"splash2.jpg", "splash1.jpg", "logo1.jpg", "logo2.jpg",
                                                 "logo3.jpg"}));
    for (unsigned i = 0; i < splash.GetItems().mUsed; ++i)
    {
        const Sprite* sprite = splash.GetItems().mData[i].mSprite;
        const Rect& src = sprite->GetSrcRect();
        if (i < 2)
        {
            EXPECT_EQ(src.x2, 800.0f) << i;
            EXPECT_EQ(src.y2, 600.0f) << i;
            continue;
        }
        // Centred, whole on screen, and on a transparent ground so no box shows around them.
        EXPECT_GE(sprite->GetPos().x, 0.0f) << i;
        EXPECT_GE(sprite->GetPos().y, 0.0f) << i;
        EXPECT_EQ(sprite->GetPos().x * 2 + src.x2, 800.0f) << i;
        EXPECT_EQ(sprite->GetPos().y * 2 + src.y2, 600.0f) << i;
        const std::vector<std::uint32_t> texels =
            testplatform::TextureTexels(sprite->GetTexture()->GetDeviceTexture());
        ASSERT_FALSE(texels.empty()) << i;
        EXPECT_LT(texels.front() >> 24, 16u) << i;
        EXPECT_GT(texels[texels.size() / 2 + static_cast<std::size_t>(src.x2) / 2] >> 24, 200u) << i;
    }
}

} // namespace
