/*
 * Sweeps the grid when the glow clock has passed 1 and makes the glow of each goal or bonus figure
 * match its group: a group of three or more gets one, a smaller one loses it.
 */
#include "BonusGlow.h"

#include "FigureState.h"
#include "Figures.h"
#include "Ground.h"
#include "ParticleCellEffect.h"
#include "PlayField.h"
#include "PlayFieldEffects.h"

void BonusGlow::Run()
{
    PlayFieldEffects& fx = mEffects;
    if (!fx.mFigures || !fx.mOwner || fx.mGlowTime <= 1.0f)
        return;
    fx.mGlowTime = 0.0f;
    for (int c = 0; c < Ground::kColumns; ++c)
    {
        for (int r = 0; r < Ground::kRows; ++r)
        {
            // CellAt counts columns and rows from 1, GetGroupSize below from 0.
            Figure* cell = fx.mFigures->CellAt(c + 1, r + 1);
            if (!cell || cell->mState < FS_GOAL || cell->mState > FS_FLASH)
                continue;
            // Also -1: a figure in reach still moves.
            if (fx.mOwner->GetGroupSize(c, r, true) < 3)
            {
                // The figure's pointer is cleared with the delete, so a later sweep can make a new
                // glow.
                delete cell->mGlow;
                cell->mGlow = nullptr;
            }
            else if (!cell->mGlow)
            {
                // bonuslight1 for a goal figure, bonuslight for a bonus.
                const unsigned int index = cell->mState == FS_GOAL ? 1 : 0;
                if (index < fx.mGlowTemplates.mUsed)
                    cell->mGlow = new ParticleCellEffect(*fx.mGlowTemplates[index]);
            }
        }
    }
    fx.mFigures->ClearMarks();
}
