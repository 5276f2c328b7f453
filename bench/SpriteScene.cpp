// Frames per second of a scene of a few thousand sprites from a few textures, drawn through the
// OpenGL device (run under an X server, e.g. a virtual one with Mesa's software rasteriser).

#include "File/FileSysManager.h"
#include "PlatformWindow.h"
#include "Render/RenderSystem.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace
{

// Times frames of a sprite scene drawn through the engine in a real window. BM_SpriteScene opens
// the window with Procedure as its message handler, has WriteImage put four small pictures on
// disk, makes a sprite from each and draws them at fixed pseudo-random places, one frame per
// iteration. Window, renderer and sprites are built in that order and taken down in reverse.
platform::LResult Procedure(platform::WindowHandle window, std::uint32_t message, platform::WParam wParam,
                            platform::LParam lParam)
{
    return platform::DefWindowProc(window, message, wParam, lParam);
}

// A 64 x 64 JPEG of stripes in one hue.
void WriteImage(const std::string& name, int hue)
{
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    // libjpeg reports errors through this handler even while creating the object, so it is set
    // first.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // The library allocates the output itself. The pointer and size are final only after
    // jpeg_finish_compress, and the memory is the caller's to free.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = 64;
    info.image_height = 64;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that has to be set before this call.
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    unsigned char row[64 * 3];
    for (int y = 0; y < 64; ++y)
    {
        for (int x = 0; x < 64; ++x)
        {
            // Diagonal stripes 8 pixels wide: x + y = 7 gives 96, x + y = 8 gives 255.
            const int v = ((x + y) / 8) % 2 ? 255 : 96;
            row[3 * x] = static_cast<unsigned char>(hue == 0 ? v : 40);
            row[3 * x + 1] = static_cast<unsigned char>(hue == 1 ? v : 40);
            row[3 * x + 2] = static_cast<unsigned char>(hue == 2 ? v : v / 2);
        }
        JSAMPROW rows[1] = {row};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::ofstream(name, std::ios::binary)
        .write(reinterpret_cast<const char*>(buffer), static_cast<long>(size));
    std::free(buffer);
}

void BM_SpriteScene(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    platform::RegisterWindowClass("spritescene", &Procedure, nullptr);
    platform::WindowHandle window = platform::CreateWindow(
        "spritescene", "spritescene", platform::WS_VISIBLE | platform::WS_CAPTION, 800, 600);
    if (window == nullptr)
    {
        state.SkipWithError("no window (run under an X server)");
        return;
    }
    platform::ShowWindow(window);
    {
        // This inner block makes the sprite manager, renderer and file system go, in that order,
        // before the window is destroyed below.
        FileSysManager files;
        RenderSystem renderer(window, 800, 600, true);
        SpriteManager sprites;
        if (!renderer.HasDevice())
        {
            state.SkipWithError("no graphics device");
            return;
        }
        std::vector<Sprite*> sheet;
        for (int i = 0; i < 4; ++i)
        {
            const std::string name = "scene" + std::to_string(i) + ".jpg";
            // The hues run 0, 1, 2, 0: the fourth picture repeats the first under another name, so
            // it is still a separate file.
            WriteImage(name, i % 3);
            Sprite* s = sprites.CreateSprite(name);
            s->SetBlendMode(i == 3 ? 2 : 0);
            s->SetColour(1.0f, 1.0f, 1.0f, 0.8f);
            sheet.push_back(s);
        }
        // Positions drawn in runs of one texture, as scenes draw their layers.
        std::vector<std::pair<int, int>> positions(static_cast<std::size_t>(count));
        // A fixed seed gives the same places on every run. The unsigned product wraps by design,
        // and the shift drops the low bits, which repeat soonest in such a generator.
        std::uint32_t seed = 7;
        for (auto& p : positions)
        {
            seed = seed * 1103515245u + 12345u;
            p.first = static_cast<int>((seed >> 8) % 760);
            seed = seed * 1103515245u + 12345u;
            p.second = static_cast<int>((seed >> 8) % 560);
        }
        std::int64_t frames = 0;
        for (auto _ : state)
        {
            platform::Message message;
            // The queue is emptied before each frame, so the window stays responsive; this is part
            // of the measured time.
            while (platform::PeekMessage(message))
                platform::DispatchMessage(message);
            renderer.BeginFrame();
            renderer.BeginRender(true, nullptr);
            // Sprites 0 to 249 use the first texture, 250 to 499 the second, and 1000 starts again
            // with the first. 2000 sprites thus make 8 runs.
            for (int i = 0; i < count; ++i)
                sheet[static_cast<std::size_t>((i / 250) % 4)]->Draw(
                    positions[static_cast<std::size_t>(i)].first,
                    positions[static_cast<std::size_t>(i)].second);
            renderer.EndRender();
            renderer.Present();
            ++frames;
        }
        state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
        state.counters["sprites"] = count;
        // The sprites are deleted while the renderer still exists.
        sprites.DeleteAll();
    }
    platform::DestroyWindow(window);
    platform::ReleaseWindow(window);
}

} // namespace

// Wall-clock time also counts waiting for the display and work on other threads, which this
// thread's CPU time would miss.
BENCHMARK(BM_SpriteScene)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
