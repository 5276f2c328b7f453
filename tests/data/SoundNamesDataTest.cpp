// Every sound name the game asks for is in a shipped sound list. The real screens run on the
// built data with the shipped lists (the play screen through a level's start, clicks, every
// blocker and bonus, the combos, the clock warning, time up and a win with its statistics; the
// map through its sequences with the story; every location scene through every step; the whole
// application to the main menu), while the sound manager's miss hook records each name that no
// list holds. A second check reads the game's sources for every name passed to the sound
// manager as a literal and finds each in a list, with a file that exists and decodes.

#include "../game/GameScreenFixture.h"
#include "../game/MapFixture.h"
#include "BuiltData.h"

#include "FigureKind.h"
#include "FigureState.h"
#include "GameApplication.h"
#include "LocationScenes.h"
#include "MapScreen.h"

#include "File/FileData.h"
#include "File/FileSysManager.h"
#include "Script/LuaScript.h"
#include "Sound/OggReader.h"
#include "TestPlatform.h"
#include "TestSupport.h"
#include "TestWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

extern "C"
{
#include <lua.h>
}

namespace fs = std::filesystem;

namespace
{

// The names asked for that no sound list holds, while it is installed.
class MissRecorder
{
public:
    MissRecorder()
    {
        SoundManager::SetMissHook([this](const std::string& name) { missed.insert(name); });
    }
    ~MissRecorder() { SoundManager::SetMissHook(nullptr); }
    MissRecorder(const MissRecorder&) = delete;
    MissRecorder& operator=(const MissRecorder&) = delete;

    std::string Text() const
    {
        std::string all;
        for (const std::string& name : missed)
            all += " \"" + name + "\"";
        return all;
    }

    std::set<std::string> missed;
};

// The game's scenes where it has them; a stand-in for a location it does not have yet.
class ShippedScenes : public LocationSceneMaker
{
public:
    Scene* MakeScene(int location) override
    {
        Scene* scene = mScenes.MakeScene(location);
        return scene != nullptr ? scene : new gamescreentest::CountingScene;
    }

private:
    LocationScenes mScenes;
};

class SoundNamesData : public gamescreentest::GameScreenTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(builtdata::Made("fsdata"));
        GameScreenTest::SetUp();
        screen->SetSceneMaker(&scenes);
        // The recorder hears what the lists lack.
        ASSERT_EQ(mSound->GetByName("no_such_sound", false), nullptr);
        ASSERT_EQ(recorder.missed, std::set<std::string>{"no_such_sound"});
        recorder.missed.clear();
    }

    // A field cell with ground and a figure on it, ready for a blocker, a bonus or a group.
    Figure* Prepare(int column, int row, std::uint8_t kind, std::uint8_t state)
    {
        Figure* cell = screen->mPlayField.GetFigures().CellAt(column + 1, row + 1);
        EXPECT_NE(cell, nullptr);
        if (cell == nullptr)
            return nullptr;
        screen->mPlayField.GetGround().SetCell(column, row, 1);
        cell->mKind = kind;
        cell->mState = state;
        cell->mDying = 0;
        return cell;
    }
    // A left click on a field cell, then a second for the figures to settle.
    void ClickCell(int column, int row)
    {
        Pointer(static_cast<int>(g_fieldOrigin.x + column * g_cellSize.x + 18),
                static_cast<int>(g_fieldOrigin.y + row * g_cellSize.y + 18));
        Button(true);
        Frame();
        Button(false);
        Frames(60);
    }
    // A group of three in a row at (4, 6), of a colour apart from the figures around it.
    void ClickGroup(std::uint8_t kind)
    {
        for (int c = 4; c <= 6; ++c)
            Prepare(c, 6, kind, FS_NONE);
        ASSERT_GE(screen->mPlayField.GetGroupSize(4, 6, true), 3);
        const std::int32_t before = screen->mTopPanel.mLevelScore;
        ClickCell(4, 6);
        EXPECT_GT(screen->mTopPanel.mLevelScore, before) << "the group was removed";
    }
    // Figures of two colours in turn: no group to remove anywhere.
    void Checkerboard()
    {
        for (int c = 0; c < 19; ++c)
            for (int r = 0; r < 14; ++r)
            {
                Figure* cell = screen->mPlayField.GetFigures().CellAt(c + 1, r + 1);
                if (cell != nullptr && IsFigureKind(cell->mKind))
                {
                    cell->mKind = static_cast<std::uint8_t>(1 + (c + r) % 2);
                    cell->mState = FS_NONE;
                }
            }
        // As after a move: a hint shown earlier goes, and the search starts again.
        screen->mPlayField.GetEffects().mIdleTime = 0.0f;
    }
    // Destroys a cell as a click or a bonus does; every such hit scores.
    void Destroy(int column, int row)
    {
        const std::int32_t before = screen->mTopPanel.mLevelScore;
        screen->mPlayField.GetEffects().DestroyCell(column, row, 0);
        EXPECT_GT(screen->mTopPanel.mLevelScore, before) << "the cell was hit";
        Frames(90);
    }

    ShippedScenes scenes;
    MissRecorder recorder;
};

TEST_F(SoundNamesData, ThePlayScreenAsksOnlyForListedSounds)
{
    // Every ambience, by location and level.
    const int places[][2] = {{1, 0}, {1, 1}, {1, 3}, {1, 8}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {5, 7}};
    for (const auto& place : places)
    {
        g_location = place[0];
        g_level = place[1];
        StartScreen();
        EXPECT_NE(g_ambientSound, nullptr) << place[0] << " " << place[1];
    }

    // The first hint of the first level.
    g_location = 1;
    g_level = 0;
    g_tipsEnabled = 1;
    StartScreen();
    StartLevel();
    Frame();
    EXPECT_EQ(g_gameState, GS_HINT);
    g_tipsEnabled = 0;

    // A level played: the level music, the figures landing, a group, misclicks up to the
    // penalty, the combos and the super combo.
    StartScreen();
    StartLevel();
    EXPECT_NE(g_ambientSound, nullptr);
    ClickGroup(1);
    for (int i = 0; i < 5; ++i)
    {
        Prepare(0, 0, 1, FS_NONE);
        Prepare(1, 0, 2, FS_NONE);
        Prepare(0, 1, 3, FS_NONE);
        ClickCell(0, 0);
    }
    EXPECT_EQ(screen->mPlayField.mMisclicks, 0) << "the fifth misclick costs time";
    for (int count = 2; count <= 9; ++count)
    {
        screen->mPlayField.mComboCount = count;
        screen->mPlayField.mComboTimer = 0.0f;
        ClickGroup(static_cast<std::uint8_t>(count % 2 + 1));
    }
    EXPECT_EQ(screen->mPlayField.mComboCount, 0) << "the super combo restarts the count";

    // Every protection, blocker, bonus and target.
    for (std::uint8_t state :
         {FS_CHAIN2, FS_CHAIN, FS_FROST1, FS_FROST2, FS_ICE, FS_GOAL, FS_BLAST, FS_CROSS, FS_TIME, FS_FLASH})
    {
        SCOPED_TRACE(static_cast<int>(state));
        Prepare(9, 7, 1, state);
        Destroy(9, 7);
    }
    for (std::uint8_t kind :
         {std::uint8_t(KIND_WALL_FIRST), std::uint8_t(KIND_FROST_FIRST), std::uint8_t(KIND_DROP)})
    {
        Prepare(3, 3, kind, FS_NONE);
        Destroy(3, 3);
    }
    Prepare(5, 9, 2, FS_NONE);
    screen->mPlayField.GetGround().SetCell(5, 9, 2);
    Destroy(5, 9);

    // No move left: the shuffle, then the end of a level without refill.
    Checkerboard();
    for (int i = 0; i < 300 && screen->mPlayField.GetFigures().mMode == 0; ++i)
        Frame();
    EXPECT_NE(screen->mPlayField.GetFigures().mMode, 0)
        << "the figures are shuffled; state " << g_gameState << " capsule " << screen->mTopPanel.mCapsuleValue
        << "/" << screen->mTopPanel.mCapsuleMax << " flyers "
        << !screen->mPlayField.GetEffects().mCapsuleFlyers.IsEmpty() << " idle "
        << screen->mPlayField.GetEffects().mIdleTime << " fade " << screen->mPlayField.mFade;
    UntilFiguresRest();
    g_noRefill = 1;
    Checkerboard();
    Frames(180);
    g_noRefill = 0;

    // The clock's warning, its music and time up.
    StartScreen();
    StartLevel();
    ClickGroup(1);
    screen->mTopPanel.mClockAngle = g_halfPi - 0.3f;
    Frames(10);
    EXPECT_EQ(g_clockZone, 1);
    screen->mTopPanel.mClockAngle = g_halfPi;
    Frame();
    EXPECT_EQ(g_gameState, GS_TIME_UP);

    // A win with its statistics and medals, then the next level's scene step.
    StartScreen();
    StartLevel();
    screen->mTopPanel.mCapsuleValue = screen->mTopPanel.mCapsuleMax;
    for (int i = 0; i < 1200 && g_gameState == GS_PLAYING; ++i)
        Frame();
    ASSERT_EQ(g_gameState, GS_STATISTICS);
    Frames(600);
    EXPECT_EQ(screen->mStatsStep, 11);
    EXPECT_GE(screen->mMedalsShown, 1);
    Frame(In(screen->mStatisticsWindow, "Statistics_OK"));
    EXPECT_EQ(g_level, 1);
    Frames(120);

    EXPECT_TRUE(recorder.missed.empty()) << "asked for but in no sound list:" << recorder.Text();
}

TEST_F(SoundNamesData, TheMapAndItsStoryAskOnlyForListedSounds)
{
    MapScreen map;
    LocationScenes caves;
    map.SetCaveSceneMaker(&caves);
    map.Load();
    maptest::GameProbe game;
    maptest::MenuProbe menu;
    auto runUntil = [&](auto&& done, double limit)
    {
        for (double t = 0; t < limit && !done(); t += 1.0 / 30.0)
        {
            BeginFrame(1.0 / 30.0);
            map.Update(game, menu);
            // The flight moves as it is drawn.
            Draw([&] { map.Render(); });
            mGui->PopMessage();
        }
        return done();
    };
    // A new game: the story typed out, a press, the camera, the flight, the door and its lock.
    map.SetMode(1);
    const unsigned lines = map.GetIntroLines().mUsed;
    ASSERT_GT(lines, 0u);
    EXPECT_TRUE(runUntil([&] { return map.GetIntroLine() >= static_cast<int>(lines); }, 60.0));
    Button(true);
    BeginFrame(1.0 / 30.0);
    map.Update(game, menu);
    mGui->PopMessage();
    Button(false);
    EXPECT_TRUE(runUntil([&] { return map.GetMode() == 8 && map.IsPanelIn(); }, 90.0)) << map.GetMode();
    // Each crystal brought back, and the last one opening the door into the last location.
    for (int mode : {12, 10, 9})
    {
        map.Load();
        map.SetMode(mode);
        EXPECT_TRUE(runUntil([&] { return map.GetMode() == 13 && map.IsPanelIn(); }, 60.0)) << mode;
    }
    map.Load();
    map.SetMode(11);
    EXPECT_TRUE(runUntil([&] { return game.starts > 0; }, 120.0));

    EXPECT_TRUE(recorder.missed.empty()) << "asked for but in no sound list:" << recorder.Text();
}

TEST_F(SoundNamesData, EveryLocationSceneAsksOnlyForListedSoundsInEveryStep)
{
    LocationScenes locations;
    int scenesRun = 0;
    for (int location = 1; location <= 5; ++location)
    {
        std::unique_ptr<Scene> scene(locations.MakeScene(location));
        if (!scene)
            continue;
        ++scenesRun;
        scene->Load();
        for (int step = 0; step <= 12; ++step)
        {
            SCOPED_TRACE(std::to_string(location) + " step " + std::to_string(step));
            scene->SetStep(step);
            for (int i = 0; i < 360; ++i)
            {
                testplatform::AdvanceSeconds(1.0 / 30.0);
                mTimer->Update();
                mInput->Update();
                scene->Update();
            }
            scene->FinishStep();
            for (int i = 0; i < 10; ++i)
            {
                testplatform::AdvanceSeconds(1.0 / 30.0);
                mTimer->Update();
                scene->Update();
            }
        }
    }
    EXPECT_GE(scenesRun, 2) << "the tree and the waterfall at least";
    EXPECT_TRUE(recorder.missed.empty()) << "asked for but in no sound list:" << recorder.Text();
}

// The whole application from its start-up through the splash to the main menu and its music.
class ToTheMenu : public GameApplication
{
public:
    int menuFrames = 0;

protected:
    bool OnUpdate() override
    {
        const bool result = GameApplication::OnUpdate();
        testplatform::AdvanceSeconds(0.02);
        if (g_currentScreen == SCREEN_SPLASH)
        {
            testplatform::SendMessage(platform::WM_ACTIVATE, 1);
            splashFrames++;
            testplatform::SetMouseButton(0, splashFrames % 2 == 0);
        }
        if (g_currentScreen == SCREEN_MAIN_MENU && ++menuFrames == 60)
            testplatform::PostMessage(platform::WM_CLOSE);
        if (++frames == 2000)
            testplatform::PostMessage(platform::WM_CLOSE);
        return result;
    }

private:
    int splashFrames = 0;
    int frames = 0;
};

TEST(SoundNamesApplication, StartUpSplashAndMainMenuAskOnlyForListedSounds)
{
    testplatform::ResetWindowing();
    testplatform::ResetClock();
    testplatform::ResetInput();
    testplatform::ClearReports();
    fs::current_path(TestScratchFolder());
    for (const char* folder : {"media", "fsdata"})
    {
        std::error_code ec;
        fs::remove_all(TestScratchFolder() / folder, ec);
        fs::create_directory_symlink(builtdata::Run() / folder, TestScratchFolder() / folder);
    }
    const fs::path appData = TestScratchFolder() / "appdata";
    fs::remove_all(appData);
    fs::create_directories(appData);
    testplatform::SetAppDataFolder(appData.string());
    const int screen = g_currentScreen;

    MissRecorder recorder;
    {
        ToTheMenu game;
        ASSERT_EQ(
            game.Run(GameApplication::kTitle, GameApplication::kWidth, GameApplication::kHeight, true, 0), 0);
        EXPECT_GE(game.menuFrames, 60) << "the main menu was reached";
    }
    EXPECT_TRUE(recorder.missed.empty()) << "asked for but in no sound list:" << recorder.Text();

    testplatform::ResetWindowing();
    testplatform::ResetFolders();
    g_currentScreen = screen;
}

struct Listed
{
    std::string file;
    bool streamed = false;
};

// The names of the sound lists with their files.
std::map<std::string, Listed> ListedSounds()
{
    std::map<std::string, Listed> files;
    for (const char* list : {"audiolist", "audiolist1"})
    {
        LuaScript script;
        EXPECT_EQ(script.Load(std::string(list) + ".audio", false), LuaScript::kLoaded) << list;
        lua_State* L = script.GetState();
        lua_getglobal(L, list);
        EXPECT_TRUE(lua_istable(L, -1)) << list;
        for (int i = 1; lua_istable(L, -1); ++i)
        {
            lua_rawgeti(L, -1, i);
            if (!lua_istable(L, -1))
            {
                lua_pop(L, 1);
                break;
            }
            lua_getfield(L, -1, "Name");
            lua_getfield(L, -2, "File");
            lua_getfield(L, -3, "Type");
            if (lua_isstring(L, -3) && lua_isstring(L, -2))
                files[lua_tostring(L, -3)] = {lua_tostring(L, -2),
                                              lua_isnumber(L, -1) && lua_tonumber(L, -1) == 1.0};
            lua_pop(L, 4);
        }
        lua_pop(L, 1);
    }
    return files;
}

// Every sound name written as a literal in the game's sources where it goes to the sound
// manager: a look-up, a play through the voice limiter or a scene's step sound.
std::set<std::string> LiteralNames()
{
    static const std::regex call(
        R"re(\b(GetByName|FindSound|PlaySound|PlayStepSound|StopStepSound|PlayDirect|PlayIfFree|Play|Sound)\s*\(\s*"([a-z0-9_]+)"\s*[,)])re");
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(BRANNOX_SOURCE_DIR) / "game" / "Source"))
    {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h")
            continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        for (std::sregex_iterator it(source.begin(), source.end(), call), end; it != end; ++it)
            names.insert((*it)[2].str());
    }
    return names;
}

// The step sounds of the scenes that are still to come, as their choreography names them.
const std::vector<std::string> kSceneNames = {
    // statue
    "statue_water", "knock", "light", "statue_meteor", "statue_l", "statue_l1", "statue_l2", "statue_wings",
    "statue_hands", "ray1", "teleport", "door_crystal2",
    // island
    "island_f", "door", "island_l", "island_su", "island_su1", "island_s", "island_ds",
    // cave
    "dulvek_fire", "dulvek_l", "dulvek_door", "dulvek_book", "door_crystal", "camera01", "intro_text1",
    "island_s", "statistics", "statistics1", "statistics2"};

class SoundFiles : public testing::Test
{
protected:
    void SetUp() override
    {
        testplatform::ClearReports();
        mLog = std::make_unique<LogManager>(0);
        mFiles = std::make_unique<FileSysManager>();
        builtdata::AddFolders(*mFiles);
    }
    std::unique_ptr<LogManager> mLog;
    std::unique_ptr<FileSysManager> mFiles;
};

TEST_F(SoundFiles, EveryNameInTheCodeAndTheComingScenesIsListedWithAFileThatDecodes)
{
    const std::set<std::string> literals = LiteralNames();
    // The play field's, the map's and the play screen's names are found in the sources.
    for (const char* name : {"noclick", "break_chain", "door_lock", "time_is_up", "mainmenu", "ray1"})
        EXPECT_TRUE(literals.count(name)) << name << " not read from the sources";
    std::set<std::string> names(literals.begin(), literals.end());
    names.insert(kSceneNames.begin(), kSceneNames.end());
    // The names the code builds: the level music and the combos.
    for (int k = 1; k <= 3; ++k)
        names.insert("music" + std::to_string(k));
    for (int k = 1; k <= 8; ++k)
        names.insert("combo" + std::to_string(k));

    const std::map<std::string, Listed> listed = ListedSounds();
    ASSERT_FALSE(listed.empty());
    for (const std::string& name : names)
    {
        SCOPED_TRACE(name);
        const auto found = listed.find(name);
        if (found == listed.end())
        {
            ADD_FAILURE() << name << " is in no sound list";
            continue;
        }
        OggReader reader;
        ASSERT_TRUE(reader.Open(found->second.file))
            << found->second.file << " is missing or does not decode";
        EXPECT_GT(reader.GetDecodedSize(), 0u);
        std::vector<char> bytes(4096);
        EXPECT_GT(reader.Read(bytes.data(), static_cast<int>(bytes.size()), false), 0);
    }
}

// The whole sound as the engine's reader gives it, one vector of samples a channel.
std::vector<std::vector<double>> Decode(const std::string& file)
{
    OggReader reader;
    if (!reader.Open(file))
        return {};
    const int channels = reader.GetFormat().channels;
    std::vector<std::int16_t> samples(reader.GetDecodedSize() / 2);
    reader.Read(reinterpret_cast<char*>(samples.data()), static_cast<int>(samples.size() * 2), false);
    std::vector<std::vector<double>> out(static_cast<size_t>(channels));
    for (size_t i = 0; i < samples.size(); ++i)
        out[i % static_cast<size_t>(channels)].push_back(samples[i]);
    return out;
}

TEST_F(SoundFiles, EveryLoopJoinsInValueAndSlope)
{
    int loops = 0;
    for (const auto& [name, entry] : ListedSounds())
    {
        // The streamed sounds loop or fade; the clock warning is a short sound played looped.
        if (!entry.streamed && name != "time_warning")
            continue;
        ++loops;
        SCOPED_TRACE(name);
        for (const std::vector<double>& s : Decode(entry.file))
        {
            const size_t n = s.size();
            ASSERT_GT(n, 100u);
            // The bend of the curve from sample to sample, over the whole sound.
            double sum = 0;
            for (size_t i = 2; i < n; ++i)
            {
                const double bend = s[i] - 2 * s[i - 1] + s[i - 2];
                sum += bend * bend;
            }
            const double bendRms = std::sqrt(sum / (n - 2));
            double stepSum = 0;
            for (size_t i = 1; i < n; ++i)
                stepSum += (s[i] - s[i - 1]) * (s[i] - s[i - 1]);
            const double stepRms = std::sqrt(stepSum / (n - 1));
            // Across the join: the step from the last sample to the first, and the bends on
            // both sides of it, look like those anywhere else in the sound.
            EXPECT_LE(std::fabs(s[0] - s[n - 1]), 4 * stepRms + 8);
            EXPECT_LE(std::fabs(s[0] - 2 * s[n - 1] + s[n - 2]), 4 * bendRms + 8);
            EXPECT_LE(std::fabs(s[1] - 2 * s[0] + s[n - 1]), 4 * bendRms + 8);
        }
    }
    EXPECT_GE(loops, 14) << "the music, the ambiences and the clock warning";
}

// Loudness in decibels of full scale: the RMS of the whole sound, and of its loudest 50 ms.
struct Loudness
{
    double whole = -200, loudest = -200, peak = 0;
};

Loudness LoudnessOf(const std::vector<std::vector<double>>& channels)
{
    Loudness l;
    if (channels.empty() || channels[0].empty())
        return l;
    const size_t n = channels[0].size(), window = std::min<size_t>(n, 2205);
    std::vector<double> power(n, 0.0);
    for (const std::vector<double>& c : channels)
        for (size_t i = 0; i < n; ++i)
        {
            const double v = c[i] / 32768.0;
            power[i] += v * v / channels.size();
            l.peak = std::max(l.peak, std::fabs(c[i]));
        }
    double sum = 0, run = 0, best = 0;
    for (size_t i = 0; i < n; ++i)
    {
        sum += power[i];
        run += power[i];
        if (i >= window)
            run -= power[i - window];
        if (i + 1 >= window)
            best = std::max(best, run / window);
    }
    l.whole = 10 * std::log10(std::max(sum / n, 1e-20));
    l.loudest = 10 * std::log10(std::max(best, 1e-20));
    return l;
}

TEST_F(SoundFiles, EffectsShareOneLoudnessAndLoopsLieBelowIt)
{
    double quietestEffect = 0, loudestLoop = -200;
    int effects = 0;
    for (const auto& [name, entry] : ListedSounds())
    {
        SCOPED_TRACE(name);
        const Loudness l = LoudnessOf(Decode(entry.file));
        EXPECT_LT(l.peak, 32700.0) << "clipped";
        if (entry.streamed)
        {
            loudestLoop = std::max(loudestLoop, l.whole);
            continue;
        }
        ++effects;
        // Measured on its loudest 50 ms, so a tick and a flourish meet.
        EXPECT_NEAR(l.loudest, -14.0, 1.5);
        quietestEffect = std::min(quietestEffect, l.loudest);
    }
    EXPECT_GT(effects, 50);
    // Music and ambience stay behind the play.
    EXPECT_LT(loudestLoop, quietestEffect - 4.0);
}

} // namespace
