#pragma once
// The program shell: owns the one window, creates the engine managers in a fixed order and
// destroys them in another, runs the message loop and a frame whenever no message waits.
// A program derives from it and overrides the virtual operations.

#include "PlatformWindow.h"

#include <cstdint>
#include <string>

class TimerManager;
class LogManager;
class FileSysManager;
class SpriteManager;
class RenderSystem;
class SoundManager;
class InputManager;
class GuiManager;
class FontManager;
class ParticleManager;
class CursorManager;
class ObjectManager;

class Application
{
public:
    Application();
    // Deletes the managers: input, files, objects, GUI, fonts, particles, sprites, cursor,
    // renderer, sound, timer, log. The window itself goes last.
    virtual ~Application();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Starts everything and runs the loop: 0 when the loop or OnInit ends it, -1 when the window
    // cannot be made.
    int Run(const std::string& title, int width, int height, bool windowed, int logFlags);
    // One whole frame; false when OnUpdate returned false (or a manager is missing).
    bool RunFrame();
    // Switches between window and full screen.
    void ResetDevice(bool windowed);
    // Destroys the window: WM_DESTROY reaches WndProc at once and the quit message follows.
    void DestroyWindow();

    bool IsActive() const { return mActive; }
    bool IsWindowed() const { return mWindowed; }
    // The program's icon, set by the entry point before Run.
    void SetIcon(platform::IconHandle icon) { mIcon = icon; }

    platform::WindowHandle GetWindow() const { return mWindow; }
    const std::string& GetTitle() const { return mTitle; }
    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    bool IsFrameDrawn() const { return mFrameDrawn; }
    // Frames per second of the last sample, and its text ("Fps: 60").
    int GetFps() const { return mFps; }
    const std::string& GetFpsText() const { return mFpsText; }

    // The window-class procedure: hands every message to WndProc of the application.
    static platform::LResult StaticWndProc(platform::WindowHandle window, std::uint32_t message,
                                           platform::WParam wParam, platform::LParam lParam);

protected:
    virtual void OnPreInit() {}
    virtual bool OnInit() { return true; }
    virtual void OnDestroy() {}
    virtual void OnRender() {}
    virtual bool OnUpdate() { return true; }
    virtual platform::LResult WndProc(platform::WindowHandle window, std::uint32_t message,
                                      platform::WParam wParam, platform::LParam lParam);

    bool CreateAppWindow();
    void UpdateWindowStyle();
    // Counts a frame at time t (seconds); samples the rate when more than a second has passed.
    void CountFps(float time);

    std::string mTitle = "Window";
    int mWidth = 0;
    int mHeight = 0;
    std::uint32_t mStyle =
        platform::WS_VISIBLE | platform::WS_CAPTION | platform::WS_SYSMENU | platform::WS_MINIMIZEBOX;
    platform::WindowHandle mWindow = nullptr;
    platform::ModuleHandle mInstance = nullptr;
    platform::IconHandle mIcon = nullptr;

    // The managers, owned; each set by Run (the renderer by CreateAppWindow).
    TimerManager* mTimerManager = nullptr;
    LogManager* mLogManager = nullptr;
    FileSysManager* mFileSysManager = nullptr;
    SpriteManager* mSpriteManager = nullptr;
    RenderSystem* mRenderSystem = nullptr;
    SoundManager* mSoundManager = nullptr;
    InputManager* mInputManager = nullptr;
    GuiManager* mGuiManager = nullptr;
    FontManager* mFontManager = nullptr;
    ParticleManager* mParticleManager = nullptr;
    CursorManager* mCursorManager = nullptr;
    ObjectManager* mObjectManager = nullptr;

    bool mWindowed = false;
    bool mActive = false;
    bool mFrameDrawn = false;
    int mFps = 0;
    std::string mFpsText;

private:
    // WM_SETCURSOR: whether the program draws its own cursor over the client area now.
    bool WantsOwnCursor() const;
};
