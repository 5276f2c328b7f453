#include "PlayFieldEffects.h"

#include "Bezier.h"
#include "EffectLauncher.h"
#include "FieldSounds.h"
#include "FigureKind.h"
#include "FigureState.h"
#include "Figures.h"
#include "GameGlobals.h"
#include "Ground.h"
#include "LevelPanel.h"
#include "PlayField.h"

#include <cmath>

void PlayFieldEffects::Load(PlayField* owner)
{
    mOwner = owner;
    mGround = &owner->GetGround();
    mFigures = &owner->GetFigures();
    mTopPanel = owner->GetTopPanel();
    mIdleTime = 0.0f;
    mArrowTime = 0.0f;
    mGlowTime = 0.0f;
    mFrostTime = 0.0f;
}

void PlayFieldEffects::Clear()
{
    if (mLauncher)
        mLauncher->Clear();
}

void PlayFieldEffects::Sound(const char* name)
{
    if (mOwner && mOwner->mSounds)
        mOwner->mSounds->Play(name);
}

void PlayFieldEffects::Score(std::int32_t points)
{
    if (mTopPanel)
        mTopPanel->AddScore(points);
}

void PlayFieldEffects::DestroyCell(int column, int row, std::uint8_t mode)
{
    if (!mGround || !mFigures)
        return;
    if (mGround->GetCell(column, row) == 0 || mFigures->IsFeeder(column + 1, row + 1))
        return;
    Figure* cell = mFigures->CellAt(column + 1, row + 1);
    if (!cell || cell->mDying || cell->mKind == 0)
        return;
    cell->mDying = 1;

    const float hx = static_cast<float>(static_cast<int>(g_cellSize.x / 2.0f));
    const float hy = static_cast<float>(static_cast<int>(g_cellSize.y / 2.0f));
    const Vector2 m(column * g_cellSize.x + hx + g_fieldOrigin.x, row * g_cellSize.y + hy + g_fieldOrigin.y);
    EffectLauncher* fx = mLauncher;

    // One hit removes one protection; the content stays.
    switch (cell->mState)
    {
    case FS_CHAIN2:
        Sound("break_chain");
        Score(250);
        if (fx)
        {
            fx->Burst("blast_chain2", m, BurstLayer::Bursts);
            fx->Burst("blast_chain_a", m, BurstLayer::Lower);
            fx->Burst("blast_chain_a", m, BurstLayer::Lower);
        }
        cell->mState = FS_CHAIN;
        return;
    case FS_CHAIN:
        Sound("break_chain");
        Score(200);
        if (fx)
        {
            fx->Burst("blast_chain1", m, BurstLayer::Bursts);
            fx->Burst("blast_chain_a", m, BurstLayer::Lower);
        }
        cell->mState = FS_NONE;
        return;
    case FS_FROST1:
    case FS_FROST2:
    case FS_ICE:
        Sound("destroy_ice");
        Score(cell->mState == FS_FROST1 ? 30 : cell->mState == FS_FROST2 ? 40 : 50);
        if (fx)
        {
            fx->Burst("blast_freeze1", m, BurstLayer::Bursts);
            fx->Burst("blast_freeze1_a", m, BurstLayer::Lower);
        }
        cell->mState = FS_NONE;
        return;
    default:
        break;
    }

    const std::uint8_t kind = cell->mKind;
    const std::uint8_t state = cell->mState;
    if (IsWallKind(kind))
    {
        Sound("destroy_wall");
        Score(50);
        if (fx)
        {
            fx->LaunchToCapsule(m);
            fx->Burst("blastwall", m, BurstLayer::Lower);
        }
        mOwner->mRemovalDelay = 0.2f;
    }
    else if (IsFrostPieceKind(kind))
    {
        Sound("destroy_f");
        Score(250);
        if (fx)
        {
            fx->LaunchToCapsule(m);
            fx->Burst("blast_freeze2", m, BurstLayer::Bursts);
        }
        mOwner->mRemovalDelay = 0.2f;
    }
    else if (kind == KIND_DROP)
    {
        Sound("destroy_d");
        Score(400);
        if (fx)
        {
            fx->LaunchToCapsule(m);
            fx->Burst("blastdown", m, BurstLayer::Bursts);
        }
    }
    else if (state == FS_NONE)
    {
        // No sound: the click plays one for the whole group.
        if (fx)
        {
            fx->BurstFigure(m - cell->mOffset, kind);
            if (mode == 2)
                fx->Burst("blast_flash_l", m, BurstLayer::Bursts);
            if (g_noRefill)
                fx->LaunchToCapsule(m);
        }
    }

    const std::uint8_t ground = mGround->GetCell(column, row);
    if (ground != 1)
    {
        Sound("fill_field");
        Score(50);
        if (fx)
        {
            fx->Burst("fill_field", m, BurstLayer::Bursts);
            fx->LaunchToCapsule(m);
        }
        if (ground > 1)
            mGround->SetCell(column, row, static_cast<std::uint8_t>(ground - 1));
    }

    if (mode != 1)
        DamageNeighbours(column, row);

    FireBonus(column, row, state, kind, m.x, m.y);

    mFigures->SetCellKind(column + 1, row + 1, 0, true);
}

void PlayFieldEffects::FireBonus(int column, int row, std::uint8_t state, std::uint8_t kind, float mx,
                                 float my)
{
    const Vector2 m(mx, my);
    EffectLauncher* fx = mLauncher;
    switch (state)
    {
    case FS_GOAL:
        Score(300);
        if (fx)
        {
            fx->LaunchToCapsule(m);
            fx->Burst("blast_light", m, BurstLayer::Bursts);
        }
        mOwner->mRemovalDelay = 0.2f;
        Sound("destroy_l");
        break;
    case FS_BLAST:
        Score(200);
        mOwner->mRemovalDelay = 0.5f;
        mOwner->mShakeTime = 0.25f;
        if (fx)
            fx->Burst("blast", m, BurstLayer::Bursts);
        mFigures->SetCellKind(column + 1, row + 1, 0, true);
        for (int dx = 0; dx < 3; ++dx)
        {
            for (int dy = 0; dy < 3; ++dy)
            {
                const int x = column - 1 + dx;
                const int y = row - 1 + dy;
                if (mFigures->GetKind(x + 1, y + 1) != KIND_DROP)
                    DestroyCell(x, y, 0);
            }
        }
        Sound("blast2");
        break;
    case FS_CROSS:
    {
        Score(250);
        mOwner->mRemovalDelay = 0.5f;
        mFigures->SetCellKind(column + 1, row + 1, 0, true);
        if (fx)
            fx->Burst("cross_c", m, BurstLayer::Bursts);
        // Right, left, down, up; an arm stops at a gap in the ground or at a drop piece.
        static const int kArms[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& arm : kArms)
        {
            int x = column + arm[0];
            int y = row + arm[1];
            while (x >= 0 && x < Ground::kColumns && y >= 0 && y < Ground::kRows)
            {
                if (mGround->GetCell(x, y) == 0 || mFigures->GetKind(x + 1, y + 1) == KIND_DROP)
                    break;
                if (fx)
                {
                    const float hx = static_cast<float>(static_cast<int>(g_cellSize.x / 2.0f));
                    const float hy = static_cast<float>(static_cast<int>(g_cellSize.y / 2.0f));
                    const Vector2 centre(x * g_cellSize.x + hx + g_fieldOrigin.x,
                                         y * g_cellSize.y + hy + g_fieldOrigin.y);
                    fx->Burst(arm[1] == 0 ? "cross_h" : "cross_v", centre, BurstLayer::Bursts);
                }
                DestroyCell(x, y, 1);
                x += arm[0];
                y += arm[1];
            }
        }
        Sound("blast");
        break;
    }
    case FS_TIME:
        Score(250);
        if (fx)
        {
            const Figure* cell = mFigures->CellAt(column + 1, row + 1);
            if (cell)
                fx->LaunchTimeBonus(m, *cell);
        }
        break;
    case FS_FLASH:
        Sound("blast1");
        Score(500);
        mOwner->SetFlashEnabled(static_cast<std::uint8_t>(kind - 1), false);
        if (fx)
        {
            fx->Burst("blast_flash", m, BurstLayer::Bursts);
            fx->Burst("blast_flash_a", m, BurstLayer::Lower);
        }
        mOwner->mRemovalDelay = 2.0f;
        for (int x = 0; x < Ground::kColumns; ++x)
        {
            for (int y = 0; y < Ground::kRows; ++y)
            {
                if ((x == column && y == row) || mFigures->GetKind(x + 1, y + 1) != kind ||
                    mGround->GetCell(x, y) == 0)
                    continue;
                const Vector2 end(g_fieldOrigin.x + x * g_cellSize.x + g_cellSize.x / 2.0f,
                                  g_fieldOrigin.y + y * g_cellSize.y);
                const std::int32_t bendX =
                    static_cast<std::int32_t>(150.0f * std::sin(static_cast<float>(x)));
                const std::int32_t bendY =
                    static_cast<std::int32_t>(150.0f * std::cos(static_cast<float>(y)));
                const Vector2 bend(static_cast<float>(bendX), static_cast<float>(bendY));
                const float speed = 300.0f / BezierLength(m, m + bend, end + bend, end);
                if (fx)
                    fx->AddLightning(m, end, bendX, bendY, x, y, speed);
            }
        }
        break;
    default:
        break;
    }
}

void PlayFieldEffects::DamageNeighbours(int column, int row)
{
    static const int kNeighbours[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& n : kNeighbours)
    {
        const int x = column + n[0];
        const int y = row + n[1];
        const Figure* cell = mFigures->CellAt(x + 1, y + 1);
        if (!cell || mGround->GetCell(x, y) == 0)
            continue;
        if (cell->mKind >= KIND_WALL_FIRST || cell->mState == FS_FROST1 || cell->mState == FS_FROST2 ||
            cell->mState == FS_ICE)
            DestroyCell(x, y, 1);
    }
}
