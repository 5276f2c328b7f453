/*
 * Moves frost over the field in cycles, kept in step by flag bits in the cells. Run adds up frame
 * time, and about once a second StartCycleWhenDue looks whether the last sparkles are gone; if so
 * it clears the flags and gives the frost pieces new effects. Run also watches those effects and
 * hands a finished source to SpreadFrom, which passes its neighbours to Freeze, where the state
 * changes. Ice that gets an effect there is picked up by the same scan.
 */
#include "FrostSpread.h"

#include "FigureKind.h"
#include "FigureState.h"
#include "Figures.h"
#include "Ground.h"
#include "ParticleCellEffect.h"
#include "PlayField.h"
#include "PlayFieldEffects.h"

bool FrostSpread::IsSource(const Figure& cell)
{
    return IsFrostPieceKind(cell.mKind) || cell.mState == FS_ICE;
}

void FrostSpread::Run()
{
    PlayFieldEffects& fx = mEffects;
    if (!fx.mFigures || !fx.mGround || !fx.mOwner || fx.mOwner->mBusy)
        return;

    fx.mFrostTime += fx.GetDelta();
    if (fx.mFrostTime > 1.0f)
    {
        fx.mFrostTime = 0.0f;
        StartCycleWhenDue();
    }

    for (int c = 0; c < Ground::kColumns; ++c)
    {
        for (int r = 0; r < Ground::kRows; ++r)
        {
            Figure& source = *fx.mFigures->CellAt(c + 1, r + 1);
            // A source spreads once its sparkle's first emitter has ended.
            if (!IsSource(source) || fx.mGround->GetCell(c, r) == 0 || !source.mEffect ||
                source.mEffect->IsEmitterAlive(0) || (source.mFrostFlags & kSpread))
                continue;
            SpreadFrom(c, r);
            // The effect can outlive its first emitter, so the flag keeps the source from
            // spreading again on the following frames.
            source.mFrostFlags |= kSpread;
        }
    }
}

void FrostSpread::StartCycleWhenDue()
{
    PlayFieldEffects& fx = mEffects;
    // Counted without regard to ground.
    int sources = 0;
    bool sparkling = false;
    for (int c = 0; c < Ground::kColumns; ++c)
    {
        for (int r = 0; r < Ground::kRows; ++r)
        {
            const Figure& cell = *fx.mFigures->CellAt(c + 1, r + 1);
            if (IsSource(cell))
            {
                ++sources;
                sparkling = sparkling || cell.mEffect != nullptr;
            }
        }
    }
    // One source still holding an effect puts the cycle off until the next test, about a second
    // later. With 39 sources a cycle still starts, with 40 it does not.
    if (sparkling || sources >= kMaxSources)
        return;
    for (int c = 0; c < Ground::kColumns; ++c)
    {
        for (int r = 0; r < Ground::kRows; ++r)
        {
            Figure& cell = *fx.mFigures->CellAt(c + 1, r + 1);
            // Cleared on every cell, not just on sources, so that neighbours changed in the last
            // cycle can move on again.
            cell.mFrostFlags = 0;
            if (IsFrostPieceKind(cell.mKind) && !cell.mEffect && fx.mFreeze)
                cell.mEffect = new ParticleCellEffect(*fx.mFreeze);
        }
    }
}

void FrostSpread::SpreadFrom(int column, int row)
{
    // Up, left, right, down.
    static const int kNeighbours[4][2] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};
    PlayFieldEffects& fx = mEffects;
    for (const auto& d : kNeighbours)
    {
        const int x = column + d[0];
        const int y = row + d[1];
        Figure* cell = fx.mFigures->CellAt(x + 1, y + 1);
        // Figures, empty cells and feeders; no drop pieces, walls or frost pieces.
        if (cell && fx.mGround->GetCell(x, y) != 0 && fx.mFigures->GetKind(x + 1, y + 1) < KIND_DROP)
            Freeze(*cell, x, y);
    }
}

void FrostSpread::Freeze(Figure& cell, int column, int row)
{
    PlayFieldEffects& fx = mEffects;
    // Limits a cell to one stage per cycle, even between two sources. A plain figure beside a
    // frost piece takes first frost in cycle 1, second frost in 2, turns to ice in 3 and gets its
    // own sparkle in 4.
    const bool changed = (cell.mFrostFlags & kChanged) != 0;
    switch (cell.mState)
    {
    case FS_NONE:
        if (cell.mKind != 0 && cell.mOffset.x == 0.0f && cell.mOffset.y == 0.0f && !changed)
        {
            cell.mState = FS_FROST1;
            cell.mStateFade = 0.0f;
            cell.mFrostFlags |= kChanged;
        }
        break;
    case FS_FROST1:
        if (!changed)
        {
            cell.mState = FS_FROST2;
            cell.mStateFade = 0.0f;
            cell.mFrostFlags |= kChanged;
        }
        break;
    case FS_FROST2:
        // A figure of the move hint on show stays removable.
        if (!changed && !fx.mFigures->GetHint(column, row))
        {
            cell.mState = FS_ICE;
            cell.mStateFade = 0.0f;
            // kChanged keeps the new ice from sparkling and kSpread keeps it from spreading until
            // the next cycle clears both.
            cell.mFrostFlags |= kSpread | kChanged;
        }
        break;
    case FS_ICE:
        if (!cell.mEffect && !(cell.mFrostFlags & (kSparkle | kChanged)) && fx.mFreeze)
        {
            cell.mEffect = new ParticleCellEffect(*fx.mFreeze);
            cell.mFrostFlags |= kSparkle;
        }
        break;
    default:
        // Bonuses, goal figures and chains.
        break;
    }
}
