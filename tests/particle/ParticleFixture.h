#pragma once
// The managers an effect needs on the test backend (files in the scratch folder, a renderer on
// the recording device, sprites, the particle manager), a small image for the particles and a
// helper that writes particle files.

#include "../render/SpriteTestFixture.h"
#include "Particle/BaseParticleSystem.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "PlatformRandom.h"
#include "Render/Animation.h"

#include <memory>
#include <string>

namespace particletest
{

class ParticleFixture : public spritetest::SpriteFixture
{
protected:
    void SetUp() override
    {
        spritetest::SpriteFixture::SetUp();
        WriteImage("dot.png", 8, 8);
        mParticles = std::make_unique<ParticleManager>();
        platform::SeedRandom(1234);
    }

    void TearDown() override
    {
        // Emitters hand their animations back to the sprite manager.
        mParticles.reset();
        spritetest::SpriteFixture::TearDown();
        testplatform::ClearReports();
    }

    // A particle file holding one table of that name with the given emitter entries.
    ParticleSystem* Load(const std::string& table, const std::string& emitters)
    {
        WriteScript(table + ".particle", table + " = {\n" + emitters + "\n}\n");
        return mParticles->CreateParticleSystem(table + ".particle", table);
    }

    // One emitter of a plain sprite and the given keys.
    static std::string Emitter(const std::string& keys)
    {
        return "{ Sprite = { Image = 'dot.png', SrcRect = {0, 0, 8, 8} }, " + keys + " },";
    }

    std::unique_ptr<ParticleManager> mParticles;
};

} // namespace particletest
