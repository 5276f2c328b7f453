// The per-quad cost of the sprite drawing family, of animation updates and of mesh cells, on the
// test backend's recording device. "Outside a pass" the renderer drops the quads after its batch
// checks, so those figures are the sprites' own vertex work plus the hand-over; "in a pass" adds
// the copy into the vertex buffer and the device's recording of each batch.

#include "Render/Animation.h"
#include "Render/MeshSprite.h"
#include "Render/RenderSystem.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaScript.h"
#include "TestGraphics.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

struct Scene
{
    Scene()
    {
        testplatform::ResetGraphics();
        renderer = std::make_unique<RenderSystem>(nullptr, 800, 600, true);
        sprites = std::make_unique<SpriteManager>();
    }
    ~Scene()
    {
        sprites.reset();
        renderer.reset();
        testplatform::ClearDraws();
        testplatform::ClearGraphicsCalls();
    }

    std::unique_ptr<RenderSystem> renderer;
    std::unique_ptr<SpriteManager> sprites;
};

void BM_SpriteDrawOutsidePass(benchmark::State& state)
{
    Scene scene;
    Sprite* sprite = scene.sprites->CreateSprite("empty");
    sprite->SetSrcRect(0, 0, 32, 32);
    int x = 0;
    for (auto _ : state)
    {
        sprite->Draw(x & 511, 100);
        ++x;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpriteDrawOutsidePass);

void BM_SpriteDrawExTurnedOutsidePass(benchmark::State& state)
{
    Scene scene;
    Sprite* sprite = scene.sprites->CreateSprite("empty");
    sprite->SetSrcRect(0, 0, 31, 17);
    float angle = 0.1f;
    for (auto _ : state)
    {
        sprite->DrawEx(400.0f, 300.0f, 1.5f, 0.75f, angle, 2.0f, 3.0f);
        angle += 0.001f;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpriteDrawExTurnedOutsidePass);

void BM_SpriteDrawClipOutsidePass(benchmark::State& state)
{
    Scene scene;
    Sprite* sprite = scene.sprites->CreateSprite("empty");
    sprite->SetSrcRect(0, 0, 64, 64);
    const Rect clip(0, 0, 100, 100);
    float x = 0.0f;
    for (auto _ : state)
    {
        sprite->DrawClip(x, 50.0f, clip);
        x = x > 90.0f ? -60.0f : x + 1.0f;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpriteDrawClipOutsidePass);

// Quads per pass: a batch of state.range(0) sprites of one texture, drawn into the vertex buffer.
void BM_SpritesInPass(benchmark::State& state)
{
    Scene scene;
    Sprite* sprite = scene.sprites->CreateSprite("empty");
    sprite->SetSrcRect(0, 0, 16, 16);
    const int quads = static_cast<int>(state.range(0));
    scene.renderer->BeginFrame();
    for (auto _ : state)
    {
        scene.renderer->BeginRender(false, nullptr);
        for (int i = 0; i < quads; ++i)
            sprite->Draw(i & 511, (i >> 9) & 511);
        scene.renderer->EndRender();
        state.PauseTiming();
        testplatform::ClearDraws();
        testplatform::ClearGraphicsCalls();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * quads);
}
BENCHMARK(BM_SpritesInPass)->Arg(999)->Arg(4000);

// An animation with a frame list and a four-key DrawEx track: one update and one draw.
void BM_AnimationUpdateAndDraw(benchmark::State& state)
{
    Scene scene;
    LuaScript script;
    script.Run("A = { SrcRect = { 0, 0, 256, 64 }, Animation = { FramesCols = 8, FramesRows = 2, Speed = 12,"
               " Loop = 1 }, DrawEx = { Type = 0, { 0, 0, 1, 1, 0, 0, 0, 0 }, { 100, 0, 2, 2, 1, 0, 0, 1 },"
               " { 100, 100, 1, 1, 2, 0, 0, 2 }, { 0, 100, 0.5, 0.5, 3, 0, 0, 3 } } }",
               "bench");
    Animation* animation = scene.sprites->CreateAnimation(script.GetGlobal("A"));
    for (auto _ : state)
    {
        animation->Update(1.0f / 60.0f);
        animation->Draw();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AnimationUpdateAndDraw);

// A waving 10 x 10-node mesh (81 cells in one batch), its top row moved before each draw.
void BM_MeshWaveAndDraw(benchmark::State& state)
{
    Scene scene;
    MeshSprite* mesh = scene.sprites->CreateMeshSprite("empty", 300, 300, 10, 10);
    scene.renderer->BeginFrame();
    float t = 0.0f;
    for (auto _ : state)
    {
        for (std::uint16_t i = 0; i < mesh->GetColumns(); ++i)
            mesh->SetNodePos(i, 0, static_cast<float>(i) * mesh->GetCellWidth() + 5.0f * Cos(i + t), 0.0f);
        t += 0.016f;
        scene.renderer->BeginRender(false, nullptr);
        mesh->Draw(Vector2(100.0f, 100.0f));
        scene.renderer->EndRender();
        state.PauseTiming();
        testplatform::ClearDraws();
        testplatform::ClearGraphicsCalls();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 81);
}
BENCHMARK(BM_MeshWaveAndDraw);

} // namespace

BENCHMARK_MAIN();
