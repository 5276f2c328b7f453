#pragma once
// The engine's managers on the test backend, as the scene and GUI fixtures build on them: files in
// the scratch folder, a clock stepped by hand, injected input, a renderer on the recording device
// and sprites; files written by the tests, and one render pass recorded.

#include "App/InputManager.h"
#include "App/TimerManager.h"
#include "File/FileSysManager.h"
#include "Log/LogManager.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "TestGraphics.h"
#include "TestPlatform.h"
#include "TestSupport.h"
#include "TestWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace enginetest
{

class EngineFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testplatform::ResetGraphics();
        testplatform::ResetInput();
        testplatform::ResetClock();
        testplatform::ClearReports();
        mLog = std::make_unique<LogManager>(0);
        mFiles = std::make_unique<FileSysManager>();
        mTimer = std::make_unique<TimerManager>();
        mRenderer = std::make_unique<RenderSystem>(nullptr, 800, 600, true);
        mInput = std::make_unique<InputManager>(nullptr, nullptr);
        mSprites = std::make_unique<SpriteManager>();
    }

    void TearDown() override
    {
        mSprites.reset();
        mInput.reset();
        mRenderer.reset();
        mTimer.reset();
        mFiles.reset();
        mLog.reset();
    }

    // A file in the scratch folder, where the file system finds it.
    static void Write(const std::string& name, const std::string& bytes)
    {
        WriteWholeFile(TestScratchFolder() / name, bytes);
    }

    // What the device recorded in one render pass in which draw runs, in drawing order.
    template <class F> const std::vector<testplatform::GraphicsDraw>& RenderPass(F&& draw)
    {
        testplatform::ClearDraws();
        mRenderer->BeginFrame();
        mRenderer->BeginRender(true, nullptr);
        draw();
        mRenderer->EndRender();
        return testplatform::Draws();
    }

    std::unique_ptr<LogManager> mLog;
    std::unique_ptr<FileSysManager> mFiles;
    std::unique_ptr<TimerManager> mTimer;
    std::unique_ptr<RenderSystem> mRenderer;
    std::unique_ptr<InputManager> mInput;
    std::unique_ptr<SpriteManager> mSprites;
};

} // namespace enginetest
