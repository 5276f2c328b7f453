// The map's layouts, story, effects and pictures as the build makes them, run through the map
// screen itself: they load without a report, every socket has both looks, the story fits the
// screen, and the effects that end the map's phases do end, so each sequence runs to its end.

#include "../gui/GuiFixture.h"
#include "BuiltData.h"

#include "GameGlobals.h"
#include "MapScreen.h"

#include "Gui/GuiContainer.h"
#include "Gui/GuiElement.h"
#include "Gui/GuiImage.h"
#include "Particle/ParticleManager.h"
#include "Render/Sprite.h"
#include "Sound/SoundManager.h"

#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace
{

// Passed to MapScreen::Update in place of the play screen; the count of Start calls tells a test
// when the map hands over to play.
struct GameProbe
{
    void Start() { ++starts; }
    int starts = 0;
};

struct MenuProbe
{
    void Show(bool) { ++shows; }
    int shows = 0;
};

class MapData : public guitest::GuiFixture
{
protected:
    void SetUp() override
    {
        // A failed ASSERT here skips the test body, but TearDown still runs, so its resets must
        // cope with null pointers.
        ASSERT_TRUE(builtdata::Made("fsdata"));
        GuiFixture::SetUp();
        // mFiles comes from GuiFixture::SetUp, and the folders must be added before the sound
        // script and the map load from them.
        builtdata::AddFolders(*mFiles);
        mParticles = std::make_unique<ParticleManager>();
        mSounds = std::make_unique<SoundManager>(nullptr);
        mSounds->LoadScript("audiolist1.audio", "audiolist1");
        mMap = std::make_unique<MapScreen>();
        mMap->Load();
        ASSERT_TRUE(testplatform::Reports().empty()) << guitest::ReportDescriptions()[0];
    }

    void TearDown() override
    {
        // Reverse of the creation order: the map goes while the sound and particle managers still
        // exist.
        mMap.reset();
        mSounds.reset();
        mParticles.reset();
        GuiFixture::TearDown();
        g_currentScreen = SCREEN_LOADING;
    }

    // Frames of the map until done() holds or the seconds have passed; the seconds it took.
    template <class F> double RunUntil(F&& done, double limit)
    {
        double t = 0.0;
        // done() is asked before the first frame, so a condition that already holds gives 0.
        // Running out of time is no failure here: the result is then at least limit, so callers
        // check it against a smaller bound, such as 15 s against 30.
        while (!done() && t < limit)
        {
            Frame();
            t += 1.0 / 60.0;
        }
        return t;
    }

    void Frame()
    {
        BeginFrame(1.0 / 60.0);
        mMap->Update(game, menu);
        Draw([&] { mMap->Render(); });
        EndFrame();
    }

    std::unique_ptr<ParticleManager> mParticles;
    std::unique_ptr<SoundManager> mSounds;
    std::unique_ptr<MapScreen> mMap;
    GameProbe game;
    MenuProbe menu;
};

TEST_F(MapData, EverySocketHasBothLooksOnTheDoor)
{
    GuiContainer* door = mMap->GetDoorWindow();
    ASSERT_NE(door, nullptr);
    ASSERT_NE(door->GetBackground(), nullptr);
    EXPECT_GT(mMap->GetDoorLiftLimit(), 0.0f);
    const Rect& doorSrc = door->GetBackground()->GetSrcRect();
    for (int n = 1; n <= 4; ++n)
    {
        SCOPED_TRACE(n);
        auto* image = dynamic_cast<GuiImage*>(door->GetElement("DoorBut0" + std::to_string(n)));
        ASSERT_NE(image, nullptr);
        ASSERT_NE(image->GetSprite(), nullptr);
        // A copy, because a reference could follow the change that SetDoorLook makes next.
        const Rect full = image->GetSprite()->GetSrcRect();
        mMap->SetDoorLook(n, true);
        const Rect empty = image->GetSprite()->GetSrcRect();
        EXPECT_FALSE(full.x1 == empty.x1 && full.y1 == empty.y1) << "the empty look differs";
        const Vector2 offset = image->GetOffset();
        EXPECT_GE(offset.x, 0.0f);
        EXPECT_GE(offset.y, 0.0f);
        // The empty look must end inside the door's picture: on a door 300 wide, a look 50 wide
        // may have an offset of at most 250.
        EXPECT_LE(offset.x + (empty.x2 - empty.x1), doorSrc.x2 - doorSrc.x1);
        EXPECT_LE(offset.y + (empty.y2 - empty.y1), doorSrc.y2 - doorSrc.y1);
        mMap->SetDoorLook(n, false);
        EXPECT_FLOAT_EQ(image->GetSprite()->GetSrcRect().x1, full.x1);
    }
}

TEST_F(MapData, TheStoryFitsTheScreenAndEndsOnAPress)
{
    ASSERT_NE(mMap->GetIntroFont(), nullptr);
    const Array<IntroLine>& lines = mMap->GetIntroLines();
    ASSERT_GT(lines.mUsed, 0u);
    for (unsigned i = 0; i < lines.mUsed; ++i)
    {
        Vector2 size;
        mMap->GetIntroFont()->GetTextSize(lines.mData[i].mCaption, size, 1.0f, 1.0f, 1.0f);
        // Inside the dark band of the backdrop, where the light text reads.
        EXPECT_GE(lines.mData[i].mPos.x, 120.0f) << i;
        EXPECT_GE(lines.mData[i].mPos.y, 110.0f) << i;
        // The measured width counts too: a line starting at x = 200 may be at most 480 wide.
        EXPECT_LE(lines.mData[i].mPos.x + size.x, 680.0f) << lines.mData[i].mCaption;
        EXPECT_LE(lines.mData[i].mPos.y + size.y, 490.0f) << lines.mData[i].mCaption;
    }
    mMap->SetMode(1);
    // The line index passes the last line when the story is written out: with 3 lines the wait
    // ends at 3.
    RunUntil([&] { return mMap->GetIntroLine() >= static_cast<int>(lines.mUsed); }, 60.0);
    EXPECT_EQ(lines.mData[lines.mUsed - 1].mShown, lines.mData[lines.mUsed - 1].mCaption);
    // The press lasts one frame, and the mode is checked before any frame sees the release.
    Button(true);
    Frame();
    Button(false);
    EXPECT_EQ(mMap->GetMode(), 2);
    // The backdrop's effect dies out and the camera move follows.
    const double fade = RunUntil([&] { return mMap->GetMode() != 2; }, 30.0);
    EXPECT_LT(fade, 15.0);
    EXPECT_EQ(mMap->GetMode(), 3);
}

TEST_F(MapData, ANewGameReachesTheLockedDoorWithThePanelIn)
{
    mMap->SetMode(5);
    // The exact comparison needs the slide to finish by setting the offset to 0, not just by
    // nearing it.
    const double t = RunUntil([&] { return mMap->IsPanelIn() && mMap->GetPanelOffset() == 0.0f; }, 60.0);
    EXPECT_LT(t, 30.0);
    EXPECT_EQ(mMap->GetMode(), 8);
    EXPECT_EQ(mMap->GetCrystalsGone(), 4);
}

TEST_F(MapData, EachReturnEndsInTheEpisodeWindow)
{
    for (int mode : {12, 10, 9})
    {
        SCOPED_TRACE(mode);
        // Each return starts from a fresh load; otherwise the panel left in by the previous one
        // could end the wait before its first frame.
        mMap->Load();
        mMap->SetMode(mode);
        const double t = RunUntil([&] { return mMap->IsPanelIn() && mMap->GetPanelOffset() == 0.0f; }, 60.0);
        EXPECT_LT(t, 20.0);
        EXPECT_EQ(mMap->GetMode(), 13);
    }
}

TEST_F(MapData, TheLastReturnOpensTheDoorAndStartsTheLastLocation)
{
    mMap->SetMode(11);
    // The run stops in the frame of the first Start, so a count of 1 shows that this frame did not
    // start the game twice.
    const double t = RunUntil([&] { return game.starts > 0; }, 120.0);
    EXPECT_EQ(game.starts, 1);
    EXPECT_LT(t, 60.0);
    EXPECT_TRUE(testplatform::Reports().empty()) << guitest::ReportDescriptions()[0];
}

} // namespace
