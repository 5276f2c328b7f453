#pragma once
// The engine's managers on the test backend, made once for a fuzz target's whole run: the
// recording graphics device, scripted input and a stepped clock.

#include "App/InputManager.h"
#include "App/TimerManager.h"
#include "File/FileSysManager.h"
#include "Gui/FontManager.h"
#include "Gui/GuiManager.h"
#include "Log/LogManager.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "TestGraphics.h"
#include "TestPlatform.h"
#include "TestWindow.h"

#include <memory>

namespace fuzzsupport
{

struct Machine
{
    Machine()
    {
        testplatform::ResetGraphics();
        testplatform::ResetInput();
        testplatform::ResetClock();
        log = std::make_unique<LogManager>(0);
        files = std::make_unique<FileSysManager>();
        timer = std::make_unique<TimerManager>();
        renderer = std::make_unique<RenderSystem>(nullptr, 800, 600, true);
        input = std::make_unique<InputManager>(nullptr, nullptr);
        sprites = std::make_unique<SpriteManager>();
        gui = std::make_unique<GuiManager>();
        fonts = std::make_unique<FontManager>();
    }
    std::unique_ptr<LogManager> log;
    std::unique_ptr<FileSysManager> files;
    std::unique_ptr<TimerManager> timer;
    std::unique_ptr<RenderSystem> renderer;
    std::unique_ptr<InputManager> input;
    std::unique_ptr<SpriteManager> sprites;
    std::unique_ptr<GuiManager> gui;
    std::unique_ptr<FontManager> fonts;
};

} // namespace fuzzsupport
