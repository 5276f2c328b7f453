// Arbitrary bytes as a layout file: its "Win" table is read as a window with every kind of control
// (fonts and pictures from a small fixture), then driven through frames of scripted mouse and
// keyboard input and drawn on the recording device, so the window reader, the anchoring and
// framing, the input routing and every control meet whatever a file can hold.

#include "../fuzz/FuzzMachine.h"
#include "../fuzz/FuzzSupport.h"

#include "App/InputManager.h"
#include "App/TimerManager.h"
#include "File/FileData.h"
#include "File/FileSysManager.h"
#include "Gui/FontManager.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiList.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiSlider.h"
#include "Log/LogManager.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "Script/LuaScript.h"
#include "TestGraphics.h"
#include "TestPlatform.h"
#include "TestWindow.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

namespace
{

// The managers, and the font the layouts name.
struct Machine : fuzzsupport::Machine
{
    Machine()
    {
        fuzzsupport::WriteFile("f.fnt",
                               "Image = \"empty\"\nCharList = { {32, 0, 0, 4, 12}, {65, 4, 0, 10, 12}, "
                               "{66, 14, 0, 9, 12}, {97, 23, 0, 8, 10}, {201, 31, 0, 10, 14} }\n");
    }
};

// The pointer, the button, the wheel and a key for one frame, taken from the input's bytes.
struct FrameInput
{
    int x, y;
    bool down;
    int wheel;
    int key;
};

void CheckControls(const GuiContainer& window)
{
    for (GuiElement* control : window.GetDrawOrder())
    {
        if (auto* slider = dynamic_cast<GuiSlider*>(control))
        {
            const float v = slider->GetValue();
            if (std::isnan(v) || v < 0.0f || v > 1.0f)
                std::abort();
        }
        if (auto* list = dynamic_cast<GuiList*>(control))
        {
            const int top = list->GetTopRow();
            if (top < 0 || (list->GetCount() > 0 && top >= list->GetCount() && list->GetRows() > 0))
                std::abort();
            if (static_cast<int>(list->GetVisibleItems().size()) > list->GetRows())
                std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Machine machine;
    testplatform::ClearReports();
    testplatform::ClearDraws();
    testplatform::ClearGraphicsCalls();

    FileData bytes;
    if (size != 0)
        bytes.Allocate(static_cast<unsigned int>(size), data);
    const std::string text = size != 0 ? std::string(reinterpret_cast<const char*>(bytes.GetData())) : "";
    if (!fuzzsupport::FinishesWithinBudget(data, size, "layout.gui"))
        return 0;
    // A name of this process's own: parallel fuzzing jobs share the working folder.
    static const std::string layoutName = "layout-" + std::to_string(std::random_device{}()) + ".gui";
    fuzzsupport::WriteFile(layoutName.c_str(), text);
    GuiContainer* window = machine.gui->CreateContainer(layoutName, "Win");
    std::remove(layoutName.c_str());
    const std::uint8_t seed = size != 0 ? data[size / 2] : 0;
    for (GuiElement* control : window->GetDrawOrder())
        if (auto* list = dynamic_cast<GuiList*>(control))
            for (int i = 0; i < seed % 9; ++i)
                list->AddItem(std::string(1 + i % 3, static_cast<char>('A' + i % 2)), i, (seed & 1) != 0);

    const FrameInput frames[] = {
        {700, 590, false, 0, 0},
        {10 + seed, 10 + seed, false, 0, 'A'},
        {10 + seed, 10 + seed, true, -120, 0x10},
        {60 + seed, 40, true, 120, 'B'},
        {400, 300, true, 240, 0x08},
        {400, 300, false, 0, 0x2E},
        {seed * 3, seed * 2, false, -360, 0x25},
        {-50, 900, true, 0, 0xC9},
    };
    for (const FrameInput& f : frames)
    {
        testplatform::SetCursorPos(f.x, f.y);
        testplatform::SetMouseButton(0, f.down);
        testplatform::AddWheel(f.wheel);
        testplatform::SetKey(f.key, true);
        testplatform::TypeChar(f.key, static_cast<unsigned char>(f.key));
        testplatform::AdvanceSeconds(0.05 + (seed % 5) * 0.2);
        machine.timer->Update();
        machine.input->Update();
        machine.gui->Update();
        machine.gui->PopMessage();
        testplatform::SetKey(f.key, false);
        CheckControls(*window);

        machine.renderer->BeginFrame();
        machine.renderer->BeginRender(true, nullptr);
        window->Render();
        machine.renderer->EndRender();
    }
    window->SetDisabled(true);
    window->SetColour(Colour(0.5f, 0.5f, 0.5f, 1.0f));

    // Back to an empty machine: the window, the fonts, then the sprites they all drew with.
    machine.gui->DeleteAll();
    machine.fonts->DeleteAll();
    machine.sprites->DeleteAll();
    if (machine.gui->GetMessage() != nullptr)
        std::abort();
    return 0;
}
