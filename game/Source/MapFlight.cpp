/*
 * Draws mode 4 from the camera inset that UpdateCamera moves, and decides when the inward flight
 * ends. Inward, the strips close in as the inset falls below zero, then the last large strip fades
 * and SetMode(5) follows. Outward, that strip fades in first, the strips part as the inset climbs
 * back, and UpdateCamera ends the mode at zero.
 */
#include "MapScreen.h"

// The flight between the map and the location scene: the backdrop and the strips of the flight
// pictures that slide apart or together with the camera inset.

#include "Scene.h"
#include "SceneParticles.h"

#include "Render/Sprite.h"
#include "Sound/Sound.h"

#include <algorithm>

using namespace scenefx;

void MapScreen::RenderFlight(float dt)
{
    const float inset = mInset;
    Sprite* front = At(mFlightSprites, 0);
    Sprite* left = At(mFlightSprites, 1);
    Sprite* right = At(mFlightSprites, 2);
    if (mFlightBackdrop)
    {
        if (mBackground != nullptr)
            mBackground->Render();
        // The scale at which the zoom of mode 3 ends inward and starts outward, so the picture
        // does not jump between the modes.
        if (front != nullptr)
            front->DrawEx(400.0f, 300.0f, 1.7f, 1.4f, 0.0f, 0.0f, 0.0f);
    }
    if (right != nullptr)
        right->SetColour(1.0f, 1.0f, 1.0f, mProgress);

    struct Strip
    {
        Sprite* sprite;
        int x1, y1, x2, y2;
        float x;
        float scale;
    };
    auto draw = [](const Strip& strip)
    {
        if (strip.sprite == nullptr)
            return;
        // Several strips share one sprite, so the source rectangle must be set again before each
        // draw.
        strip.sprite->SetSrcRect(strip.x1, strip.y1, strip.x2, strip.y2);
        strip.sprite->DrawEx(strip.x, 300.0f, strip.scale, strip.scale, 0.0f, 0.0f, 0.0f);
    };
    if (mFlightStrips)
    {
        // At inset 0 this strip stands at -250; at -650 it reaches the centre, 400, together with
        // the first strip from the right.
        float x1 = -250.0f - inset;
        if (x1 < 400.0f && mLeaving)
            mFlightBackdrop = true;
        x1 = std::min(x1, 400.0f);
        float x5 = inset + 1050.0f;
        if (x5 < 400.0f && !mLeaving)
            mFlightBackdrop = false;
        x5 = std::max(x5, 400.0f);
        const Strip strips[] = {
            {left, 2, 0, 109, 511, x1, 2.0f},
            {left, 110, 0, 254, 511, std::min(-400.0f - 1.2f * inset, 400.0f), 3.0f},
            {left, 255, 0, 391, 511, std::min(-750.0f - 1.6f * inset, 400.0f), 4.0f},
            {left, 395, 0, 511, 511, std::min(-1450.0f - 2.5f * inset, 400.0f), 6.0f},
            {right, 403, 0, 511, 511, x5, 2.0f},
            {right, 255, 0, 402, 511, std::max(1.2f * inset + 1150.0f, 400.0f), 3.0f},
            {right, 134, 0, 248, 511, std::max(1.6f * inset + 1550.0f, 400.0f), 4.0f},
        };
        for (const Strip& strip : strips)
            draw(strip);
    }

    // Clamped to exactly 310 once the inset is at or below -776, so the equality test below can
    // hold.
    const float x8 = std::max(2.5f * inset + 2250.0f, 310.0f);
    if (mLeaving)
    {
        mProgress += 0.2f * dt;
        if (mProgress > 1.0f)
        {
            mProgress = 1.0f;
            mFlightStrips = true;
        }
    }
    else if (x8 == 310.0f)
    {
        mFlightStrips = false;
        mProgress -= 0.3f * dt;
        if (mProgress < 0.0f)
        {
            mProgress = 0.0f;
            SetMode(5);
            if (mMusic != nullptr)
                mMusic->FadeOut();
        }
    }
    draw({right, 2, 0, 127, 511, x8, 7.0f});
}
