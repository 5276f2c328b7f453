#pragma once
// The table of the sounds the tool makes: each name with its kind, which sets its loudness, and
// the function that makes it.

#include "Synth.h"

#include <string>
#include <vector>

namespace synth
{

enum class Kind
{
    Effect,   // short one-shot sounds, all at one loudness
    Music,    // looping tunes, quieter
    Ambience, // looping beds of rain, wind, water and the like, quieter still
};

struct SoundDef
{
    const char* name;
    Kind kind;
    Buffer (*make)();
};

// Pieces that several sounds are made of.
// Filtered noise under an attack/decay envelope.
void NoiseBurst(Buffer& b, double start, double length, Filter::Kind kind, double freq, double q,
                double attack, double decay, double gain, uint32_t seed, double pan = 0);
// A sine sweeping exponentially from f0 to f1 over the length, with a second and third harmonic.
void Sweep(Buffer& b, double start, double length, double f0, double f1, double attack, double decay,
           double gain, double h2 = 0, double h3 = 0, double pan = 0);
// Tiny struck grains scattered over a span: clicks, gravel or glass tinkles.
void Grains(Buffer& b, double start, double span, int count, double fLow, double fHigh, double decay,
            double gain, uint32_t seed);
// Bells on the notes (semitones from A4), one after another.
void Arpeggio(Buffer& b, double start, const std::vector<int>& notes, double spacing, double gain,
              double spread = 0.6);

std::vector<SoundDef> EffectSounds();
std::vector<SoundDef> SceneSounds();
std::vector<SoundDef> LoopSounds();

} // namespace synth
