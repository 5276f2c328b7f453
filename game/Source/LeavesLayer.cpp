/*
 * Loads a set of leaves from a Lua table and draws them swaying about their pivots. Load fills the
 * rectangles and the leaves separately, and Draw joins them through each leaf's rectangle index,
 * which is checked there and not while loading. The leaves share one sprite, whose colour and
 * source rectangle are set again before each leaf is drawn. SetColour reaches the leaves already
 * in the list, so a tint belongs after Load.
 */
#include "LeavesLayer.h"

#include "App/TimerManager.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaObject.h"
#include "Script/LuaRead.h"
#include "Script/LuaStackGuard.h"
#include "Util/MathUtil.h"

LeavesLayer::LeavesLayer() = default;

LeavesLayer::~LeavesLayer()
{
    if (mSprite == nullptr)
        return;
    if (SpriteManager* sprites = SpriteManager::GetSingleton())
        sprites->Delete(mSprite);
    mSprite = nullptr;
}

// Leaves are made with a tint of 1, so loading a leaf list again drops the tint set here.
void LeavesLayer::SetColour(float r, float g, float b, float a)
{
    for (LayerLeaf& leaf : mLeaves)
    {
        leaf.mTintR = r;
        leaf.mTintG = g;
        leaf.mTintB = b;
        leaf.mTintA = a;
    }
}

void LeavesLayer::Load(const LuaObject& table)
{
    LuaStackGuard guard(table.GetState());

    if (SpriteManager* sprites = SpriteManager::GetSingleton())
        mSprite = sprites->CreateSprite(table);

    // Set first, so a table without a number under Velocity gets the default and not the value of
    // an earlier load.
    mVelocity = kDefaultVelocity;
    {
        LuaStackGuard keyGuard(table.GetState());
        const LuaObject velocity = table.Get("Velocity");
        if (velocity.IsNumber())
            mVelocity = static_cast<float>(velocity.ToNumber());
    }

    {
        LuaStackGuard keyGuard(table.GetState());
        const LuaObject list = table.Get("SrcRectList");
        if (list.IsTable())
        {
            // Cleared just when the new table has a list; otherwise the old rectangles stay. An
            // entry that does not yield six numbers takes no place: if the second of three fails,
            // the third gets index 1.
            mRects.clear();
            luaread::ForEachTableEntry(list,
                                       [this](const LuaObject& entry)
                                       {
                                           LeafRect rect;
                                           if (entry.Get6Numbers(rect.mRect.x1, rect.mRect.y1, rect.mRect.x2,
                                                                 rect.mRect.y2, rect.mPivot.x, rect.mPivot.y))
                                               mRects.push_back(rect);
                                       });
        }
    }

    {
        LuaStackGuard keyGuard(table.GetState());
        const LuaObject list = table.Get("LeavesList");
        if (list.IsTable())
        {
            mLeaves.clear();
            luaread::ForEachTableEntry(list,
                                       [this](const LuaObject& entry)
                                       {
                                           float x, y, angle, scale, rect, r, g, b, a;
                                           if (!entry.Get9Numbers(x, y, angle, scale, rect, r, g, b, a))
                                               return;
                                           LayerLeaf leaf;
                                           leaf.mX = x;
                                           leaf.mY = y;
                                           leaf.mR = r;
                                           leaf.mG = g;
                                           leaf.mB = b;
                                           leaf.mA = a;
                                           leaf.mRect = SpriteTruncate(rect);
                                           leaf.mAngle = angle;
                                           leaf.mScale = scale;
                                           mLeaves.push_back(leaf);
                                       });
        }
    }
}

void LeavesLayer::Draw()
{
    if (mSprite == nullptr)
        return;
    const TimerManager* timer = TimerManager::GetSingleton();
    if (timer == nullptr)
        return;
    const float t = timer->GetTime();

    // Neighbouring leaves sway at different speeds: the frequency walks up and down between
    // about -0.2 and 1.6 from one drawn leaf to the next.
    float f = 1.0f;
    float s = 0.2f;
    // f and s start afresh in each call, so a leaf keeps its frequency from frame to frame while
    // the lists stay the same.
    for (const LayerLeaf& leaf : mLeaves)
    {
        mSprite->SetColour(leaf.mR * leaf.mTintR, leaf.mG * leaf.mTintG, leaf.mB * leaf.mTintB,
                           leaf.mA * leaf.mTintA);
        // The sign is tested before the cast, since -1 would turn into a huge unsigned index. A
        // skipped leaf leaves f as it is, so it does not shift the pattern of the drawn ones.
        if (leaf.mRect < 0 || static_cast<std::size_t>(leaf.mRect) >= mRects.size())
            continue;
        const LeafRect& rect = mRects[static_cast<std::size_t>(leaf.mRect)];
        mSprite->SetSrcRect(rect.mRect);
        // With the default amplitude of 0.05 a leaf resting at 1.0 swings between 0.95 and 1.05
        // radians.
        mSprite->DrawEx(leaf.mX, leaf.mY, leaf.mScale, leaf.mScale, leaf.mAngle + mVelocity * Sin(f * t),
                        rect.mPivot.x, rect.mPivot.y);
        f += s;
        if (f > 1.5f)
            s = -0.2f;
        else if (f < 0.0f)
            s = 0.2f;
    }
}
