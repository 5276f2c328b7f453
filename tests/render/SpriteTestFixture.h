#pragma once
// The set of managers that sprites, animations and mesh sprites need, on the recording graphics
// device: files in the scratch folder, a renderer in a window, the sprite manager. Images are
// written as small PNG files of the size a test asks for.

#include "File/FileSysManager.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "Render/Vertex.h"
#include "Script/LuaScript.h"
#include "StoredPng.h"
#include "TestGraphics.h"
#include "TestPlatform.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace spritetest
{

using testimage::MakePng;

class SpriteFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testplatform::ResetGraphics();
        testplatform::ClearReports();
        mFiles = std::make_unique<FileSysManager>();
        mRenderer = std::make_unique<RenderSystem>(nullptr, 800, 600, true);
        mSprites = std::make_unique<SpriteManager>();
        testplatform::ClearDraws();
    }

    void TearDown() override
    {
        mSprites.reset();
        mRenderer.reset();
        mFiles.reset();
    }

    static void WriteImage(const std::string& name, unsigned width, unsigned height)
    {
        WriteWholeFile(TestScratchFolder() / name, MakePng(width, height));
    }

    static void WriteScript(const std::string& name, const std::string& text)
    {
        WriteWholeFile(TestScratchFolder() / name, text);
    }

    // Runs a script in the fixture's own state; its globals are then read with Global.
    void RunScript(const std::string& text)
    {
        ASSERT_EQ(mScript.Run(text.c_str(), "test"), LuaScript::kLoaded) << text;
    }

    LuaObject Global(const char* name) { return mScript.GetGlobal(name); }

    // Every quad the renderer was handed inside one pass, in order.
    template <class F> std::vector<Vertex> DrawInPass(F&& draw)
    {
        testplatform::ClearDraws();
        mRenderer->BeginFrame();
        mRenderer->BeginRender(true, nullptr);
        draw();
        mRenderer->EndRender();
        std::vector<Vertex> vertices;
        for (const testplatform::GraphicsDraw& d : testplatform::Draws())
        {
            const std::size_t count = d.vertexBytes.size() / sizeof(Vertex);
            const std::size_t start = vertices.size();
            vertices.resize(start + count);
            std::memcpy(vertices.data() + start, d.vertexBytes.data(), count * sizeof(Vertex));
        }
        return vertices;
    }

    std::unique_ptr<FileSysManager> mFiles;
    std::unique_ptr<RenderSystem> mRenderer;
    std::unique_ptr<SpriteManager> mSprites;
    LuaScript mScript;
};

// The four vertices of a quad as they are now.
inline std::vector<Vertex> QuadOf(const RenderData& data)
{
    return std::vector<Vertex>(data.mVertexData, data.mVertexData + data.mVertexCount);
}

} // namespace spritetest
