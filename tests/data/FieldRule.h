#pragma once
// A rule-following player's reading of the play field: when the field takes the next click, and
// which cell to click. It reads the field's cells only and chooses one cell of the group it values
// most (goal figures, targets, walls, frost and the ground under drop pieces first, then the
// larger group), a cell no enabled control of the restart window covers.

#include "FigureKind.h"
#include "FigureState.h"
#include "GameGlobals.h"
#include "GameScreen.h"

#include "Gui/GuiContainer.h"
#include "Gui/GuiElement.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace fieldrule
{

// Nothing flies, glides, waits or strikes: the field takes the next click as it stands. Between
// two falls there is a frame with every offset zero, so a caller waits for two such frames.
inline bool AtRest(GameScreen& screen)
{
    PlayField& field = screen.mPlayField;
    Figures& figures = field.GetFigures();
    if (field.mBusy || field.mRemovalDelay > 0.0f || figures.mMode != 0 || field.mFade < 1.0f ||
        !field.GetEffects().mLightnings.empty())
        return false;
    for (int c = 0; c < Figures::kGridColumns; ++c)
        for (int r = 0; r < Figures::kGridRows; ++r)
            if (figures.mCells[c][r].mOffset.x != 0.0f || figures.mCells[c][r].mOffset.y != 0.0f)
                return false;
    return true;
}

// The centre of a field cell on screen.
inline Vector2 CellCentre(int column, int row)
{
    return Vector2(g_fieldOrigin.x + column * g_cellSize.x + g_cellSize.x / 2,
                   g_fieldOrigin.y + row * g_cellSize.y + g_cellSize.y / 2);
}

class Chooser
{
public:
    explicit Chooser(GameScreen& screen) : mScreen(screen) {}

    // The cell to click: one uncovered cell of the most valued group of three or more; false
    // when there is none (the move search shuffles the field).
    bool Choose(int& column, int& row)
    {
        PlayField& field = mScreen.mPlayField;
        Figures& figures = field.GetFigures();
        MeasureDistances();
        bool seen[Ground::kColumns][Ground::kRows] = {};
        int best = -1;
        for (int c = 0; c < Ground::kColumns; ++c)
            for (int r = 0; r < Ground::kRows; ++r)
            {
                if (seen[c][r])
                    continue;
                const int size = field.GetGroupSize(c, r, false);
                if (size < 3)
                    continue;
                int pickC = -1, pickR = -1;
                for (int x = 0; x < Ground::kColumns; ++x)
                    for (int y = 0; y < Ground::kRows; ++y)
                        if (figures.GetMark(x, y))
                        {
                            seen[x][y] = true;
                            if (pickC < 0 && figures.CellAt(x + 1, y + 1)->mState != FS_ICE && !Covered(x, y))
                            {
                                pickC = x;
                                pickR = y;
                            }
                        }
                const int value = Value(size);
                if (pickC >= 0 && value > best)
                {
                    best = value;
                    column = pickC;
                    row = pickR;
                }
            }
        figures.ClearMarks();
        return best >= 0;
    }

private:
    // A field cell under an enabled control of the restart window cannot be clicked without
    // pressing that control.
    bool Covered(int column, int row)
    {
        GuiContainer* window = mScreen.mTopPanel.mRestartWindow;
        if (!window || window->IsDisabled() || !window->IsVisible())
            return false;
        const Vector2 centre = CellCentre(column, row);
        for (GuiElement* e : window->GetInputOrder())
        {
            Rect hit = e->GetHitRect();
            hit.Offset(e->GetPos());
            if (e->IsVisible() && !e->IsDisabled() && hit.Contains(centre))
                return true;
        }
        return false;
    }

    // What removing the marked group brings toward the goal (a hundred a goal item), the larger
    // group breaking ties.
    int Value(int size)
    {
        PlayField& field = mScreen.mPlayField;
        Figures& figures = field.GetFigures();
        Ground& ground = field.GetGround();
        int value = size;
        bool neighbour[Ground::kColumns][Ground::kRows] = {};
        for (int c = 0; c < Ground::kColumns; ++c)
            for (int r = 0; r < Ground::kRows; ++r)
            {
                if (!figures.GetMark(c, r))
                    continue;
                const Figure& cell = *figures.CellAt(c + 1, r + 1);
                const bool target = ground.GetCell(c, r) > 1;
                // Near what is still to be done the colours change where they matter.
                value += std::max(0, 4 - mDistance[c][r]) * 15;
                if (cell.mState == FS_CHAIN || cell.mState == FS_CHAIN2)
                    value += target ? 60 : 20;
                else if (target)
                    value += 100;
                if (cell.mState == FS_GOAL)
                    value += 100;
                if (cell.mState == FS_BLAST || cell.mState == FS_CROSS)
                    value += 100 * BonusReach(c, r, cell.mState);
                else if (cell.mState >= FS_BLAST && cell.mState <= FS_FLASH)
                    value += 40;
                else if (cell.mState >= FS_FROST1 && cell.mState <= FS_FROST2)
                    value += 50;
                // The ground under a drop piece: the piece comes down.
                for (int above = r - 1; above >= 0; --above)
                    if (figures.CellAt(c + 1, above + 1)->mKind == KIND_DROP)
                        value += above == r - 1 ? 150 : 100;
                const int dc[] = {1, -1, 0, 0}, dr[] = {0, 0, 1, -1};
                for (int i = 0; i < 4; ++i)
                {
                    const int nc = c + dc[i], nr = r + dr[i];
                    const Figure* next = figures.CellAt(nc + 1, nr + 1);
                    if (!next || ground.GetCell(nc, nr) == 0 || neighbour[nc][nr] || figures.GetMark(nc, nr))
                        continue;
                    if ((next->mKind >= KIND_WALL_FIRST && next->mKind != KIND_DROP) ||
                        (next->mState >= FS_FROST1 && next->mState <= FS_FROST2) || next->mState == FS_ICE)
                    {
                        neighbour[nc][nr] = true;
                        // Frost pieces first: their frost turns the figures around them to ice.
                        value += next->mKind >= KIND_FROST_FIRST
                                     ? 200
                                     : (next->mKind >= KIND_WALL_FIRST ? 100 : 60);
                    }
                }
            }
        return value;
    }

    // How many cells a blast or cross bonus at (column, row) hits that are still to be done.
    int BonusReach(int column, int row, int state)
    {
        Figures& figures = mScreen.mPlayField.GetFigures();
        Ground& ground = mScreen.mPlayField.GetGround();
        auto open = [&](int c, int r)
        {
            const Figure* cell = figures.CellAt(c + 1, r + 1);
            return cell && ground.GetCell(c, r) != 0 && cell->mKind != KIND_DROP;
        };
        int reach = 0;
        if (state == FS_BLAST)
        {
            for (int c = column - 1; c <= column + 1; ++c)
                for (int r = row - 1; r <= row + 1; ++r)
                    reach += open(c, r) && mDistance[c][r] == 0 && !figures.GetMark(c, r);
            return reach;
        }
        const int dc[] = {1, -1, 0, 0}, dr[] = {0, 0, 1, -1};
        for (int k = 0; k < 4; ++k)
            for (int c = column + dc[k], r = row + dr[k]; open(c, r); c += dc[k], r += dr[k])
                reach += mDistance[c][r] == 0 && !figures.GetMark(c, r);
        return reach;
    }

    // The distance of every cell from the nearest thing still to be done: a target, a wall, a
    // frost piece, a goal figure, the ground under a drop piece.
    void MeasureDistances()
    {
        PlayField& field = mScreen.mPlayField;
        Figures& figures = field.GetFigures();
        Ground& ground = field.GetGround();
        std::vector<std::pair<int, int>> queue;
        for (int c = 0; c < Ground::kColumns; ++c)
            for (int r = 0; r < Ground::kRows; ++r)
            {
                mDistance[c][r] = 1000;
                const Figure& cell = *figures.CellAt(c + 1, r + 1);
                bool underDrop = false;
                for (int above = r - 1; above >= 0 && !underDrop; --above)
                    underDrop = figures.CellAt(c + 1, above + 1)->mKind == KIND_DROP;
                if (ground.GetCell(c, r) > 1 || (cell.mKind >= KIND_WALL_FIRST && cell.mKind != KIND_DROP) ||
                    cell.mState == FS_GOAL || (underDrop && ground.GetCell(c, r) != 0))
                {
                    mDistance[c][r] = 0;
                    queue.emplace_back(c, r);
                }
            }
        for (std::size_t i = 0; i < queue.size(); ++i)
        {
            const auto [c, r] = queue[i];
            const int dc[] = {1, -1, 0, 0}, dr[] = {0, 0, 1, -1};
            for (int k = 0; k < 4; ++k)
            {
                const int nc = c + dc[k], nr = r + dr[k];
                if (nc < 0 || nr < 0 || nc >= Ground::kColumns || nr >= Ground::kRows ||
                    mDistance[nc][nr] <= mDistance[c][r] + 1)
                    continue;
                mDistance[nc][nr] = mDistance[c][r] + 1;
                queue.emplace_back(nc, nr);
            }
        }
    }

    GameScreen& mScreen;
    int mDistance[Ground::kColumns][Ground::kRows] = {};
};

} // namespace fieldrule
