// Arbitrary bytes as a data script: every table it leaves in its globals is read as a sprite, an
// animation and a mesh description, then updated and drawn on the recording device, so the
// readers, the frame and key tracks and the vertex code meet whatever numbers a file can hold.

#include "../fuzz/FuzzSupport.h"

#include "File/FileSysManager.h"
#include "Render/Animation.h"
#include "Render/MeshSprite.h"
#include "Render/RenderSystem.h"
#include "Render/Sprite.h"
#include "Script/LuaScript.h"
#include "TestGraphics.h"
#include "TestPlatform.h"

#include <lua.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

namespace
{

// Mesh node counts are not bounded by the reader (16 bits each); the data set's meshes are
// small, so grids beyond a million nodes are left out here rather than allocated.
bool MeshIsSmall(const LuaObject& table)
{
    LuaStackGuard guard(table.GetState());
    const LuaObject cells = table.Get("NumsCell");
    float columns = 2.0f;
    float rows = 2.0f;
    if (!cells.IsTable() || !cells.Get2Numbers(columns, rows))
        return true;
    const auto count = [](float value) -> double
    {
        if (!(value >= -2147483648.0f && value < 2147483648.0f))
            return 65535.0;
        return static_cast<double>(static_cast<std::uint16_t>(static_cast<std::int32_t>(value)));
    };
    return count(columns) * count(rows) <= 1.0e6;
}

struct Machine
{
    Machine()
    {
        testplatform::ResetGraphics();
        files = std::make_unique<FileSysManager>();
        renderer = std::make_unique<RenderSystem>(nullptr, 800, 600, true);
    }
    std::unique_ptr<FileSysManager> files;
    std::unique_ptr<RenderSystem> renderer;
};

void Exercise(RenderSystem& renderer, const LuaObject& table, std::uint8_t choice)
{
    const float steps[] = {0.016f, 0.5f, -0.25f, 3.0f, 0.0f};
    renderer.BeginRender(true, nullptr);
    {
        Sprite sprite(table);
        sprite.Draw(10, 20);
        sprite.DrawEx(400.0f, 300.0f, 1.5f, -2.0f, 0.3f * choice, 4.0f, -4.0f);
        sprite.DrawClip(-5.5f, 7.0f, Rect(0, 0, 50, 40));
        sprite.DrawScale(0, 0, choice, -choice);
    }
    {
        Animation animation(table);
        for (float dt : steps)
        {
            animation.Update(dt * static_cast<float>(choice % 7));
            animation.Draw();
            animation.DrawFrame(1, 2, choice);
            animation.DrawFrameEx(3.0f, 4.0f, static_cast<std::uint16_t>(animation.GetFrame() + 1), 1.0f,
                                  1.0f, 0.5f, 0.0f, 0.0f);
            animation.DrawFrameClip(5.0f, 6.0f, choice, Rect(0, 0, 20, 20));
            if (animation.GetFrameCount() != 0 && animation.GetFrame() >= animation.GetFrameCount())
                std::abort();
        }
        Animation copy("empty");
        copy.CopyFrom(animation);
        copy.Update(0.1f);
        copy.Draw();
    }
    if (MeshIsSmall(table))
    {
        MeshSprite mesh(table);
        mesh.SetNodePos(choice % 4, 0, 1.0f, 2.0f);
        mesh.SetColour(1.0f, 0.5f, 0.25f, 1.0f);
        mesh.Draw(mesh.GetPos());
        mesh.DrawCells(0, 0, choice, choice);
    }
    renderer.EndRender();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Machine machine;
    testplatform::ClearReports();
    testplatform::ClearDraws();
    testplatform::ClearGraphicsCalls();

    fuzzsupport::Budget budget;
    fuzzsupport::gBudget = &budget;
    {
        LuaScript script;
        lua_State* state = script.GetState();
        if (state == nullptr)
            return 0;
        const std::set<std::string> libraries = fuzzsupport::GlobalNames(state);
        fuzzsupport::RunCapped(script, budget, data, size, "fuzz.lua");

        const int top = script.GetTop();
        machine.renderer->BeginFrame();
        fuzzsupport::ForEachOwnTable(script, libraries, 8,
                                     [&](const LuaObject& table, int taken)
                                     {
                                         Exercise(*machine.renderer, table,
                                                  size != 0 ? data[static_cast<std::size_t>(taken) % size]
                                                            : 0);
                                         return true;
                                     });
        // After every reader the stack is where it was.
        if (script.GetTop() != top)
            std::abort();
    }
    fuzzsupport::gBudget = nullptr;
    return 0;
}
