/*
 * Forwards a scene's calls to its particle systems, animations and sprites only when the pointer
 * is set; actions on a null pointer do nothing and questions about it answer true. Together with
 * At, which gives null for an index outside a list, this lets a scene write Run(At(list, 2), dt)
 * without a test of its own.
 */
#include "SceneParticles.h"

#include "App/TimerManager.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Render/Animation.h"
#include "Render/Sprite.h"

namespace scenefx
{

float FrameDelta()
{
    const TimerManager* timer = TimerManager::mSingleton;
    return timer != nullptr ? timer->GetDelta() : 0.0f;
}

ParticleSystem* MakeEffect(const std::string& name)
{
    ParticleManager* particles = ParticleManager::mSingleton;
    // The name is used twice: "statue_light" asks for the table "statue_light" in
    // "statue_light.particle".
    return particles != nullptr ? particles->CreateParticleSystem(name + ".particle", name) : nullptr;
}

void Run(ParticleSystem* system, float dt)
{
    if (system != nullptr)
        system->Update(dt);
}

void Draw(ParticleSystem* system)
{
    if (system != nullptr)
        system->Draw();
}

void Restart(ParticleSystem* system)
{
    if (system != nullptr)
        system->Restart();
}

void RestartLooping(ParticleSystem* system)
{
    if (system == nullptr)
        return;
    system->Restart();
    // Set after the restart, so the loop is on whatever the restart does to that flag.
    system->SetLoop(true);
}

void SetLoop(ParticleSystem* system, bool on)
{
    if (system != nullptr)
        system->SetLoop(on);
}

void LoopOff(ParticleSystem* system)
{
    SetLoop(system, false);
}

bool HasEnded(const ParticleSystem* system)
{
    return system == nullptr || !system->IsAlive();
}

bool EmitterEnded(const ParticleSystem* system, std::uint16_t emitter)
{
    return system == nullptr || !system->IsAlive(emitter);
}

void Run(Animation* animation, float dt)
{
    if (animation != nullptr)
        animation->Update(dt);
}

void Draw(Animation* animation)
{
    if (animation != nullptr)
        animation->Draw();
}

void Rewind(Animation* animation)
{
    if (animation != nullptr)
        animation->RewindTrack();
}

bool HasStopped(const Animation* animation)
{
    return animation == nullptr || !animation->IsRunning();
}

void DrawAtOwnPos(Sprite* sprite)
{
    if (sprite != nullptr)
        sprite->DrawAt(sprite->GetPos());
}

} // namespace scenefx
