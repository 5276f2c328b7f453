/*
 * Shows a row of pictures one after another, driven by a single level that climbs, turns and
 * falls. Load fills the list and puts the level at 0; Advance, called once a frame, moves the
 * level and steps to the next picture when it drops below 0; Draw turns the level into the alpha
 * of the current picture.
 */
#include "Splash.h"

#include "App/InputManager.h"
#include "App/TimerManager.h"
#include "GameGlobals.h"
#include "PlatformTime.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Render/Texture.h"

#include <algorithm>
#include <string>

namespace
{

constexpr float kFadeSpeed = 3.0f;
// The level at which the fade-out starts: 1/3 s in, 8/3 s held.
constexpr float kHoldLevel = 5.0f;

} // namespace

void Splash::AddPicture(const char* prefix, int number, bool fullScreen)
{
    SpriteManager* sprites = SpriteManager::GetSingleton();
    if (sprites == nullptr)
        return;
    Sprite* sprite = sprites->CreateSprite(std::string(prefix) + std::to_string(number) + ".jpg");
    if (sprite == nullptr)
        return;
    const Texture* texture = sprite->GetTexture();
    // A sprite without a device texture goes back to the manager; in the list it would hold an
    // empty screen for about 3.3 s.
    if (texture == nullptr || texture->GetDeviceTexture() == nullptr)
    {
        sprites->Delete(sprite);
        return;
    }
    const Rect& src = sprite->GetSrcRect();
    // Centres the picture on the 800 by 600 screen, taking x2 and y2 as its size: 200 by 100 lands
    // at 300, 250.
    sprite->SetPos(400.0f - src.x2 / 2.0f, 300.0f - src.y2 / 2.0f);
    SplashItem item;
    item.mSprite = sprite;
    item.mFullScreen = fullScreen;
    mItems.Add(item);
}

void Splash::Load()
{
    g_currentScreen = SCREEN_SPLASH;
    for (int n = 2; n >= 1; --n)
        AddPicture("splash", n, true);
    for (int i = 1; i <= 3; ++i)
        AddPicture("logo", i, false);
    mIndex = 0;
    mAlpha = 0.0f;
    mSpeed = kFadeSpeed;
    platform::Sleep(100);
}

bool Splash::Advance()
{
    // Without any picture the menu opens at once.
    if (mIndex >= static_cast<std::int32_t>(mItems.mUsed))
        return false;

    const InputManager* input = InputManager::GetSingleton();
    // Below 0, the test further down moves on in this same frame if the frame adds less than 0.1:
    // at speed 3 and 0.02 s the level becomes -0.04.
    if (input != nullptr && input->MouseClicked())
        mAlpha = -0.1f;

    const TimerManager* timer = TimerManager::GetSingleton();
    mAlpha += (timer != nullptr ? timer->GetDelta() : 0.0f) * mSpeed;
    if (mAlpha > kHoldLevel)
        mSpeed = -kFadeSpeed;

    if (mAlpha < 0.0f)
    {
        mAlpha = 0.0f;
        mSpeed = kFadeSpeed;
        // After the last picture the index stays at the list's length, which keeps Draw empty and
        // later Advance calls false.
        ++mIndex;
        if (mIndex >= static_cast<std::int32_t>(mItems.mUsed))
            return false;
    }
    return true;
}

void Splash::Draw()
{
    if (mIndex < 0 || mIndex >= static_cast<std::int32_t>(mItems.mUsed))
        return;
    const SplashItem& item = mItems[static_cast<unsigned>(mIndex)];
    if (item.mSprite == nullptr)
        return;
    item.mSprite->SetColour(1.0f, 1.0f, 1.0f, std::min(mAlpha, 1.0f));
    if (item.mFullScreen)
        item.mSprite->DrawScale(0, 0, 800, 600);
    else
        item.mSprite->DrawAt(item.mSprite->GetPos());
}
