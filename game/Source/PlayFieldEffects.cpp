/*
 * Carries out the destruction of field cells, with its scores, delays and chain reactions, and
 * runs the bursts, flights and beams that go with it. A hit enters through DestroyCell, which
 * either takes off one protection or bursts the content, fills the ground, damages the neighbours
 * and fires the bonus; the last two call DestroyCell again. The rules send their visuals through
 * mLauncher, which may be another object. Flights and beams also carry results: capsules, extra
 * time and beam strikes take effect on arrival, during Update. Load has to run first, as it sets
 * the owner, ground, figures and panel pointers.
 */
#include "PlayFieldEffects.h"

#include "Bezier.h"
#include "BonusGlow.h"
#include "CellEffect.h"
#include "FieldSounds.h"
#include "FigureKind.h"
#include "FigureState.h"
#include "Figures.h"
#include "FlyingParticle.h"
#include "FrameInput.h"
#include "FrostSpread.h"
#include "GameGlobals.h"
#include "Ground.h"
#include "LevelPanel.h"
#include "MoveSearch.h"
#include "ParticleCellEffect.h"
#include "PlayField.h"
#include "Trail.h"

#include "Particle/BaseParticleSystem.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Render/Animation.h"

#include <cmath>
#include <cstring>
#include <string>

std::uint8_t g_moveHintRounds = 0;

namespace
{

ParticleSystem* LoadTemplate(ParticleManager& particles, const char* name)
{
    return particles.CreateParticleSystem(std::string(name) + ".particle", name);
}

FlyingParticle* LoadFlyer(ParticleManager& particles, const char* name)
{
    // Made here rather than by the manager's CreateParticleSystem, because a flight needs the
    // FlyingParticle type with its start, end and progress.
    auto* flyer = new FlyingParticle(std::string(name) + ".particle", name);
    particles.AddParticleSystem(flyer);
    return flyer;
}

// Gives null for a slot that was not filled, so Template can be asked for any name even when Load
// left early without a particle manager.
ParticleSystem* At(const Array<ParticleSystem*>& templates, unsigned int index)
{
    return index < templates.mUsed ? templates[index] : nullptr;
}

} // namespace

PlayFieldEffects::~PlayFieldEffects()
{
    DeleteLightnings();
}

// The panel pointer is copied here and not read again from the owner, so the owner must have its
// panel before this call.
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

    // The rules alone (no particle manager) run without templates.
    ParticleManager* particles = ParticleManager::mSingleton;
    // mToCaps doubles as the mark that the templates are loaded. A later call renews the pointers
    // and resets the times above, but does not add the same templates to the lists a second time.
    if (!particles || mToCaps)
        return;
    ParticleManager& pm = *particles;
    mCrossH = LoadTemplate(pm, "cross_h");
    mCrossV = LoadTemplate(pm, "cross_v");
    mCrossC = LoadTemplate(pm, "cross_c");
    mClearFigure = LoadTemplate(pm, "clearfigure");
    mBlast = LoadTemplate(pm, "blast");
    mBlastWall = LoadTemplate(pm, "blastwall");
    mFreezeTemplates.Add(LoadTemplate(pm, "blast_freeze1"));
    mFreezeTemplates.Add(LoadTemplate(pm, "blast_freeze2"));
    mFreezeTemplates.Add(LoadTemplate(pm, "blast_freeze1_a"));
    mFreeze = LoadTemplate(pm, "freeze");
    mToCaps = LoadFlyer(pm, "tocaps");
    mMoveFigure = LoadFlyer(pm, "movefigure");
    mFillField = LoadTemplate(pm, "fill_field");
    mSelFigure = LoadTemplate(pm, "selfigure");
    mTips = LoadTemplate(pm, "tips");
    mGlowTemplates.Add(LoadTemplate(pm, "bonuslight"));
    mGlowTemplates.Add(LoadTemplate(pm, "bonuslight1"));
    mFlashTemplates.Add(LoadTemplate(pm, "blast_flash"));
    mFlashTemplates.Add(LoadTemplate(pm, "blast_flash_a"));
    mFlashTemplates.Add(LoadTemplate(pm, "blast_flash_l"));
    mChainTemplates.Add(LoadTemplate(pm, "blast_chain1"));
    mChainTemplates.Add(LoadTemplate(pm, "blast_chain2"));
    mChainTemplates.Add(LoadTemplate(pm, "blast_chain_a"));
    mBlastDown = LoadTemplate(pm, "blastdown");
    mBlastLight = LoadTemplate(pm, "blast_light");
    mArrowHint = LoadTemplate(pm, "arrowhint");
    mNoMoves = LoadTemplate(pm, "no_moves");
    mColorFig = LoadTemplate(pm, "colorfig");
    // The move search starts it when no move is left.
    if (mNoMoves)
        mNoMoves->SetActive(false);
}

// Takes field coordinates, without the border of the figure grid. Half the cell size is cut to
// whole pixels: a 36 pixel cell gives 18, so column 2 has its middle at 2 * 36 + 18 = 90 pixels
// right of the field origin.
Vector2 PlayFieldEffects::CellMiddle(int column, int row)
{
    const float hx = static_cast<float>(static_cast<int>(g_cellSize.x / 2.0f));
    const float hy = static_cast<float>(static_cast<int>(g_cellSize.y / 2.0f));
    return Vector2(column * g_cellSize.x + hx + g_fieldOrigin.x, row * g_cellSize.y + hy + g_fieldOrigin.y);
}

// Without an owner or input the frame time is 0, so flights and beams stand still instead of
// failing.
float PlayFieldEffects::GetDelta() const
{
    return mOwner && mOwner->mInput ? mOwner->mInput->GetDelta() : 0.0f;
}

void PlayFieldEffects::Update()
{
    const float dt = GetDelta();
    // Drawn over the field while the figures fly out, so it runs at any fade.
    if (mNoMoves)
        mNoMoves->Update(dt);
    // The only place where finished voices are dropped.
    if (mOwner && mOwner->mSounds)
        mOwner->mSounds->Update();
    // A window is open or the field fades: flights and beams pause in mid-air.
    if (!mOwner || mOwner->mFade != 1.0f)
        return;
    // Reached at a fade of exactly 1.0; at 0.99 the frame has already ended above. Whatever sets
    // the fade must therefore land on 1.0 precisely.
    mLowerBursts.Update(dt);
    mFigureBursts.Update(dt);
    mBursts.Update(dt);
    mHintSparkles.Update(dt);
    UpdateBonusGlow();
    UpdateFlyers(0);
    UpdateFlyers(1);
    CheckMoves();
    UpdateLightning();
    // Runs after UpdateLightning, so it works on the field with this frame's beam strikes already
    // applied.
    UpdateFrost();
}

// The order of the calls is the order of the layers, later ones covering earlier ones. The fade
// test matches the one in Update, so effects that are paused are hidden as well.
void PlayFieldEffects::Draw()
{
    if (mLauncher != this)
        mLauncher->Draw();
    if (mOwner && mOwner->mFade == 1.0f)
    {
        mLowerBursts.Draw();
        mBursts.Draw();
        mFigureBursts.Draw();
        mHintSparkles.Draw();
        mCapsuleFlyers.Draw();
        mClockFlyers.Draw();
        for (Lightning& beam : mLightnings)
        {
            if (beam.mTrail)
                beam.mTrail->Draw();
        }
    }
    if (mNoMoves)
        mNoMoves->Draw();
}

// A beam is copied by value with a plain pointer to its trail, so clearing the vector alone would
// leak the trails. A beam leaves the list here or in UpdateLightning, and both places delete the
// trail.
void PlayFieldEffects::DeleteLightnings()
{
    for (Lightning& beam : mLightnings)
    {
        delete beam.mTrail;
        beam.mTrail = nullptr;
    }
    mLightnings.clear();
}

// Drops what is in flight without its result: a capsule or clock flyer that has not arrived pays
// nothing, and a beam that has not struck leaves its target standing. The loaded templates stay.
void PlayFieldEffects::Clear()
{
    if (mLauncher != this)
        mLauncher->Clear();
    mFigureBursts.Clear();
    mBursts.Clear();
    mLowerBursts.Clear();
    mHintSparkles.Clear();
    mCapsuleFlyers.Clear();
    mClockFlyers.Clear();
    DeleteLightnings();
}

// Finds a template by comparing names one by one. A name that is loaded but not in the table, such
// as "freeze" or "tips", gives null, and Burst then does nothing. A new burst therefore needs a
// row here as well as a line in Load.
ParticleSystem* PlayFieldEffects::Template(const char* name) const
{
    struct Named
    {
        const char* name;
        ParticleSystem* system;
    };
    // Built anew on each call because it copies member pointers that Load fills in; a static table
    // would keep the values of the first call.
    const Named named[] = {
        {"cross_h", mCrossH},
        {"cross_v", mCrossV},
        {"cross_c", mCrossC},
        {"clearfigure", mClearFigure},
        {"blast", mBlast},
        {"blastwall", mBlastWall},
        {"fill_field", mFillField},
        {"blastdown", mBlastDown},
        {"blast_light", mBlastLight},
        {"blast_freeze1", At(mFreezeTemplates, 0)},
        {"blast_freeze2", At(mFreezeTemplates, 1)},
        {"blast_freeze1_a", At(mFreezeTemplates, 2)},
        {"blast_flash", At(mFlashTemplates, 0)},
        {"blast_flash_a", At(mFlashTemplates, 1)},
        {"blast_flash_l", At(mFlashTemplates, 2)},
        {"blast_chain1", At(mChainTemplates, 0)},
        {"blast_chain2", At(mChainTemplates, 1)},
        {"blast_chain_a", At(mChainTemplates, 2)},
    };
    for (const Named& n : named)
    {
        if (std::strcmp(n.name, name) == 0)
            return n.system;
    }
    return nullptr;
}

void PlayFieldEffects::Burst(const char* name, const Vector2& point, BurstLayer layer)
{
    ParticleSystem* source = Template(name);
    if (!source)
        return;
    // The template is shared by all bursts of this name, so it is moved to the point first and
    // copied afterwards.
    source->SetPos(point);
    switch (layer)
    {
    case BurstLayer::Figures:
        mFigureBursts.AddCopy(*source);
        break;
    case BurstLayer::Bursts:
        mBursts.AddCopy(*source);
        break;
    case BurstLayer::Lower:
        mLowerBursts.AddCopy(*source);
        break;
    }
}

void PlayFieldEffects::BurstFigure(const Vector2& point, std::uint8_t kind)
{
    if (!mClearFigure)
        return;
    mClearFigure->SetPos(point);
    // The second emitter shows the figure itself.
    if (mClearFigure->GetCount() > 1 && mFigures && mFigures->mFigureSprite && kind > 0)
    {
        // Kinds count from 1 and sprite frames from 0: kind 3 shows frame 2. Kind 0 is kept out by
        // the test above, as it would wrap to frame 65535.
        if (Animation* animation = mClearFigure->GetBaseParticleSystem(1)->GetAnimation())
            animation->SetSrcRect(
                mFigures->mFigureSprite->GetFrameRect(static_cast<std::uint16_t>(kind - 1)));
    }
    mFigureBursts.AddCopy(*mClearFigure);
}

// Starts a flight that adds one capsule to the panel when it arrives in UpdateFlyers. Without the
// template there is no flight and so no capsule either.
void PlayFieldEffects::LaunchToCapsule(const Vector2& point)
{
    if (!mToCaps)
        return;
    mToCaps->SetPos(point);
    auto* flyer = new FlyingParticle();
    flyer->CopyFrom(*mToCaps);
    flyer->mStart = point;
    // The target is read once, at launch. Without a panel the flyer ends where it began and just
    // dips down and comes back.
    flyer->mEnd = mTopPanel ? mTopPanel->GetCapsuleTarget() : point;
    flyer->mProgress = 0.0f;
    flyer->mSpeed = 1.0f;
    flyer->mArrived = false;
    mCapsuleFlyers.Add(flyer);
}

// Reads the state and kind from the cell itself, so it has to be called before the cell is
// emptied. The extra time is credited on arrival, so a launch that returns early gives none.
void PlayFieldEffects::LaunchTimeBonus(const Vector2& point, const Figure& cell)
{
    if (cell.mState != FS_TIME || !mMoveFigure)
        return;
    mMoveFigure->SetPos(point);
    // The first emitter shows the time bonus of the cell's colour.
    Animation* animation =
        mMoveFigure->GetCount() > 0 ? mMoveFigure->GetBaseParticleSystem(0)->GetAnimation() : nullptr;
    if (!animation)
        return;
    // The time bonus pictures are found by an offset from the colour: kind 1 uses frame 48, kind 6
    // frame 53.
    if (mFigures && mFigures->mFigureSprite)
        animation->SetSrcRect(
            mFigures->mFigureSprite->GetFrameRect(static_cast<std::uint16_t>(cell.mKind + 47)));
    auto* flyer = new FlyingParticle();
    *flyer = *mMoveFigure;
    flyer->mStart = point;
    flyer->mEnd = Vector2(392.0f, 10.0f);
    flyer->mProgress = 0.0f;
    flyer->mSpeed = 1.0f;
    flyer->mArrived = false;
    mClockFlyers.Add(flyer);
}

// Start and end are screen points, while column and row name the field cell that UpdateLightning
// strikes once the beam has arrived. Nothing is destroyed at launch. The new trail belongs to the
// beam in the list.
void PlayFieldEffects::AddLightning(const Vector2& start, const Vector2& end, std::int32_t bendX,
                                    std::int32_t bendY, std::int32_t column, std::int32_t row, float speed)
{
    Lightning beam;
    beam.mTrail = new Trail();
    beam.mTrail->Init("line01.png", 20, 2.0f, 0, 20);
    beam.mStart = start;
    beam.mEnd = end;
    beam.mProgress = 0.0f;
    beam.mBendX = bendX;
    beam.mBendY = bendY;
    beam.mColumn = column;
    beam.mRow = row;
    beam.mSpeed = speed;
    mLightnings.push_back(beam);
}

// Makes a new object on each call and keeps no pointer to it here, so the caller has to take
// charge of it. Gives null when the template is not loaded.
CellEffect* PlayFieldEffects::MakeGoalEffect()
{
    return mColorFig ? new ParticleCellEffect(*mColorFig) : nullptr;
}

// Moves one list of flyers: 0 for the capsules, 1 for the clocks. The reward is paid when progress
// first passes 1, and the flyer then stays in the list until its particles have died.
void PlayFieldEffects::UpdateFlyers(int which)
{
    const float dt = GetDelta();
    ParticleSystemList& flyers = which == 0 ? mCapsuleFlyers : mClockFlyers;
    for (auto it = flyers.begin(); it != flyers.end();)
    {
        // Only flyers join these lists.
        auto* flyer = static_cast<FlyingParticle*>(*it);
        // A flyer whose particles die before it arrives is removed here without its reward, so the
        // particle effect must last for the whole flight.
        if (!flyer->IsAlive())
        {
            it = flyers.Remove(it);
            continue;
        }
        flyer->mProgress += dt * flyer->mSpeed;
        if (flyer->mProgress > 1.0f)
        {
            // Progress stays above 1 in every later frame, so without this flag the reward would
            // be paid again each frame until the flyer dies.
            if (!flyer->mArrived)
            {
                if (which == 0)
                {
                    if (mTopPanel)
                    {
                        mTopPanel->FlashCapsule();
                        mTopPanel->AddCapsule();
                    }
                }
                else
                {
                    if (mTopPanel)
                        mTopPanel->AddTime(20.0f);
                    Sound("time_up");
                }
            }
            flyer->mArrived = true;
            // It dies out while it flies on along the curve.
            flyer->SetLoop(false);
        }
        // Both inner control points lie below the ends: the flight sags.
        const Vector2 sag(0.0f, 150.0f);
        Vector2 pos;
        // With both inner points 150 pixels lower, the curve at progress 0.5 hangs 0.75 * 150 =
        // 112.5 pixels below the midpoint of the straight line.
        BezierPoint(flyer->mStart, flyer->mStart + sag, flyer->mEnd + sag, flyer->mEnd, flyer->mProgress,
                    pos);
        flyer->SetPos(pos);
        flyer->Update(dt);
        ++it;
    }
}

// Moves each beam along its curve and lets it strike once it has both reached its end and lost its
// ribbon.
void PlayFieldEffects::UpdateLightning()
{
    const float dt = GetDelta();
    for (auto it = mLightnings.begin(); it != mLightnings.end();)
    {
        Lightning& beam = *it;
        // A missing trail counts as an empty one, so such a beam still arrives and strikes.
        const bool empty = !beam.mTrail || beam.mTrail->mPoints.empty();
        if (empty && beam.mProgress >= 1.0f)
        {
            // Arrived and its ribbon has run out: it strikes whatever stands there now.
            const std::int32_t column = beam.mColumn;
            // Column and row are copied out first, because after the erase the reference no longer
            // stands for this beam.
            const std::int32_t row = beam.mRow;
            delete beam.mTrail;
            it = mLightnings.erase(it);
            // Set before the strike, so content with a delay of its own overrides it: a wall
            // leaves 0.2, a flash bonus 2.0.
            if (mOwner)
                mOwner->mRemovalDelay = 0.5f;
            DestroyCell(column, row, 2);
            continue;
        }
        beam.mProgress += dt * beam.mSpeed;
        // Held at the end point, where the trail is still updated each frame until its points have
        // run out.
        if (beam.mProgress > 1.0f)
            beam.mProgress = 1.0f;
        const Vector2 bend(static_cast<float>(beam.mBendX), static_cast<float>(beam.mBendY));
        Vector2 pos;
        BezierPoint(beam.mStart, beam.mStart + bend, beam.mEnd + bend, beam.mEnd, beam.mProgress, pos);
        if (beam.mTrail)
            beam.mTrail->Update(static_cast<int>(pos.x), static_cast<int>(pos.y), dt);
        ++it;
    }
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

// Applies one hit to a field cell. Mode 0 is a plain hit, mode 1 does not damage the neighbours,
// and mode 2 is a beam strike with an extra burst on a plain figure. Column and row are field
// coordinates; the figure grid has a border, hence the + 1 in its calls.
void PlayFieldEffects::DestroyCell(int column, int row, std::uint8_t mode)
{
    if (!mGround || !mFigures)
        return;
    if (mGround->GetCell(column, row) == 0 || mFigures->IsFeeder(column + 1, row + 1))
        return;
    Figure* cell = mFigures->CellAt(column + 1, row + 1);
    if (!cell || cell->mDying || cell->mKind == 0)
        return;
    // Marked before anything that can lead back here, so two bonuses that hit each other do not
    // recurse without end. A cell that loses only its protection keeps the mark too, and further
    // hits are ignored as long as it is set.
    cell->mDying = 1;

    const float hx = static_cast<float>(static_cast<int>(g_cellSize.x / 2.0f));
    const float hy = static_cast<float>(static_cast<int>(g_cellSize.y / 2.0f));
    const Vector2 m(column * g_cellSize.x + hx + g_fieldOrigin.x, row * g_cellSize.y + hy + g_fieldOrigin.y);

    // A protection uses up the whole hit: the ground is not filled, the neighbours take no damage
    // and the bonus does not fire.
    if (BreakProtection(cell, m))
        return;

    // FireBonus works from these copies, since it may empty the cell itself before its chain runs.
    const std::uint8_t kind = cell->mKind;
    const std::uint8_t state = cell->mState;
    BurstContent(cell, mode, m);
    FillGround(column, row, m);

    // Neighbour damage itself hits with mode 1, so it stops after one step: a broken wall does not
    // break the wall behind it.
    if (mode != 1)
        DamageNeighbours(column, row);

    // Comes before the cell is emptied below, because a time bonus is launched from the cell's own
    // state and kind.
    FireBonus(column, row, state, kind, m.x, m.y);

    mFigures->SetCellKind(column + 1, row + 1, 0, true);
}

// Returns true when a protection took the hit. A double chain becomes a single one, so a figure
// under it goes on the third hit, after 250 and 200 points for the chains.
bool PlayFieldEffects::BreakProtection(Figure* cell, const Vector2& m)
{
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
        return true;
    case FS_CHAIN:
        Sound("break_chain");
        Score(200);
        if (fx)
        {
            fx->Burst("blast_chain1", m, BurstLayer::Bursts);
            fx->Burst("blast_chain_a", m, BurstLayer::Lower);
        }
        cell->mState = FS_NONE;
        return true;
    case FS_FROST1:
    case FS_FROST2:
    case FS_ICE:
        Sound("destroy_ice");
        // The points depend on the state, so they are given before it is reset below. Frost and
        // ice of every level go in one hit: FS_FROST2 pays 40 and drops straight to FS_NONE.
        Score(cell->mState == FS_FROST1 ? 30 : cell->mState == FS_FROST2 ? 40 : 50);
        if (fx)
        {
            fx->Burst("blast_freeze1", m, BurstLayer::Bursts);
            fx->Burst("blast_freeze1_a", m, BurstLayer::Lower);
        }
        cell->mState = FS_NONE;
        return true;
    default:
        return false;
    }
}

// Gives the points and visuals of the content but does not change the cell; DestroyCell empties it
// later. The kind is tested before the state, and an ordinary figure with a bonus matches no
// branch here, as FireBonus handles it.
void PlayFieldEffects::BurstContent(const Figure* cell, std::uint8_t mode, const Vector2& m)
{
    const std::uint8_t kind = cell->mKind;
    const std::uint8_t state = cell->mState;
    EffectLauncher* fx = mLauncher;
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
            // The figure's offset is taken into account, so one that is out of place does not
            // burst at the middle of the cell.
            fx->BurstFigure(m - cell->mOffset, kind);
            if (mode == 2)
                fx->Burst("blast_flash_l", m, BurstLayer::Bursts);
            // Plain figures send a capsule just in this mode; otherwise capsules come from walls,
            // frost pieces, drops, goals and filled ground.
            if (g_noRefill)
                fx->LaunchToCapsule(m);
        }
    }
}

void PlayFieldEffects::FillGround(int column, int row, const Vector2& m)
{
    EffectLauncher* fx = mLauncher;
    const std::uint8_t ground = mGround->GetCell(column, row);
    // Ground 1 is already filled. Higher values count down by one per hit, with 50 points and a
    // capsule each time: 3 becomes 2, then 1, for 100 points in all.
    if (ground != 1)
    {
        Sound("fill_field");
        Score(50);
        if (fx)
        {
            fx->Burst("fill_field", m, BurstLayer::Bursts);
            fx->LaunchToCapsule(m);
        }
        // Keeps a value of 0 from wrapping round to 255; DestroyCell already turns away cells
        // without ground.
        if (ground > 1)
            mGround->SetCell(column, row, static_cast<std::uint8_t>(ground - 1));
    }
}

// Sets off the bonus held in the cell's state. Blast and cross hit other cells at once through
// DestroyCell, so bonuses they reach fire within the same call; a flash sends beams that strike in
// later frames.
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
        // Emptied before the loop, which also visits the centre: DestroyCell then finds nothing
        // there to destroy.
        mFigures->SetCellKind(column + 1, row + 1, 0, true);
        for (int dx = 0; dx < 3; ++dx)
        {
            for (int dy = 0; dy < 3; ++dy)
            {
                const int x = column - 1 + dx;
                const int y = row - 1 + dy;
                // Drops are spared. Mode 0 lets each destroyed cell damage its neighbours, so a
                // blast at column 5 clears columns 4 to 6 and can also break a wall in column 7.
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
        // Emptied before the arms run, since another cross in their path sends its own arm back
        // over this cell.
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
                // Tested before the burst, so the cell that stops the arm shows no effect. Walls
                // and protected figures take their hit but do not stop it.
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
                // Mode 1 keeps the arm one cell wide: walls and frost beside its path are not
                // damaged.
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
            // The cell still holds the bonus here. The 250 points count at once, the extra time
            // when the clock arrives.
            const Figure* cell = mFigures->CellAt(column + 1, row + 1);
            if (cell)
                fx->LaunchTimeBonus(m, *cell);
        }
        break;
    case FS_FLASH:
        Sound("blast1");
        Score(500);
        // Kinds count from 1 and flags from 0, so a flash of kind 1 clears flag 0.
        mOwner->SetFlashEnabled(static_cast<std::uint8_t>(kind - 1), false);
        if (fx)
        {
            fx->Burst("blast_flash", m, BurstLayer::Bursts);
            fx->Burst("blast_flash_a", m, BurstLayer::Lower);
        }
        // Gravity waits while this runs, which keeps the targets in place: a beam strikes a cell
        // position, not a particular figure.
        mOwner->mRemovalDelay = 2.0f;
        for (int x = 0; x < Ground::kColumns; ++x)
        {
            for (int y = 0; y < Ground::kRows; ++y)
            {
                // Targets are chosen by kind alone, whatever their state, so a chained or frozen
                // figure of the colour also draws a beam and loses one protection to it.
                if ((x == column && y == row) || mFigures->GetKind(x + 1, y + 1) != kind ||
                    mGround->GetCell(x, y) == 0)
                    continue;
                const Vector2 end(g_fieldOrigin.x + x * g_cellSize.x + g_cellSize.x / 2.0f,
                                  g_fieldOrigin.y + y * g_cellSize.y);
                // The bend comes from the cell's position, so beams fan out differently but the
                // same way each time. Column 2 gives 150 * sin(2), cut to 136; row 0 gives the
                // full 150 downwards.
                const std::int32_t bendX =
                    static_cast<std::int32_t>(150.0f * std::sin(static_cast<float>(x)));
                const std::int32_t bendY =
                    static_cast<std::int32_t>(150.0f * std::cos(static_cast<float>(y)));
                const Vector2 bend(static_cast<float>(bendX), static_cast<float>(bendY));
                // Dividing by the curve length gives all beams the same average pace of 300 pixels
                // per unit of time: a curve of 600 pixels gets speed 0.5 and takes 2. The control
                // points must match those in UpdateLightning, or the length would belong to
                // another curve.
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

// Looks at the four cells that share an edge, not at the diagonals.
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
        // Plain figures are left alone, and so are chained ones, whose chains need a direct hit.
        if (cell->mKind >= KIND_WALL_FIRST || cell->mState == FS_FROST1 || cell->mState == FS_FROST2 ||
            cell->mState == FS_ICE)
            DestroyCell(x, y, 1);
    }
}

// The search object lives for this one call, so anything that must last from frame to frame cannot
// be kept in its own members. The glow and frost steps below work the same way.
void PlayFieldEffects::CheckMoves()
{
    MoveSearch(*this).Run();
}

void PlayFieldEffects::UpdateBonusGlow()
{
    BonusGlow(*this).Run();
}

void PlayFieldEffects::UpdateFrost()
{
    FrostSpread(*this).Run();
}
