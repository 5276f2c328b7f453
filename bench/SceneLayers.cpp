// Cost of one frame of a scene's layers on the test backend's device with recording off: a
// backdrop, running animations, two waving meshes and a leaves layer of many leaves, updated and
// drawn as a location scene does in every frame behind the play field.

#include "Scene.h"

#include "App/TimerManager.h"
#include "File/FileSysManager.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "StoredPng.h"
#include "TestGraphics.h"
#include "TestWindow.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace
{

namespace fs = std::filesystem;

// The layer file: a backdrop, four animations, two meshes and a layer of leaves.
std::string LayerFile(int leaves)
{
    // One backdrop, four animations, two meshes and one leaves layer make 8 entries, the number
    // BM_SceneFrame checks for. Adding a layer here means changing that check.
    std::string text = "bench_bk = {\n"
                       "  { Type = 0, Image = 'pic.png', SrcRect = { 0, 0, 64, 64 } },\n";
    for (int i = 0; i < 4; ++i)
        text += "  { Type = 1, Image = 'pic.png', Delay = " + std::to_string(i) +
                ", Animation = { FramesCols = 4, FramesRows = 4, Speed = 12, Loop = 1 },"
                " DrawEx = { { 100, 100, 1, 1, 0, 0, 0, 0 }, { 300, 200, 2, 2, 1, 0, 0, 2 } } },\n";
    for (int i = 0; i < 2; ++i)
        text += "  { Type = 3, Image = 'pic.png', Pos = { 0, 300 }, NumsCell = { 12, 6 }, MeshSize = { 800, "
                "300 } },\n";
    text += "  { Type = 4, Image = 'pic.png', SrcRectList = { { 0, 0, 16, 16, 8, 16 }, { 16, 0, 32, 24, 8, "
            "24 } },"
            " LeavesList = {\n";
    // The remainders keep x within 0 to 799 and y within 0 to 599, the renderer's size. Leaf 801
    // gets x = 1 and y = 5607 % 600 = 207. Positions first repeat after 2400 leaves, so 2000
    // leaves all differ.
    for (int i = 0; i < leaves; ++i)
        text += "    { " + std::to_string(i % 800) + ", " + std::to_string((i * 7) % 600) + ", 0.2, 1, " +
                std::to_string(i % 2) + ", 1, 1, 1, 1 },\n";
    return text + "  } },\n}\n";
}

struct Bench
{
    explicit Bench(int leaves)
    {
        std::random_device seed;
        folder = fs::temp_directory_path() / ("brannox-bench-scene-" + std::to_string(seed()));
        fs::create_directories(folder);
        std::ofstream(folder / "pic.png", std::ios::binary) << testimage::MakePng(64, 64, 0xFFFFFFFFu);
        std::ofstream(folder / "bench_bk.lua", std::ios::binary) << LayerFile(leaves);
        previous = fs::current_path();
        // Made current after the files are written by full path and before the scene loads them by
        // bare name.
        fs::current_path(folder);

        testplatform::ResetGraphics();
        testplatform::ResetClock();
        // The switch belongs to the test backend and outlives this object, so the destructor turns
        // recording on again.
        testplatform::SetRecording(false);
        files = std::make_unique<FileSysManager>();
        timer = std::make_unique<TimerManager>();
        renderer = std::make_unique<RenderSystem>(nullptr, 800, 600, true);
        sprites = std::make_unique<SpriteManager>();
        // Comes last, since loading the layers needs the managers created above.
        scene = std::make_unique<Scene>();
        scene->LoadLayers("bench_bk.lua", "bench_bk");
    }
    ~Bench()
    {
        // The reverse of the creation order, done by hand so that all of it is gone before the
        // folder is deleted.
        scene.reset();
        sprites.reset();
        renderer.reset();
        timer.reset();
        files.reset();
        testplatform::SetRecording(true);
        fs::current_path(previous);
        // With an error code, a failed removal is ignored instead of throwing from the destructor.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    fs::path folder, previous;
    std::unique_ptr<FileSysManager> files;
    std::unique_ptr<TimerManager> timer;
    std::unique_ptr<RenderSystem> renderer;
    std::unique_ptr<SpriteManager> sprites;
    std::unique_ptr<Scene> scene;
};

// range(0): leaves in the leaves layer.
void BM_SceneFrame(benchmark::State& state)
{
    Bench bench(static_cast<int>(state.range(0)));
    // An error set before the loop makes it run no iterations, so a scene with missing layers
    // yields no figure.
    if (bench.scene->GetLayers().size() != 8)
        state.SkipWithError("layer file not read");
    for (auto _ : state)
    {
        // Each frame advances the test clock by a sixtieth of a second whatever the real time
        // taken, and the timer is updated before the scene so that the layers move by that step.
        testplatform::AdvanceSeconds(1.0 / 60.0);
        bench.timer->Update();
        bench.scene->Update();
        bench.renderer->BeginFrame();
        bench.renderer->BeginRender(true, nullptr);
        bench.scene->Render();
        bench.renderer->EndRender();
    }
    // Counted in leaves, though the other seven layers are timed too. Their fixed cost is spread
    // over 100 or 2000 items, so it weighs more on each leaf in the small run.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SceneFrame)->Arg(100)->Arg(2000);

} // namespace

BENCHMARK_MAIN();
