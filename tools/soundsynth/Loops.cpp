// The looping sounds: the tunes of the levels, the menu, the story and the win, the warning
// music, and the ambience beds. Every note, echo and event that runs past the end continues at
// the start, and the noise beds are cross-faded into their own continuation, so each loop joins
// without a click.

#include "Sounds.h"

namespace synth
{
namespace
{

enum class Lead
{
    Pluck,
    Bell,
    Flute
};

struct Song
{
    double bpm;
    std::vector<int> roots;  // one chord a bar, semitones from A4
    std::vector<int> thirds; // 3 minor, 4 major, one a bar
    Lead lead;
    int leadOctave;    // semitones added to the chord for the tune
    double restChance; // of an eighth without a new note
    bool drums;
    bool pulseBass; // eighth-note bass instead of beats 1 and 3
    double padGain, bassGain, leadGain, drumGain;
    uint32_t seed;
};

double LeadVoice(Lead lead, double t, double f, double length)
{
    switch (lead)
    {
    case Lead::Pluck:
        return Pluck(t, f);
    case Lead::Bell:
        return Bell(t, f) * 0.8 + 0.3 * Pluck(t, f);
    case Lead::Flute:
        return Flute(t, f, length);
    }
    return 0;
}

Buffer MakeSong(const Song& s)
{
    const double beat = 60.0 / s.bpm;
    const int bars = static_cast<int>(s.roots.size());
    Buffer b(bars * 4 * beat, 2);
    Noise noise(s.seed);

    // The tune: a two-bar figure of moves over the chord tones, played over every pair of bars
    // and made new for the last pair, so it repeats enough to be remembered.
    struct Step
    {
        bool rest;
        int move;
    };
    auto figure = [&]()
    {
        std::vector<Step> steps(16);
        for (Step& step : steps)
        {
            step.rest = noise.Unit() < s.restChance;
            const double u = noise.Unit();
            step.move = u < 0.3 ? -1 : u < 0.55 ? 1 : u < 0.7 ? 2 : u < 0.85 ? -2 : 0;
        }
        steps[0].rest = false;
        return steps;
    };
    const std::vector<Step> main = figure(), last = figure();
    int index = 4; // position among the chord tones, 0 = the root
    struct Note
    {
        double at;
        double f;
    };
    std::vector<Note> tune;
    for (int bar = 0; bar < bars; ++bar)
    {
        const std::vector<Step>& steps = bar >= bars - 2 ? last : main;
        const int tones[] = {0, s.thirds[bar], 7, 12, 12 + s.thirds[bar], 19, 24};
        for (int e = 0; e < 8; ++e)
        {
            const Step& step = steps[(bar % 2) * 8 + e];
            index = std::clamp(index + step.move, 1, 5);
            if (step.rest)
                continue;
            tune.push_back(
                {(bar * 8 + e) * beat / 2, NoteFrequency(s.roots[bar] + s.leadOctave + tones[index])});
        }
    }
    const double total = b.Seconds();
    VoiceCache voices;
    for (size_t i = 0; i < tune.size(); ++i)
    {
        const double next = i + 1 < tune.size() ? tune[i + 1].at : total + tune[0].at;
        const double length = std::min(1.6, (next - tune[i].at) * 0.95);
        const double f = tune[i].f;
        const Lead lead = s.lead;
        const double sounding = lead == Lead::Flute ? length : 1.4;
        MixSamples(b, tune[i].at,
                   voices.Get(static_cast<int>(lead), f, sounding,
                              [f, lead, length](double t) { return LeadVoice(lead, t, f, length); }),
                   s.leadGain, -0.25 + 0.5 * (i % 2), true);
    }

    for (int bar = 0; bar < bars; ++bar)
    {
        const double t0 = bar * 4 * beat;
        const int root = s.roots[bar];
        // Bass.
        const double fb = NoteFrequency(root - 24);
        const int hits = s.pulseBass ? 8 : 2;
        for (int k = 0; k < hits; ++k)
        {
            const double at = t0 + k * (4 * beat / hits);
            const double length = s.pulseBass ? beat * 0.45 : 2 * beat;
            MixSamples(b, at,
                       voices.Get(10, fb, length,
                                  [fb, length](double t)
                                  {
                                      return (std::sin(kTau * fb * t) + 0.3 * std::sin(kTau * 2 * fb * t)) *
                                             Envelope(t, 0.01, 0.5) * std::min(1.0, (length - t) / 0.05);
                                  }),
                       s.bassGain, 0, true);
        }
        // A pad of the chord over the whole bar, ringing a little into the next.
        for (int interval : {0, s.thirds[bar], 7})
        {
            const double f = NoteFrequency(root - 12 + interval);
            const double length = 4 * beat + 0.5;
            const double pan = interval == 7 ? 0.4 : interval == 0 ? -0.4 : 0;
            MixSamples(b, t0,
                       voices.Get(11, f, length, [f, length](double t) { return PadTone(t, f, length); }),
                       s.padGain, pan, true);
        }
        // Soft drums: a kick on 1 and 3, a snare-like brush on 2 and 4, ticks on the off-beats.
        if (s.drums)
        {
            for (int k = 0; k < 4; ++k)
            {
                const double at = t0 + k * beat;
                if (k % 2 == 0)
                {
                    Mix(
                        b, at, 0.3,
                        [](double t) {
                            return std::sin(kTau * (50 + 90 * std::exp(-t / 0.03)) * t) *
                                   Envelope(t, 0.002, 0.08);
                        },
                        s.drumGain, 0, true);
                }
                else
                {
                    Noise brush(s.seed + bar * 4 + k);
                    Filter band(Filter::BandPass, 2500, 0.7);
                    Mix(
                        b, at, 0.2,
                        [&](double t) { return band.Run(brush.Next()) * Envelope(t, 0.002, 0.05); },
                        s.drumGain * 0.8, 0.1, true);
                }
                Noise tick(s.seed * 7 + bar * 4 + k);
                Filter high(Filter::HighPass, 7000, 0.7);
                Mix(
                    b, at + beat / 2, 0.06,
                    [&](double t) { return high.Run(tick.Next()) * Envelope(t, 0.001, 0.012); },
                    s.drumGain * 0.5, 0.3, true);
            }
        }
    }
    LoopEcho(b, beat * 0.75, beat * 0.5, 0.3, 3);
    return b;
}

// The tunes: tempo, a chord a bar (roots, then 3 for minor or 4 for major), the lead and its
// octave, the chance of a rest, drums, an eighth-note bass, the levels of pad, bass, lead and
// drums, and the seed of the tune.
// clang-format off
Buffer Music1()
{
    // The first level tune: bright and easy, in C major.
    return MakeSong({104,
                     {-9, -12, -16, -14, -9, -17, -16, -14, -16, -14, -9, -12, -16, -14, -9, -14},
                     {4, 3, 4, 4, 4, 3, 4, 4, 4, 4, 4, 3, 4, 4, 4, 4},
                     Lead::Pluck, 12, 0.3, true, false, 0.07, 0.3, 0.22, 0.25, 1001});
}
Buffer Music2()
{
    // The second: calm, in A minor, with a flute.
    return MakeSong({88,
                     {-12, -16, -9, -14, -12, -16, -19, -17, -12, -16, -9, -14},
                     {3, 4, 4, 4, 3, 4, 4, 4, 3, 4, 4, 4},
                     Lead::Flute, 12, 0.45, true, false, 0.07, 0.28, 0.2, 0.16, 1002});
}
Buffer Music3()
{
    // The third: lively, in D minor, with bells.
    return MakeSong({116,
                     {-7, -14, -7, -14, -11, -9, -14, -14, -7, -14, -7, -14, -11, -9, -14, -7},
                     {3, 4, 3, 4, 4, 4, 4, 4, 3, 4, 3, 4, 4, 4, 4, 3},
                     Lead::Bell, 12, 0.35, true, false, 0.06, 0.3, 0.2, 0.25, 1003});
}
Buffer WarningMusic()
{
    // The clock runs out: a driving minor pulse.
    return MakeSong({140,
                     {-12, -12, -16, -16, -14, -14, -17, -17},
                     {3, 3, 4, 4, 4, 4, 4, 4},
                     Lead::Pluck, 12, 0.2, true, true, 0.05, 0.25, 0.2, 0.35, 1004});
}
Buffer StoryMusic()
{
    // The story: slow and wondering, a flute over open chords.
    return MakeSong({72,
                     {-9, -16, -12, -14, -9, -19, -16, -14},
                     {4, 4, 3, 4, 4, 3, 4, 4},
                     Lead::Flute, 12, 0.55, false, false, 0.09, 0.25, 0.2, 0, 1005});
}
Buffer WinMusic()
{
    // The last location won: a bright, proud tune.
    return MakeSong({120,
                     {-9, -16, -14, -9, -12, -16, -14, -14, -9, -16, -14, -9, -12, -14, -9, -9},
                     {4, 4, 4, 4, 3, 4, 4, 4, 4, 4, 4, 4, 3, 4, 4, 4},
                     Lead::Bell, 12, 0.25, true, false, 0.07, 0.3, 0.22, 0.25, 1006});
}
// clang-format on

Buffer MainMenuMusic()
{
    // 8 bars of 4 beats at 96 beats a minute (20 s).
    const double beat = 60.0 / 96.0;
    const int bars = 8;
    Buffer b(bars * 4 * beat, 2);
    // Chords by bar (semitones from A4): C, Am, F, G, C, Em, F, G.
    const int roots[bars] = {-9, -12, -16, -14, -9, -17, -16, -14};
    const int thirds[bars] = {4, 3, 4, 4, 4, 3, 4, 4};
    VoiceCache voices;
    for (int bar = 0; bar < bars; ++bar)
    {
        double t0 = bar * 4 * beat;
        int root = roots[bar];
        for (int k : {0, 2})
        {
            double f = NoteFrequency(root - 12);
            MixSamples(b, t0 + k * beat,
                       voices.Get(0, f, 2.2 * beat,
                                  [f](double t) {
                                      return (std::sin(kTau * f * t) + 0.25 * std::sin(kTau * 2 * f * t)) *
                                             Envelope(t, 0.01, 0.6);
                                  }),
                       0.35, 0, true);
        }
        for (int interval : {0, thirds[bar], 7})
        {
            double f = NoteFrequency(root + interval);
            const double length = 4 * beat + 0.6;
            MixSamples(b, t0,
                       voices.Get(1, f, length,
                                  [f, length](double t) {
                                      return PadTone(t, f, length) * (0.85 + 0.15 * std::sin(kTau * 0.5 * t));
                                  }),
                       0.07, interval == 7 ? 0.35 : -0.35, true);
        }
        const int pattern[8] = {12, 7, 0, 7, 12 + thirds[bar], 12, 7, 2};
        for (int e = 0; e < 8; ++e)
        {
            if ((bar % 2 == 1) && (e == 3 || e == 7))
                continue;
            double f = NoteFrequency(root + 12 + pattern[e]);
            MixSamples(b, t0 + e * beat / 2, voices.Get(2, f, 1.2, [f](double t) { return Pluck(t, f); }),
                       0.2, -0.3 + 0.6 * (e % 2), true);
        }
        if (bar % 2 == 0)
        {
            double f = NoteFrequency(root + 24 + 7);
            Mix(
                b, t0, 2.0, [f](double t) { return Bell(t, f); }, 0.08, 0.5, true);
        }
    }
    LoopEcho(b, beat * 0.75, beat * 0.5, 0.35, 4);
    return b;
}

// Events scattered evenly over a loop, each wrapping round the end.
template <class Event> void Scatter(Buffer& b, int count, uint32_t seed, Event&& event)
{
    Noise noise(seed);
    for (int i = 0; i < count; ++i)
    {
        const double at = b.Seconds() * (i + 0.8 * noise.Unit()) / count;
        event(at, noise);
    }
}

// A bed of noise: a band for each side, its level moving slowly with gusts.
Buffer NoiseBed(double length, double fL, double fR, double q, double depth, uint32_t seed)
{
    Noise noise(seed);
    Filter l(Filter::BandPass, fL, q), r(Filter::BandPass, fR, q);
    return CrossFadedLoop(
        length, 2.0,
        [&](size_t i, double& a, double& c)
        {
            const double t = static_cast<double>(i) / kRate;
            const double g =
                1 - depth + depth * (0.5 + 0.5 * std::sin(kTau * t / 4.0) * std::sin(kTau * t / 7.0 + 1));
            a = l.Run(noise.Next()) * g;
            c = r.Run(noise.Next()) * g;
        });
}

Buffer Rain()
{
    Buffer b = NoiseBed(16, 2600, 2900, 0.5, 0.2, 2001);
    Buffer low = NoiseBed(16, 400, 450, 0.7, 0.3, 2002);
    for (size_t i = 0; i < b.Size(); ++i)
    {
        b.left[i] += 0.8f * low.left[i];
        b.right[i] += 0.8f * low.right[i];
    }
    Scatter(b, 220, 2003,
            [&](double at, Noise& n)
            {
                const double f = 1500 + 4000 * n.Unit();
                const double pan = n.Next() * 0.8;
                const double level = 0.15 * n.Unit();
                Mix(
                    b, at, 0.03,
                    [f](double t) { return std::sin(kTau * f * t) * Envelope(t, 0.0005, 0.004); }, level, pan,
                    true);
            });
    return b;
}

Buffer Wind()
{
    Noise noise(4242);
    double lowL = 0, lowR = 0, bandL = 0, bandR = 0;
    Buffer b = CrossFadedLoop(16, 2.0,
                              [&](size_t i, double& a, double& c)
                              {
                                  const double t = static_cast<double>(i) / kRate;
                                  const double gust =
                                      0.55 + 0.45 * std::sin(kTau * t / 6.0) * std::sin(kTau * t / 4.0 + 1.0);
                                  const double cut = 0.004 + 0.01 * gust;
                                  lowL += cut * (noise.Next() - lowL);
                                  lowR += cut * (noise.Next() - lowR);
                                  bandL += 0.02 * (lowL - bandL);
                                  bandR += 0.02 * (lowR - bandR);
                                  a = (lowL - bandL) * gust * 6;
                                  c = (lowR - bandR) * gust * 6;
                              });
    const int chimes[] = {15, 22, 19, 27, 24};
    for (int i = 0; i < 5; ++i)
    {
        double fq = NoteFrequency(chimes[i]);
        Mix(
            b, 1.0 + i * 3.1, 2.5, [fq](double t) { return Bell(t, fq); }, 0.02, -0.6 + 0.3 * i, true);
    }
    return b;
}

// One bird's call: a few quick chirps gliding in pitch.
void BirdCall(Buffer& b, double at, Noise& n)
{
    const double f = 2200 + 2400 * n.Unit();
    const double glide = n.Unit() < 0.5 ? 1.5 : 0.7;
    const int chirps = 2 + n.Below(4);
    const double pan = n.Next() * 0.8;
    const double gain = 0.3 + 0.4 * n.Unit();
    for (int k = 0; k < chirps; ++k)
    {
        double phase = 0;
        Mix(
            b, at + k * 0.11, 0.08,
            [&phase, f, glide](double t)
            {
                phase += kTau * f * std::pow(glide, t / 0.08) * (1 + 0.03 * std::sin(kTau * 60 * t)) / kRate;
                return std::sin(phase) * Swell(t, 0.01, 0.08, 0.04);
            },
            gain, pan, true);
    }
}

Buffer Birds()
{
    Buffer b = NoiseBed(20, 600, 700, 0.5, 0.4, 2101);
    Scale(b, 0.5);
    Scatter(b, 16, 2102, [&](double at, Noise& n) { BirdCall(b, at, n); });
    return b;
}

Buffer Night()
{
    Buffer b = NoiseBed(20, 300, 330, 0.6, 0.3, 2201);
    Scale(b, 0.6);
    // Crickets: bursts of a high pulsing tone.
    Scatter(b, 40, 2202,
            [&](double at, Noise& n)
            {
                const double f = 4200 + 600 * n.Unit();
                const double pan = n.Next() * 0.9;
                Mix(
                    b, at, 0.25,
                    [f](double t) {
                        return std::sin(kTau * f * t) * (std::sin(kTau * 32 * t) > 0.3 ? 1 : 0) *
                               Swell(t, 0.02, 0.25, 0.05);
                    },
                    0.08, pan, true);
            });
    // A far owl.
    for (double at : {4.0, 4.45, 14.0})
    {
        Mix(
            b, at, 0.4,
            [](double t) { return std::sin(kTau * (400 - 50 * t) * t) * Swell(t, 0.05, 0.35, 0.2); }, 0.12,
            -0.5, true);
    }
    // A low, still chord under it.
    for (int n : {-33, -26, -21})
    {
        const double f = NoteFrequency(n);
        Mix(
            b, 0, b.Seconds(),
            [f](double t) { return std::sin(kTau * f * t) * (0.8 + 0.2 * std::sin(kTau * t / 5)); }, 0.05, 0,
            true);
    }
    return b;
}

// A bubble: a short sine gliding up.
void Bubble(Buffer& b, double at, Noise& n, double fLow, double fHigh, double gain)
{
    const double f = fLow + (fHigh - fLow) * n.Unit();
    double phase = 0;
    const double length = 0.03 + 0.05 * n.Unit();
    const double pan = n.Next() * 0.7;
    const double level = gain * (0.4 + 0.6 * n.Unit());
    Mix(
        b, at, length,
        [&phase, f, length](double t)
        {
            phase += kTau * f * (1 + 1.5 * t / length) / kRate;
            return std::sin(phase) * Swell(t, 0.003, length, length * 0.6);
        },
        level, pan, true);
}

Buffer Water()
{
    Buffer b = NoiseBed(16, 900, 1100, 0.5, 0.35, 2301);
    Buffer low = NoiseBed(16, 250, 280, 0.8, 0.3, 2302);
    for (size_t i = 0; i < b.Size(); ++i)
    {
        b.left[i] += low.left[i];
        b.right[i] += low.right[i];
    }
    Scatter(b, 160, 2303, [&](double at, Noise& n) { Bubble(b, at, n, 300, 1200, 0.12); });
    return b;
}

Buffer StatueWater()
{
    // Water running over the statue's pillars: a light trickle.
    Buffer b = NoiseBed(12, 2000, 2300, 0.7, 0.3, 2401);
    Scale(b, 0.6);
    Scatter(b, 180, 2402, [&](double at, Noise& n) { Bubble(b, at, n, 700, 2200, 0.15); });
    return b;
}

Buffer Fire()
{
    // A cave fire: a low roar, crackles and pops, and the cave's own drone.
    Buffer b = NoiseBed(16, 180, 200, 0.6, 0.4, 2501);
    Scatter(b, 260, 2502,
            [&](double at, Noise& n)
            {
                const double f = 900 + 3000 * n.Unit();
                const double pan = n.Next() * 0.6;
                const double level = 0.3 * n.Unit();
                Mix(
                    b, at, 0.02,
                    [f](double t) { return std::sin(kTau * f * t) * Envelope(t, 0.0003, 0.002); }, level, pan,
                    true);
            });
    Scatter(b, 12, 2503,
            [&](double at, Noise& n)
            {
                Mix(
                    b, at, 0.12,
                    [](double t)
                    { return std::sin(kTau * (500 - 2000 * t) * t) * Envelope(t, 0.0005, 0.015); },
                    0.4, n.Next() * 0.5, true);
            });
    for (int note : {-36, -29})
    {
        const double f = NoteFrequency(note);
        Mix(
            b, 0, b.Seconds(),
            [f](double t) { return std::sin(kTau * f * t) * (0.7 + 0.3 * std::sin(kTau * t / 8)); }, 0.04, 0,
            true);
    }
    return b;
}

} // namespace

std::vector<SoundDef> LoopSounds()
{
    return {
        {"mainmenu", Kind::Music, MainMenuMusic},
        {"music1", Kind::Music, Music1},
        {"music2", Kind::Music, Music2},
        {"music3", Kind::Music, Music3},
        {"time_warning_music", Kind::Music, WarningMusic},
        {"ambient_story", Kind::Music, StoryMusic},
        {"mwin", Kind::Music, WinMusic},
        {"rain", Kind::Ambience, Rain},
        {"wind", Kind::Ambience, Wind},
        {"birds", Kind::Ambience, Birds},
        {"night", Kind::Ambience, Night},
        {"water", Kind::Ambience, Water},
        {"dulvek", Kind::Ambience, Fire},
        {"statue_water", Kind::Ambience, StatueWater},
    };
}

} // namespace synth
