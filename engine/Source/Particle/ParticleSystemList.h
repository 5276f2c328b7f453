#pragma once
// Running copies of particle effects, owned by the list: each is updated while it is alive,
// drawn in order, and deleted once it has ended (or when the list is cleared or dies).

#include <cstdint>
#include <list>

class ParticleSystem;

class ParticleSystemList
{
public:
    using Iterator = std::list<ParticleSystem*>::iterator;
    using ConstIterator = std::list<ParticleSystem*>::const_iterator;

    ParticleSystemList() = default;
    ~ParticleSystemList();

    ParticleSystemList(const ParticleSystemList&) = delete;
    ParticleSystemList& operator=(const ParticleSystemList&) = delete;

    // Appends a new running copy of the template.
    void AddCopy(const ParticleSystem& system);
    // Appends the system; the list now owns it.
    void Add(ParticleSystem* system);

    // With the frame delta of the timer: a system that is alive is updated, one that is not is
    // deleted and removed (so one that ends during its update goes at the next call).
    void Update();
    void Update(float dt);
    // In order: later systems over earlier ones.
    void Draw();
    void Clear();

    std::uint16_t GetCount() const { return static_cast<std::uint16_t>(mSystems.size()); }
    bool IsEmpty() const { return mSystems.empty(); }

    // For owners that run their copies themselves (flights that move them first): walk the list
    // and take a system out with Remove, which deletes it and gives the one after it.
    Iterator begin() { return mSystems.begin(); }
    Iterator end() { return mSystems.end(); }
    ConstIterator begin() const { return mSystems.begin(); }
    ConstIterator end() const { return mSystems.end(); }
    Iterator Remove(Iterator position);

private:
    std::list<ParticleSystem*> mSystems;
};
