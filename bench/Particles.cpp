// Particle costs on the test backend's recording device: stepping and drawing 10,000 live
// particles of one emitter, and starting and ending a burst (a running copy of a two-emitter
// template appended to a list and deleted), with few and with many other sprites alive, since
// the play field starts one burst for every figure it removes.

#include "File/FileSysManager.h"
#include "Particle/BaseParticleSystem.h"
#include "Particle/ParticleSystem.h"
#include "Particle/ParticleSystemList.h"
#include "PlatformRandom.h"
#include "Render/Animation.h"
#include "Render/RenderSystem.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "StoredPng.h"
#include "TestGraphics.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace
{

namespace fs = std::filesystem;

// A folder of its own holding the particle image, as the working folder while the scene lives.
struct Folder
{
    Folder()
    {
        std::random_device seed;
        path = fs::temp_directory_path() / ("brannox-bench-particles-" + std::to_string(seed()));
        fs::create_directories(path);
        std::ofstream(path / "dot.png", std::ios::binary) << testimage::MakePng(16, 16, 0xFFFFFFFFu);
        previous = fs::current_path();
        fs::current_path(path);
    }
    ~Folder()
    {
        fs::current_path(previous);
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path, previous;
};

struct Scene
{
    Scene()
    {
        testplatform::ResetGraphics();
        files = std::make_unique<FileSysManager>();
        renderer = std::make_unique<RenderSystem>(nullptr, 800, 600, true);
        sprites = std::make_unique<SpriteManager>();
        platform::SeedRandom(7);
    }
    ~Scene()
    {
        system.reset();
        sprites.reset();
        renderer.reset();
        files.reset();
        testplatform::ClearDraws();
        testplatform::ClearGraphicsCalls();
    }

    // One looping emitter whose pool of count particles is all alive and stays alive.
    BaseParticleSystem& FullEmitter(int count)
    {
        system = std::make_unique<ParticleSystem>();
        BaseParticleSystem& emitter = *system->AddBaseParticleSystem("dot.png");
        emitter.GetAnimation()->SetSrcRect(0, 0, 16, 16);
        emitter.SetParticlesQuota(count);
        emitter.SetLoop(true);
        emitter.SetLifeTime(1.0e8f);
        emitter.SetRandPos(Vector2(200, 200));
        emitter.SetVelocity(40);
        emitter.SetRandDirection(62.8f);
        emitter.SetGravity(20);
        emitter.SetSpin(30);
        emitter.SetSizeList(Vector2(100, 100), 0, 0);
        emitter.SetSizeList(Vector2(20, 20), 100, 1);
        emitter.SetColourList(Colour(1, 1, 1, 1), 0, 0);
        emitter.SetColourList(Colour(1, 0.5f, 0, 0), 100, 1);
        emitter.SetPerSecond(static_cast<float>(count));
        system->Update(1.0f);
        emitter.SetPerSecond(0);
        return emitter;
    }

    Folder folder;
    std::unique_ptr<FileSysManager> files;
    std::unique_ptr<RenderSystem> renderer;
    std::unique_ptr<SpriteManager> sprites;
    std::unique_ptr<ParticleSystem> system;
};

void BM_UpdateLiveParticles(benchmark::State& state)
{
    Scene scene;
    BaseParticleSystem& emitter = scene.FullEmitter(static_cast<int>(state.range(0)));
    float clock = 1.0f;
    for (auto _ : state)
    {
        clock += 0.016f;
        emitter.Update(0.016f, clock);
    }
    if (emitter.GetLiveCount() != static_cast<std::size_t>(state.range(0)))
        state.SkipWithError("particles died");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateLiveParticles)->Arg(10000);

void BM_DrawLiveParticles(benchmark::State& state)
{
    Scene scene;
    BaseParticleSystem& emitter = scene.FullEmitter(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        scene.renderer->BeginFrame();
        scene.renderer->BeginRender(true, nullptr);
        emitter.Render(Vector2(0, 0));
        scene.renderer->EndRender();
        testplatform::ClearDraws();
        testplatform::ClearGraphicsCalls();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DrawLiveParticles)->Arg(10000);

// range(0): other sprites alive beside the burst.
void BM_StartAndEndBurst(benchmark::State& state)
{
    Scene scene;
    for (int i = 0; i < state.range(0); ++i)
        scene.sprites->CreateSprite("empty");
    ParticleSystem burst;
    for (int i = 0; i < 2; ++i)
    {
        BaseParticleSystem& emitter = *burst.AddBaseParticleSystem("dot.png");
        emitter.SetParticlesQuota(40);
        emitter.SetPerSecond(400);
        emitter.SetPartSysLifeTime(1);
        emitter.SetSizeList(Vector2(100, 100), 0, 0);
        emitter.SetSizeList(Vector2(0, 0), 100, 1);
    }
    ParticleSystemList list;
    for (auto _ : state)
    {
        burst.SetPos(Vector2(100, 200));
        list.AddCopy(burst);
        list.Clear();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StartAndEndBurst)->Arg(0)->Arg(20000);

} // namespace

BENCHMARK_MAIN();
