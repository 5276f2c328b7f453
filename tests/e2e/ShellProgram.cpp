// A small program on the engine for the end-to-end tests: it opens the window and runs frames
// until the window is closed; it logs each click with the pointer position, and Escape closes
// the window. With BRANNOX_SHELL_REPORT set it raises a failure report before anything else.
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
    auto* program = new ShellProgram();
    const int result =
        program->Run(title && *title ? title : "Brannox Shell", 800, 600, true, LogManager::kLogFile);
    delete program;
    return result;
}
