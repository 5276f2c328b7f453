/*
 * Runs the field of figures: it finds the group under the pointer, removes it on a click, scores
 * it, and lets the remaining figures fall, slide and be refilled. Within Update the group search
 * comes before the click handling, because RemoveGroup works on the marks that search leaves, and
 * gravity follows both. Marks and ground use field cells counted from 0, while the figures sit in
 * a grid with a margin of one cell, so field cell (c, r) is grid cell (c + 1, r + 1). A non-zero
 * offset means that a figure is still on its way into its cell.
 */
#include "PlayField.h"

#include "EffectLauncher.h"
#include "FieldSounds.h"
#include "FigureKind.h"
#include "FigureState.h"
#include "FrameInput.h"
#include "GameGlobals.h"
#include "LevelPanel.h"

#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Util/ReportAssert.h"
#include "Util/StringUtil.h"

#include "PlatformRandom.h"

#include <cmath>
#include <cstring>

namespace
{

// Colour of the score texts by the kind of the clicked cell.
Colour TextColour(std::uint8_t kind)
{
    switch (kind)
    {
    case 1:
        return Colour(0.5f, 0.43f, 0.81f, 1.0f);
    case 2:
        return Colour(0.93f, 0.92f, 0.12f, 1.0f);
    case 3:
        return Colour(0.24f, 0.74f, 0.14f, 1.0f);
    case 4:
        return Colour(0.73f, 0.25f, 0.54f, 1.0f);
    case 5:
        return Colour(0.96f, 0.61f, 0.1f, 1.0f);
    default:
        return Colour(0.29f, 0.73f, 0.7f, 1.0f);
    }
}

bool IsMovable(const Figure& cell)
{
    // Relies on the order of both enums: an empty cell, a kind past the walls or a state above
    // FS_FROST2 stays where it is.
    return cell.mKind >= 1 && cell.mKind <= KIND_WALL_LAST && cell.mState <= FS_FROST2;
}

// A bonus roll: chance 1 in odds.
bool Roll(std::int32_t odds)
{
    // With odds of 1000 only the remainder 999 wins. The odds must not be 0, and RemoveGroup keeps
    // them at 2 or more.
    return platform::Random() % odds == odds - 1;
}

} // namespace

void PlayField::Init(LevelPanel* topPanel)
{
    mTopPanel = topPanel;
    mWarningDue = false;
    mGround.Load();
    mFigures.Load();
    mEffects.Load(this);
    // Without the font manager (the rules alone) the score texts age but are not drawn.
    if (FontManager* fonts = FontManager::mSingleton)
        mFont = fonts->GetFont("font10.fnt");
    mComboCount = 0;
    mComboTimer = 0.0f;
}

void PlayField::ClearFlashEnabled()
{
    std::memset(mFlashEnabled, 0, sizeof(mFlashEnabled));
}

void PlayField::SetFlashEnabled(std::uint8_t index, bool enabled)
{
    if (index < kFlashColours)
        mFlashEnabled[index] = enabled ? 1 : 0;
}

bool PlayField::GetFlashEnabled(std::uint8_t index)
{
    if (index >= kFlashColours)
    {
        REPORT_GAME("b>NUMFIGURES (PlayField::GetFlashEnabled)");
        return false;
    }
    return mFlashEnabled[index] != 0;
}

void PlayField::Update()
{
    Vector2 pointer(0.0f, 0.0f);
    // The delay can be compared with 0 exactly because UpdateGravity resets it to 0 once it has
    // run out. Otherwise the pointer stays at (0, 0), left of and above the field's origin.
    if (mRemovalDelay == 0.0f && !mBusy && mInput)
        pointer = mInput->GetMousePos();

    const float dt = mInput ? mInput->GetDelta() : 0.0f;
    if (mActive)
    {
        // The fade takes half a second, and until it is complete the pointer is dropped so that no
        // group can be picked.
        mFade += 2.0f * dt;
        if (mFade > 1.0f)
            mFade = 1.0f;
        else
            pointer = Vector2(0.0f, 0.0f);
    }
    else
    {
        mFade -= 2.0f * dt;
        if (mFade < 0.0f)
            mFade = 0.0f;
    }

    mShakeTime -= dt;
    float shake = 0.0f;
    if (mShakeTime < 0.0f)
        mShakeTime = 0.0f;
    else
        shake = 2.0f * std::sin(50.0f * mShakeTime);
    // The origin is rebuilt each frame from its resting place plus a shake of at most 2 pixels. It
    // has to be set before the pointer is turned into a cell below.
    g_fieldOrigin = Vector2(22.0f + shake, 70.0f + shake);

    // The effects run on while the field fades out; the rules below run only on an active field.
    mEffects.Update();
    if (!mActive)
        return;

    // Cut toward zero: a point less than one cell left of the field still falls in column 0,
    // one less than one cell above it in row 0.
    const int column = static_cast<int>((pointer.x - g_fieldOrigin.x) / g_cellSize.x);
    const int row = static_cast<int>((pointer.y - g_fieldOrigin.y) / g_cellSize.y);

    // A removal raises the count but leaves this timer running, so each one extends the chain by 1
    // / 1.7, about 0.6 seconds. With a count of 2 the chain lapses about 1.2 seconds after the
    // timer last stood at 0.
    mComboTimer += 1.7f * dt;
    if (mComboTimer > static_cast<float>(mComboCount))
    {
        mComboTimer = 0.0f;
        mComboCount = 0;
    }

    const std::int32_t n = GetGroupSize(column, row, false);
    mRemovedThisFrame = false;
    const bool clicked = mInput && mInput->MouseClicked();
    if (n < 3)
    {
        // A click on a group of one or two is a misclick; a click where there is no group (0)
        // costs nothing.
        if (clicked && n > 0)
            Misclick();
        mFigures.ClearMarks();
    }
    else if (clicked)
    {
        RemoveGroup(column, row);
    }

    UpdateGravity();
    mFigures.Update(dt, mSounds);
}

void PlayField::Draw()
{
    const float dt = mInput ? mInput->GetDelta() : 0.0f;
    const float time = mInput ? mInput->GetTime() : 0.0f;
    mGround.Draw(mFade, dt);
    mFigures.Draw(mFade, dt, time);
    mEffects.Draw();

    // A text rises 40 pixels in its 2 seconds while it fades out.
    for (auto it = mFloatingTexts.begin(); it != mFloatingTexts.end();)
    {
        it->mLife -= 0.5f * dt;
        if (it->mLife < 0.0f)
        {
            // erase returns the next text, so the loop must not advance again.
            it = mFloatingTexts.erase(it);
            continue;
        }
        it->mColour.a = it->mLife;
        it->mPos.y -= 20.0f * dt;
        if (mFont)
            mFont->DrawText(it->mPos, it->mText, 1.0f, it->mColour);
        ++it;
    }
}

void PlayField::Misclick()
{
    mComboTimer = 0.0f;
    mComboCount = 0;
    if (mSounds)
        mSounds->Play("noclick");
    ++mMisclicks;
    // The penalty falls on the second misclick in expert mode and on the fifth otherwise; the
    // count then starts again.
    const std::int32_t limit = g_expertMode == 1 ? 1 : 4;
    if (mMisclicks <= limit)
        return;
    mMisclicks = 0;
    // With tips on, the first penalty is replaced by a warning, and g_warningShown stops that from
    // happening again while it stays set.
    if (g_tipsEnabled && !g_warningShown)
    {
        mWarningDue = true;
        g_warningShown = 1;
        return;
    }
    if (mSounds)
        mSounds->Play("time_down");
    if (mTopPanel)
        mTopPanel->AddTime(-20.0f);
}

void PlayField::RemoveGroup(int column, int row)
{
    // Read before the loop below, which destroys the clicked cell along with its group.
    const std::uint8_t k = mFigures.GetKind(column + 1, row + 1);
    std::int32_t i = 0;
    for (int c = 0; c < Ground::kColumns; ++c)
    {
        for (int r = 0; r < Ground::kRows; ++r)
        {
            if (mFigures.GetMark(c, r) != 1)
                continue;
            mEffects.DestroyCell(c, r, 0);
            mRemovedThisFrame = true;
            // Tells MoveSearch that the player has acted, which makes it drop a hint on show.
            mEffects.mIdleTime = 0.0f;
            ++i;
        }
    }
    if (i > 0)
    {
        if (mTopPanel)
            mTopPanel->SetClockRunning(true);
        if (mSounds)
            mSounds->PlayDestroyItem();
    }

    // The odds are divisors, so lowering them makes a bonus likelier. The steps for large groups
    // add up: a group of 7 takes 130 off the blast odds, 220 off the cross odds and 110 off the
    // flash odds.
    mTimeOdds -= 10;
    mBlastOdds -= 30;
    mCrossOdds -= 20;
    mFlashOdds -= 10;
    if (mTopPanel && mTopPanel->GetClockAngle() > 0.6f)
        mTimeOdds -= 50;
    if (i >= 7)
        mFlashOdds -= 100;
    if (i >= 6)
        mCrossOdds -= 200;
    if (i >= 5)
        mBlastOdds -= 100;
    for (std::int32_t* odds : {&mTimeOdds, &mBlastOdds, &mCrossOdds, &mFlashOdds})
    {
        // The floor makes 1 in 2 the best chance and keeps Roll from dividing by 0.
        if (*odds < 2)
            *odds = 2;
    }

    FloatingText text;
    text.mLife = 1.0f;
    text.mColour = TextColour(k);
    text.mPos = g_fieldOrigin + Vector2(column * g_cellSize.x, row * g_cellSize.y);
    const std::int32_t c = ++mComboCount;
    // The first two removals of a chain score 10 points per figure, so a group of 4 shows "+40".
    if (c <= 2)
    {
        text.mText = "+" + IntToString(i * 10);
        if (mTopPanel)
            mTopPanel->AddScore(i * 10);
        mFloatingTexts.push_back(text);
    }
    else if (c <= 9)
    {
        text.mPos.x -= 60.0f;
        text.mText = "COMBO x" + IntToString(c - 1);
        if (mTopPanel)
            mTopPanel->AddScore(10 * i * c - 1);
        // The third to ninth removals play "combo1" to "combo7"; the tenth, in the branch below,
        // plays "combo8".
        if (mSounds)
            mSounds->Play(("combo" + IntToString(c - 2)).c_str());
        mFloatingTexts.push_back(text);
    }
    else
    {
        text.mPos.x -= 60.0f;
        text.mText = "SUPER";
        mFloatingTexts.push_back(text);
        text.mPos.y += 30.0f;
        text.mText = "COMBO";
        mFloatingTexts.push_back(text);
        if (mSounds)
            mSounds->Play("time_up");
        if (mTopPanel)
        {
            mTopPanel->AddTime(20.0f);
            mTopPanel->AddScore(10 * i * 10 - 1);
        }
        if (mSounds)
            mSounds->Play("combo8");
        // The tenth removal ends the chain, so the next one counts as the first again.
        mComboCount = 0;
    }
}

std::int32_t PlayField::GetGroupSize(int column, int row, bool checkMoving)
{
    mFigures.ClearMarks();
    if (mGround.GetCell(column, row) == 0)
        return 0;
    // The start cell is marked before the search, so GrowGroup adds it to the total by hand. Its
    // mark stays even when the result is 0, and Update clears the marks of groups below 3.
    mFigures.SetMark(column, row, 1);
    return GrowGroup(column, row, checkMoving);
}

std::int32_t PlayField::GrowGroup(int column, int row, bool checkMoving)
{
    const std::uint8_t k = mFigures.GetKind(column + 1, row + 1);
    if (k == 0 || k >= KIND_DROP)
        return 0;

    // Sweeps a growing square window until a sweep marks nothing new. Marks spread only one
    // cell per sweep toward lower columns and rows, so a winding group needs many sweeps;
    // each sweep that finds something marks a new cell, so this ends.
    std::int32_t total = 0;
    // For three alike in columns 4 to 6 of a row, started at 4: the first sweep sees only column 4
    // and marks 5, the second reaches 5 and marks 6, the third marks nothing. The total is 2, and
    // the result 3.
    for (int half = 0;; ++half)
    {
        bool found = false;
        // The window is cut to the grid, which has a one-cell margin around the field.
        const int x0 = column - half > -1 ? column - half : -1;
        const int x1 = column + half < Ground::kColumns ? column + half : Ground::kColumns;
        const int y0 = row - half > -1 ? row - half : -1;
        const int y1 = row + half < Ground::kRows ? row + half : Ground::kRows;
        for (int x = x0; x <= x1; ++x)
        {
            for (int y = y0; y <= y1; ++y)
            {
                // x and y may be -1 or one past the field; the + 1 turns that into the grid's
                // margin, so the index stays in range.
                const Figure& cell = mFigures.mCells[x + 1][y + 1];
                // Any moving cell in the window stops the search, even one of another kind. Only a
                // caller that passes checkMoving can get -1.
                if (checkMoving && (cell.mOffset.x != 0.0f || cell.mOffset.y != 0.0f))
                    return -1;
                if (mGround.GetCell(x, y) != 0 && cell.mKind == k)
                {
                    const std::int32_t g = MarkNeighbours(x, y, k);
                    if (g > 0)
                    {
                        found = true;
                        total += g;
                    }
                }
            }
        }
        if (!found)
            break;
    }
    return total + 1;
}

std::int32_t PlayField::MarkNeighbours(int column, int row, std::uint8_t kind)
{
    static const int kOrder[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    // Taken once on entry and not refreshed. If the cell is first marked through one neighbour,
    // its other unmarked neighbours are left to a later visit, which is one reason why GrowGroup
    // sweeps until nothing new turns up.
    const bool m0 = mFigures.GetMark(column, row) != 0;
    std::uint8_t before[5];
    before[0] = mFigures.GetMark(column, row);
    for (int i = 0; i < 4; ++i)
        before[i + 1] = mFigures.GetMark(column + kOrder[i][0], row + kOrder[i][1]);

    for (const auto& d : kOrder)
    {
        const int nx = column + d[0];
        const int ny = row + d[1];
        // A pair is joined only if at least one of the two was already marked, so marks spread out
        // from the start cell and not from a separate group of the same kind.
        if (!m0 && !mFigures.GetMark(nx, ny))
            continue;
        if (mFigures.GetKind(column + 1, row + 1) != kind || mFigures.GetKind(nx + 1, ny + 1) != kind)
            continue;
        if (mGround.GetCell(column, row) != 0)
            mFigures.SetMark(column, row, 1);
        if (mGround.GetCell(nx, ny) != 0)
            mFigures.SetMark(nx, ny, 1);
    }

    // Counts the cells that were unmarked on entry and are marked now, so no cell is counted twice
    // across sweeps.
    std::int32_t added = 0;
    if (!before[0] && mFigures.GetMark(column, row))
        ++added;
    for (int i = 0; i < 4; ++i)
    {
        if (!before[i + 1] && mFigures.GetMark(column + kOrder[i][0], row + kOrder[i][1]))
            ++added;
    }
    return added;
}

bool PlayField::HasGround(int gridColumn, int gridRow) const
{
    // Takes grid cells and shifts them to the field cells the ground uses.
    return mGround.GetCell(gridColumn - 1, gridRow - 1) != 0;
}

bool PlayField::SlideAllowed(int gridColumn, int gridRow) const
{
    // Nothing may stand above the target that would fall into it, up to the first cell that
    // nothing passes.
    for (int n = gridRow; n >= 1; --n)
    {
        const Figure* s = mFigures.CellAt(gridColumn, n);
        // Must come before the test for any kind below: a figure that is held fast also has a
        // kind, but it cannot fall into the target and so does not forbid the slide.
        if (s && (IsFrostPieceKind(s->mKind) || s->mState > FS_FROST2))
            return true;
        if (!HasGround(gridColumn, n))
            return true;
        if (mFigures.GetKind(gridColumn, n) != 0)
            return false;
    }
    return true;
}

void PlayField::MoveCell(Figure& from, Figure& to, const Vector2& offset)
{
    // The figure belongs to its new cell at once; the offset holds the step just taken, such as
    // (0, cell height) for a fall. Until it is back at 0 the cell counts as moving, which blocks
    // further falls and makes a search with checkMoving return -1.
    to.mOffset = offset;
    to.CopyFrom(from);
    from.Release();
}

// p = (column, row) slides to (column + direction, row + 1) when it cannot fall.
bool PlayField::TrySlide(int column, int row, int direction)
{
    Figure* p = mFigures.CellAt(column, row);
    Figure* q = mFigures.CellAt(column, row + 1);
    if (!p || !q || mFigures.IsFeeder(column, row) || !IsMovable(*p))
        return false;
    // The figure may slide only if it cannot drop: the cell below is either empty without ground
    // or filled on ground. An empty cell with ground is left to the falls in UpdateGravity.
    const bool qEmpty = q->mKind == 0;
    const bool qGround = HasGround(column, row + 1);
    if (!((qEmpty && !qGround) || (!qEmpty && qGround)))
        return false;
    if (p->mOffset.y != 0.0f || q->mOffset.y != 0.0f)
        return false;
    const int tc = column + direction;
    const int tr = row + 1;
    Figure* t = mFigures.CellAt(tc, tr);
    if (!t || t->mKind != 0 || !HasGround(tc, tr) || t->mOffset.y != 0.0f)
        return false;
    if (!SlideAllowed(tc, tr))
        return false;
    MoveCell(*p, *t, Vector2(direction * g_cellSize.x, g_cellSize.y));
    return true;
}

void PlayField::UpdateGravity()
{
    const float dt = mInput ? mInput->GetDelta() : 0.0f;
    // While the delay runs nothing falls and the idle clock is held at 0, so no hint search starts
    // in the middle of a removal.
    mRemovalDelay -= dt;
    if (mRemovalDelay >= 0.0f)
    {
        mEffects.mIdleTime = 0.0f;
        return;
    }
    mRemovalDelay = 0.0f;
    mEffects.mIdleTime += dt;
    mEffects.mGlowTime += dt;
    bool moved = false;

    const int columns = Figures::kGridColumns;
    const int rows = Figures::kGridRows;

    // Falls: rows upwards, so a whole column drops one cell in one step.
    for (int c = 0; c < columns; ++c)
    {
        // With figures in rows 3 and 4 and a hole in row 5, row 4 moves to 5 first and leaves room
        // for row 3 to move to 4 in the same pass. A figure just moved has an offset, so it cannot
        // fall twice in one frame.
        for (int r = rows - 2; r >= 0; --r)
        {
            Figure& p = mFigures.mCells[c][r];
            Figure& q = mFigures.mCells[c][r + 1];
            if (IsMovable(p) && q.mKind == 0 && HasGround(c, r + 1) && p.mOffset.y == 0.0f &&
                q.mOffset.y == 0.0f)
            {
                MoveCell(p, q, Vector2(0.0f, g_cellSize.y));
                moved = true;
            }
        }
    }

    // At most one slide to the left.
    bool slid = false;
    for (int c = 0; c < columns && !slid; ++c)
    {
        for (int r = rows - 1; r >= 0; --r)
        {
            if (TrySlide(c, r, -1))
            {
                moved = true;
                slid = true;
                break;
            }
        }
    }

    // Falls into what the left slide uncovered, and at most one slide to the right.
    slid = false;
    for (int c = columns - 1; c >= 0 && !slid; --c)
    {
        for (int r = rows - 1; r >= 0; --r)
        {
            Figure& p = mFigures.mCells[c][r];
            // Feeders are left out of this pass; their figures enter the field through the first
            // pass of falls.
            if (mFigures.IsFeeder(c, r) || !IsMovable(p))
                continue;
            Figure* q = mFigures.CellAt(c, r + 1);
            if (q && q->mKind == 0 && HasGround(c, r + 1) && p.mOffset.y == 0.0f && q->mOffset.y == 0.0f)
            {
                MoveCell(p, *q, Vector2(0.0f, g_cellSize.y));
                moved = true;
            }
            else if (TrySlide(c, r, 1))
            {
                moved = true;
                slid = true;
                // The scan stops at the first slide, so falls in the columns further left wait for
                // the next frame.
                break;
            }
        }
    }

    if (g_noRefill)
    {
        // Emptying the feeders at every step keeps new figures from coming in, and the return also
        // skips the refill and the drop check below.
        for (int c = 0; c < columns; ++c)
        {
            for (int r = 0; r < rows; ++r)
            {
                if (mFigures.IsFeeder(c, r))
                    mFigures.SetCellKind(c, r, 0, false);
            }
        }
        return;
    }
    // If nothing moved, no feeder has been emptied by a fall and no drop piece has reached a new
    // cell.
    if (!moved)
        return;

    for (int c = 0; c < columns; ++c)
    {
        for (int r = 0; r < rows; ++r)
        {
            Figure& cell = mFigures.mCells[c][r];
            if (mFigures.IsFeeder(c, r) && cell.mKind == 0)
            {
                mFigures.RandomizeCell(c, r);
                // The state is cleared before the rolls, because a successful roll writes the
                // bonus into it.
                cell.mState = FS_NONE;
                RollBonuses(cell);
            }
            // Grid cell (c, r) is field cell (c - 1, r - 1), so this looks at the ground one row
            // below the piece. A drop piece in grid cell (3, 8) is destroyed as field cell (2, 7)
            // when field cell (2, 8) has no ground.
            if (mFigures.GetKind(c, r) == KIND_DROP && mGround.GetCell(c - 1, r) == 0)
                mEffects.DestroyCell(c - 1, r - 1, 0);
        }
    }
}

void PlayField::RollBonuses(Figure& cell)
{
    // Up to location 1 the bonuses come in by level: blast from 1, cross from 2, time from 8 and
    // flash from 11. Beyond it all four are open.
    const bool later = g_location > 1;
    if (later || g_level >= 1)
    {
        // The rolls are independent and a later one overwrites the state. If blast and time both
        // win, the cell ends as FS_TIME, yet both odds go back to 1000.
        if (Roll(mBlastOdds))
        {
            cell.mState = FS_BLAST;
            mBlastOdds = 1000;
        }
    }
    if (later || g_level >= 2)
    {
        if (Roll(mCrossOdds))
        {
            cell.mState = FS_CROSS;
            mCrossOdds = 1000;
        }
    }
    // The figure sheet has flash frames for six colours only; the flag is tested before the
    // roll, so a colour already flashing draws nothing.
    const std::uint8_t colour = static_cast<std::uint8_t>(cell.mKind - 1);
    if ((later || g_level >= 11) && colour < kFlashColours && !GetFlashEnabled(colour))
    {
        if (Roll(mFlashOdds))
        {
            cell.mState = FS_FLASH;
            mFlashOdds = 1000;
            // Closes this colour to further flash rolls until its flag is cleared.
            SetFlashEnabled(colour, true);
        }
    }
    if (later || g_level >= 8)
    {
        if (Roll(mTimeOdds))
        {
            cell.mState = FS_TIME;
            mTimeOdds = 1000;
        }
    }
}
