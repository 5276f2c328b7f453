#pragma once
// The managers the GUI needs, on the test backend: files in the scratch folder, a clock stepped
// by hand, injected mouse and keys, a renderer on the recording device, sprites, fonts and the
// GUI manager. Frames run in the order of the application's frame.

#include "EngineFixture.h"

#include "App/InputManager.h"
#include "App/TimerManager.h"
#include "File/FileSysManager.h"
#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Gui/GuiManager.h"
#include "Log/LogManager.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "Render/Vertex.h"
#include "ReportText.h"
#include "TestGraphics.h"
#include "TestPlatform.h"
#include "TestSupport.h"
#include "TestWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace guitest
{

// One drawn quad by its corners in game units and its texture coordinates.
struct Quad
{
    float x1, y1, x2, y2;
    float u1, v1, u2, v2;
    std::uint32_t colour;
};

// The description lines of every report captured so far, in order.
inline std::vector<std::string> ReportDescriptions()
{
    std::vector<std::string> out;
    for (const auto& r : testplatform::Reports())
        out.push_back(ReportDescription(r));
    return out;
}

// A font image of 16 x 16 cells, and a font file whose characters are given as {code, w, h}:
// each code's cell is its index in the list.
inline std::string FontScript(const std::string& image, const std::vector<std::array<int, 3>>& chars)
{
    std::string text = "Image = \"" + image + "\"\nCharList = {\n";
    int cell = 0;
    for (const auto& c : chars)
    {
        text += "  {" + std::to_string(c[0]) + ", " + std::to_string((cell % 16) * 16) + ", " +
                std::to_string((cell / 16) * 16) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]) +
                "},\n";
        ++cell;
    }
    return text + "}\n";
}

class GuiFixture : public enginetest::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        mGui = std::make_unique<GuiManager>();
        mFonts = std::make_unique<FontManager>();
    }

    void TearDown() override
    {
        mGui.reset();
        mFonts.reset();
        EngineFixture::TearDown();
    }

    static void WriteFile(const std::string& name, const std::string& text) { Write(name, text); }

    GuiContainer* MakeWindow(const std::string& file, const std::string& table, const std::string& text)
    {
        WriteFile(file, text);
        return mGui->CreateContainer(file, table);
    }
    void DrainMessages()
    {
        while (mGui->GetMessage() != nullptr)
            mGui->PopMessage();
    }

    // The pointer and the left button for the next frame.
    static void Pointer(int x, int y) { testplatform::SetCursorPos(x, y); }
    static void Button(bool down) { testplatform::SetMouseButton(0, down); }

    // The first half of a frame: clock, input, the GUI's update. The caller may then read the
    // message as a screen would, and EndFrame drops it.
    void BeginFrame(double seconds = 1.0 / 60.0)
    {
        testplatform::AdvanceSeconds(seconds);
        mTimer->Update();
        mInput->Update();
        mGui->Update();
    }
    void EndFrame() { mGui->PopMessage(); }
    void Frame(double seconds = 1.0 / 60.0)
    {
        BeginFrame(seconds);
        EndFrame();
    }

    // Every quad drawn inside one render pass, in order.
    template <class F> std::vector<Quad> Draw(F&& draw)
    {
        std::vector<Quad> quads;
        for (const testplatform::GraphicsDraw& d : RenderPass(draw))
        {
            const std::size_t count = d.vertexBytes.size() / sizeof(Vertex);
            std::vector<Vertex> v(count);
            std::memcpy(v.data(), d.vertexBytes.data(), count * sizeof(Vertex));
            for (std::size_t i = 0; i + 3 < count; i += 4)
            {
                // Vertex 3 is the top-left corner, vertex 1 the bottom-right one.
                quads.push_back({v[i + 3].x, v[i + 3].y, v[i + 1].x, v[i + 1].y, v[i + 3].u, v[i + 3].v,
                                 v[i + 1].u, v[i + 1].v, v[i].colour});
            }
        }
        return quads;
    }

    std::unique_ptr<GuiManager> mGui;
    std::unique_ptr<FontManager> mFonts;
};

} // namespace guitest
