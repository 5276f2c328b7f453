/*
 * Keeps the grid of cells, takes it through fly-in, rest and fly-out, and draws it. The grid
 * starts one column and one row before the field, so field cell (0, 0) is grid cell (1, 1); marks
 * and hints use field coordinates, cells and feeders grid ones. SetMode prepares a phase and
 * Update advances it: a finished fly-in turns to rest, a finished fly-out reshuffles the plain
 * figures and flies in again. Draw uses the offsets that Update leaves behind, and itself advances
 * the wall wobble and the frost fades.
 */
#include "Figures.h"

#include "Bezier.h"
#include "CellEffect.h"
#include "FieldSounds.h"
#include "FigureKind.h"
#include "FigureState.h"
#include "GameGlobals.h"

#include "Render/Animation.h"
#include "Render/SpriteManager.h"
#include "Script/LuaScript.h"

#include "PlatformRandom.h"

#include <cmath>
#include <cstring>

float g_figuresDrawTimer = 0.0f;

namespace
{

bool InGrid(int column, int row)
{
    return column >= 0 && column < Figures::kGridColumns && row >= 0 && row < Figures::kGridRows;
}

bool InField(int column, int row)
{
    return column >= 0 && column < Figures::kFieldColumns && row >= 0 && row < Figures::kFieldRows;
}

// Stagger of the flights, per step of column + row.
constexpr float kFlightStagger = 0.14925374f;
// The flight clock runs from 0 to 1 in half a second.
constexpr float kFlightRate = 2.0f;
// Pixels per second of the glide into a new cell.
constexpr float kGlideSpeed = 250.0f;
// The wall wobble runs in the last second of every 6, while fewer than 10 walls are left.
constexpr float kWobblePeriod = 6.0f;
constexpr float kWobbleStart = 5.0f;
constexpr int kWobbleWallLimit = 10;

// Frames of the figure sheet.
constexpr std::uint16_t kFramesPerState = 12;
constexpr std::uint16_t kHighlightFrames = 6;
constexpr std::uint16_t kDropFrame = 72;
constexpr std::uint16_t kChainFrame = 74;
constexpr std::uint16_t kChain2Frame = 75;
constexpr std::uint16_t kFrostPieceFrame = 76;
constexpr std::uint16_t kFrost1Frame = 77;
constexpr std::uint16_t kFrost2Frame = 78;
constexpr std::uint16_t kIceFrame = 79;

// Top-left on screen of grid cell (column, row); grid row 0 is the row above the field.
Vector2 CellTopLeft(int column, int row)
{
    return Vector2(g_fieldOrigin.x + (column - 1) * g_cellSize.x, g_fieldOrigin.y + (row - 1) * g_cellSize.y);
}

// One step of a glide toward 0; true when it passed 0 from above and was stopped there.
bool GlideTowardZero(float& value, float step)
{
    // Offsets are subtracted when drawing, so a positive y offset shows the figure above its cell.
    // Only that direction can report a landing. With a step of 5, an offset of 3 would become -2,
    // is set to 0 and returns true; an offset of -3 also stops at 0 but returns false.
    if (value > 0.0f)
    {
        value -= step;
        if (value < 0.0f)
        {
            value = 0.0f;
            return true;
        }
    }
    else if (value < 0.0f)
    {
        value += step;
        if (value > 0.0f)
            value = 0.0f;
    }
    return false;
}

void SetSheetAlpha(Animation* sheet, float alpha)
{
    if (sheet)
        sheet->SetColour(1.0f, 1.0f, 1.0f, alpha);
}

} // namespace

// The grid owns the glow and effect of its cells, so a pointer may stand in one cell only; a
// content move that skipped Release would have it deleted twice here.
Figures::~Figures()
{
    for (auto& column : mCells)
    {
        for (Figure& cell : column)
        {
            delete cell.mGlow;
            delete cell.mEffect;
        }
    }
}

Figure* Figures::CellAt(int column, int row)
{
    return InGrid(column, row) ? &mCells[column][row] : nullptr;
}

const Figure* Figures::CellAt(int column, int row) const
{
    return InGrid(column, row) ? &mCells[column][row] : nullptr;
}

std::uint8_t Figures::GetKind(int column, int row) const
{
    // A feeder reads as empty whatever its cell holds. Code that needs the real content has to go
    // through CellAt.
    if (!InGrid(column, row) || mFeeders[column * kGridRows + row])
        return 0;
    return mCells[column][row].mKind;
}

void Figures::RandomizeCell(int column, int row)
{
    Figure* cell = CellAt(column, row);
    if (!cell)
        return;
    // A level with a bad colour field has been reported at load; never divide by zero.
    const int count = mKindCount > 0 ? mKindCount : 1;
    // The added 1 skips kind 0, the empty cell: with mKindCount 5, a remainder of 0 to 4 becomes
    // kind 1 to 5. Glow and effect stay as they are.
    cell->mKind = static_cast<std::uint8_t>(platform::Random() % count + 1);
    cell->mState = FS_NONE;
}

void Figures::SetCellKind(int column, int row, std::uint8_t kind, bool skipFeeders)
{
    Figure* cell = CellAt(column, row);
    if (!cell)
        return;
    if (skipFeeders && mFeeders[column * kGridRows + row])
        return;
    // Only emptying a cell resets its state and deletes its effects. Any other kind replaces the
    // old one beneath the state, glow and effect already there. Offset and delay are kept in both
    // cases.
    if (kind == 0)
    {
        cell->mState = FS_NONE;
        delete cell->mGlow;
        cell->mGlow = nullptr;
        delete cell->mEffect;
        cell->mEffect = nullptr;
    }
    cell->mKind = kind;
}

void Figures::ClearMarks()
{
    std::memset(mMarks, 0, sizeof(mMarks));
}

bool Figures::SetMark(int column, int row, std::uint8_t value)
{
    if (!InField(column, row))
        return false;
    // Ice refuses a mark, and the false result tells the caller so. Marks are indexed by field
    // cell, hence the 1 added to reach the grid cell.
    if (mCells[column + 1][row + 1].mState == FS_ICE)
        return false;
    mMarks[column * kFieldRows + row] = value;
    return true;
}

std::uint8_t Figures::GetMark(int column, int row) const
{
    return InField(column, row) ? mMarks[column * kFieldRows + row] : 0;
}

void Figures::ClearFeeders()
{
    std::memset(mFeeders, 0, sizeof(mFeeders));
}

void Figures::SetFeeder(int column, int row, std::uint8_t value)
{
    if (InGrid(column, row))
        mFeeders[column * kGridRows + row] = value;
}

std::uint8_t Figures::IsFeeder(int column, int row) const
{
    return InGrid(column, row) ? mFeeders[column * kGridRows + row] : 0;
}

void Figures::ClearHints()
{
    std::memset(mHints, 0, sizeof(mHints));
}

void Figures::SetHint(int column, int row, std::uint8_t value)
{
    if (InField(column, row))
        mHints[column * kFieldRows + row] = value;
}

std::uint8_t Figures::GetHint(int column, int row) const
{
    return InField(column, row) ? mHints[column * kFieldRows + row] : 0;
}

void Figures::SetWallStyle(int index)
{
    // The sheet and the list both come from Load; before that, or with an index outside the list,
    // the present wall image stays.
    if (index < 0 || index >= static_cast<int>(mWallsList.size()) || !mWallSprite)
        return;
    mWallSprite->SetImage(mWallsList[index]);
}

// Prepares the offsets and clocks for a phase: 1 flies in, 2 flies out, any other value puts the
// figures at their cells. Flight clocks start below 0 to stagger the cells: in a fly-in, cell (3,
// 4) starts at about -1.04 and, at 2 per second, waits about 0.52 seconds. In a fly-out the order
// is reversed and the highest column + row leaves first.
void Figures::SetMode(std::int32_t mode)
{
    mMode = mode;
    for (int c = 0; c < kGridColumns; ++c)
    {
        for (int r = 0; r < kGridRows; ++r)
        {
            Figure& cell = mCells[c][r];
            if (mode == 1)
            {
                cell.mOffset = Vector2(-400.0f, 100.0f);
                cell.mDelay = -(c + r) * kFlightStagger;
            }
            else if (mode == 2)
            {
                cell.mOffset = Vector2(0.0f, 0.0f);
                cell.mDelay = -(37 - c - r) * kFlightStagger;
            }
            else
            {
                // The clock is not reset: after a fly-in it goes on from 1, where the flight left
                // it.
                cell.mOffset = Vector2(0.0f, 0.0f);
            }
        }
    }
}

void Figures::Load()
{
    mWobble = false;
    ClearFeeders();
    for (auto& column : mCells)
    {
        for (Figure& cell : column)
        {
            // The effects must be deleted before Release, which only sets the pointers to null.
            delete cell.mGlow;
            delete cell.mEffect;
            cell.Release();
            cell.mOffset = Vector2(0.0f, 0.0f);
            cell.mDelay = 0.0f;
        }
    }
    mKindCount = 0;
    SetMode(1);

    // Without the engine's managers (the rules alone, as the tests and tools run them) the
    // field has no sheets and draws nothing.
    SpriteManager* sprites = SpriteManager::mSingleton;
    if (!sprites)
        return;
    mFigureSprite = sprites->CreateAnimation("figures.lua", "figures");
    mWallSprite = sprites->CreateAnimation("walls.lua", "walls");

    LuaScript script;
    script.Load("walls_list.lua", true);
    LuaStackGuard guard(script);
    const LuaObject list = script.GetGlobal("walls_list");
    if (!list.IsTable())
        return;
    // Lua lists count from 1 and the first nil ends this one. An entry that is not a string takes
    // no place in mWallsList, so the style indices after it move down by one.
    for (int i = 1;; ++i)
    {
        LuaStackGuard entryGuard(script);
        const LuaObject entry = list.GetAt(i);
        if (entry.IsNil())
            break;
        if (entry.IsString())
            mWallsList.emplace_back(entry.ToString());
    }
}

void Figures::Update(float dt, FieldSounds* sounds)
{
    // A finished fly-in comes to rest and runs its first rest step in the same frame.
    if (mMode == 1 || mMode == 2)
        UpdateFlight(dt, sounds);
    if (mMode == 0)
        UpdateRest(dt, sounds);
}

void Figures::UpdateFlight(float dt, FieldSounds* sounds)
{
    const bool flyIn = mMode == 1;
    bool done = true;
    for (int c = 0; c < kGridColumns; ++c)
    {
        for (int r = 0; r < kGridRows; ++r)
        {
            Figure& cell = mCells[c][r];
            // A landed cell is recognised by the exact value 1 assigned below. Without this skip
            // its clock would pass 1 again in the next frame and its landing sound would repeat
            // until the last cell is in.
            if (flyIn && cell.mDelay == 1.0f)
                continue;
            cell.mDelay += kFlightRate * dt;
            // The offset holds the negated screen position during a flight.
            const Vector2 p = Vector2(0.0f, 0.0f) - CellTopLeft(c, r);
            if (cell.mDelay < 0.0f)
            {
                // During a flight Draw starts from (0, 0) instead of the cell position, so a
                // figure waiting to leave needs the full negated position to stay in its place.
                // One waiting to fly in keeps the start offset from SetMode.
                if (!flyIn)
                    cell.mOffset = p;
                done = false;
                continue;
            }
            if (cell.mDelay > 1.0f)
            {
                if (flyIn && cell.mKind != 0 && sounds)
                    sounds->PlayIfFree("piece");
                cell.mDelay = 1.0f;
            }
            else
            {
                done = false;
            }
            // The curve points are negated screen positions too: a fly-in starts at (400, -100) on
            // screen and ends at the cell, a fly-out starts at the cell and ends at (400, 900).
            if (flyIn)
                BezierPoint(Vector2(-400.0f, 100.0f), Vector2(-500.0f, -200.0f), p - Vector2(100.0f, 50.0f),
                            p, cell.mDelay, cell.mOffset);
            else
                BezierPoint(p, p - Vector2(100.0f, 50.0f), Vector2(-500.0f, -600.0f),
                            Vector2(-400.0f, -900.0f), cell.mDelay, cell.mOffset);
        }
    }
    if (!done)
        return;
    if (flyIn)
    {
        SetMode(0);
    }
    else
    {
        // The new kinds are drawn while the figures are out of their cells, before SetMode sends
        // them back in.
        Shuffle();
        SetMode(1);
    }
}

void Figures::UpdateRest(float dt, FieldSounds* sounds)
{
    const float step = kGlideSpeed * dt;
    // Rows run from top to bottom, so the cell below still has its offset from the previous frame.
    // When a stack lands together, the upper figures find the one below them still moving and stay
    // silent; only the lowest can sound.
    for (int c = 0; c < kGridColumns; ++c)
    {
        for (int r = 0; r < kGridRows; ++r)
        {
            Figure& cell = mCells[c][r];
            cell.mDelay += dt;
            if (cell.mOffset.y != 0.0f)
            {
                cell.mDelay = 0.0f;
                if (GlideTowardZero(cell.mOffset.y, step))
                {
                    // Landed: the sound only when it came down on a figure that stands still.
                    const Figure* below = CellAt(c, r + 1);
                    if (below && below->mKind != 0 && below->mOffset.y == 0.0f && sounds)
                        sounds->PlayIfFree("piece");
                }
            }
            if (cell.mOffset.x != 0.0f)
            {
                cell.mDelay = 0.0f;
                GlideTowardZero(cell.mOffset.x, step);
            }

            // Subtracting the offset keeps the effects centred on the figure as drawn while it
            // glides, not on its cell.
            const Vector2 middle = CellTopLeft(c, r) + g_cellSize * 0.5f - cell.mOffset;
            const bool fallingNow = cell.mOffset.y != 0.0f;
            if (cell.mGlow)
            {
                cell.mGlow->SetPos(middle);
                cell.mGlow->Update(dt);
                // A bonus loses its glow while it falls; a goal figure keeps its particle.
                const bool bonus = cell.mState >= FS_BLAST && cell.mState <= FS_FLASH;
                if (!cell.mGlow->IsAlive() || (bonus && fallingNow))
                {
                    delete cell.mGlow;
                    cell.mGlow = nullptr;
                }
            }
            if (cell.mEffect)
            {
                cell.mEffect->SetPos(middle);
                cell.mEffect->Update(dt);
                // The arrow over a drop piece goes once the piece moves down.
                if (!cell.mEffect->IsAlive() || (cell.mKind == KIND_DROP && fallingNow))
                {
                    delete cell.mEffect;
                    cell.mEffect = nullptr;
                }
            }
        }
    }
}

void Figures::Shuffle()
{
    for (int c = 0; c < kGridColumns; ++c)
    {
        for (int r = 0; r < kGridRows; ++r)
        {
            const Figure& cell = mCells[c][r];
            // Walls, drop and frost pieces, feeders and figures with any state keep their content;
            // only plain figures get a new colour.
            if (IsFigureKind(cell.mKind) && cell.mState == FS_NONE && !IsFeeder(c, r))
                RandomizeCell(c, r);
        }
    }
}

std::uint16_t Figures::FigureFrame(int column, int row) const
{
    const Figure* cell = CellAt(column, row);
    if (!cell)
        return 0;
    if (IsFrostPieceKind(cell->mKind))
        return kFrostPieceFrame;
    if (cell->mKind == KIND_DROP)
        return kDropFrame;
    // Each state has 12 frames, the highlighted ones 6 after the plain. Kind 3 gives 2, a cross
    // bonus (state 3) adds 36 for frame 38, and a mark makes it 44. Kinds 1 to 6 with states up to
    // 5 thus end at frame 71, just before the drop piece. An empty cell would give -1 and is held
    // at 0.
    int frame = cell->mKind - 1;
    if (cell->mState >= FS_GOAL && cell->mState <= FS_FLASH)
        frame += kFramesPerState * cell->mState;
    if (IsFigureKind(cell->mKind) && GetMark(column - 1, row - 1))
        frame += kHighlightFrames;
    return static_cast<std::uint16_t>(frame < 0 ? 0 : frame);
}

void Figures::Draw(float alpha, float dt, float time)
{
    if (alpha == 0.0f)
        return;
    SetSheetAlpha(mFigureSprite, alpha);
    SetSheetAlpha(mWallSprite, alpha);
    const bool resting = mMode == 0;

    // Glows under the figures, only on a field at rest drawn at full alpha.
    if (alpha == 1.0f && resting)
    {
        for (int c = 1; c <= kFieldColumns; ++c)
        {
            for (int r = 1; r <= kFieldRows; ++r)
            {
                Figure& cell = mCells[c][r];
                // Lets the cell take a hit again in the next frame. Draws that are faded or made
                // during a flight do not reach this line.
                cell.mDying = 0;
                if (cell.mGlow)
                    cell.mGlow->Draw();
            }
        }
    }

    for (int c = 0; c < kGridColumns; ++c)
    {
        for (int r = 0; r < kGridRows; ++r)
        {
            const Figure& cell = mCells[c][r];
            if (cell.mKind == KIND_EMPTY || IsWallKind(cell.mKind) || IsFeeder(c, r) || !mFigureSprite)
                continue;
            // In a flight the offset alone carries the screen position; adding the cell position
            // would count it twice.
            const Vector2 p = resting ? CellTopLeft(c, r) : Vector2(0.0f, 0.0f);
            const Vector2 at = p - cell.mOffset;
            const std::uint16_t frame = FigureFrame(c, r);
            // A new figure gliding out of its feeder is never shown above its own cell.
            if (resting && IsFeeder(c, r - 1))
                mFigureSprite->DrawFrameClip(at.x, at.y, frame,
                                             Rect(p.x, p.y, p.x + g_cellSize.x, p.y + g_cellSize.y));
            else
                mFigureSprite->DrawFrame(at, frame);
        }
    }

    // The wobble clock advances only in draws that get past the alpha check above, and starts over
    // after 6 seconds.
    g_figuresDrawTimer += dt;
    if (g_figuresDrawTimer > kWobblePeriod)
        g_figuresDrawTimer = 0.0f;
    int walls = 0;
    for (int c = 1; c <= kFieldColumns; ++c)
    {
        for (int r = 1; r <= kFieldRows; ++r)
        {
            const Figure& cell = mCells[c][r];
            if (!IsWallKind(cell.mKind) || IsFeeder(c, r))
                continue;
            ++walls;
            float w = 0.0f;
            // The wall sways up to 2 pixels to either side. Row times column sets its pace, so
            // neighbours move out of step: cell (4, 2) turns at 2 radians per second of time.
            if (mWobble && g_figuresDrawTimer > kWobbleStart)
                w = 2.0f * std::sin(time * r * c * 0.25f);
            const Vector2 p = resting ? CellTopLeft(c, r) : Vector2(0.0f, 0.0f);
            if (mWallSprite)
                mWallSprite->DrawFrame(Vector2(p.x - cell.mOffset.x + w, p.y - cell.mOffset.y),
                                       static_cast<std::uint16_t>(cell.mKind - KIND_WALL_FIRST));
        }
    }
    // The count is complete only after the loop, so it decides about the wobble in the next draw.
    mWobble = walls < kWobbleWallLimit;

    // Overlays get their own pass after all figures and walls, so that a neighbour drawn later
    // cannot cover them.
    for (int c = 1; c <= kFieldColumns; ++c)
    {
        for (int r = 1; r <= kFieldRows; ++r)
        {
            const Vector2 p = resting ? CellTopLeft(c, r) : Vector2(0.0f, 0.0f);
            DrawOverlay(mCells[c][r], p - mCells[c][r].mOffset, alpha, dt);
        }
    }

    // Cell effects over the figures, again only at rest and full alpha.
    if (alpha == 1.0f && resting)
    {
        for (int c = 1; c <= kFieldColumns; ++c)
        {
            for (int r = 1; r <= kFieldRows; ++r)
            {
                if (mCells[c][r].mEffect)
                    mCells[c][r].mEffect->Draw();
            }
        }
    }
}

void Figures::DrawOverlay(Figure& cell, const Vector2& pos, float alpha, float dt)
{
    // A fading frame of 0 means no earlier stage: the first frost stage simply fades in over the
    // bare figure.
    std::uint16_t fading = 0;
    std::uint16_t frame = 0;
    switch (cell.mState)
    {
    case FS_CHAIN:
        frame = kChainFrame;
        break;
    case FS_CHAIN2:
        frame = kChain2Frame;
        break;
    case FS_FROST1:
        frame = kFrost1Frame;
        break;
    case FS_FROST2:
        fading = kFrost1Frame;
        frame = kFrost2Frame;
        break;
    case FS_ICE:
        fading = kFrost2Frame;
        frame = kIceFrame;
        break;
    default:
        return;
    }
    const bool crossFade = cell.mState == FS_FROST1 || cell.mState == FS_FROST2 || cell.mState == FS_ICE;
    // A fade lasts one second and runs only from a value below 1, so a new stage shows at once
    // unless mStateFade went back to 0 with the change. At 0.25 the old stage is drawn with alpha
    // 0.75 and the new one with 0.25.
    if (crossFade && cell.mStateFade < 1.0f)
    {
        cell.mStateFade += dt;
        if (cell.mStateFade > 1.0f)
            cell.mStateFade = 1.0f;
        // The stage before fades out while the new one fades in.
        if (fading && mFigureSprite)
        {
            SetSheetAlpha(mFigureSprite, 1.0f - cell.mStateFade);
            mFigureSprite->DrawFrame(pos, fading);
        }
        SetSheetAlpha(mFigureSprite, cell.mStateFade);
    }
    if (mFigureSprite)
        mFigureSprite->DrawFrame(pos, frame);
    // All cells share one sheet, so the field's alpha has to be put back before the next overlay
    // is drawn.
    SetSheetAlpha(mFigureSprite, alpha);
}
