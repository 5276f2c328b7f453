// A small program on the engine for the end-to-end GUI test: one window with one button, read
// from "click.gui" in the working folder. Like a screen, it reads one GUI message a frame and
// logs every one it finds in the clicked state. It closes itself a second after the first click
// (so a repeated click would show) or after twenty seconds without one.
#include "App/Application.h"
#include "App/TimerManager.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiManager.h"
#include "Log/LogManager.h"
#include "Render/RenderSystem.h"

#include <cstdlib>

namespace
{

class GuiClickProgram : public Application
{
protected:
    bool OnInit() override
    {
        mWindow = GuiManager::GetSingleton()->CreateContainer("click.gui", "ClickWindow");
        LogManager::GetSingleton()->Print("Window read with %d controls",
                                          static_cast<int>(mWindow->GetInputOrder().size()));
        return true;
    }

    bool OnUpdate() override
    {
        const float now = TimerManager::GetSingleton()->GetTime();
        GuiElement* message = GuiManager::GetSingleton()->GetMessage();
        if (message != nullptr && message->GetState() == GUI_CLICKED)
        {
            LogManager::GetSingleton()->Print("Clicked %s", message->GetName().c_str());
            if (mFirstClick < 0.0f)
                mFirstClick = now;
        }
        if ((mFirstClick >= 0.0f && now - mFirstClick > 1.0f) || now > 20.0f)
        {
            if (!mClosing)
                DestroyWindow();
            mClosing = true;
        }
        return true;
    }

    void OnRender() override
    {
        mRenderSystem->BeginRender(true, nullptr);
        mWindow->Render();
        mRenderSystem->EndRender();
    }

    void OnDestroy() override { LogManager::GetSingleton()->Print("Program closing"); }

private:
    GuiContainer* mWindow = nullptr;
    float mFirstClick = -1.0f;
    bool mClosing = false;
};

} // namespace

int main()
{
    const char* title = std::getenv("BRANNOX_GUI_TITLE");
    auto* program = new GuiClickProgram();
    const int result =
        program->Run(title && *title ? title : "Brannox GUI", 800, 600, true, LogManager::kLogFile);
    delete program;
    return result;
}
