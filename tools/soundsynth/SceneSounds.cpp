// The step sounds of the map, the story and the five location scenes.

#include "Sounds.h"

namespace synth
{
namespace
{

// A soft chord that swells in and out (semitones from A4).
void PadChord(Buffer& b, double start, double length, const std::vector<int>& notes, double gain)
{
    // The gain applies to each note and isn't shared out, so a five-note chord sums louder than a
    // three-note one. An empty list adds nothing.
    for (size_t i = 0; i < notes.size(); ++i)
    {
        const double f = NoteFrequency(notes[i]);
        // Spreads the notes from left to right: three notes land at -0.5, 0 and 0.5, and a single
        // note sits in the centre without dividing by zero.
        const double pan = -0.5 + (notes.size() > 1 ? static_cast<double>(i) / (notes.size() - 1) : 0.5);
        // The swell scales with the length. A 2.0 s chord rises for 0.7 s, holds until 1.0 s and
        // falls to silence at 2.0 s, so the chord needs no edge fade of its own.
        Mix(
            b, start, length,
            [f, length](double t)
            { return PadTone(t, f, length) * Swell(t, length * 0.35, length, length * 0.5); },
            gain, pan);
    }
}

// Air moving: noise through a band filter whose centre sweeps from f0 to f1.
void Whoosh(Buffer& b, double start, double length, double f0, double f1, double gain, uint32_t seed,
            double pan = 0)
{
    // The noise and the filter carry state from sample to sample, so the voice captures them by
    // reference and relies on Mix calling it once per sample, in time order.
    Noise noise(seed);
    Filter band(Filter::BandPass, f0, 1.2);
    Mix(
        b, start, length,
        [&](double t)
        {
            // Equal times give equal ratios, which the ear hears as a steady glide: 300 to 2400 Hz
            // passes about 849 Hz at the midpoint. Both frequencies must be above zero; f1 may be
            // the lower one.
            band.Tune(f0 * std::pow(f1 / f0, t / length));
            // Half a sine period spans the length, so the level starts at zero, peaks in the
            // middle and returns to zero without a click.
            return band.Run(noise.Next()) * std::sin(kTau / 2 * t / length);
        },
        gain, pan);
}

// Stone on stone: low noise with a grinding flutter.
void Grind(Buffer& b, double start, double length, double gain, uint32_t seed)
{
    Noise noise(seed);
    Filter low(Filter::LowPass, 380, 0.9);
    Filter body(Filter::BandPass, 120, 2.0);
    Mix(
        b, start, length,
        [&](double t)
        {
            // The level moves between 0.2 and 1.0 and never cuts out. The inner 3 Hz sine bends
            // the 13 Hz flutter between 7 and 19 Hz, which keeps it from sounding like a regular
            // tremolo.
            const double flutter = 0.6 + 0.4 * std::sin(kTau * 13 * t + 2 * std::sin(kTau * 3 * t));
            // Both filters must hear the same noise sample, so it is drawn once and kept.
            const double n = noise.Next();
            return (low.Run(n) * 1.5 + body.Run(n) * 2) * flutter * Swell(t, 0.15, length, 0.3);
        },
        gain);
}

Buffer IntroText()
{
    // One key of the typewriter.
    Buffer b(0.08);
    NoiseBurst(b, 0, 0.02, Filter::HighPass, 2500, 0.7, 0.0003, 0.003, 0.7, 201);
    // The 320 Hz body comes 4 ms after the click of the key and ends at 0.064 s, inside the 0.08 s
    // buffer.
    Mix(
        b, 0.004, 0.06, [](double t) { return std::sin(kTau * 320 * t) * Envelope(t, 0.001, 0.012); }, 0.6);
    return b;
}

Buffer CameraIn()
{
    Buffer b(1.6, 2);
    // Two sweeps with different seeds, pans and start times give a wide, moving sound. The second
    // starts 0.1 s late and is 0.1 s shorter, so both end with the buffer.
    Whoosh(b, 0, 1.6, 300, 2400, 1.0, 211, -0.2);
    Whoosh(b, 0.1, 1.5, 250, 2000, 0.7, 212, 0.3);
    return b;
}

Buffer CameraOut()
{
    Buffer b(1.6, 2);
    // The reverse of CameraIn: the sweeps fall instead of rising, and their pans are on the
    // opposite sides.
    Whoosh(b, 0, 1.6, 2200, 280, 1.0, 221, 0.2);
    Whoosh(b, 0.1, 1.5, 1800, 240, 0.7, 222, -0.3);
    return b;
}

Buffer Door()
{
    // The stone door moving.
    Buffer b(1.8);
    // Grind releases over its last 0.3 s, so the sound already ends in silence and needs no edge
    // fade.
    Grind(b, 0, 1.8, 1.0, 231);
    return b;
}

Buffer DoorClose()
{
    // The door lands: a heavy thud.
    Buffer b(1.1, 2);
    Sweep(b, 0, 0.7, 90, 38, 0.002, 0.2, 1.0, 0.4);
    NoiseBurst(b, 0, 0.9, Filter::LowPass, 500, 0.8, 0.002, 0.15, 0.8, 241);
    // The debris starts 40 ms after the impact, so the thud is heard first.
    Grains(b, 0.04, 0.5, 20, 500, 1800, 0.005, 0.2, 242);
    FadeEdges(b, 0, 0.1);
    return b;
}

Buffer Knock()
{
    // Stone knocks on stone.
    Buffer b(0.35);
    Sweep(b, 0, 0.2, 260, 150, 0.001, 0.035, 1.0, 0.5, 0.3);
    NoiseBurst(b, 0, 0.08, Filter::BandPass, 900, 1.0, 0.0005, 0.012, 0.8, 251);
    FadeEdges(b, 0, 0.04);
    return b;
}

Buffer CrystalLeaves()
{
    // A crystal leaves its socket: glassy notes rising.
    Buffer b(0.9, 2);
    // The notes are E, A and E, a fourth and then a fifth, with the last one due 0.12 s in. The
    // spread is narrower than the default 0.6.
    Arpeggio(b, 0, {19, 24, 31}, 0.06, 0.45, 0.4);
    Sweep(b, 0, 0.5, 1200, 3600, 0.02, 0.2, 0.15);
    FadeEdges(b, 0, 0.1);
    return b;
}

Buffer CrystalSparkle()
{
    Buffer b(0.8, 2);
    Grains(b, 0, 0.6, 24, 3000, 9000, 0.05, 0.35, 261);
    FadeEdges(b, 0, 0.1);
    return b;
}

Buffer CrystalReturns()
{
    // A crystal set back into its socket: a click and a full bell chord.
    Buffer b(1.6, 2);
    Mix(
        b, 0, 0.1, [](double t) { return std::sin(kTau * 1400 * t) * Envelope(t, 0.0005, 0.01); }, 0.8);
    // The bells wait 30 ms for the click. At 20 ms apart the five notes of a C major chord all
    // start within 80 ms, so they are heard as one strike rather than a run.
    Arpeggio(b, 0.03, {3, 10, 15, 19, 22}, 0.02, 0.3, 0.6);
    FadeEdges(b, 0, 0.2);
    return b;
}

Buffer CrystalForms()
{
    // A scene's crystal appears: a rising magic arpeggio over a shimmer.
    Buffer b(2.0, 2);
    // A G major chord climbing two octaves; at 0.1 s apart the seventh note starts at 0.6 s. The
    // pad below holds G, B and D, so the two must be transposed together.
    Arpeggio(b, 0, {10, 14, 17, 22, 26, 29, 34}, 0.1, 0.3);
    Grains(b, 0.2, 1.2, 30, 3500, 8000, 0.05, 0.15, 271);
    PadChord(b, 0, 2.0, {-2, 2, 5}, 0.12);
    FadeEdges(b, 0, 0.25);
    return b;
}

Buffer DoorUnlock()
{
    Buffer b(1.0, 2);
    // Three events in order: a low knock at 0, a metal click at 0.12 s and the C major bells from
    // 0.2 s.
    Sweep(b, 0, 0.15, 400, 200, 0.001, 0.03, 0.8, 0.5, 0.3);
    Mix(
        b, 0.12, 0.1, [](double t) { return Metal(t, 1800, 0.02); }, 0.5);
    Arpeggio(b, 0.2, {3, 7, 10, 15}, 0.06, 0.3, 0.4);
    FadeEdges(b, 0, 0.15);
    return b;
}

Buffer DoorLock()
{
    // The lock turns shut: a metallic clank.
    Buffer b(0.45, 2);
    Mix(
        b, 0, 0.4, [](double t) { return Metal(t, 520, 0.06); }, 0.7);
    NoiseBurst(b, 0, 0.05, Filter::BandPass, 2500, 1.0, 0.0005, 0.008, 0.6, 281);
    FadeEdges(b, 0, 0.05);
    return b;
}

Buffer Teleport()
{
    // A swirling tone sweeping up, with a shimmer.
    Buffer b(2.2, 2);
    // The phase is summed sample by sample because the frequency keeps changing; computing
    // sin(kTau * f * t) afresh from the current f would bend the pitch away from f.
    double phase = 0;
    Mix(
        b, 0, 2.2,
        [&](double t)
        {
            // Rises three octaves, from 180 to 1440 Hz over 2.2 s, with a 5% wobble six times a
            // second.
            const double f = 180 * std::pow(8.0, t / 2.2) * (1 + 0.05 * std::sin(kTau * 6 * t));
            // Advances by one sample's share of a cycle, which is right only while the voice is
            // called once per sample at kRate.
            phase += kTau * f / kRate;
            // The partials sit at a fifth and just above the octave. The 2.01 ratio keeps the
            // third one drifting against the first, so the waveform doesn't settle.
            return (std::sin(phase) + 0.5 * std::sin(1.5 * phase) + 0.25 * std::sin(2.01 * phase)) *
                   Swell(t, 0.6, 2.2, 0.8);
        },
        0.6);
    Grains(b, 0.4, 1.6, 30, 3000, 8000, 0.04, 0.2, 291);
    return b;
}

Buffer Ray(double base, double length, uint32_t seed)
{
    // A ray of light: a bright glide up, doubled and detuned for width.
    Buffer b(length, 2);
    // Both copies rise an octave on opposite sides, the second 0.5% higher. From a base of 660 Hz
    // they are 3.3 Hz apart at the start and 6.6 Hz at the end.
    Sweep(b, 0, length, base, base * 2, length * 0.3, length * 0.3, 0.4, 0.3, 0.1, -0.4);
    Sweep(b, 0, length, base * 1.005, base * 2.01, length * 0.3, length * 0.3, 0.4, 0.3, 0.1, 0.4);
    // The grains keep to the middle of the ray, from 20% to 80% of its length, whatever that
    // length is.
    Grains(b, length * 0.2, length * 0.6, 12, 3000, 7000, 0.05, 0.12, seed);
    FadeEdges(b, 0, 0.15);
    return b;
}
// The table holds plain function pointers without arguments, so each variant of a shared recipe
// needs a small function like this one.
Buffer Ray1()
{
    return Ray(660, 1.1, 301);
}
Buffer Ray2()
{
    return Ray(440, 1.5, 302);
}

Buffer Light()
{
    // A light comes on: a soft fifth that swells.
    Buffer b(1.6, 2);
    // C, G and C without a third, so the chord sounds neither major nor minor. The bell added
    // below is the C two octaves above the lowest note.
    PadChord(b, 0, 1.6, {3, 10, 15}, 0.3);
    Mix(
        b, 0, 1.2, [](double t) { return Bell(t, NoteFrequency(27)); }, 0.1);
    return b;
}

Buffer GlowDeep()
{
    // A deep, resonant glow.
    Buffer b(2.2, 2);
    // Only C and G in two octaves. The tone added next moves just 2 Hz in 2.2 s, so it is heard as
    // a steady bass.
    PadChord(b, 0, 2.2, {-21, -14, -9, -2}, 0.3);
    Sweep(b, 0, 2.2, 110, 112, 0.8, 0.8, 0.2, 0.3);
    return b;
}

Buffer Rain1()
{
    // A shower of rain sets in and passes.
    Buffer b(3.5, 2);
    Noise noise(311);
    // Each side has its own filter because a filter remembers past samples; sharing one would mix
    // the two channels' histories.
    Filter l(Filter::BandPass, 3000, 0.5), r(Filter::BandPass, 3200, 0.5);
    for (size_t i = 0; i < b.Size(); ++i)
    {
        const double t = static_cast<double>(i) / kRate;
        const double g = Swell(t, 1.0, 3.5, 1.5);
        // The sides take alternate numbers from one generator, so their noise differs and sounds
        // wide. Drawing in another order would change the result.
        b.left[i] = static_cast<float>(l.Run(noise.Next()) * g);
        b.right[i] = static_cast<float>(r.Run(noise.Next()) * g);
    }
    // Must come after the loop: the loop assigns the samples while Grains adds to them, so in the
    // other order the drops would be overwritten.
    Grains(b, 0.3, 3.0, 60, 1500, 5000, 0.004, 0.25, 312);
    return b;
}

Buffer Ambient(const std::vector<int>& chord, uint32_t seed)
{
    Buffer b(4.0, 2);
    // At 4 s the pad rises for 1.4 s, holds for 0.6 s and falls for 2 s. The sparse grains stay
    // far below it in gain.
    PadChord(b, 0, 4.0, chord, 0.25);
    Grains(b, 0.8, 2.6, 10, 2000, 5000, 0.08, 0.08, seed);
    return b;
}
Buffer Ambient1()
{
    return Ambient({-9, -5, -2, 3, 7}, 321);
} // brightening: C major
Buffer Ambient2()
{
    return Ambient({-12, -5, -2, 2, 7}, 322);
} // fog: A minor with a ninth
Buffer Ambient3()
{
    return Ambient({-21, -14, -9, -5, 0}, 323);
} // night: low and open

Buffer TreeChain()
{
    // A heavy chain breaks.
    Buffer b(1.0, 2);
    NoiseBurst(b, 0, 0.08, Filter::HighPass, 2500, 0.7, 0.0005, 0.012, 0.9, 331);
    Mix(
        b, 0, 0.9, [](double t) { return Metal(t, 380, 0.25); }, 0.6);
    // The fragments start when the 0.08 s snap has ended, over the ringing metal.
    Grains(b, 0.08, 0.6, 12, 1200, 3000, 0.02, 0.3, 332);
    FadeEdges(b, 0, 0.1);
    return b;
}

Buffer TreeLock()
{
    // The shackle bursts: a clang and a burst of light.
    Buffer b(1.4, 2);
    Mix(
        b, 0, 1.3, [](double t) { return Metal(t, 260, 0.35); }, 0.6, -0.2);
    NoiseBurst(b, 0, 0.6, Filter::LowPass, 1200, 0.7, 0.002, 0.12, 0.8, 341);
    // The bells start 0.15 s after the clang, so its attack is heard alone first.
    Arpeggio(b, 0.15, {15, 19, 22, 27}, 0.05, 0.2);
    FadeEdges(b, 0, 0.15);
    return b;
}

Buffer TreeRay()
{
    // Energy flows from the pillars: a buzzing rise.
    Buffer b(1.4, 2);
    // Two rises of about two octaves, one on each side. Their pitches are 2 Hz apart at the start
    // and 10 Hz at the end, so the buzz between them quickens.
    Sweep(b, 0, 1.4, 220, 880, 0.3, 0.5, 0.5, 0.5, 0.3, -0.3);
    Sweep(b, 0, 1.4, 222, 890, 0.3, 0.5, 0.4, 0.5, 0.3, 0.3);
    FadeEdges(b, 0, 0.2);
    return b;
}

Buffer TreeLeaves()
{
    // The leaves grow: a rustle that swells and settles.
    Buffer b(3.0, 2);
    Noise noise(351);
    Filter l(Filter::BandPass, 4000, 0.8), r(Filter::BandPass, 3600, 0.8);
    for (size_t i = 0; i < b.Size(); ++i)
    {
        const double t = static_cast<double>(i) / kRate;
        // Runs from 0 to 1. The slow inner sine varies the flutter between about 3 and 11 Hz,
        // which makes the rustle irregular.
        const double rustle = 0.5 + 0.5 * std::sin(kTau * 7 * t + 3 * std::sin(kTau * 1.3 * t));
        const double g = Swell(t, 0.8, 3.0, 1.4) * rustle;
        b.left[i] = static_cast<float>(l.Run(noise.Next()) * g);
        b.right[i] = static_cast<float>(r.Run(noise.Next()) * g);
    }
    // Added after the loop, which assigns the samples and would wipe out earlier notes. The four
    // bells start at 0.3, 0.65, 1.0 and 1.35 s.
    Arpeggio(b, 0.3, {3, 7, 10, 14}, 0.35, 0.12);
    return b;
}

Buffer TreeNight()
{
    // Night falls: a descending low pad and an owl's call.
    Buffer b(3.2, 2);
    PadChord(b, 0, 3.2, {-17, -10, -5}, 0.3);
    for (int i = 0; i < 2; ++i)
    {
        // The calls start at 1.0 and 1.45 s. With t in the phase twice, the pitch falls at double
        // the written rate: 420 - 120t, or 378 Hz when the swell ends at 0.35 s.
        Mix(
            b, 1.0 + i * 0.45, 0.4,
            [](double t) { return std::sin(kTau * (420 - 60 * t) * t) * Swell(t, 0.05, 0.35, 0.2); }, 0.35,
            0.5);
    }
    return b;
}

Buffer MagicRise(double length, uint32_t seed)
{
    Buffer b(length, 2);
    // Times are fractions of the length, so a longer version stretches the same shape; the pitch
    // climbs two octaves either way.
    Sweep(b, 0, length, 150, 600, length * 0.4, length * 0.4, 0.4, 0.4, 0.2);
    Grains(b, length * 0.2, length * 0.7, 30, 2000, 6000, 0.05, 0.2, seed);
    PadChord(b, 0, length, {-14, -7, -2}, 0.15);
    FadeEdges(b, 0, 0.2);
    return b;
}
Buffer TreeL()
{
    return MagicRise(2.6, 361);
}

Buffer TreePart()
{
    Buffer b(1.5, 2);
    Grains(b, 0, 1.2, 40, 2500, 8000, 0.04, 0.3, 371);
    FadeEdges(b, 0, 0.2);
    return b;
}

Buffer BigChime(const std::vector<int>& notes, double length, uint32_t seed)
{
    Buffer b(length, 2);
    Arpeggio(b, 0, notes, 0.03, 0.3);
    Grains(b, 0.05, length * 0.6, 20, 3000, 7000, 0.05, 0.15, seed);
    // Reads the first note, so the list must not be empty. The pad lies an octave and a fourth
    // below that note: a first note of 5 gives -7 and 0, which are a fifth apart.
    PadChord(b, 0, length, {notes[0] - 12, notes[0] - 5}, 0.15);
    FadeEdges(b, 0, 0.25);
    return b;
}
Buffer TreeL1()
{
    return BigChime({5, 12, 17, 21, 24}, 1.6, 381);
}

Buffer RockHead()
{
    // A rock head struck away: a crack and tumbling stone.
    Buffer b(1.0, 2);
    NoiseBurst(b, 0, 0.1, Filter::HighPass, 1800, 0.7, 0.0005, 0.015, 0.8, 391);
    Sweep(b, 0, 0.35, 160, 60, 0.002, 0.1, 0.8);
    // The rumble starts 20 ms after the crack and decays far more slowly. It has its own seed, so
    // it isn't the same noise filtered twice.
    NoiseBurst(b, 0.02, 0.9, Filter::LowPass, 600, 0.7, 0.01, 0.25, 0.7, 392);
    Grains(b, 0.1, 0.7, 30, 500, 2000, 0.008, 0.35, 393);
    FadeEdges(b, 0, 0.1);
    return b;
}

Buffer WaterRush()
{
    // Water breaks loose and rushes down.
    Buffer b(3.0, 2);
    Noise noise(401);
    Filter l(Filter::BandPass, 900, 0.6), r(Filter::BandPass, 1100, 0.6);
    Filter ll(Filter::LowPass, 300, 0.7), rl(Filter::LowPass, 300, 0.7);
    for (size_t i = 0; i < b.Size(); ++i)
    {
        const double t = static_cast<double>(i) / kRate;
        const double g = Swell(t, 0.5, 3.0, 1.6);
        // Each filter gets every fourth number of one noise sequence. Reordering these draws would
        // feed the filters different noise and change the rendered sound.
        const double bandLeft = l.Run(noise.Next());
        const double lowLeft = ll.Run(noise.Next());
        b.left[i] = static_cast<float>((bandLeft + lowLeft * 2) * g);
        const double bandRight = r.Run(noise.Next());
        const double lowRight = rl.Run(noise.Next());
        b.right[i] = static_cast<float>((bandRight + lowRight * 2) * g);
    }
    return b;
}

Buffer PillarHum()
{
    Buffer b(2.0, 2);
    PadChord(b, 0, 2.0, {-14, -7, 0, 5}, 0.3);
    Sweep(b, 0.2, 1.6, 900, 1800, 0.5, 0.6, 0.1);
    return b;
}

Buffer Meteor()
{
    // A meteor whistles down and strikes.
    Buffer b(2.2, 2);
    // The whistle runs to 1.4 s and the impact begins at 1.3 s, so they overlap and leave no gap.
    // Move the impact's sweep and noise together.
    Sweep(b, 0, 1.4, 2500, 300, 0.4, 0.8, 0.35, 0.1);
    Whoosh(b, 0.2, 1.2, 3000, 500, 0.5, 411);
    Sweep(b, 1.3, 0.8, 110, 40, 0.002, 0.2, 1.0, 0.3);
    NoiseBurst(b, 1.3, 0.85, Filter::LowPass, 800, 0.7, 0.002, 0.2, 0.9, 412);
    FadeEdges(b, 0, 0.15);
    return b;
}

Buffer StatueL1()
{
    return BigChime({-2, 5, 10, 14, 17, 22}, 2.6, 421);
}
Buffer StatueL2()
{
    return BigChime({3, 10, 15, 19}, 2.0, 422);
}

Buffer Wings()
{
    // Three wing beats.
    Buffer b(1.9, 2);
    // The beats start at 0, 0.55 and 1.1 s with gains of 0.9, 0.75 and 0.6, and alternate left,
    // right, left. Each lasts 0.5 s, leaving a short gap before the next.
    for (int i = 0; i < 3; ++i)
        Whoosh(b, i * 0.55, 0.5, 250, 900, 0.9 - 0.15 * i, 431 + i, i % 2 ? 0.3 : -0.3);
    PadChord(b, 0.3, 1.6, {10, 14, 17}, 0.08);
    return b;
}

Buffer Hands()
{
    Buffer b(2.2, 2);
    PadChord(b, 0, 2.2, {-9, -2, 3, 7}, 0.25);
    Grains(b, 0.4, 1.4, 24, 3000, 7000, 0.05, 0.15, 441);
    return b;
}

Buffer FogClears()
{
    Buffer b(2.6, 2);
    // Both sweeps end with the buffer at 2.6 s. Their ranges differ slightly, so the two sides
    // don't move in step.
    Whoosh(b, 0, 2.6, 400, 1600, 1.0, 451, -0.3);
    Whoosh(b, 0.2, 2.4, 500, 1400, 0.8, 452, 0.3);
    PadChord(b, 0.5, 2.1, {-5, 2, 7}, 0.1);
    return b;
}

Buffer EnergyHum(double length, uint32_t seed)
{
    Buffer b(length, 2);
    // This tone and the next both rise an octave over the same time, from 110 and 165 Hz, so they
    // stay a fifth apart all the way.
    Sweep(b, 0, length, 110, 220, length * 0.3, length * 0.4, 0.5, 0.6, 0.4, -0.2);
    Sweep(b, 0, length, 165, 330, length * 0.3, length * 0.4, 0.3, 0.4, 0.2, 0.2);
    Grains(b, length * 0.3, length * 0.6, 14, 2000, 5000, 0.05, 0.12, seed);
    FadeEdges(b, 0, 0.2);
    return b;
}
Buffer IslandL()
{
    return EnergyHum(2.0, 461);
}
Buffer IslandSu()
{
    return EnergyHum(2.2, 462);
}

Buffer RockRises()
{
    Buffer b(0.9, 2);
    Sweep(b, 0, 0.3, 120, 60, 0.002, 0.08, 0.9, 0.3);
    Grind(b, 0, 0.8, 0.5, 471);
    Grains(b, 0.02, 0.4, 12, 600, 2000, 0.006, 0.25, 472);
    FadeEdges(b, 0, 0.08);
    return b;
}

Buffer RocksMove()
{
    Buffer b(2.2, 2);
    Grind(b, 0, 2.2, 1.0, 481);
    Grains(b, 0.1, 2.0, 30, 500, 1800, 0.006, 0.2, 482);
    return b;
}

Buffer CrystalChime()
{
    Buffer b(1.3, 2);
    Arpeggio(b, 0, {22, 29, 34}, 0.05, 0.4, 0.4);
    Grains(b, 0, 0.8, 16, 4000, 9000, 0.04, 0.2, 491);
    FadeEdges(b, 0, 0.15);
    return b;
}

Buffer FireLights()
{
    // A fire flares up: a whoosh and crackles.
    Buffer b(1.3, 2);
    Noise noise(501);
    Filter low(Filter::LowPass, 600, 0.7);
    // The flare reaches full level in 0.08 s, holds until 0.4 s and then dies away for the
    // remaining 0.9 s.
    Mix(
        b, 0, 1.3, [&](double t) { return low.Run(noise.Next()) * 2 * Swell(t, 0.08, 1.3, 0.9); }, 1.0);
    Grains(b, 0.05, 1.1, 30, 800, 3500, 0.003, 0.5, 502);
    return b;
}

Buffer CaveLight()
{
    return BigChime({-14, -9, -2, 3}, 2.2, 511);
}

Buffer CaveDoor()
{
    Buffer b(3.0, 2);
    Grind(b, 0, 3.0, 1.0, 521);
    // The thud comes at 2.6 s, just before the grinding starts its release at 2.7 s, so the door
    // seems to stop against something.
    Sweep(b, 2.6, 0.4, 90, 45, 0.002, 0.1, 0.6, 0.3);
    return b;
}

Buffer Book()
{
    // Pages turn in a rising book.
    Buffer b(2.6, 2);
    for (int i = 0; i < 5; ++i)
    {
        // A separate generator picks each page's pan, between -0.5 and 0.5. The fixed seeds put
        // the pages in the same places on each run.
        Noise pick(531 + i);
        Whoosh(b, 0.1 + i * 0.42, 0.3, 1500, 5000, 0.7, 541 + i, pick.Next() * 0.5);
    }
    PadChord(b, 0, 2.6, {-5, 2, 7, 11}, 0.12);
    return b;
}

} // namespace

// Building the table renders nothing; main calls only the maker it looks up. All entries are
// effects, which Normalise rescales as a whole, so the gains above set the balance inside a sound
// and not its final loudness.
std::vector<SoundDef> SceneSounds()
{
    return {
        // The map and the story.
        {"intro_text1", Kind::Effect, IntroText},
        {"camera01", Kind::Effect, CameraIn},
        {"camera02", Kind::Effect, CameraOut},
        {"door", Kind::Effect, Door},
        {"door_close", Kind::Effect, DoorClose},
        {"knock", Kind::Effect, Knock},
        {"door_crystal", Kind::Effect, CrystalLeaves},
        {"door_crystal1", Kind::Effect, CrystalSparkle},
        {"door_crystal2", Kind::Effect, CrystalForms},
        {"door_crystal3", Kind::Effect, CrystalReturns},
        {"door_unlock", Kind::Effect, DoorUnlock},
        {"door_lock", Kind::Effect, DoorLock},
        // Shared by the scenes.
        {"teleport", Kind::Effect, Teleport},
        {"ray1", Kind::Effect, Ray1},
        {"ray2", Kind::Effect, Ray2},
        {"light", Kind::Effect, Light},
        {"statue_l", Kind::Effect, GlowDeep},
        // Tree.
        {"rain1", Kind::Effect, Rain1},
        {"ambient1", Kind::Effect, Ambient1},
        {"ambient2", Kind::Effect, Ambient2},
        {"ambient3", Kind::Effect, Ambient3},
        {"tree_chain", Kind::Effect, TreeChain},
        {"tree_lock", Kind::Effect, TreeLock},
        {"tree_ray", Kind::Effect, TreeRay},
        {"tree_leaves", Kind::Effect, TreeLeaves},
        {"tree_night", Kind::Effect, TreeNight},
        {"tree_l", Kind::Effect, TreeL},
        {"tree_part", Kind::Effect, TreePart},
        {"tree_l1", Kind::Effect, TreeL1},
        // Waterfall.
        {"waterfall_l", Kind::Effect, RockHead},
        {"waterfall", Kind::Effect, WaterRush},
        {"waterfall_p", Kind::Effect, PillarHum},
        // Statue.
        {"statue_meteor", Kind::Effect, Meteor},
        {"statue_l1", Kind::Effect, StatueL1},
        {"statue_l2", Kind::Effect, StatueL2},
        {"statue_wings", Kind::Effect, Wings},
        {"statue_hands", Kind::Effect, Hands},
        // Island.
        {"island_f", Kind::Effect, FogClears},
        {"island_l", Kind::Effect, IslandL},
        {"island_su", Kind::Effect, IslandSu},
        {"island_su1", Kind::Effect, RockRises},
        {"island_s", Kind::Effect, RocksMove},
        {"island_ds", Kind::Effect, CrystalChime},
        // Cave.
        {"dulvek_fire", Kind::Effect, FireLights},
        {"dulvek_l", Kind::Effect, CaveLight},
        {"dulvek_door", Kind::Effect, CaveDoor},
        {"dulvek_book", Kind::Effect, Book},
    };
}

} // namespace synth
