// Arbitrary bytes as one of the data files that the engine and the game read by name: a font, a
// sound list, "config.cfg", a scene's or the map's layer file, the figure and wall sheets, the
// wall list, the field sheets, the cursor and the medals. The first byte chooses the file, the
// rest is its text; the game's own reader takes it from the working folder and what it made is
// updated and drawn on the recording device.

#include "../fuzz/FuzzMachine.h"
#include "../fuzz/FuzzSupport.h"

#include "App/InputManager.h"
#include "App/TimerManager.h"
#include "File/FileSysManager.h"
#include "GameApplication.h"
#include "Gui/CursorManager.h"
#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Gui/GuiManager.h"
#include "Level.h"
#include "Log/LogManager.h"
#include "PlayField.h"
#include "Render/Animation.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "Scene.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"
#include "TestGraphics.h"
#include "TestPlatform.h"
#include "TestWindow.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

// The game application's start-up readers of "config.cfg", reachable from a derived class.
class ConfigProbe : public GameApplication
{
public:
    void ReadConfig()
    {
        OnPreInit();
        LoadDefaultSettings();
    }
};

// The managers, and the cursor's.
struct Machine : fuzzsupport::Machine
{
    std::unique_ptr<CursorManager> cursor = std::make_unique<CursorManager>();
};

// The files a first byte chooses, with the table the reader looks for.
struct DataFile
{
    const char* name;
    const char* table;
};
const DataFile kFiles[] = {
    {"fuzz.fnt", ""},         {"audiolist.audio", "audiolist"}, {"config.cfg", ""},
    {"scene.lua", "scene"},   {"map_bk.lua", "map_bk"},         {"figures.lua", "figures"},
    {"walls.lua", "walls"},   {"walls_list.lua", "walls_list"}, {"field.lua", "field"},
    {"cursor.lua", "cursor"}, {"medal.lua", "medals"},
};
constexpr std::size_t kFileCount = sizeof(kFiles) / sizeof(kFiles[0]);

// A small level: ground everywhere, random figures, a wall and a frost piece.
std::vector<std::uint8_t> SmallLevel()
{
    std::vector<std::uint8_t> level(811, 0);
    level[0] = 200;
    level[4] = 8;
    for (int i = 0; i < 266; ++i)
    {
        level[12 + i] = 1;
        level[278 + i] = 1;
    }
    level[278 + 40] = 60;
    level[278 + 41] = 143;
    return level;
}

void Frames(RenderSystem& renderer, int count, const std::function<void()>& frame)
{
    for (int i = 0; i < count; ++i)
    {
        testplatform::AdvanceSeconds(0.05);
        TimerManager::GetSingleton()->Update();
        renderer.BeginFrame();
        renderer.BeginRender(true, nullptr);
        frame();
        renderer.EndRender();
    }
}

void Read(Machine& machine, const DataFile& file, std::uint8_t choice)
{
    RenderSystem& renderer = *machine.renderer;
    const std::string name = file.name;
    if (name == "fuzz.fnt")
    {
        Font font(name);
        Vector2 size;
        font.GetTextSize("Ab \xC9", size, 1.0f, 1.0f, 1.0f);
        Frames(renderer, 2,
               [&]
               {
                   font.DrawText(Vector2(10.0f, 20.0f), "Hello \xE9\xFF", 1.0f, Colour(1, 1, 1, 1));
                   font.DrawTextInRect(Rect(0, 0, 120, 40), "Some words that wrap around", choice & 7,
                                       Colour(1, 1, 1, 1), (choice & 8) != 0, 0.0f);
               });
    }
    else if (name == "audiolist.audio")
    {
        SoundManager sounds(nullptr);
        for (const char* key : {"click", "music", "a", ""})
        {
            if (Sound* sound = sounds.GetByName(key, false))
                sound->Play(false);
        }
    }
    else if (name == "config.cfg")
    {
        static ConfigProbe probe;
        probe.ReadConfig();
    }
    else if (name == "scene.lua" || name == "map_bk.lua")
    {
        Scene scene;
        scene.LoadLayers(name, file.table);
        Frames(renderer, 3,
               [&]
               {
                   scene.Update();
                   scene.Render();
               });
    }
    else if (name == "cursor.lua")
    {
        machine.cursor->SetCursor(choice & 1, name, file.table);
        Frames(renderer, 3, [&] { machine.cursor->Draw(); });
    }
    else if (name == "medal.lua")
    {
        Animation* medals = machine.sprites->CreateAnimation(name, "medals");
        Animation* rank = machine.sprites->CreateAnimation(name, "rank");
        Frames(renderer, 2,
               [&]
               {
                   for (std::uint16_t frame = 0; frame < 6; ++frame)
                   {
                       medals->DrawFrame(270 + 53 * frame, 206, frame & 1);
                       rank->DrawFrame(500, 300, frame);
                   }
               });
        machine.sprites->Delete(medals);
        machine.sprites->Delete(rank);
    }
    else
    {
        // The play field's sheets and wall list, with a level on them.
        PlayField field;
        field.Init(nullptr);
        const std::vector<std::uint8_t> level = SmallLevel();
        Level reader;
        reader.LoadFromMemory(level.data(), level.size(), &field, choice);
        field.SetActive(true);
        field.mFade = 1.0f;
        Frames(renderer, 3, [&] { field.Draw(); });
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Machine machine;
    if (size == 0)
        return 0;
    const DataFile& file = kFiles[data[0] % kFileCount];
    const std::uint8_t choice = size > 1 ? data[1] : 0;
    if (!fuzzsupport::FinishesWithinBudget(data + 1, size - 1, file.name))
        return 0;
    testplatform::ClearReports();
    testplatform::ClearDraws();
    testplatform::ClearGraphicsCalls();
    // A file system of its own for every input: "config.cfg" adds search folders.
    machine.files.reset();
    machine.files = std::make_unique<FileSysManager>();
    fuzzsupport::WriteFile(file.name, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    const std::size_t objects = machine.sprites->GetCount();
    Read(machine, file, choice);
    std::remove(file.name);
    // A scene hands every layer back; the medals are handed back above.
    const std::string name = file.name;
    if ((name == "scene.lua" || name == "map_bk.lua" || name == "medal.lua") &&
        machine.sprites->GetCount() != objects)
        std::abort();
    // The field's, the font's and the cursor's sheets live as long as the sprite manager in the
    // game; here they go with every input.
    machine.cursor.reset();
    machine.sprites->DeleteAll();
    machine.cursor = std::make_unique<CursorManager>();
    testplatform::ClearReports();
    return 0;
}
