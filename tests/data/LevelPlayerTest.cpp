// A headless player of the shipped levels: the real play screen on the built data set, on the
// test backend with a stepped clock, every frame updated and drawn in the application's order.
// It clicks through the engine's input as a person would: it waits until the field has come to
// rest, pauses, then clicks one cell of the group it values most (goal figures, targets, walls,
// frost and the ground under drop pieces first, then the larger group). Every level must be won
// within its time on every seed; a loss prints the level, the seed and the field.
//
// Each test case prints one line of the difficulty table (data/levels/README.md): the seconds of
// play the level gives, the median seconds played and left on the clock at the win, the share
// left, the fewest seconds left on any seed, and the median number of clicks.

#include "BuiltData.h"
#include "FieldRule.h"
#include "ShippedLevels.h"

#include "../game/GameScreenFixture.h"
#include "../gui/GuiFixture.h"

#include "FigureKind.h"
#include "FigureState.h"
#include "GameGlobals.h"
#include "GameScreen.h"

#include "App/Application.h"
#include "Gui/CursorManager.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiElement.h"
#include "Particle/ParticleManager.h"
#include "Sound/SoundManager.h"
#include "Sound/SoundQueue.h"
#include "TestAudio.h"
#include "TestFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

const unsigned kSeeds[] = {1, 7, 1234, 40961, 977413};
const double kFrame = 1.0 / 60.0;
// A person looks at the field for a moment before the next click.
const double kPause = 0.7;

const char* const kHintWindows[] = {"Level01",  "Level01_1", "Level01_2",  "Level02", "Level02_1",
                                    "Level03",  "Level03_1", "Level04",    "Level05", "Level08",
                                    "Level09",  "Level011",  "Level011_1", "Level13", "Level17",
                                    "Level111", "Warning"};

struct NoMap
{
    void Load() {}
    void SetMode(int) {}
};
struct NoMenu
{
    void Show(bool) {}
};

struct Outcome
{
    bool won = false;
    int clicks = 0;
    float played = 0.0f; // seconds of play, hints not counted
    float left = 0.0f;   // seconds left on the clock at the win
    float given = 0.0f;  // seconds of play the level gives
    std::string why;
};

float Median(std::vector<float> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0f : v[v.size() / 2];
}

class LevelPlayer : public guitest::GuiFixture, public testing::WithParamInterface<std::pair<int, int>>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(builtdata::Made("fsdata"));
        GuiFixture::SetUp();
        testplatform::ResetAudio();
        mAppData = TestScratchFolder() / "appdata";
        fs::remove_all(mAppData);
        fs::create_directories(mAppData / "Vellmora");
        testplatform::SetAppDataFolder(mAppData.string());
        builtdata::AddFolders(*mFiles);
        mParticles = std::make_unique<ParticleManager>();
        mSound = std::make_unique<SoundManager>(nullptr);
        mCursor = std::make_unique<CursorManager>();
        mApp = std::make_unique<gamescreentest::ScreenApp>(mRenderer.get());
        for (unsigned i = 0; i < g_scenes.mUsed; ++i)
            g_scenes[i] = nullptr;
        g_currentUserName = "Player";
        g_currentUserFile = 1;
        g_ambientSound = nullptr;
        screen = std::make_unique<GameScreen>();
    }

    void TearDown() override
    {
        screen.reset();
        g_ambientSound = nullptr;
        g_soundQueue = SoundQueue();
        mApp.reset();
        mCursor.reset();
        mParticles.reset();
        GuiFixture::TearDown();
        g_optionsWindow = nullptr;
        mSound.reset();
        testplatform::ResetAudio();
        testplatform::ResetFolders();
    }

    // One frame of the application on the play screen: clock, input, GUI, the screen's update,
    // then its drawing on the recording device.
    void Step()
    {
        testplatform::AdvanceSeconds(kFrame);
        mTimer->Update();
        mInput->Update();
        mGui->Update();
        NoMap map;
        NoMenu menu;
        screen->Update(map, menu, *mApp);
        mGui->PopMessage();
        mRenderer->BeginFrame();
        mRenderer->BeginRender(true, nullptr);
        screen->Render();
        mRenderer->EndRender();
        testplatform::ClearDraws();
    }

    // A press and a release of the left button at a point, one frame each.
    void Click(float x, float y)
    {
        Pointer(static_cast<int>(x), static_cast<int>(y));
        Button(true);
        Step();
        Button(false);
        Step();
    }

    // The OK button of the hint or warning window on show, or null.
    GuiElement* OpenHintButton()
    {
        for (const char* name : kHintWindows)
        {
            GuiContainer* window = screen->GetHintWindow(name);
            if (window && !window->IsDisabled())
                return window->GetElement(std::string(name) + "_OK");
        }
        return nullptr;
    }

    // The field as text: per cell its ground (" " none, "." floor, "+" target) and content.
    std::string Field()
    {
        PlayField& field = screen->mPlayField;
        std::ostringstream out;
        for (int r = 0; r < Ground::kRows; ++r)
        {
            for (int c = 0; c < Ground::kColumns; ++c)
            {
                const int g = field.GetGround().GetCell(c, r);
                const Figure& cell = *field.GetFigures().CellAt(c + 1, r + 1);
                char what = '.';
                if (cell.mKind >= 1 && cell.mKind <= 39)
                    what = static_cast<char>(cell.mKind < 10 ? '0' + cell.mKind : 'a' + cell.mKind - 10);
                else if (cell.mKind == KIND_DROP)
                    what = 'D';
                else if (cell.mKind >= KIND_FROST_FIRST)
                    what = 'F';
                else if (cell.mKind >= KIND_WALL_FIRST)
                    what = 'W';
                const char* states = " gbctlfFcCi";
                out << (g == 0 ? ' ' : (g > 1 ? '+' : '.')) << what
                    << (cell.mState < 11 ? states[cell.mState] : '?');
            }
            out << "\n";
        }
        return out.str();
    }

    Outcome Play(int location, int level, unsigned seed)
    {
        Outcome result;
        g_location = static_cast<std::uint8_t>(location);
        g_level = level;
        g_tipsEnabled = 1;
        g_warningShown = 0;
        g_expertMode = 0;
        screen->Start();
        testplatform::ClearReports();
        // The level loader seeds the generator with the tick count of the start click.
        testplatform::SetTickCount(seed);
        Click(790, 590);
        if (g_gameState != GS_PLAYING)
        {
            result.why = "the start click did not start the level";
            return result;
        }
        TopPanel& panel = screen->mTopPanel;
        result.given = panel.mLevelTime - panel.mClockStart;
        const int frameLimit = static_cast<int>((result.given + 120.0f) / kFrame);
        int quiet = 0;
        double rested = 0.0;
        double hinted = 0.0;
        for (int frame = 0; frame < frameLimit; ++frame)
        {
            Step();
            if (!testplatform::Reports().empty())
            {
                result.why = "failure report: " + testplatform::Reports()[0].text;
                return result;
            }
            if (g_gameState == GS_STATISTICS)
            {
                result.won = true;
                result.played = g_levelTime;
                result.left = (g_halfPi - panel.mClockAngle) / panel.mClockSpeed;
                return result;
            }
            if (g_gameState == GS_TIME_UP || g_gameState == GS_TRY_AGAIN)
            {
                result.why = g_gameState == GS_TIME_UP ? "time up" : "no move left";
                return result;
            }
            if (g_gameState == GS_HINT)
            {
                // Read the hint a moment, then press its button (its controls are placed by
                // the window's updates meanwhile).
                hinted += kFrame;
                if (GuiElement* ok = OpenHintButton(); ok && hinted > 0.5)
                {
                    Rect hit = ok->GetHitRect();
                    hit.Offset(ok->GetPos());
                    const float x = (hit.x1 + hit.x2) / 2, y = (hit.y1 + hit.y2) / 2;
                    Pointer(static_cast<int>(x), static_cast<int>(y));
                    Step();
                    Click(x, y);
                    hinted = 0.0;
                }
                continue;
            }
            hinted = 0.0;
            if (g_gameState != GS_PLAYING || !fieldrule::AtRest(*screen))
            {
                quiet = 0;
                rested = 0.0;
                continue;
            }
            if (++quiet < 2)
                continue;
            rested += kFrame;
            if (rested < kPause)
                continue;
            int column = 0, row = 0;
            if (!fieldrule::Chooser(*screen).Choose(column, row))
                continue; // the move search shuffles the field
            const Vector2 centre = fieldrule::CellCentre(column, row);
            Click(centre.x, centre.y);
            ++result.clicks;
            quiet = 0;
            rested = 0.0;
        }
        result.why = "not won after " + std::to_string(frameLimit) + " frames";
        return result;
    }

    fs::path mAppData;
    std::unique_ptr<ParticleManager> mParticles;
    std::unique_ptr<SoundManager> mSound;
    std::unique_ptr<CursorManager> mCursor;
    std::unique_ptr<gamescreentest::ScreenApp> mApp;
    std::unique_ptr<GameScreen> screen;
};

TEST_P(LevelPlayer, WinsOnEverySeedWithinItsTime)
{
    const auto [location, level] = GetParam();
    std::vector<float> played, left, clicks;
    float given = 0.0f;
    for (unsigned seed : kSeeds)
    {
        const Outcome outcome = Play(location, level, seed);
        EXPECT_TRUE(outcome.won) << Level::FileName(location, level) << " seed " << seed << ": "
                                 << outcome.why << " after " << outcome.clicks << " clicks, " << g_levelTime
                                 << " s played, goal " << screen->mTopPanel.mCapsuleValue << " of "
                                 << screen->mTopPanel.mCapsuleMax << "\n"
                                 << Field();
        played.push_back(outcome.played);
        left.push_back(outcome.left);
        clicks.push_back(static_cast<float>(outcome.clicks));
        given = outcome.given;
    }
    std::printf("| %d-%-2d | %5.0f | %6.1f | %6.1f | %4.0f%% | %6.1f | %4.0f |\n", location, level + 1, given,
                Median(played), Median(left), 100.0f * Median(left) / given,
                *std::min_element(left.begin(), left.end()), Median(clicks));
}

std::string LevelName(const testing::TestParamInfo<std::pair<int, int>>& info)
{
    char name[32];
    std::snprintf(name, sizeof(name), "L%dlevel%02d", info.param.first, info.param.second + 1);
    return name;
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelPlayer, testing::ValuesIn(shippedlevels::Levels()), LevelName);

} // namespace
