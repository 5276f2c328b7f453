#pragma once
// Chooses between the system arrow and the program's own animated cursor, and draws the own
// cursor at the pointer.

#include "Util/Singleton.h"

#include <string>

class Animation;

class CursorManager : public Singleton<CursorManager>
{
public:
    CursorManager();
    ~CursorManager();

    static CursorManager* GetSingleton() { return CheckedSingleton("CursorManager"); }

    // Kind 1 makes the cursor animation from an animation description; other kinds do nothing.
    void SetCursor(const int& kind, const std::string& fileName, const std::string& tableName);
    // Takes effect at once: the application works the own-cursor flag out every frame.
    void SetSystemCursor(bool system) { mSystemCursor = system; }
    bool IsSystemCursor() const { return mSystemCursor; }
    bool IsVisible() const { return mVisible; }

    // Whether the own cursor is drawn: the pointer is in the client area of the active window and
    // the system arrow is not wanted.
    void SetOwnCursor(bool own) { mOwnCursor = own; }
    bool IsOwnCursor() const { return mOwnCursor; }
    // Where the window system last saw the pointer (its set-cursor messages tell).
    void SetPointerInClient(bool inClient) { mPointerInClient = inClient; }
    bool IsPointerInClient() const { return mPointerInClient; }
    // The own cursor unless the system arrow is chosen and visible, and only while the pointer is
    // in the client area of the active window.
    bool WantsOwnCursor(bool active, bool inClientArea) const
    {
        return active && inClientArea && !(mSystemCursor && mVisible);
    }
    // Works the own-cursor flag out again, once a frame: a flag kept from the last set-cursor
    // message alone goes stale when the window is deactivated from the keyboard or the choice
    // changes without the mouse moving. Returns true when the flag changed.
    bool Refresh(bool active);

    Animation* GetAnimation() const { return mAnimation; }

    // Advances and draws the own cursor at the pointer (its top-left corner is the hot spot).
    void Draw();

private:
    bool mOwnCursor = false;
    bool mPointerInClient = false;
    Animation* mAnimation = nullptr; // owned by the sprite manager
    bool mSystemCursor = true;
    bool mVisible = true;
};
