// A small program on the engine for the end-to-end tests: it opens the window and runs frames
// until the window is closed; it logs each click with the pointer position and each key press
// with the character it typed; F switches between window and full screen, Escape closes the
// window. With BRANNOX_SHELL_REPORT set it raises a
// failure report before anything else.
#include "App/Application.h"
#include "App/InputManager.h"
#include "Log/LogManager.h"
#include "PlatformKeys.h"
#include "Util/ReportAssert.h"

#include <cstdlib>
#include <string>

namespace
{

class ShellProgram : public Application
{
protected:
    bool OnInit() override
    {
        LogManager::GetSingleton()->Print("Shell program started");
        return true;
    }
    bool OnUpdate() override
    {
        InputManager* input = InputManager::GetSingleton();
        if (input->MouseClicked())
        {
            const Vector2 pos = input->GetMousePos();
            LogManager::GetSingleton()->Print("Click at %d,%d", static_cast<int>(pos.x),
                                              static_cast<int>(pos.y));
        }
        // Every key that went down, with the character it typed (as an edit field reads them).
        for (int key = 1; key < 256; ++key)
            if (key != platform::VK_LBUTTON && input->KeyPressed(key))
                LogManager::GetSingleton()->Print("Key %02X char %02X", static_cast<unsigned>(key),
                                                  static_cast<unsigned>(input->GetKeyChar(key)));
        // F switches between window and full screen.
        if (input->KeyPressed('F'))
            ResetDevice(!IsWindowed());
        if (input->KeyPressed(platform::VK_ESCAPE))
            DestroyWindow();
        return true;
    }
    void OnDestroy() override { LogManager::GetSingleton()->Print("Shell program closing"); }
};

} // namespace

int main()
{
    if (std::getenv("BRANNOX_SHELL_REPORT"))
        REPORT_ENGINE("Shell report check");

    const char* title = std::getenv("BRANNOX_SHELL_TITLE");
    // "0" starts in full screen.
    const char* windowed = std::getenv("BRANNOX_SHELL_WINDOWED");
    auto* program = new ShellProgram();
    const int result = program->Run(title && *title ? title : "Brannox Shell", 800, 600,
                                    !(windowed && std::string(windowed) == "0"), LogManager::kLogFile);
    delete program;
    return result;
}
