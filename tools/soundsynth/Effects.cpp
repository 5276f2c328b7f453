// The short sounds of the GUI, the play field and the play screen's windows.

#include "Sounds.h"

namespace synth
{

void NoiseBurst(Buffer& b, double start, double length, Filter::Kind kind, double freq, double q,
                double attack, double decay, double gain, uint32_t seed, double pan)
{
    Noise noise(seed);
    Filter filter(kind, freq, q);
    Mix(
        b, start, length, [&](double t) { return filter.Run(noise.Next()) * Envelope(t, attack, decay); },
        gain, pan);
}

void Sweep(Buffer& b, double start, double length, double f0, double f1, double attack, double decay,
           double gain, double h2, double h3, double pan)
{
    double phase = 0;
    Mix(
        b, start, length,
        [&](double t)
        {
            phase += kTau * f0 * std::pow(f1 / f0, t / length) / kRate;
            return (std::sin(phase) + h2 * std::sin(2 * phase) + h3 * std::sin(3 * phase)) *
                   Envelope(t, attack, decay);
        },
        gain, pan);
}

void Grains(Buffer& b, double start, double span, int count, double fLow, double fHigh, double decay,
            double gain, uint32_t seed)
{
    Noise noise(seed);
    for (int i = 0; i < count; ++i)
    {
        // Denser at the start, thinning out.
        const double u = noise.Unit();
        const double at = start + span * u * u;
        const double f = fLow * std::pow(fHigh / fLow, noise.Unit());
        const double g = gain * (0.4 + 0.6 * noise.Unit()) * (1 - 0.6 * u);
        const double pan = b.channels == 2 ? noise.Next() * 0.7 : 0;
        const double d = decay * (0.6 + 0.8 * noise.Unit());
        Mix(
            b, at, d * 6, [f, d](double t) { return std::sin(kTau * f * t) * Envelope(t, 0.0005, d); }, g,
            pan);
    }
}

void Arpeggio(Buffer& b, double start, const std::vector<int>& notes, double spacing, double gain,
              double spread)
{
    for (size_t i = 0; i < notes.size(); ++i)
    {
        const double f = NoteFrequency(notes[i]);
        const double pan = notes.size() > 1 ? -spread + 2 * spread * i / (notes.size() - 1) : 0;
        Mix(
            b, start + i * spacing, 1.6, [f](double t) { return Bell(t, f); }, gain, pan);
    }
}

namespace
{

Buffer ButtonOver()
{
    Buffer b(0.09);
    Mix(
        b, 0, 0.09,
        [](double t) { return std::sin(kTau * (1900 + 2500 * t) * t) * Envelope(t, 0.002, 0.018); }, 1);
    return b;
}

Buffer ButtonClick()
{
    Buffer b(0.16);
    Noise noise(11);
    Mix(
        b, 0, 0.16,
        [](double t)
        { return std::sin(kTau * (240 + 700 * std::exp(-t / 0.02)) * t) * Envelope(t, 0.001, 0.04); },
        1);
    Mix(
        b, 0, 0.01, [&](double t) { return noise.Next() * Envelope(t, 0.0005, 0.002); }, 0.5);
    return b;
}

Buffer DestroyItem()
{
    // The group breaks: a pop with two bright bells over it.
    Buffer b(0.55);
    Noise noise(23);
    Mix(
        b, 0, 0.12,
        [](double t)
        { return std::sin(kTau * (300 + 900 * std::exp(-t / 0.015)) * t) * Envelope(t, 0.001, 0.03); },
        1);
    Mix(
        b, 0.015, 0.5, [](double t) { return Bell(t, 1318.5); }, 0.45);
    Mix(
        b, 0.05, 0.45, [](double t) { return Bell(t, 1975.5); }, 0.3);
    Mix(
        b, 0, 0.3,
        [&](double t) { return noise.Next() * Envelope(t, 0.01, 0.04) * 0.3 * std::sin(kTau * 7000 * t); },
        1);
    FadeEdges(b, 0, 0.05);
    return b;
}

Buffer NoClick()
{
    // Too few figures: a dull, low thud.
    Buffer b(0.25);
    Noise noise(5);
    double low = 0;
    Mix(
        b, 0, 0.25,
        [](double t)
        { return std::sin(kTau * (70 + 120 * std::exp(-t / 0.04)) * t) * Envelope(t, 0.002, 0.07); },
        1);
    Mix(
        b, 0, 0.08,
        [&](double t)
        {
            low += 0.08 * (noise.Next() - low);
            return low * Envelope(t, 0.001, 0.02) * 3;
        },
        0.6);
    FadeEdges(b, 0, 0.03);
    return b;
}

Buffer Piece()
{
    // A figure lands: a small wooden tick.
    Buffer b(0.12);
    Mix(
        b, 0, 0.12,
        [](double t) {
            return (std::sin(kTau * 1150 * t) + 0.5 * std::sin(kTau * 2870 * t)) * Envelope(t, 0.0008, 0.018);
        },
        1);
    return b;
}

Buffer TimeUp()
{
    // Time won back: a bright rising sweep with shimmer.
    Buffer b(0.8);
    double phase = 0;
    Mix(
        b, 0, 0.8,
        [&](double t)
        {
            double f = 420 * std::pow(4.0, t / 0.6) * (1 + 0.01 * std::sin(kTau * 9 * t));
            phase += kTau * f / kRate;
            return (std::sin(phase) + 0.3 * std::sin(2 * phase)) * Envelope(t, 0.03, 0.25);
        },
        1);
    Mix(
        b, 0.45, 0.35, [](double t) { return Bell(t, 2093); }, 0.35);
    FadeEdges(b, 0, 0.1);
    return b;
}

Buffer TimeDown()
{
    // Time lost: two falling buzzy notes.
    Buffer b(0.7);
    for (int i = 0; i < 2; ++i)
    {
        const double f = NoteFrequency(i == 0 ? -5 : -9);
        Mix(
            b, i * 0.22, 0.45,
            [f](double t)
            {
                double s = 0;
                for (int h = 1; h <= 7; h += 2)
                    s += std::sin(kTau * f * (1 - 0.06 * t) * h * t) / h;
                return s * Envelope(t, 0.01, 0.12);
            },
            0.8);
    }
    FadeEdges(b, 0, 0.05);
    return b;
}

Buffer TimeIsUp()
{
    // The clock ran out: a falling two-voice sweep with a slow tremolo.
    Buffer b(1.4);
    double p1 = 0, p2 = 0;
    Mix(
        b, 0, 1.4,
        [&](double t)
        {
            double f = 880 * std::pow(0.25, t / 1.2);
            p1 += kTau * f / kRate;
            p2 += kTau * f * 1.5 / kRate;
            double trem = 0.75 + 0.25 * std::sin(kTau * 7 * t);
            return (std::sin(p1) + 0.4 * std::sin(p2) + 0.2 * std::sin(3 * p1)) * trem *
                   Envelope(t, 0.02, 0.6);
        },
        1);
    FadeEdges(b, 0, 0.2);
    return b;
}

Buffer TimeWarning()
{
    // The last of the clock: a tick and a higher tock each half second; it plays looped, so both
    // lie inside the second and the loop joins in silence.
    Buffer b(1.0);
    for (int i = 0; i < 2; ++i)
    {
        const double f = i == 0 ? 1800 : 2400;
        Mix(
            b, 0.1 + i * 0.5, 0.3,
            [f](double t) {
                return (std::sin(kTau * f * t) + 0.4 * std::sin(kTau * f * 1.5 * t)) *
                       Envelope(t, 0.0008, 0.025);
            },
            1);
    }
    return b;
}

Buffer NoMove()
{
    // No move left: a low, sour chord before the shuffle.
    Buffer b(0.6);
    Mix(
        b, 0, 0.6,
        [](double t)
        {
            double s = 0;
            for (int h = 1; h <= 6; ++h)
                s += std::sin(kTau * 196 * h * t) / h + 0.7 * std::sin(kTau * 207.65 * h * t) / h;
            return s * Envelope(t, 0.01, 0.2);
        },
        1);
    FadeEdges(b, 0, 0.08);
    return b;
}

// Rising notes of the combos: each step a note of the major scale higher, over a pluck.
Buffer Combo(int step)
{
    static const int scale[] = {3, 5, 7, 8, 10, 12, 14, 15}; // C5 D5 E5 F5 G5 A5 B5 C6
    const int note = scale[std::clamp(step, 1, 8) - 1];
    Buffer b(step == 8 ? 1.3 : 0.6, 2);
    const double f = NoteFrequency(note);
    Mix(
        b, 0, 0.6, [f](double t) { return Bell(t, f) + 0.6 * Pluck(t, f / 2); }, 0.5, -0.2);
    Mix(
        b, 0.06, 0.5, [f](double t) { return Bell(t, f * 1.5); }, 0.25, 0.3);
    if (step == 8)
        Arpeggio(b, 0.12, {note + 4, note + 7, note + 12, note + 16, note + 19}, 0.07, 0.3);
    FadeEdges(b, 0, 0.08);
    return b;
}
Buffer Combo1()
{
    return Combo(1);
}
Buffer Combo2()
{
    return Combo(2);
}
Buffer Combo3()
{
    return Combo(3);
}
Buffer Combo4()
{
    return Combo(4);
}
Buffer Combo5()
{
    return Combo(5);
}
Buffer Combo6()
{
    return Combo(6);
}
Buffer Combo7()
{
    return Combo(7);
}
Buffer Combo8()
{
    return Combo(8);
}

Buffer BreakChain()
{
    // A chain snaps: a sharp metal clank, then loose links rattling.
    Buffer b(0.7, 2);
    NoiseBurst(b, 0, 0.05, Filter::HighPass, 3000, 0.7, 0.0005, 0.008, 0.8, 31);
    Mix(
        b, 0, 0.6, [](double t) { return Metal(t, 720, 0.12); }, 0.5, -0.2);
    Noise noise(32);
    for (int i = 0; i < 5; ++i)
    {
        const double at = 0.08 + 0.07 * i + 0.02 * noise.Next();
        const double f = 1500 + 900 * noise.Unit();
        Mix(
            b, at, 0.2, [f](double t) { return Metal(t, f, 0.025); }, 0.3 * (1 - 0.15 * i),
            noise.Next() * 0.6);
    }
    FadeEdges(b, 0, 0.05);
    return b;
}

Buffer DestroyIce()
{
    // Ice cracks: a crackle of tiny high clicks and glassy tinkles.
    Buffer b(0.55, 2);
    NoiseBurst(b, 0, 0.12, Filter::HighPass, 4500, 0.8, 0.0005, 0.02, 0.7, 41);
    Grains(b, 0, 0.08, 18, 5000, 9000, 0.002, 0.5, 42);
    Grains(b, 0.02, 0.3, 10, 2600, 5200, 0.05, 0.25, 43);
    FadeEdges(b, 0, 0.05);
    return b;
}

Buffer DestroyWall()
{
    // A wall crumbles: a low thump, a rumble and gravel falling.
    Buffer b(0.9, 2);
    Sweep(b, 0, 0.3, 140, 50, 0.002, 0.08, 0.9);
    NoiseBurst(b, 0, 0.8, Filter::LowPass, 700, 0.7, 0.005, 0.18, 0.9, 51);
    Grains(b, 0.03, 0.6, 40, 600, 2200, 0.006, 0.35, 52);
    FadeEdges(b, 0, 0.08);
    return b;
}

Buffer DestroyFrostPiece()
{
    // A frost piece shatters: a glassy burst with many falling splinters.
    Buffer b(1.0, 2);
    NoiseBurst(b, 0, 0.3, Filter::BandPass, 6000, 1.2, 0.001, 0.05, 1.0, 61);
    Grains(b, 0, 0.7, 40, 2500, 8000, 0.04, 0.3, 62);
    Mix(
        b, 0, 0.9, [](double t) { return Bell(t, NoteFrequency(27)); }, 0.2);
    FadeEdges(b, 0, 0.1);
    return b;
}

Buffer DestroyDrop()
{
    // A drop piece leaves the field: a round "plop" falling in pitch, then a soft bell.
    Buffer b(0.6, 2);
    Sweep(b, 0, 0.25, 900, 260, 0.003, 0.07, 1.0, 0.2);
    Mix(
        b, 0.12, 0.45, [](double t) { return Bell(t, NoteFrequency(10)); }, 0.35, 0.3);
    FadeEdges(b, 0, 0.06);
    return b;
}

Buffer DestroyMarked()
{
    // A marked figure goes: a bright chime of a fifth with a shimmer.
    Buffer b(0.8, 2);
    Mix(
        b, 0, 0.8, [](double t) { return Bell(t, NoteFrequency(15)); }, 0.5, -0.3);
    Mix(
        b, 0.04, 0.75, [](double t) { return Bell(t, NoteFrequency(22)); }, 0.4, 0.3);
    Grains(b, 0.05, 0.4, 10, 4000, 7000, 0.03, 0.15, 71);
    FadeEdges(b, 0, 0.1);
    return b;
}

Buffer FillField()
{
    // A target cell filled: a quick rising pluck triad.
    Buffer b(0.5, 2);
    const int notes[] = {-2, 2, 5};
    for (int i = 0; i < 3; ++i)
    {
        const double f = NoteFrequency(notes[i] + 12);
        Mix(
            b, i * 0.04, 0.45, [f](double t) { return Pluck(t, f); }, 0.45, -0.3 + 0.3 * i);
    }
    NoiseBurst(b, 0, 0.1, Filter::BandPass, 1200, 1.0, 0.01, 0.03, 0.3, 81);
    FadeEdges(b, 0, 0.06);
    return b;
}

Buffer BlastCross()
{
    // The cross bonus: two laser zaps shooting out along the row and the column.
    Buffer b(0.7, 2);
    Sweep(b, 0, 0.35, 2400, 300, 0.002, 0.12, 0.7, 0.3, 0.2, -0.5);
    Sweep(b, 0.05, 0.35, 2000, 250, 0.002, 0.12, 0.6, 0.3, 0.2, 0.5);
    NoiseBurst(b, 0, 0.2, Filter::BandPass, 2500, 0.8, 0.001, 0.04, 0.4, 91);
    FadeEdges(b, 0, 0.08);
    return b;
}

Buffer BlastFlash()
{
    // The flash bonus: a crack of lightning and a crackling buzz as the beams fly.
    Buffer b(1.4, 2);
    NoiseBurst(b, 0, 0.2, Filter::HighPass, 1500, 0.7, 0.0005, 0.03, 1.0, 101);
    Noise noise(102);
    Filter buzz(Filter::BandPass, 900, 2.0);
    Mix(
        b, 0.02, 1.3,
        [&](double t)
        {
            const double crackle = noise.Unit() > 0.97 ? noise.Next() * 3 : noise.Next() * 0.4;
            const double hum = std::sin(kTau * 100 * t) > 0 ? 1 : -1;
            return (buzz.Run(crackle) + 0.15 * hum * std::exp(-t / 0.2)) * Envelope(t, 0.01, 0.4);
        },
        0.8);
    NoiseBurst(b, 0.05, 1.2, Filter::LowPass, 200, 0.7, 0.05, 0.35, 0.7, 103);
    FadeEdges(b, 0, 0.15);
    return b;
}

Buffer BlastBomb()
{
    // The blast bonus: a boom with a low, falling body and a burst of debris.
    Buffer b(1.2, 2);
    Sweep(b, 0, 0.9, 120, 35, 0.003, 0.25, 1.0, 0.3);
    NoiseBurst(b, 0, 1.1, Filter::LowPass, 900, 0.7, 0.002, 0.22, 1.0, 111);
    Grains(b, 0.05, 0.7, 30, 500, 2500, 0.005, 0.25, 112);
    FadeEdges(b, 0, 0.12);
    return b;
}

Buffer Win()
{
    // The level-complete flourish: a rising major arpeggio of bells over a soft chord, then sparkle.
    Buffer b(2.6, 2);
    Arpeggio(b, 0, {3, 7, 10, 15, 19, 22, 27}, 0.085, 0.35);
    for (int n : {-9, -5, -2, 3})
    {
        double f = NoteFrequency(n);
        Mix(
            b, 0.55, 2.0,
            [f](double t)
            { return std::sin(kTau * f * t) * Envelope(t, 0.08, 0.7) * (1 + 0.3 * std::sin(kTau * 5 * t)); },
            0.18, n * 0.05);
    }
    Grains(b, 0.7, 1.2, 14, 2600, 4800, 0.06, 0.12, 77);
    FadeEdges(b, 0, 0.3);
    return b;
}

Buffer Hint()
{
    Buffer b(1.2);
    Mix(
        b, 0, 1.0, [](double t) { return Bell(t, NoteFrequency(14)); }, 0.5);
    Mix(
        b, 0.16, 1.0, [](double t) { return Bell(t, NoteFrequency(19)); }, 0.45);
    FadeEdges(b, 0, 0.15);
    return b;
}

Buffer Medal()
{
    Buffer b(1.5, 2);
    const int notes[] = {10, 14, 17, 22};
    for (int i = 0; i < 4; ++i)
    {
        double f = NoteFrequency(notes[i]);
        Mix(
            b, i * 0.07, 1.2, [f](double t) { return Bell(t, f) + 0.3 * Bell(t, f * 2); }, 0.35,
            -0.45 + 0.3 * i);
    }
    FadeEdges(b, 0, 0.2);
    return b;
}

Buffer Statistics()
{
    // A value is written: a short high ding with a tick.
    Buffer b(0.5, 2);
    Mix(
        b, 0, 0.5, [](double t) { return Bell(t, NoteFrequency(24)); }, 0.6);
    Grains(b, 0, 0.02, 3, 3000, 5000, 0.004, 0.3, 121);
    FadeEdges(b, 0, 0.06);
    return b;
}

Buffer Statistics1()
{
    // The time bonus is counted: a rising sweep ending in two bells.
    Buffer b(0.8, 2);
    Sweep(b, 0, 0.35, 500, 1600, 0.02, 0.2, 0.4, 0.2);
    Mix(
        b, 0.3, 0.5, [](double t) { return Bell(t, NoteFrequency(19)); }, 0.45, -0.3);
    Mix(
        b, 0.36, 0.44, [](double t) { return Bell(t, NoteFrequency(26)); }, 0.35, 0.3);
    FadeEdges(b, 0, 0.08);
    return b;
}

Buffer Statistics2()
{
    // A title fades in: a soft airy whoosh.
    Buffer b(0.6, 2);
    Noise noise(131);
    Filter band(Filter::BandPass, 800, 1.5);
    Mix(
        b, 0, 0.6,
        [&](double t)
        {
            band.Tune(600 * std::pow(5.0, t / 0.6));
            return band.Run(noise.Next()) * Swell(t, 0.25, 0.6, 0.35);
        },
        1);
    return b;
}

} // namespace

std::vector<SoundDef> EffectSounds()
{
    return {
        {"button_over", Kind::Effect, ButtonOver},
        {"button_click", Kind::Effect, ButtonClick},
        {"destroy_item", Kind::Effect, DestroyItem},
        {"noclick", Kind::Effect, NoClick},
        {"piece", Kind::Effect, Piece},
        {"time_up", Kind::Effect, TimeUp},
        {"time_down", Kind::Effect, TimeDown},
        {"time_is_up", Kind::Effect, TimeIsUp},
        {"time_warning", Kind::Effect, TimeWarning},
        {"nomove", Kind::Effect, NoMove},
        {"combo1", Kind::Effect, Combo1},
        {"combo2", Kind::Effect, Combo2},
        {"combo3", Kind::Effect, Combo3},
        {"combo4", Kind::Effect, Combo4},
        {"combo5", Kind::Effect, Combo5},
        {"combo6", Kind::Effect, Combo6},
        {"combo7", Kind::Effect, Combo7},
        {"combo8", Kind::Effect, Combo8},
        {"break_chain", Kind::Effect, BreakChain},
        {"destroy_ice", Kind::Effect, DestroyIce},
        {"destroy_wall", Kind::Effect, DestroyWall},
        {"destroy_f", Kind::Effect, DestroyFrostPiece},
        {"destroy_d", Kind::Effect, DestroyDrop},
        {"destroy_l", Kind::Effect, DestroyMarked},
        {"fill_field", Kind::Effect, FillField},
        {"blast", Kind::Effect, BlastCross},
        {"blast1", Kind::Effect, BlastFlash},
        {"blast2", Kind::Effect, BlastBomb},
        {"win", Kind::Effect, Win},
        {"hint", Kind::Effect, Hint},
        {"medal", Kind::Effect, Medal},
        {"statistics", Kind::Effect, Statistics},
        {"statistics1", Kind::Effect, Statistics1},
        {"statistics2", Kind::Effect, Statistics2},
    };
}

} // namespace synth
