// Cost of one frame of a scene's layers on the test backend's device with recording off: a
// backdrop, running animations, two waving meshes and a leaves layer of many leaves, updated and
// drawn as a location scene does in every frame behind the play field.

#include "Scene.h"

#include "App/TimerManager.h"
#include "File/FileSysManager.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "TestGraphics.h"
#include "TestWindow.h"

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

std::uint32_t Crc32(const std::string& bytes)
{
    std::uint32_t crc = ~0u;
    for (unsigned char c : bytes)
    {
        crc ^= c;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutBig32(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void PutChunk(std::string& out, const char* type, const std::string& body)
{
    PutBig32(out, static_cast<std::uint32_t>(body.size()));
    const std::string typed = std::string(type, 4) + body;
    out += typed;
    PutBig32(out, Crc32(typed));
}

// A small white RGBA PNG with its pixels in one stored deflate block.
std::string WhitePng(unsigned side)
{
    std::string raw;
    for (unsigned y = 0; y < side; ++y)
    {
        raw.push_back('\0');
        raw.append(side * 4, static_cast<char>(0xFF));
    }
    std::string zlib("\x78\x01\x01", 3);
    zlib.push_back(static_cast<char>(raw.size() & 0xFF));
    zlib.push_back(static_cast<char>(raw.size() >> 8));
    zlib.push_back(static_cast<char>(~raw.size() & 0xFF));
    zlib.push_back(static_cast<char>((~raw.size() >> 8) & 0xFF));
    zlib += raw;
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw)
    {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(zlib, (b << 16) | a);
    std::string header;
    PutBig32(header, side);
    PutBig32(header, side);
    header += std::string("\x08\x06\x00\x00\x00", 5);
    std::string png("\x89PNG\r\n\x1a\n", 8);
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", zlib);
    PutChunk(png, "IEND", std::string());
    return png;
}

// The layer file: a backdrop, four animations, two meshes and a layer of leaves.
std::string LayerFile(int leaves)
{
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
        std::ofstream(folder / "pic.png", std::ios::binary) << WhitePng(64);
        std::ofstream(folder / "bench_bk.lua", std::ios::binary) << LayerFile(leaves);
        previous = fs::current_path();
        fs::current_path(folder);

        testplatform::ResetGraphics();
        testplatform::ResetClock();
        testplatform::SetRecording(false);
        files = std::make_unique<FileSysManager>();
        timer = std::make_unique<TimerManager>();
        renderer = std::make_unique<RenderSystem>(nullptr, 800, 600, true);
        sprites = std::make_unique<SpriteManager>();
        scene = std::make_unique<Scene>();
        scene->LoadLayers("bench_bk.lua", "bench_bk");
    }
    ~Bench()
    {
        scene.reset();
        sprites.reset();
        renderer.reset();
        timer.reset();
        files.reset();
        testplatform::SetRecording(true);
        fs::current_path(previous);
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
    if (bench.scene->GetLayers().size() != 8)
        state.SkipWithError("layer file not read");
    for (auto _ : state)
    {
        testplatform::AdvanceSeconds(1.0 / 60.0);
        bench.timer->Update();
        bench.scene->Update();
        bench.renderer->BeginFrame();
        bench.renderer->BeginRender(true, nullptr);
        bench.scene->Render();
        bench.renderer->EndRender();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SceneFrame)->Arg(100)->Arg(2000);

} // namespace

BENCHMARK_MAIN();
