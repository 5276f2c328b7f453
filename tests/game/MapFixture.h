/*
 * Drives a MapScreen frame by frame while probes for the scene, the game and the menu record what
 * it asks of them. SetUp makes the managers and writes the data files; a test then calls Load and
 * SetMode, and advances with Step or RunWhileMode. A probe that takes over changes
 * g_currentScreen, which stops the drawing and ends the wait loop. Scenes live in the global list
 * g_scenes, which ClearScenes empties before and after each test. TearDown fails a test that left
 * any report behind.
 */
#pragma once
// The map screen on the test backend: the GUI fixture's managers plus particles and sounds, a
// small data set of its own (layouts, effects that end within a fraction of a second, a font and
// the story), a stand-in cave scene made through the maker interface, and frames that run in the
// application's order.

#include "../gui/GuiFixture.h"

#include "GameGlobals.h"
#include "Intro.h"
#include "MapScreen.h"
#include "Scene.h"
#include "StoredPng.h"

#include "Gui/GuiContainer.h"
#include "Gui/GuiElement.h"
#include "Particle/ParticleManager.h"
#include "Sound/SoundManager.h"

#include <memory>
#include <string>

namespace maptest
{

// Stands in for the cave location: counts what the map asks of it.
class CaveProbe : public Scene
{
public:
    void Load() override { ++loads; }
    void SetStep(int step) override { steps.push_back(step); }
    void Update() override { ++updates; }
    void Render() override { ++renders; }
    int loads = 0;
    // Kept in the order received, so a repeated call shows up: two loads give {0, 0}.
    std::vector<int> steps;
    int updates = 0;
    int renders = 0;
};

class CaveMaker : public CaveSceneMaker
{
public:
    // Hands out a raw pointer. The scene ends up in g_scenes, whose entries ClearScenes deletes,
    // so a test must not delete it itself.
    Scene* MakeCaveScene() override
    {
        ++made;
        return new CaveProbe;
    }
    int made = 0;
};

struct GameProbe
{
    // Changes the screen as well as counting, because Step and RunWhileMode look at
    // g_currentScreen to see that the map has handed over.
    void Start()
    {
        ++starts;
        g_currentScreen = SCREEN_GAME;
    }
    int starts = 0;
};

struct MenuProbe
{
    void Show(bool music)
    {
        shows.push_back(music);
        g_currentScreen = SCREEN_MAIN_MENU;
    }
    // One entry for each call, so {true} means a single call that asked for music.
    std::vector<bool> shows;
};

// Two emitters that emit for 0.2 s and then end.
inline std::string ShortEffect(const std::string& table)
{
    // Both emitters share this text. WriteData passes the file's base name as the table name, so
    // the two agree.
    const std::string emitter = R"({ Sprite = { Image = "fx.png", SrcRect = {0, 0, 8, 8} },
        ParticlesQuota = 4, PartSysLifeTime = 2, PerSecond = 10, LifeTime = 10 },)";
    return table + " = {\n" + emitter + "\n" + emitter + "\n}\n";
}

// The tests rely on these positions. An empty socket picture is 20 wide and sits 10 right of and
// 10 below the 40 wide full one, so both share a centre: for the first socket 20 + 20 and 30 + 10
// both give 40. An x of 20 or 30 therefore tells full from empty. The lock halves span 368 to 400
// and 400 to 432 and meet at 400.
inline const char* kMapGui = R"(
door_but = {
    Image = "door.png", SrcRect = {0, 0, 300, 500}, Pos = {250, 50},
    { Type = "image", Name = "DoorBut01", Image = "socket.png", SrcRect = {0, 0, 40, 40}, Pos = {20, 200} },
    { Type = "image", Name = "DoorBut02", Image = "socket.png", SrcRect = {0, 0, 40, 40}, Pos = {130, 100} },
    { Type = "image", Name = "DoorBut03", Image = "socket.png", SrcRect = {0, 0, 40, 40}, Pos = {240, 200} },
    { Type = "image", Name = "DoorBut04", Image = "socket.png", SrcRect = {0, 0, 40, 40}, Pos = {130, 300} },
}
mapback_but = { Pos = {0, 520},
    { Type = "button", Name = "Map_Back", Image = "button.png", Pos = {10, 10},
      Normal = {0, 0, 100, 40}, Over = {0, 0, 100, 40}, Pressed = {0, 0, 100, 40}, Disabled = {0, 0, 100, 40} } }
mapplay_but = { Pos = {588, 520},
    { Type = "button", Name = "Map_Play", Image = "button.png", Pos = {10, 10},
      Normal = {0, 0, 100, 40}, Over = {0, 0, 100, 40}, Pressed = {0, 0, 100, 40}, Disabled = {0, 0, 100, 40} } }
mapskip_but = { Pos = {616, 0},
    { Type = "button", Name = "Map_Skip", Image = "button.png", Pos = {10, 10},
      Normal = {0, 0, 100, 40}, Over = {0, 0, 100, 40}, Pressed = {0, 0, 100, 40}, Disabled = {0, 0, 100, 40} } }
lock1 = { Image = "lock.png", SrcRect = {0, 0, 32, 64}, Pos = {368, 300} }
lock2 = { Image = "lock.png", SrcRect = {32, 0, 64, 64}, Pos = {400, 300} }
door_empty_but01 = { Image = "socket.png", SrcRect = {40, 0, 60, 20}, Pos = {30, 210} }
door_empty_but02 = { Image = "socket.png", SrcRect = {40, 0, 60, 20}, Pos = {140, 110} }
door_empty_but03 = { Image = "socket.png", SrcRect = {40, 0, 60, 20}, Pos = {250, 210} }
door_empty_but04 = { Image = "socket.png", SrcRect = {40, 0, 60, 20}, Pos = {140, 310} }
)";

class MapFixture : public guitest::GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        mParticles = std::make_unique<ParticleManager>();
        mSounds = std::make_unique<SoundManager>(nullptr);
        // The map and the probes write this global, so its value is kept here for TearDown to put
        // back.
        mScreen = g_currentScreen;
        // A scene left in the cave slot would keep the map from asking the maker for one.
        ClearScenes();
        WriteData();
        map.SetCaveSceneMaker(&maker);
    }

    // Goes in the reverse order of SetUp: the map before the sounds and particles, the base
    // fixture after them. The reference map is dangling once mMap is reset.
    void TearDown() override
    {
        EXPECT_TRUE(testplatform::Reports().empty()) << AllReports();
        ClearScenes();
        mMap.reset();
        mSounds.reset();
        mParticles.reset();
        GuiFixture::TearDown();
        g_currentScreen = mScreen;
    }

    // Null entries are allowed, since delete ignores them and a test may pad the list with them.
    // Clear follows at once so that no deleted pointer stays reachable.
    static void ClearScenes()
    {
        for (unsigned i = 0; i < g_scenes.mUsed; ++i)
            delete g_scenes.mData[i];
        g_scenes.Clear();
    }

    // Must run before map.Load. A test that needs larger pictures writes them over these between
    // SetUp and Load. The font lists only the space, a, b and c, so a story passed in should keep
    // to those characters.
    static void WriteData(const std::string& story = R"({ { Caption = "abc", Pos = {100, 200} } })")
    {
        for (const char* name :
             {"fx.png", "intro_bk.jpg", "new1.png", "cav_new_left.png", "cav_new_right.png", "cavemap.jpg",
              "door.png", "socket.png", "button.png", "lock.png"})
            WriteFile(name, testimage::MakePng(64, 64));
        WriteFile("font.png", testimage::MakePng(256, 256));
        WriteFile("intro.fnt",
                  guitest::FontScript("font.png", {{32, 4, 16}, {'a', 8, 16}, {'b', 9, 16}, {'c', 7, 16}}));
        for (const char* name : {"intro_bk",
                                 "intro_text",
                                 "door_close",
                                 "sun",
                                 "map_cr_up_in",
                                 "map_cr_up_in_f",
                                 "map_cr_left_in",
                                 "map_cr_left_in_f",
                                 "map_cr_right_in",
                                 "map_cr_right_in_f",
                                 "map_cr_down_in",
                                 "map_cr_down_in_f",
                                 "cristal_left_clear",
                                 "cristal_up_clear",
                                 "cristal_right_clear",
                                 "cristal_down_clear",
                                 "cristal_bl_left",
                                 "cristal_bl_up",
                                 "cristal_bl_right",
                                 "cristal_bl_down",
                                 "map_text"})
            WriteFile(std::string(name) + ".particle", ShortEffect(name));
        WriteFile("map_bk.lua", R"(map_bk = { { Type = 0, Image = "cavemap.jpg" } })");
        WriteFile("mapgui.gui", kMapGui);
        WriteFile("episode.gui", R"(Episode = { Image = "button.png", Pos = {300, 200} })");
        WriteStory(story);
    }

    // Replaces the whole file, so lines has to be the complete table of entries and not an
    // addition to it.
    static void WriteStory(const std::string& lines)
    {
        WriteFile("intro_text.gui", "Font = \"intro.fnt\"\nText01 = " + lines + "\n");
    }

    // One application frame while the map is current; clicked is the button whose click is the
    // oldest message in this frame. The map draws its first pass.
    bool Step(double seconds = 1.0 / 60.0, GuiElement* clicked = nullptr)
    {
        BeginFrame(seconds);
        if (clicked != nullptr)
        {
            // Messages already waiting would be read before the click, so they are taken out
            // first.
            DrainMessages();
            clicked->SetState(GUI_CLICKED);
            mGui->SetMessages(clicked);
        }
        const bool result = map.Update(game, menu);
        // Update may have handed over to a probe. The frame is then not drawn, and lastDraw keeps
        // the quads of the frame before it.
        if (g_currentScreen == SCREEN_MAP)
            lastDraw = Draw([&] { map.Render(); });
        EndFrame();
        return result;
    }

    // Frames until the map leaves mode or the time runs out; the seconds it took.
    double RunWhileMode(int mode, double limit, double seconds = 1.0 / 60.0)
    {
        // The mode is checked before each frame, so the result is a sum of whole frames, 0 if the
        // map is not in this mode at the start, and can pass limit by up to one frame. Running out
        // of time is not reported, so callers check the mode afterwards.
        double t = 0.0;
        while (map.GetMode() == mode && t < limit && g_currentScreen == SCREEN_MAP)
        {
            Step(seconds);
            t += seconds;
        }
        return t;
    }

    static std::string AllReports()
    {
        std::string all;
        for (const std::string& line : guitest::ReportDescriptions())
            all += line + "\n";
        return all;
    }

    // The cast is unchecked and holds because the tests put only CaveProbe objects in the cave
    // slot.
    CaveProbe* Cave() const { return static_cast<CaveProbe*>(map.GetBackground()); }

    // n runs from 1 to 4, as in the names of kMapGui. The door window is used without a check, so
    // call this after Load.
    GuiElement* Socket(int n) const
    {
        return map.GetDoorWindow()->GetElement("DoorBut0" + std::to_string(n));
    }

    std::unique_ptr<ParticleManager> mParticles;
    std::unique_ptr<SoundManager> mSounds;
    std::int32_t mScreen = 0;
    CaveMaker maker;
    // Gone before the managers: its layers go back to the sprite manager.
    std::unique_ptr<MapScreen> mMap = std::make_unique<MapScreen>();
    // Bound while the fixture is constructed, so it must stay declared after mMap. The MapScreen
    // itself is also constructed then, before SetUp has made the managers.
    MapScreen& map = *mMap;
    GameProbe game;
    MenuProbe menu;
    std::vector<guitest::Quad> lastDraw;
};

} // namespace maptest
