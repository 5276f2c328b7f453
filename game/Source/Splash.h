#pragma once
// The first screen after start-up: up to two full-screen pictures and three centred logos, each
// faded in, held and faded out; a click moves on to the next one, and after the last the main
// menu opens.

#include "Util/Array.h"

#include <cstdint>

class Sprite;

class Splash
{
public:
    struct SplashItem
    {
        Sprite* mSprite = nullptr; // owned by the sprite manager
        bool mFullScreen = false;
    };

    // Makes the splash current and loads its pictures; a picture that cannot be loaded is left
    // out.
    void Load();
    // One frame. Once the last picture has gone the menu is shown (menu.Show (true), the menu
    // with its music) and the result is false, so the menu's own update can run in this frame.
    template <class Menu> bool Update(Menu& menu)
    {
        if (Advance())
            return true;
        menu.Show(true);
        return false;
    }
    // The fades of one frame; false once the sequence is over.
    bool Advance();
    void Draw();

    const Array<SplashItem>& GetItems() const { return mItems; }
    float GetAlpha() const { return mAlpha; }
    float GetSpeed() const { return mSpeed; }
    std::int32_t GetIndex() const { return mIndex; }

private:
    void AddPicture(const char* prefix, int number, bool fullScreen);

    Array<SplashItem> mItems;
    // Runs 0 to 5 and back; the picture is drawn with min (level, 1) as its alpha.
    float mAlpha = 0.0f;
    float mSpeed = 3.0f;
    std::int32_t mIndex = 0;
};
