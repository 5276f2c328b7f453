/*
 * Owns effects held by raw pointer: they arrive from a file or ready made, and stay until
 * DeleteAll or the destructor deletes them.
 */
#include "Particle/ParticleManager.h"

#include "Particle/ParticleSystem.h"

ParticleManager::ParticleManager() = default;

ParticleManager::~ParticleManager()
{
    DeleteAll();
}

ParticleSystem* ParticleManager::CreateParticleSystem(const std::string& scriptFile,
                                                      const std::string& tableName)
{
    ParticleSystem* system = new ParticleSystem(scriptFile, tableName);
    mSystems.push_back(system);
    return system;
}

void ParticleManager::AddParticleSystem(ParticleSystem* system)
{
    if (system != nullptr)
        mSystems.push_back(system);
}

void ParticleManager::DeleteAll()
{
    // Swapped out first, so mSystems is already empty while the effects' destructors run.
    std::vector<ParticleSystem*> systems;
    systems.swap(mSystems);
    for (ParticleSystem* system : systems)
        delete system;
}
