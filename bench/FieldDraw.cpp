// Drawing a full play field in one frame: the ground's border, floor and targets, 266 figures
// with their overlays, and the walls, handed to the renderer's batch. The device does not keep
// its draws, so this measures the field and the batching, not the test backend's log.

#include "FrameInput.h"
#include "GameGlobals.h"
#include "Level.h"
#include "PlayField.h"

#include "File/FileSysManager.h"
#include "Render/Animation.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "Script/LuaScript.h"

#include "FigureState.h"
#include "TestGraphics.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{

class BenchInput : public FrameInput
{
public:
    float GetDelta() const override { return 1.0f / 60.0f; }
    float GetTime() const override { return 12.5f; }
    Vector2 GetMousePos() const override { return Vector2(); }
    bool MouseClicked() const override { return false; }
};

// Sheets of the real layouts without pictures: the quads are built and batched all the same.
Animation* Sheet(SpriteManager& sprites, LuaScript& script, const std::string& table)
{
    const std::string name = "sheet";
    if (script.Run((name + " = " + table).c_str(), "bench") != LuaScript::kLoaded)
        return nullptr;
    LuaStackGuard guard(script);
    return sprites.CreateAnimation(script.GetGlobal(name.c_str()));
}

void BM_DrawFullField(benchmark::State& state)
{
    // Argument: 0 plain figures on floor, 1 with targets, frost, chains and walls mixed in.
    const bool mixed = state.range(0) == 1;
    g_noRefill = 0;
    PlayField field;
    BenchInput input;
    field.Init(nullptr);
    field.SetInput(&input);
    field.mFade = 1.0f;

    std::string bytes(810, '\0');
    bytes[4] = 8;
    for (int c = 0; c < 19; ++c)
    {
        for (int r = 0; r < 14; ++r)
        {
            const bool target = mixed && (c + r) % 5 == 0;
            bytes[12 + c * 14 + r] = static_cast<char>(target ? 3 : 1);
            const bool wall = mixed && (c * 7 + r) % 11 == 0;
            bytes[278 + c * 14 + r] = static_cast<char>(wall ? 100 : 1);
            if (mixed && (c + 2 * r) % 9 == 0)
                bytes[544 + c * 14 + r] = 1;
        }
    }
    Level level;
    level.LoadFromMemory(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &field, 3);
    field.GetFigures().SetMode(0);
    if (mixed)
    {
        for (int c = 1; c <= 19; c += 3)
            field.GetFigures().CellAt(c, 5)->mState = FS_FROST2;
    }

    testplatform::ResetGraphics();
    testplatform::SetRecording(false);
    auto files = std::make_unique<FileSysManager>();
    auto renderer = std::make_unique<RenderSystem>(nullptr, 800, 600, true);
    auto sprites = std::make_unique<SpriteManager>();
    LuaScript script;
    field.GetFigures().mFigureSprite = Sheet(
        *sprites, script, "{ SrcRect = {0, 0, 432, 252}, Animation = { FramesCols = 12, FramesRows = 7 } }");
    field.GetFigures().mWallSprite = Sheet(
        *sprites, script, "{ SrcRect = {0, 0, 360, 180}, Animation = { FramesCols = 10, FramesRows = 5 } }");
    std::string border = "{ Animation = { FramesList = {";
    for (int i = 0; i < 19; ++i)
        border += "{" + std::to_string(i * 36) + ", 0, " + std::to_string(i * 36 + (i >= 15 ? 8 : 36)) +
                  ", " + std::to_string(i >= 15 ? 8 : 36) + "},";
    border += "} } }";
    field.GetGround().mBorder = Sheet(*sprites, script, border);
    field.GetGround().mFieldSprite =
        Sheet(*sprites, script, "{ SrcRect = {0, 0, 176, 44}, Animation = { FramesCols = 4 } }");
    field.GetGround().mFloorImage = Sheet(*sprites, script, "{ SrcRect = {0, 0, 684, 504} }");

    for (auto _ : state)
    {
        renderer->BeginFrame();
        renderer->BeginRender(true, nullptr);
        field.Draw();
        renderer->EndRender();
        // Held at rest, so every frame draws the same.
        for (auto& column : field.GetFigures().mCells)
            for (Figure& cell : column)
                cell.mStateFade = 0.0f;
    }
    state.SetItemsProcessed(state.iterations());
    sprites.reset();
    renderer.reset();
    files.reset();
    testplatform::SetRecording(true);
}
BENCHMARK(BM_DrawFullField)->Arg(0)->Arg(1);

} // namespace

BENCHMARK_MAIN();
