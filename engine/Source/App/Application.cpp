/*
 * Runs the program from window creation to teardown. Run builds the managers around the window,
 * then alternates between handling waiting messages and calling RunFrame until a quit message
 * arrives or a frame returns false. Messages come back in through StaticWndProc, which finds the
 * object by the file-level pointer, so WndProc can run while Run is still creating managers and
 * has to test the ones it uses. The activation messages set mActive, which decides whether a frame
 * reads input or clears it and whether the own cursor may show.
 */
#include "App/Application.h"

#include "App/InputManager.h"
#include "App/ObjectManager.h"
#include "App/TimerManager.h"
#include "File/FileSysManager.h"
#include "Gui/CursorManager.h"
#include "Gui/FontManager.h"
#include "Gui/GuiManager.h"
#include "Log/LogManager.h"
#include "Particle/ParticleManager.h"
#include "PlatformTime.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "Sound/SoundManager.h"
#include "Util/ReportAssert.h"
#include "Util/StringUtil.h"

namespace
{

// Read only by StaticWndProc.
Application* gApplication = nullptr;

// The fps sample: frames since the last sample and when it was taken.
std::int32_t gFrameCount = 0;
float gLastSampleTime = 0.0f;

// The pointer is nulled after the delete, so later null checks such as those in WndProc see that
// the manager is gone. Deleting null does nothing, which covers a Run that stopped before creating
// everything.
template <class T> void DeleteManager(T*& manager)
{
    delete manager;
    manager = nullptr;
}

} // namespace

Application::Application()
{
    // Set before any window exists, so that messages sent during window creation already reach
    // WndProc.
    gApplication = this;
    // One application per program; a new one starts its own fps sample.
    gFrameCount = 0;
    gLastSampleTime = 0.0f;
}

Application::~Application()
{
    // The derived part of the object is already destroyed here, so a message arriving during this
    // teardown runs Application's own WndProc and empty hooks, not the program's overrides.
    DeleteManager(mInputManager);
    DeleteManager(mFileSysManager);
    DeleteManager(mObjectManager);
    DeleteManager(mGuiManager);
    DeleteManager(mFontManager);
    // Before the sprite manager: every emitter hands its animation back to it.
    DeleteManager(mParticleManager);
    DeleteManager(mSpriteManager);
    DeleteManager(mCursorManager);
    DeleteManager(mRenderSystem);
    DeleteManager(mSoundManager);
    DeleteManager(mTimerManager);
    // The log outlives the other managers, so their destructors can still print to it.
    DeleteManager(mLogManager);
    // Deferred to here, after the renderer: a frame that ran on after WM_DESTROY drew to it.
    if (mWindow)
    {
        platform::ReleaseWindow(mWindow);
        mWindow = nullptr;
    }
    // A newer Application may have taken over the pointer; then it must stay.
    if (gApplication == this)
        gApplication = nullptr;
}

int Application::Run(const std::string& title, int width, int height, bool windowed, int logFlags)
{
    // The log comes first because later constructors print to it, InputManager's among them.
    mLogManager = new LogManager(logFlags);
    mFileSysManager = new FileSysManager();
    mTimerManager = new TimerManager();

    mTitle = title;
    mHeight = height;
    mWidth = width;
    mWindowed = windowed;

    // Creates the renderer as well, so OnPreInit and the managers made after it find both window
    // and renderer in place. On failure the managers made so far stay until the destructor deletes
    // them.
    if (!CreateAppWindow())
        return -1;

    OnPreInit();

    mInputManager = new InputManager(mWindow, mInstance);
    mSpriteManager = new SpriteManager();
    mSoundManager = new SoundManager(mWindow);
    mGuiManager = new GuiManager();
    mFontManager = new FontManager();
    mParticleManager = new ParticleManager();
    mCursorManager = new CursorManager();
    mObjectManager = new ObjectManager();

    if (!OnInit())
        return 0;

    // Takes start-up and OnInit out of the clock; otherwise the first delta would span all the
    // loading time.
    mTimerManager->Reset();

    platform::Message message;
    while (message.message != platform::WM_QUIT)
    {
        // Handles one message per pass, so a frame runs only once the queue is empty. WM_QUIT is
        // dispatched like the others before the loop condition sees it.
        if (platform::PeekMessage(message))
        {
            platform::TranslateMessage(message);
            platform::DispatchMessage(message);
        }
        else if (!RunFrame())
        {
            return 0;
        }
    }
    // From here on a late WM_PAINT no longer calls OnRender.
    mFrameDrawn = false;
    return 0;
}

bool Application::CreateAppWindow()
{
    mInstance = platform::GetModuleHandle();
    platform::RegisterWindowClass(mTitle.c_str(), &Application::StaticWndProc, mIcon);
    // The platform centres the client area on the primary screen.
    mWindow = platform::CreateWindow(mTitle.c_str(), mTitle.c_str(), mStyle, mWidth, mHeight);
    if (!mWindow)
        return false;
    mRenderSystem =
        new RenderSystem(mWindow, static_cast<unsigned>(mWidth), static_cast<unsigned>(mHeight), mWindowed);

    UpdateWindowStyle();
    platform::ShowWindow(mWindow);
    return true;
}

void Application::UpdateWindowStyle()
{
    if (mWindowed)
    {
        platform::SetWindowStyle(mWindow, mStyle);
        platform::PlaceWindowCentred(mWindow, mWidth, mHeight);
    }
    else
    {
        // Full screen drops the caption and leaves position and size alone.
        platform::SetWindowStyle(mWindow, platform::WS_POPUP | platform::WS_VISIBLE | platform::WS_SYSMENU);
    }
}

// The order matters: clock and input are refreshed first, so that the GUI and OnUpdate work with
// this frame's values. When OnUpdate returns false the frame ends before anything is drawn or
// presented.
bool Application::RunFrame()
{
    if (!mInputManager)
        REPORT_ENGINE("mInputManager==NULL");
    if (!mGuiManager)
        REPORT_ENGINE("mGuiManager==NULL");
    if (!mTimerManager)
        REPORT_ENGINE("mTimerManager==NULL");
    // Past the report the frame cannot run.
    if (!mInputManager || !mGuiManager || !mTimerManager)
        return false;

    mTimerManager->Update();
    CountFps(mTimerManager->GetTime());

    if (mActive)
        mInputManager->Update();
    else
        mInputManager->Reset();
    // The own cursor is worked out every frame, not only when a set-cursor message comes.
    if (mCursorManager && mCursorManager->Refresh(mActive))
    {
        if (mCursorManager->IsOwnCursor())
            platform::HideCursor();
        else
            platform::ShowArrowCursor();
    }

    mGuiManager->Update();

    if (!OnUpdate())
        return false;

    mGuiManager->PopMessage();

    if (mRenderSystem)
        mRenderSystem->BeginFrame();
    OnRender();
    if (mRenderSystem)
        mRenderSystem->Present();

    mFrameDrawn = true;
    return true;
}

// The rate is an average over the sample, cut to a whole number: 61 frames in 1.5 seconds give
// 40.67, stored as 40. The divisor is above one second whenever the division runs, so it cannot be
// zero.
void Application::CountFps(float time)
{
    ++gFrameCount;
    const float elapsed = time - gLastSampleTime;
    if (elapsed > 1.0f)
    {
        mFps = static_cast<int>(static_cast<float>(gFrameCount) / elapsed);
        gLastSampleTime = time;
        gFrameCount = 0;
        mFpsText = "Fps: " + IntToString(mFps);
    }
}

void Application::ResetDevice(bool windowed)
{
    if (!mRenderSystem)
    {
        REPORT_ENGINE("mRenderSystem==NULL (Application::ResetDevice)");
        return;
    }
    // Must be set before UpdateWindowStyle, which chooses the style from it.
    mWindowed = windowed;
    mRenderSystem->ResetDevice(windowed);
    UpdateWindowStyle();
    platform::Sleep(100);
}

void Application::DestroyWindow()
{
    // mWindow keeps its value, since the frame under way may still use it; the destructor releases
    // it.
    platform::DestroyWindow(mWindow);
}

platform::LResult Application::StaticWndProc(platform::WindowHandle window, std::uint32_t message,
                                             platform::WParam wParam, platform::LParam lParam)
{
    // Messages outside the lifetime of an Application get the default handling.
    if (!gApplication)
        return platform::DefWindowProc(window, message, wParam, lParam);
    return gApplication->WndProc(window, message, wParam, lParam);
}

// A system cursor that is set invisible also gives true, which hides the arrow as well.
bool Application::WantsOwnCursor() const
{
    // Before the cursor manager exists the system arrow stays.
    return mCursorManager && !(mCursorManager->IsSystemCursor() && mCursorManager->IsVisible());
}

platform::LResult Application::WndProc(platform::WindowHandle window, std::uint32_t message,
                                       platform::WParam wParam, platform::LParam lParam)
{
    // Cases that break still go on to DefWindowProc; only WM_SETCURSOR returns by itself.
    switch (message)
    {
    case platform::WM_DESTROY:
        // During Run the managers still exist at this point. The quit message only ends the loop,
        // and deletion waits for the destructor.
        OnDestroy();
        platform::PostQuitMessage(0);
        break;
    case platform::WM_ACTIVATE:
        // The high word (minimised) does not matter.
        if (platform::LowWord(wParam) == platform::WA_INACTIVE)
        {
            mActive = false;
            if (mSoundManager)
                mSoundManager->Pause();
        }
        else
        {
            mActive = true;
            // Showing the window can activate it before Run has made the sound manager, hence the
            // test.
            if (mSoundManager)
                mSoundManager->Resume();
        }
        break;
    case platform::WM_KILLFOCUS:
        // Stops input without touching the sound; WM_ACTIVATE deals with both.
        mActive = false;
        break;
    case platform::WM_PAINT:
        // Drawn into the back buffer only; nothing presents it.
        if (mFrameDrawn && mActive && mWindowed)
            OnRender();
        break;
    case platform::WM_SETCURSOR:
    {
        // The low word of lParam is the hit-test code; over the title bar and borders the arrow
        // stays.
        const bool inClient = platform::LowWord(static_cast<platform::WParam>(lParam)) == platform::HTCLIENT;
        const bool own = mActive && inClient && WantsOwnCursor();
        if (mCursorManager)
        {
            mCursorManager->SetPointerInClient(inClient);
            mCursorManager->SetOwnCursor(own);
        }
        if (own)
            platform::HideCursor();
        else
            platform::ShowArrowCursor();
        // Skips the default handling, which on Windows would put the class cursor back over the
        // choice made here.
        return 0;
    }
    default:
        break;
    }
    return platform::DefWindowProc(window, message, wParam, lParam);
}
