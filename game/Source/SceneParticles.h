#pragma once
// Null-safe helpers for what a scene fetches from its managers: particle systems, animations and
// sprites, the frame delta, and indexed access into a scene's lists of them.
//
// One rule for a particle system that was never made (a null pointer): it counts as ended, and
// so does each of its emitters, so a step that waits on it moves on and a finale that waits on it
// is over. An index past a system's emitters counts as ended too. An animation that was never
// made counts as stopped.

#include "Util/Array.h"

#include <cstdint>
#include <string>
#include <vector>

class Animation;
class ParticleSystem;
class Sprite;

namespace scenefx
{

// The time of this frame in seconds; 0 without a timer (and no report).
float FrameDelta();

// The effect of "<name>.particle", table name; null without a particle manager (and no
// report).
ParticleSystem* MakeEffect(const std::string& name);

// Particle systems: advance, draw, start again, switch the loop.
void Run(ParticleSystem* system, float dt);
void Draw(ParticleSystem* system);
void Restart(ParticleSystem* system);
void RestartLooping(ParticleSystem* system);
void SetLoop(ParticleSystem* system, bool on);
void LoopOff(ParticleSystem* system);
// No emitter is active any more (or the system was never made).
bool HasEnded(const ParticleSystem* system);
// That emitter is no longer active (or the system was never made, or has no such emitter).
bool EmitterEnded(const ParticleSystem* system, std::uint16_t emitter);

// Animations: advance, draw on their key track, rewind the track.
void Run(Animation* animation, float dt);
void Draw(Animation* animation);
void Rewind(Animation* animation);
// Its once-only clip track has reached its last key (or it was never made).
bool HasStopped(const Animation* animation);

// A sprite at its own position.
void DrawAtOwnPos(Sprite* sprite);

// The element at index, or null outside the list.
template <class T> T* At(const std::vector<T*>& list, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)]
                                                                       : nullptr;
}

template <class T> T* At(const Array<T*>& list, int index)
{
    return index >= 0 && static_cast<unsigned int>(index) < list.mUsed ? list.mData[index] : nullptr;
}

} // namespace scenefx
