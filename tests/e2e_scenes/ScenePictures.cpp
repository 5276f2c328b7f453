// Pictures of a location scene as the player sees it: the scene drawn from the built data set
// through the real graphics backend, each step set and played for a while as the play screen
// does, and the frame on screen saved as "<name>_stepNN.png" in the working folder.
// Usage: e2e_scene_pictures <run folder> <location> <name> <step>[:<seconds>]...
// Exit status 0 when every picture was taken and shows a picture (not one flat colour) that
// differs from the one of the step before.

#include "LocationScenes.h"
#include "Scene.h"

#include "../support/WindowProgram.h"
#include "App/InputManager.h"
#include "App/TimerManager.h"
#include "File/FileSysManager.h"
#include "Log/LogManager.h"
#include "Particle/ParticleManager.h"
#include "PlatformGraphics.h"
#include "PlatformGraphicsHooks.h"
#include "PlatformWindow.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "RenderTestImages.h"
#include "Sound/SoundManager.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{

// Distinct colours of a picture, counted up to a bound.
std::size_t Colours(const std::vector<std::uint32_t>& pixels)
{
    std::set<std::uint32_t> seen;
    for (std::uint32_t p : pixels)
    {
        seen.insert(p & 0xFFFFFFu);
        if (seen.size() > 5000)
            break;
    }
    return seen.size();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5)
    {
        std::fprintf(stderr,
                     "usage: e2e_scene_pictures <run folder> <location> <name> <step>[:<seconds>]...\n");
        return 2;
    }
    const std::string run = argv[1];
    const int location = std::atoi(argv[2]);
    const std::string name = argv[3];

    platform::RegisterWindowClass("scene", &windowprogram::Procedure, nullptr);
    platform::WindowHandle window =
        platform::CreateWindow("scene", "scene", platform::WS_VISIBLE | platform::WS_CAPTION, 800, 600);
    if (window == nullptr)
    {
        std::printf("FAILED: no window\n");
        return 1;
    }
    platform::ShowWindow(window);

    {
        LogManager log(0);
        FileSysManager files;
        files.AddPath(run + "/media");
        files.AddPath(run + "/fsdata");
        TimerManager timer;
        RenderSystem renderer(window, 800, 600, true);
        InputManager input(window, platform::GetModuleHandle());
        SpriteManager sprites;
        ParticleManager particles;
        SoundManager sounds(nullptr);
        if (!renderer.HasDevice())
        {
            std::printf("FAILED: no device\n");
            return 1;
        }
        LocationScenes maker;
        std::unique_ptr<Scene> scene(maker.MakeScene(location));
        if (!scene)
        {
            std::printf("FAILED: no scene for location %d\n", location);
            return 1;
        }
        scene->Load();

        std::vector<std::uint32_t> before;
        for (int i = 4; i < argc; ++i)
        {
            const std::string arg = argv[i];
            const std::size_t colon = arg.find(':');
            const int step = std::atoi(arg.substr(0, colon).c_str());
            const double seconds = colon == std::string::npos ? 4.0 : std::atof(arg.c_str() + colon + 1);
            scene->SetStep(step);
            // Frames in real time, as the game draws them, then one more that is captured.
            const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
            bool last = false;
            while (!last)
            {
                last = std::chrono::steady_clock::now() >= end;
                windowprogram::Pump();
                timer.Update();
                input.Update();
                scene->Update();
                if (last)
                    platform::CaptureNextPresent();
                windowprogram::DrawAndPresent(renderer, [&] { scene->Render(); });
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            std::vector<std::uint32_t> shown;
            unsigned width = 0;
            unsigned height = 0;
            char file[64];
            std::snprintf(file, sizeof(file), "%s_step%02d.png", name.c_str(), step);
            if (!platform::GetPresentCapture(shown, width, height) || shown.empty())
            {
                windowprogram::Check(false, std::string(file) + " not captured");
                continue;
            }
            for (std::uint32_t& p : shown)
                p |= 0xFF000000u;
            windowprogram::WriteFile(file,
                                     rendertest::EncodePng(width, height, shown, rendertest::PngKind::Rgba8));
            const std::size_t colours = Colours(shown);
            std::printf("%s: %ux%u, %zu colours\n", file, width, height, colours);
            windowprogram::Check(colours >= 200, std::string(file) + " is nearly flat");
            windowprogram::Check(shown != before, std::string(file) + " shows the same as the step before");
            before = shown;
        }
    }
    platform::DestroyWindow(window);
    return windowprogram::Failures() == 0 ? 0 : 1;
}
