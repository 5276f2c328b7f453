/*
 * Moves a cell's content in two steps: CopyFrom shares the effect pointers, then Release drops
 * them, leaving one owner.
 */
#include "Figure.h"

void Figure::CopyFrom(const Figure& other)
{
    mKind = other.mKind;
    mState = other.mState;
    mGlow = other.mGlow;
    mEffect = other.mEffect;
    mDying = other.mDying;
    mFrostFlags = other.mFrostFlags;
    mStateFade = other.mStateFade;
}

void Figure::Release()
{
    mKind = 0;
    mState = 0;
    mGlow = nullptr;
    mEffect = nullptr;
    mDying = 0;
    mFrostFlags = 0;
    mStateFade = 0.0f;
}
