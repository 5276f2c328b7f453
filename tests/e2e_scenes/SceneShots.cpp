// Draws each location scene through the real graphics backend on the built data set and saves
// pictures of it: its first step, a middle step and its finale, each some seconds in, with the
// scene run on a fixed frame step of 1/30 s (the frame clock is this program's own, see below).
// It checks what a player would notice at once: a picture of one flat colour, a step that looks
// like the step before it, a still scene (two frames half a second apart alike), a finale that
// never ends. A location whose scene the game does not make yet is skipped with a note.
// Usage: e2e_scene_shots <run folder> <output folder>; exit status 0 when every check holds.

#include "../support/WindowProgram.h"
#include "App/Application.h"
#include "App/InputManager.h"
#include "App/TimerManager.h"
#include "File/FileSysManager.h"
#include "Log/LogManager.h"
#include "PlatformGraphics.h"
#include "PlatformGraphicsHooks.h"
#include "PlatformWindow.h"
#include "Render/RenderSystem.h"
#include "RenderTestImages.h"
#include "Sound/SoundManager.h"

#include "LocationScenes.h"
#include "Scene.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr std::int64_t kFrequency = 1000000000LL;
constexpr std::int64_t kFrameStep = kFrequency / 30;
std::int64_t gClock = 0;

} // namespace

// The frame clock: the link redirects the engine's reads of the counter here, so each frame lasts
// exactly one frame step however long the software rasteriser takes to draw it.
extern "C" std::int64_t __wrap__ZN8platform23QueryPerformanceCounterEv()
{
    return gClock;
}
extern "C" std::int64_t __wrap__ZN8platform25QueryPerformanceFrequencyEv()
{
    return kFrequency;
}

namespace
{

using windowprogram::Check;

struct Picture
{
    std::vector<std::uint32_t> pixels;
    unsigned width = 0;
    unsigned height = 0;
};

// The share of pixels (0..1) whose colour differs by more than a few steps in any channel.
double Difference(const Picture& a, const Picture& b)
{
    if (a.pixels.size() != b.pixels.size() || a.pixels.empty())
        return 1.0;
    std::size_t differ = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        for (int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((a.pixels[i] >> shift) & 0xFF) -
                         static_cast<int>((b.pixels[i] >> shift) & 0xFF)) > 6)
            {
                ++differ;
                break;
            }
    return static_cast<double>(differ) / static_cast<double>(a.pixels.size());
}

// The number of distinct colours, counted on 5 bits a channel.
std::size_t Colours(const Picture& p)
{
    std::vector<bool> seen(1u << 15, false);
    std::size_t count = 0;
    for (std::uint32_t c : p.pixels)
    {
        const unsigned key = ((c >> 9) & 0x7C00u) | ((c >> 6) & 0x3E0u) | ((c >> 3) & 0x1Fu);
        if (!seen[key])
        {
            seen[key] = true;
            ++count;
        }
    }
    return count;
}

struct Location
{
    int number;
    const char* name;
    int middle;
    int finale;
};

// The steps shown: the first, one in the middle of the story and the last (the finale).
const Location kLocations[] = {
    {1, "tree", 6, 11}, {2, "waterfall", 6, 11}, {3, "statue", 5, 10}, {4, "island", 4, 8}, {5, "cave", 4, 7},
};

class SceneShots : public Application
{
public:
    SceneShots(std::string run, std::string out) : mRun(std::move(run)), mOut(std::move(out)) {}

protected:
    void OnPreInit() override
    {
        FileSysManager::GetSingleton()->AddPath(mRun + "/media");
        FileSysManager::GetSingleton()->AddPath(mRun + "/fsdata");
    }

    bool OnInit() override
    {
        if (SoundManager* sound = SoundManager::GetSingleton())
        {
            sound->LoadScript("audiolist1.audio", "audiolist1");
            sound->SetVolume(0.0f, 0);
            sound->SetVolume(0.0f, 1);
        }
        mTimerManager->Reset();
        LocationScenes maker;
        for (const Location& location : kLocations)
        {
            std::unique_ptr<Scene> scene(maker.MakeScene(location.number));
            if (!scene)
            {
                std::printf("note: location %d (%s) has no scene in the game yet; skipped\n", location.number,
                            location.name);
                continue;
            }
            Shoot(*scene, location);
        }
        // Ends the run: Run returns once OnInit says no.
        return false;
    }

private:
    Picture Frame(Scene& scene)
    {
        windowprogram::Pump();
        gClock += kFrameStep;
        mTimerManager->Update();
        mInputManager->Update();
        scene.Update();
        windowprogram::DrawAndPresent(*mRenderSystem, [&] { scene.Render(); });
        Picture p;
        if (!platform::ReadBackBuffer(p.pixels, p.width, p.height))
            Check(false, "the back buffer can be read");
        for (std::uint32_t& c : p.pixels)
            c |= 0xFF000000u;
        return p;
    }

    Picture RunFor(Scene& scene, double seconds)
    {
        Picture last;
        for (int i = 0; i < static_cast<int>(seconds * 30.0 + 0.5); ++i)
            last = Frame(scene);
        return last;
    }

    void Save(const Picture& p, const std::string& name)
    {
        Check(windowprogram::WriteFile(
                  mOut + "/" + name + ".png",
                  rendertest::EncodePng(p.width, p.height, p.pixels, rendertest::PngKind::Rgba8)),
              "writing " + name + ".png");
    }

    // One step, as the play screen shows it: the click that ends the step before, then the new
    // step. The picture is taken some seconds in; the frame half a second earlier must differ.
    Picture Step(Scene& scene, const Location& location, int step, double seconds)
    {
        scene.FinishStep();
        scene.SetStep(step);
        const Picture before = RunFor(scene, seconds - 0.5);
        const Picture shot = RunFor(scene, 0.5);
        char name[64];
        std::snprintf(name, sizeof(name), "%d_%s_step%02d", location.number, location.name, step);
        Save(shot, name);
        const std::size_t colours = Colours(shot);
        Check(colours >= 64, std::string(name) + ": the picture has " + std::to_string(colours) + " colours");
        const double moved = Difference(before, shot);
        Check(moved >= 0.002, std::string(name) + ": only " + std::to_string(moved * 100) +
                                  "% of the picture changed in half a second; the place stands still");
        return shot;
    }

    void Shoot(Scene& scene, const Location& location)
    {
        scene.Load();
        const std::string where = location.name;
        const Picture first = Step(scene, location, 0, 3.0);
        const Picture middle = Step(scene, location, location.middle, 4.0);
        Check(Difference(first, middle) >= 0.02, where + ": the middle step looks like the first");

        const Picture finale = Step(scene, location, location.finale, 2.5);
        Check(scene.IsFinaleRunning(), where + ": the finale runs after its step is set");
        Check(Difference(middle, finale) >= 0.02, where + ": the finale looks like the middle step");
        // The finale must end, or the player could never leave the location.
        int frames = 0;
        while (scene.IsFinaleRunning() && frames < 120 * 30)
        {
            Frame(scene);
            ++frames;
        }
        Check(!scene.IsFinaleRunning(), where + ": the finale ends within two minutes");
        std::printf("%s: %zu, %zu and %zu colours; the finale ended %.1f s after the picture\n",
                    location.name, Colours(first), Colours(middle), Colours(finale), frames / 30.0);
    }

    std::string mRun;
    std::string mOut;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: e2e_scene_shots <run folder> <output folder>\n");
        return 2;
    }
    auto* program = new SceneShots(argv[1], argv[2]);
    const int result = program->Run("Scene shots", 800, 600, true, 0);
    delete program;
    Check(result == 0, "the window opened");
    std::printf("%s\n", windowprogram::Failures() == 0 ? "all checks hold" : "some checks failed");
    return windowprogram::Failures() == 0 ? 0 : 1;
}
