#pragma once
// Keeps the particle effects read from particle files as templates for the whole run. It must
// go while the sprite manager still exists: every emitter hands its animation back to it.

#include "Util/Singleton.h"

#include <cstddef>
#include <string>
#include <vector>

class ParticleSystem;

class ParticleManager : public Singleton<ParticleManager>
{
public:
    ParticleManager();
    ~ParticleManager();

    static ParticleManager* GetSingleton() { return CheckedSingleton("ParticleManager"); }

    // A new effect read from that file and table ("blast.particle", "blast"), kept here.
    ParticleSystem* CreateParticleSystem(const std::string& scriptFile, const std::string& tableName);
    // Takes ownership of an effect made elsewhere.
    void AddParticleSystem(ParticleSystem* system);
    void DeleteAll();

    std::size_t GetCount() const { return mSystems.size(); }

private:
    std::vector<ParticleSystem*> mSystems;
};
