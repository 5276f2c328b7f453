/*
 * Runs once a frame over the idle field and steers the timers and hint objects kept in
 * PlayFieldEffects. PlayField raises the idle clock while no removal delay holds the field and
 * zeroes it when a group is removed, so that clock tells Run when to search and when the player
 * has acted. FindLargestGroup leaves its result as marks in the figures, and ShowHint reads those
 * marks, so no other group search may come between the two.
 */
#include "MoveSearch.h"

#include "FieldSounds.h"
#include "FigureKind.h"
#include "Figures.h"
#include "GameGlobals.h"
#include "Ground.h"
#include "LevelPanel.h"
#include "ParticleCellEffect.h"
#include "PlayField.h"
#include "PlayFieldEffects.h"
#include "PlayState.h"

#include "Particle/ParticleSystem.h"

void MoveSearch::Run()
{
    PlayFieldEffects& fx = mEffects;
    const bool playing = fx.mPlayState && fx.mPlayState->IsPlaying();
    // The exact comparison with 1.0f works because PlayField::Update clamps the fade to that
    // value.
    if (!fx.mFigures || !fx.mOwner || fx.mFigures->mMode != 0 || fx.mOwner->mFade != 1.0f ||
        (fx.mTopPanel && fx.mTopPanel->IsCapsuleFull()) || !playing)
    {
        fx.mHintSparkles.Clear();
        return;
    }

    fx.mArrowTime += fx.GetDelta();
    if (fx.mArrowTime > 5.0f)
    {
        fx.mArrowTime = 0.0f;
        PlaceArrows();
    }

    // While sparkles are still listed no new search starts, so a hint on show is not searched for
    // again.
    if (fx.mIdleTime > 1.0f && fx.mHintSparkles.IsEmpty() && fx.mLightnings.empty())
    {
        const std::int32_t n = FindLargestGroup();
        if (n > 2)
        {
            // Two finds only restart the idle clock, at a cost of about one more second each; the
            // third raises the count to 3 and shows the hint.
            ++g_moveHintRounds;
            if (g_moveHintRounds > 2)
                ShowHint();
            else
                fx.mIdleTime = 0.0f;
        }
        else if (n == -1)
        {
            // A cell was still moving, so the result says nothing about the field; try again after
            // another idle second.
            fx.mIdleTime = 0.0f;
        }
        else if (!fx.mCapsuleFlyers.IsEmpty())
        {
            // A flight may still reach the goal.
            fx.mIdleTime = 0.0f;
        }
        else
        {
            NoMoveLeft();
        }
        return;
    }

    // The player has acted since the hint was shown.
    if (fx.mIdleTime < 1.0f)
        DropHint();
}

void MoveSearch::PlaceArrows()
{
    PlayFieldEffects& fx = mEffects;
    if (!fx.mArrowHint)
        return;
    for (int c = 0; c < Ground::kColumns; ++c)
    {
        for (int r = 0; r < Ground::kRows; ++r)
        {
            // CellAt counts in grid cells, which have a margin of one around the field, hence the
            // + 1; CellMiddle takes field cells.
            Figure* cell = fx.mFigures->CellAt(c + 1, r + 1);
            if (!cell || cell->mKind != KIND_DROP || cell->mEffect)
                continue;
            // It goes when the piece falls.
            const Vector2 middle = PlayFieldEffects::CellMiddle(c, r);
            fx.mArrowHint->SetPos(middle);
            auto* arrow = new ParticleCellEffect(*fx.mArrowHint);
            arrow->SetPos(middle);
            cell->mEffect = arrow;
        }
    }
}

std::int32_t MoveSearch::FindLargestGroup()
{
    PlayField& field = *mEffects.mOwner;
    std::int32_t n = 0;
    // Each pass asks for a group larger than i. With a largest group of 5, the passes from 11 down
    // to 5 find nothing and the pass with i = 4 returns it. GetGroupSize clears the marks on every
    // call, so returning at once is what keeps the found group marked.
    for (int i = 11; i >= 2; --i)
    {
        for (int c = 0; c < Ground::kColumns; ++c)
        {
            for (int r = 0; r < Ground::kRows; ++r)
            {
                n = field.GetGroupSize(c, r, true);
                if (n > i || n == -1)
                    return n;
            }
        }
    }
    // No move: the size of the last group searched, 0 to 2.
    return n;
}

void MoveSearch::ShowHint()
{
    PlayFieldEffects& fx = mEffects;
    for (int c = 0; c < Ground::kColumns; ++c)
    {
        for (int r = 0; r < Ground::kRows; ++r)
        {
            if (fx.mFigures->GetMark(c, r) != 1)
                continue;
            if (fx.mTips)
            {
                fx.mTips->SetLoop(true);
                fx.mTips->SetPos(g_fieldOrigin + Vector2(c * g_cellSize.x, r * g_cellSize.y));
                fx.mHintSparkles.AddCopy(*fx.mTips);
            }
            fx.mFigures->SetHint(c, r, 1);
        }
    }
    // The next hint needs three successful searches again.
    g_moveHintRounds = 0;
    // The idle clock runs on: the hint stays until the player acts.
}

void MoveSearch::NoMoveLeft()
{
    // Run has already checked that the play state exists, so it is used here without a test.
    PlayFieldEffects& fx = mEffects;
    FieldSounds* sounds = fx.mOwner->mSounds;
    fx.mPlayState->StopMusic();
    if (g_noRefill)
    {
        if (sounds)
            sounds->PlayDirect("time_is_up");
        fx.mPlayState->TryAgain();
        return;
    }
    if (sounds)
        sounds->PlayDirect("nomove");
    // The figures fly out, are shuffled and fly back in.
    fx.mFigures->SetMode(2);
    if (fx.mNoMoves)
    {
        fx.mNoMoves->SetActive(true);
        fx.mNoMoves->Restart();
    }
}

void MoveSearch::DropHint()
{
    // Deactivated sparkles stay in the array, and Run holds back the next search until it is
    // empty.
    mEffects.mFigures->ClearHints();
    // The sparkles die out.
    for (ParticleSystem* sparkle : mEffects.mHintSparkles)
        sparkle->SetActive(false);
}
