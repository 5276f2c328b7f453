/*
 * Advances the lock's alpha and angle while drawing it, so each call moves the animation on by dt.
 * Locking and unlocking turn in opposite directions and hold the alpha at 1 until the turn is
 * done. Only unlocking leads on to another mode when its fade ends.
 */
#include "MapScreen.h"

// The two halves of the door lock on the map: they fade in, turn and fade out as the door
// locks (mode 8) or unlocks.

#include "SceneParticles.h"

#include "Render/Sprite.h"
#include "Sound/Sound.h"

namespace
{

// 90 degrees in radians; the halves turn opposite ways, so they end 180 degrees apart.
constexpr float kHalfTurn = 1.5707963705062866f;

} // namespace

using namespace scenefx;

void MapScreen::RenderLock(float dt)
{
    if (mMode == 8)
    {
        mLockAlpha += dt * mLockRate;
        // While the rate is 1 the alpha passes 1 again every frame, which keeps the turn going
        // until the rate becomes negative.
        if (mLockAlpha > 1.0f)
        {
            PlayStepSound("door_lock");
            mLockAlpha = 1.0f;
            mLockAngle += 0.8f * dt;
            if (mLockAngle > kHalfTurn)
            {
                mLockAngle = kHalfTurn;
                mLockRate = -1.0f;
            }
        }
        else if (mLockAlpha < 0.0f)
        {
            mLockAlpha = 0.0f;
        }
    }
    else
    {
        mLockAlpha += dt * mLockRate;
        if (mLockAlpha > 1.0f)
        {
            mLockAlpha = 1.0f;
            mLockAngle -= 0.8f * dt;
            if (mLockAngle < -kHalfTurn)
            {
                mLockAngle = -kHalfTurn;
                mLockRate = -1.0f;
            }
        }
        else if (mLockAlpha < 0.0f)
        {
            mLockAlpha = 0.0f;
            // Starts the door rising; clearing mOneShot below lets UpdateDoor play its knock once.
            SetMode(7);
            if (mDoorSound != nullptr)
                mDoorSound->Play(false);
            mOneShot = false;
        }
    }
    Sprite* lock1 = At(mLocks, 0);
    Sprite* lock2 = At(mLocks, 1);
    for (Sprite* lock : {lock1, lock2})
        if (lock != nullptr)
            lock->SetColour(1.0f, 1.0f, 1.0f, mLockAlpha);
    if (lock2 != nullptr)
        lock2->DrawEx(lock2->GetPos().x, lock2->GetPos().y, 1.0f, 1.0f, mLockAngle, 0.0f, 0.0f);
    if (lock1 != nullptr)
        lock1->DrawEx(lock1->GetPos().x, lock1->GetPos().y, 1.0f, 1.0f, -mLockAngle, 0.0f, 0.0f);
}
