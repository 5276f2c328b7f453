/*
 * Turns device state into one snapshot per frame. Update moves the current keys and buttons into
 * the previous set and reads new ones, and KeyPressed and MouseClicked compare the two sets. A
 * second Update in the same frame would therefore turn a fresh press into a hold. Keys come from
 * the platform's keyboard state, while buttons, wheel and relative movement need the mouse device;
 * without it the pointer can still follow the system cursor.
 */
#include "App/InputManager.h"

#include "Log/LogManager.h"
#include "Render/RenderSystem.h"

#include <cstring>

InputManager::InputManager(platform::WindowHandle window, platform::ModuleHandle instance) : mWindow(window)
{
    Reset();
    if (platform::CreateInputSystem(instance, &mInput) != platform::InputResult::Ok || mInput == nullptr)
    {
        // A failed step leaves a null pointer, so the other methods only have to test mMouse and
        // mInput.
        mInput = nullptr;
        REPORT_ENGINE("Unable to initialise DirectInput.");
    }
    else if (mInput->CreateMouse(&mMouse) != platform::InputResult::Ok || mMouse == nullptr)
    {
        mMouse = nullptr;
        REPORT_ENGINE("Unable to create DirectInput mouse device.");
    }
    else
    {
        if (mMouse->SetDataFormat() != platform::InputResult::Ok)
            REPORT_ENGINE("Unable to set DirectInput mouse device data format.");
        // Also acquires the mouse for the first time.
        SetExclusive(false);
    }
    LogManager::GetSingleton()->Print("Creating DirectInput");
}

InputManager::~InputManager()
{
    if (mMouse)
    {
        // The device is released before the input system that created it.
        mMouse->Unacquire();
        mMouse->Release();
        mMouse = nullptr;
    }
    if (mInput)
    {
        mInput->Release();
        mInput = nullptr;
    }
}

void InputManager::SetExclusive(bool exclusive)
{
    // Stored even without a device, because Update chooses the source of the pointer position by
    // it.
    mExclusive = exclusive;
    if (!mMouse)
        return;
    // DirectInput refuses a new co-operative level while the device is acquired.
    mMouse->Unacquire();
    if (mMouse->SetCooperativeLevel(mWindow, exclusive) != platform::InputResult::Ok)
        REPORT_ENGINE("Unable to set DirectInput mouse device co-operative level.");
    mMouse->Acquire();
}

void InputManager::Update()
{
    std::memcpy(mPrevKeys, mKeys, sizeof mKeys);
    // Cleared first, so a read that fills in nothing counts as every key up.
    std::memset(mKeys, 0, sizeof mKeys);
    mPrevLeftButton = mLeftButton;
    mPrevRightButton = mRightButton;
    mLeftButton = 0;
    mRightButton = 0;

    platform::GetKeyboardState(mKeys);

    // A state that cannot be read (not acquired in the background, input lost) counts as no
    // movement and every button up.
    platform::MouseState state;
    if (mMouse)
    {
        // Windows takes the device away when the program goes to the background, so it is acquired
        // again on each update; on an acquired device this has no effect.
        mMouse->Acquire();
        const platform::InputResult read = mMouse->GetState(&state);
        // Prepares the next frame; this one still counts as no mouse input.
        if (read == platform::InputResult::InputLost)
            mMouse->Acquire();
        if (read != platform::InputResult::Ok)
            state = platform::MouseState{};
    }

    if (mExclusive)
    {
        // Exclusive mode adds relative movement to the last position: 100 with a movement of -3
        // becomes 97. After a switch from the other mode it continues from the last client
        // position.
        mPosition.x += static_cast<float>(state.x);
        mPosition.y += static_cast<float>(state.y);
    }
    else
    {
        const platform::CursorPoint client = platform::ScreenToClient(mWindow, platform::GetCursorPos());
        mPosition.Set(static_cast<float>(client.x), static_cast<float>(client.y));
    }
    mWheel = static_cast<float>(state.z);
    mLeftButton = state.buttons[0];
    mRightButton = state.buttons[1];
}

void InputManager::Reset()
{
    std::memset(mKeys, 0, sizeof mKeys);
    std::memset(mPrevKeys, 0, sizeof mPrevKeys);
    mLeftButton = mRightButton = 0;
    mPrevLeftButton = mPrevRightButton = 0;
    mPosition.Set(0.0f, 0.0f);
    mWheel = 0.0f;
}

bool InputManager::KeyPressed(int virtualKey) const
{
    if (virtualKey < 0 || virtualKey > 255)
        return false;
    // Only the down bit is compared, since Windows uses another bit of the state for toggles such
    // as Caps Lock.
    return (mKeys[virtualKey] & platform::kKeyDown) && !(mPrevKeys[virtualKey] & platform::kKeyDown);
}

bool InputManager::IsMouseDown() const
{
    return (mLeftButton & 0x80) != 0;
}

bool InputManager::MouseClicked() const
{
    // The high bit marks a button as down. Previous 0x00 and current 0x80 is a click; 0x80 in both
    // is a hold.
    return (mLeftButton & 0x80) && !(mPrevLeftButton & 0x80);
}

Vector2 InputManager::GetMousePos() const
{
    // Mapped to game coordinates by the renderer once it exists.
    if (RenderSystem::mSingleton != nullptr)
        return RenderSystem::mSingleton->ScreenToGame(mPosition);
    return mPosition;
}

unsigned char InputManager::GetKeyChar(int virtualKey) const
{
    return platform::TranslateKey(virtualKey);
}
