// The GUI's per-frame work on the test backend: the update of forty windows of which four are
// enabled (as the game's screens leave them), and the drawing of a word-wrapped caption.
#include "App/InputManager.h"
#include "App/TimerManager.h"
#include "File/FileSysManager.h"
#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiTypes.h"
#include "Log/LogManager.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "TestGraphics.h"
#include "TestPlatform.h"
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

void Write(const std::string& name, const std::string& text)
{
    // The name is relative, so the file lands in the current folder, and callers must switch
    // folders first. The temporary stream closes at the end of the statement, so the text is on
    // disk before anything reads it. Binary mode keeps the line ends as written.
    std::ofstream(name, std::ios::binary) << text;
}

// The managers in a scratch folder of their own, with a font and a layout of five buttons, a
// text and a slider per window.
struct GuiMachine
{
    // The order matters: the folder becomes current before the relative writes, the test backend
    // is reset before the managers start on it, and both files exist before the last loop loads
    // windows from them.
    GuiMachine()
    {
        folder = fs::temp_directory_path() / ("brannox-gui-bench-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder);
        // Taken before the switch, since the destructor needs the old folder to return to.
        previous = fs::current_path();
        fs::current_path(folder);
        testplatform::ResetGraphics();
        testplatform::ResetInput();
        testplatform::ResetClock();

        std::string font = "Image = \"empty\"\nCharList = {\n";
        // Characters 32 to 126 on a grid 16 columns wide with a step of 16. 'A' is 65, so its cell
        // starts at x = (65 % 16) * 16 = 16 and y = (65 / 16) * 16 = 64.
        for (int c = 32; c < 127; ++c)
            font += "  {" + std::to_string(c) + ", " + std::to_string((c % 16) * 16) + ", " +
                    std::to_string((c / 16) * 16) + ", 9, 14},\n";
        Write("bench.fnt", font + "}\n");
        std::string layout;
        for (int w = 0; w < 40; ++w)
        {
            layout += "W" + std::to_string(w) +
                      " = { Image = \"empty\", Pos = {400, 300}, SrcRect = {0, 0, 400, 300}, " +
                      "HAlign = \"center\", VAlign = \"center\",\n";
            // The buttons start at x = 20, 90, 160, 230 and 300. With a width of 60 the last one
            // ends at 360, inside the 400 of the window, and none overlap.
            for (int b = 0; b < 5; ++b)
                layout += "  { Type = \"button\", Name = \"B" + std::to_string(b) +
                          "\", Image = \"empty\", Pos = {" + std::to_string(20 + b * 70) +
                          ", 240}, Normal = {0, 0, 60, 30}, Caption = \"Go on\", " +
                          "TextNormal = { Font = \"bench.fnt\", TextArea = {0, 0, 60, 30}, HAlign = "
                          "\"center\" } },\n";
            layout +=
                "  { Type = \"text\", Name = \"T\", Font = \"bench.fnt\", TextArea = {20, 20, 380, 200}, "
                "Caption = \"Clear groups of three or more figures before the clock runs out.\" },\n"
                "  { Type = \"slider\", Name = \"S\", Image = \"empty\", Pos = {20, 210}, Track = {0, 0, "
                "200, 10}, "
                "Thumb = {0, 0, 10, 10} },\n}\n";
        }
        Write("bench.gui", layout);

        log = std::make_unique<LogManager>(0);
        files = std::make_unique<FileSysManager>();
        timer = std::make_unique<TimerManager>();
        renderer = std::make_unique<RenderSystem>(nullptr, 800, 600, true);
        input = std::make_unique<InputManager>(nullptr, nullptr);
        sprites = std::make_unique<SpriteManager>();
        gui = std::make_unique<GuiManager>();
        fonts = std::make_unique<FontManager>();
        // Windows 0, 10, 20 and 30 stay enabled and the other 36 are disabled, which gives the
        // four live windows among forty.
        for (int w = 0; w < 40; ++w)
            gui->CreateContainer("bench.gui", "W" + std::to_string(w))->SetDisabled(w % 10 != 0);
    }
    ~GuiMachine()
    {
        // Explicit resets, because the managers must be gone before the folder is removed below,
        // while members would be destroyed after this body. The GUI goes before the fonts here;
        // member destruction would take them the other way round.
        gui.reset();
        fonts.reset();
        sprites.reset();
        input.reset();
        renderer.reset();
        timer.reset();
        files.reset();
        log.reset();
        // Leave the folder before deleting it, as some platforms refuse to remove a current
        // folder.
        fs::current_path(previous);
        fs::remove_all(folder);
    }

    fs::path folder;
    fs::path previous;
    std::unique_ptr<LogManager> log;
    std::unique_ptr<FileSysManager> files;
    std::unique_ptr<TimerManager> timer;
    std::unique_ptr<RenderSystem> renderer;
    std::unique_ptr<InputManager> input;
    std::unique_ptr<SpriteManager> sprites;
    std::unique_ptr<GuiManager> gui;
    std::unique_ptr<FontManager> fonts;
};

void BM_GuiUpdate(benchmark::State& state)
{
    // Built before the loop, so writing and parsing the layout is not timed.
    GuiMachine machine;
    int frame = 0;
    for (auto _ : state)
    {
        // The pointer sweeps over the buttons and the button goes down now and then.
        testplatform::SetCursorPos(200 + (frame * 7) % 400, 530);
        // Down for the first three frames of each twenty and up for the other seventeen, so
        // presses and releases both occur. The x above runs from 200 to 599: frame 57 gives 599,
        // and frame 58 wraps to 206.
        testplatform::SetMouseButton(0, frame % 20 < 3);
        testplatform::AdvanceCounter(16667);
        // Clock and pointer are set first, then timer and input pick them up, and the GUI comes
        // last so that it works on this frame's values.
        machine.timer->Update();
        machine.input->Update();
        machine.gui->Update();
        machine.gui->PopMessage();
        ++frame;
    }
    // Checked once after the loop: a report raised during set-up or in a frame turns the result
    // into an error carrying the first report's text.
    if (!testplatform::Reports().empty())
        state.SkipWithError(testplatform::Reports().front().text.c_str());
}
BENCHMARK(BM_GuiUpdate);

void BM_WrappedCaption(benchmark::State& state)
{
    GuiMachine machine;
    // Fetched once outside the loop, so loading the font is not part of the figure.
    Font* font = machine.fonts->GetFont("bench.fnt");
    const std::string text = "Clear groups of three or more figures of one colour before the clock runs out, "
                             "and fill the goal counter with walls, frost and marked figures.";
    machine.renderer->BeginFrame();
    for (auto _ : state)
    {
        machine.renderer->BeginRender(false, nullptr);
        font->DrawTextWrapped(Rect(100, 100, 400, 400), text, 1.0f, 1.0f, ALIGN_HCENTER | ALIGN_VCENTER,
                              Colour(1, 1, 1, 1), 1.0f);
        machine.renderer->EndRender();
        // Drops what the test device logged, so the log does not grow with the number of
        // iterations. The clearing is inside the timed loop and counts towards the result.
        testplatform::ClearDraws();
        testplatform::ClearGraphicsCalls();
    }
    if (!testplatform::Reports().empty())
        state.SkipWithError(testplatform::Reports().front().text.c_str());
}
BENCHMARK(BM_WrappedCaption);

} // namespace

BENCHMARK_MAIN();
