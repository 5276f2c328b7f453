#pragma once
// One snapshot of the keyboard and the mouse per frame, so that every reader in a frame sees the
// same input and presses can be told from holds.

#include "PlatformInput.h"
#include "Util/Singleton.h"
#include "Util/Vector2.h"

#include <cstdint>

class InputManager : public Singleton<InputManager>
{
public:
    // Sets up the mouse device for the window (non-exclusive, foreground).
    InputManager(platform::WindowHandle window, platform::ModuleHandle instance);
    ~InputManager();

    static InputManager* GetSingleton() { return CheckedSingleton("InputManager"); }

    void SetExclusive(bool exclusive);
    // The per-frame snapshot (while the window is active).
    void Update();
    // Everything released, the pointer at the window origin, no wheel (while inactive).
    void Reset();

    // Down in this frame and up in the previous one. Codes outside 0..255 are never pressed.
    bool KeyPressed(int virtualKey) const;
    // The left button is down.
    bool IsMouseDown() const;
    // The left button went down in this frame.
    bool MouseClicked() const;
    // The pointer in game coordinates.
    Vector2 GetMousePos() const;
    // The wheel movement of the last update, kWheelDelta (120) a notch.
    float GetWheel() const { return mWheel; }
    // The character (Windows-1252) that this key's press typed in this frame, 0 for none.
    unsigned char GetKeyChar(int virtualKey) const;

private:
    std::uint8_t mKeys[256] = {};
    std::uint8_t mPrevKeys[256] = {};
    std::uint8_t mLeftButton = 0;
    std::uint8_t mRightButton = 0;
    std::uint8_t mPrevLeftButton = 0;
    std::uint8_t mPrevRightButton = 0;
    platform::InputSystem* mInput = nullptr;
    platform::MouseDevice* mMouse = nullptr;
    platform::WindowHandle mWindow = nullptr;
    Vector2 mPosition;
    float mWheel = 0.0f;
    bool mExclusive = false;
};
