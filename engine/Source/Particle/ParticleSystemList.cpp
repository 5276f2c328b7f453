/*
 * Owns a list of raw effect pointers: an update either advances a living system or has Remove
 * delete it, and the destructor frees whatever is left through Clear.
 */
#include "Particle/ParticleSystemList.h"

#include "App/TimerManager.h"
#include "Particle/ParticleSystem.h"

ParticleSystemList::~ParticleSystemList()
{
    Clear();
}

void ParticleSystemList::AddCopy(const ParticleSystem& system)
{
    ParticleSystem* copy = new ParticleSystem();
    copy->CopyFrom(system);
    mSystems.push_back(copy);
}

void ParticleSystemList::Add(ParticleSystem* system)
{
    if (system != nullptr)
        mSystems.push_back(system);
}

void ParticleSystemList::Update()
{
    // Without a timer the delta is 0, so nothing advances, but ended systems are still removed.
    TimerManager* timer = TimerManager::GetSingleton();
    Update(timer != nullptr ? timer->GetDelta() : 0.0f);
}

void ParticleSystemList::Update(float dt)
{
    for (Iterator it = mSystems.begin(); it != mSystems.end();)
    {
        if ((*it)->IsAlive())
        {
            (*it)->Update(dt);
            ++it;
        }
        else
        {
            it = Remove(it);
        }
    }
}

void ParticleSystemList::Draw()
{
    for (ParticleSystem* system : mSystems)
        system->Draw();
}

void ParticleSystemList::Clear()
{
    // The member list is emptied before the first delete, so it never holds a pointer to a deleted
    // system.
    std::list<ParticleSystem*> systems;
    systems.swap(mSystems);
    for (ParticleSystem* system : systems)
        delete system;
}

ParticleSystemList::Iterator ParticleSystemList::Remove(Iterator position)
{
    if (position == mSystems.end())
        return position;
    ParticleSystem* system = *position;
    // Erasing from a std::list leaves the other iterators valid, so a walk can go on from next.
    Iterator next = mSystems.erase(position);
    delete system;
    return next;
}
