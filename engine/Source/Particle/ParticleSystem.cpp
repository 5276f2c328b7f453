/*
 * Builds an effect as a list of emitters, either from a Lua table or by copying another effect,
 * then drives them all from one clock. Reading goes from the constructor through Read, which keeps
 * the particle budget, to ReadEmitter, which turns one table entry into one emitter. Update
 * advances the clock and hands it to the emitters, and Draw renders them in list order. The effect
 * owns its emitters, and each emitter owns an animation made by the sprite manager, so that
 * manager has to exist whenever emitters are added.
 */
#include "Particle/ParticleSystem.h"

#include "Particle/BaseParticleSystem.h"
#include "Render/Animation.h"
#include "Render/SpriteManager.h"
#include "Script/LuaObject.h"
#include "Script/LuaRead.h"
#include "Script/LuaStackGuard.h"
#include "Util/DataFault.h"
#include "Util/EngineLog.h"
#include "Util/ReportAssert.h"
#include "Util/StringUtil.h"

#include <cmath>

namespace
{

// Emitter indices are 16 bits wide.
constexpr std::size_t kMaxEmitters = 65535;

} // namespace

ParticleSystem::ParticleSystem() = default;

// A failed read does not throw: the effect is left without emitters, so IsAlive returns false for
// it. The budget result counts only when the table was found, since otherwise Read never ran and
// the flag still holds its initial true.
ParticleSystem::ParticleSystem(const std::string& scriptFile, const std::string& tableName)
{
    bool withinBudget = true;
    if (!luaread::ReadFileTable(scriptFile, tableName,
                                [this, &withinBudget](const LuaObject& table)
                                { withinBudget = Read(table); }))
        REPORT_ENGINE(scriptFile + " not found: " + tableName + " (ParticleSystem::ParticleSystem)");
    else if (!withinBudget)
        DataFault(scriptFile, tableName + " asks for more than " + IntToString(kParticleBudget) +
                                  " particles; not loaded");
}

ParticleSystem::~ParticleSystem()
{
    DeleteAll();
}

bool ParticleSystem::Read(const LuaObject& table)
{
    // Every emitter allocates its whole pool at once: the table's emitters and pools together
    // stay within the budget, or the table adds none of them.
    const std::size_t first = mEmitters.size();
    long long used = 0;
    luaread::ForEachTableEntry(table,
                               [this, &used](const LuaObject& entry)
                               {
                                   // Once the budget is passed the remaining entries are skipped,
                                   // so the overshoot is never more than one emitter's pool and
                                   // weight.
                                   if (used > kParticleBudget)
                                       return;
                                   const std::size_t before = mEmitters.size();
                                   ReadEmitter(entry);
                                   // ReadEmitter may add nothing, for instance for an entry
                                   // without a sprite. Without the size check, back() would count
                                   // the previous emitter a second time, or be called on an empty
                                   // list.
                                   if (mEmitters.size() > before)
                                       used += kEmitterWeight + mEmitters.back()->GetParticlesQuota();
                               });
    if (used <= kParticleBudget)
        return true;
    // The list holds raw pointers, so shrinking it frees nothing and the emitters must be deleted
    // first. Emitters that were there before this call, below first, are kept.
    for (std::size_t i = first; i < mEmitters.size(); ++i)
        delete mEmitters[i];
    mEmitters.resize(first);
    EngineLog("More than " + IntToString(kParticleBudget) + " particles asked for (ParticleSystem::Read)");
    return false;
}

// Adds at most one emitter. The sprite is read first because an emitter cannot be built without
// its animation; after that a missing key leaves the emitter's default in place.
void ParticleSystem::ReadEmitter(const LuaObject& table)
{
    if (mEmitters.size() >= kMaxEmitters)
        return;
    SpriteManager* sprites = SpriteManager::GetSingleton();
    if (sprites == nullptr)
        return;

    BaseParticleSystem* emitter = nullptr;
    {
        LuaStackGuard guard(table.GetState());
        const LuaObject sprite = table.Get("Sprite");
        if (!sprite.IsTable())
        {
            // Nothing to draw the particles with: the entry makes no emitter.
            EngineLog("Emitter without Sprite skipped (ParticleSystem::ReadEmitter)");
            return;
        }
        Animation* animation = sprites->CreateAnimation(sprite);
        emitter = new BaseParticleSystem(animation);
        // Listed before its settings are read, so from here on the effect owns it and Read can
        // find it at the back to count its pool.
        mEmitters.push_back(emitter);
        emitter->SetPos(animation->GetPos());
    }

    // Shared by all the reads below; each setter runs only if its own read succeeded, so a value
    // left from an earlier key is not applied. The setters do the scaling: a LifeTime of 150 is
    // stored as 1.5 seconds, and -100 as -1, which means particles that never age.
    double number = 0.0;
    if (luaread::ReadNumber(table, "PartSysStartTime", number))
        emitter->SetPartSysStartTime(static_cast<float>(number));
    if (luaread::ReadNumber(table, "PartSysLifeTime", number))
        emitter->SetPartSysLifeTime(static_cast<float>(number));
    if (luaread::ReadNumber(table, "Loop", number))
        emitter->SetLoop(number > 0.0);
    {
        LuaStackGuard guard(table.GetState());
        const LuaObject quota = table.Get("ParticlesQuota");
        if (quota.IsNumber())
            emitter->SetParticlesQuota(quota.ToInt());
    }
    if (luaread::ReadNumber(table, "PerSecond", number))
        emitter->SetPerSecond(static_cast<float>(number));
    float x = 0.0f;
    float y = 0.0f;
    if (luaread::ReadPair(table, "RandPos", x, y))
        emitter->SetRandPos(Vector2(x, y));
    if (luaread::ReadNumber(table, "LifeTime", number))
        emitter->SetLifeTime(static_cast<float>(number));
    if (luaread::ReadNumber(table, "RandLifeTime", number))
        emitter->SetRandLifeTime(static_cast<float>(number));
    if (luaread::ReadNumber(table, "Direction", number))
        emitter->SetDirection(static_cast<float>(number));
    if (luaread::ReadNumber(table, "RandDirection", number))
        emitter->SetRandDirection(static_cast<float>(number));
    if (luaread::ReadNumber(table, "Velocity", number))
        emitter->SetVelocity(static_cast<float>(number));
    if (luaread::ReadNumber(table, "RandVelocity", number))
        emitter->SetRandVelocity(static_cast<float>(number));
    if (luaread::ReadNumber(table, "Gravity", number))
        emitter->SetGravity(static_cast<float>(number));
    if (luaread::ReadNumber(table, "RandGravity", number))
        emitter->SetRandGravity(static_cast<float>(number));
    if (luaread::ReadNumber(table, "GravityDirection", number))
        emitter->SetGravityDirection(static_cast<float>(number));
    if (luaread::ReadNumber(table, "Spin", number))
        emitter->SetSpin(static_cast<float>(number));
    if (luaread::ReadNumber(table, "RandSpin", number))
        emitter->SetRandSpin(static_cast<float>(number));
    if (luaread::ReadNumber(table, "MoveParticles", number))
        emitter->SetMoveParticles(number > 0.0);
    if (luaread::ReadNumber(table, "SpinDirection", number))
        emitter->SetSpinDirection(number > 0.0);

    // Puts the list into a known state first: without a SizeList the emitter keeps the single key
    // of scale (1, 1).
    emitter->ClearSizeList();
    {
        LuaStackGuard guard(table.GetState());
        const LuaObject list = table.Get("SizeList");
        if (list.IsTable())
        {
            int index = 0;
            luaread::ForEachTableEntry(list,
                                       [emitter, &index](const LuaObject& entry)
                                       {
                                           float w = 0.0f;
                                           float h = 0.0f;
                                           float time = 0.0f;
                                           // A malformed entry uses up no slot, so the keys stay
                                           // contiguous: good, bad, good fills slots 0 and 1.
                                           if (!entry.Get3Numbers(w, h, time))
                                               return;
                                           emitter->SetSizeList(Vector2(w, h), time, index);
                                           // The index stops at 7, which SetSizeList ignores, so
                                           // an eighth entry and later ones have no effect.
                                           if (index < BaseParticleSystem::kKeyCount)
                                               ++index;
                                       });
        }
    }
    emitter->ClearColourList();
    {
        LuaStackGuard guard(table.GetState());
        const LuaObject list = table.Get("ColourList");
        if (list.IsTable())
        {
            int index = 0;
            luaread::ForEachTableEntry(list,
                                       [emitter, &index](const LuaObject& entry)
                                       {
                                           float r = 0.0f;
                                           float g = 0.0f;
                                           float b = 0.0f;
                                           float a = 0.0f;
                                           float time = 0.0f;
                                           if (!entry.Get5Numbers(r, g, b, a, time))
                                               return;
                                           // Same slot rules as the size keys: bad entries are
                                           // passed over and entries after the seventh are
                                           // ignored.
                                           emitter->SetColourList(Colour(r, g, b, a), time, index);
                                           if (index < BaseParticleSystem::kKeyCount)
                                               ++index;
                                       });
        }
    }
    {
        LuaStackGuard guard(table.GetState());
        const LuaObject path = table.Get("Moveable");
        if (path.IsTable())
        {
            emitter->GetMoveable().Clear();
            emitter->GetMoveable().Load(path);
        }
    }
}

// Appends copies of the other effect's emitters after those already here; call DeleteAll first for
// a replacement. The clock is copied too, but live particles and active flags are not.
void ParticleSystem::CopyFrom(const ParticleSystem& other)
{
    // Copying onto itself would grow the very list the loop is walking and invalidate its
    // iterators.
    if (this == &other)
        return;
    mTime = other.mTime;
    for (const BaseParticleSystem* source : other.mEmitters)
    {
        const Animation* sourceAnimation = source->GetAnimation();
        // The image name only gets an animation created; its full state is copied over below. With
        // no source animation the "empty" image stands in.
        BaseParticleSystem* emitter =
            AddBaseParticleSystem(sourceAnimation != nullptr ? sourceAnimation->GetImageName() : "empty");
        // Null means the emitter limit is reached or there is no sprite manager. Later emitters
        // would fail the same way, so the copy ends with those made so far.
        if (emitter == nullptr)
            return;
        if (sourceAnimation != nullptr && emitter->GetAnimation() != nullptr)
            emitter->GetAnimation()->CopyFrom(*sourceAnimation);
        emitter->CopySettingsFrom(*source);
    }
}

// The effect keeps ownership of the returned emitter, so the caller must not delete it, and the
// pointer dies with DeleteAll.
BaseParticleSystem* ParticleSystem::AddBaseParticleSystem(const std::string& imageName)
{
    if (mEmitters.size() >= kMaxEmitters)
        return nullptr;
    SpriteManager* sprites = SpriteManager::GetSingleton();
    if (sprites == nullptr)
        return nullptr;
    BaseParticleSystem* emitter = new BaseParticleSystem(sprites->CreateAnimation(imageName));
    mEmitters.push_back(emitter);
    return emitter;
}

void ParticleSystem::Update(float dt)
{
    // Advanced before the emitters run, so they see the time at the end of the step: a first step
    // of 0.5 passes a clock of 0.5.
    mTime += dt;
    for (BaseParticleSystem* emitter : mEmitters)
        emitter->Update(dt, mTime);
}

void ParticleSystem::Draw()
{
    for (BaseParticleSystem* emitter : mEmitters)
        emitter->Render(Vector2(0.0f, 0.0f));
}

void ParticleSystem::Restart()
{
    mTime = 0.0f;
    for (BaseParticleSystem* emitter : mEmitters)
    {
        emitter->Reset();
        // Reset deals with the path and the particles only, so an emitter that had gone inactive
        // has to be switched on again here.
        emitter->SetActive(true);
    }
}

// Emitters with the move flag carry their live particles along, and MoveTo takes whole numbers, so
// they lose any fraction. For the others only the emission point changes, and particles already in
// flight stay on their course.
void ParticleSystem::SetPos(const Vector2& pos)
{
    for (BaseParticleSystem* emitter : mEmitters)
    {
        if (emitter->GetMoveParticles())
            emitter->MoveTo(SpriteTruncate(pos.x), SpriteTruncate(pos.y));
        else
            emitter->SetPos(pos);
    }
}

// Ignores the move flag, unlike the overload above: live particles are not shifted. An index out
// of range does nothing.
void ParticleSystem::SetPos(std::uint16_t index, const Vector2& pos)
{
    if (index < mEmitters.size())
        mEmitters[index]->SetPos(pos);
}

// Goes by the active flags alone, not by live particles. An effect without emitters is not alive.
bool ParticleSystem::IsAlive() const
{
    for (const BaseParticleSystem* emitter : mEmitters)
    {
        if (emitter->IsActive())
            return true;
    }
    return false;
}

bool ParticleSystem::IsAlive(std::uint16_t index) const
{
    return index < mEmitters.size() && mEmitters[index]->IsActive();
}

// Changes only the flags; the clock and the particles carry on from where they are. Use Restart to
// play from the beginning.
void ParticleSystem::SetActive(bool active)
{
    for (BaseParticleSystem* emitter : mEmitters)
        emitter->SetActive(active);
}

void ParticleSystem::SetLoop(bool loop)
{
    for (BaseParticleSystem* emitter : mEmitters)
        emitter->SetLoop(loop);
}

// Overrides what each emitter read from its file, and decides which branch the next SetPos takes.
void ParticleSystem::SetMoveParticles(bool on)
{
    for (BaseParticleSystem* emitter : mEmitters)
        emitter->SetMoveParticles(on);
}

// An index out of range is reported and gives null, so callers must check the result.
BaseParticleSystem* ParticleSystem::GetBaseParticleSystem(std::uint16_t index) const
{
    if (index >= mEmitters.size())
    {
        REPORT_ENGINE("index>size (ParticleSystem::GetBaseParticleSystem)");
        return nullptr;
    }
    return mEmitters[index];
}

void ParticleSystem::DeleteAll()
{
    // Emptied by the swap before the deletes, so a repeated call finds nothing to delete. The
    // clock is left as it was.
    std::vector<BaseParticleSystem*> emitters;
    emitters.swap(mEmitters);
    for (BaseParticleSystem* emitter : emitters)
        delete emitter;
}
