#pragma once
// The building blocks of the synthesised sounds: a sample buffer, a deterministic noise source,
// envelopes, tones, filters and the mixing of voices into a buffer (wrapping round for loops).

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace synth
{

const int kRate = 44100;
const double kTau = 6.283185307179586;

struct Buffer
{
    int channels = 1;
    std::vector<float> left, right; // right is used for stereo only

    Buffer() = default;
    explicit Buffer(double seconds, int ch = 1) : channels(ch)
    {
        size_t n = static_cast<size_t>(seconds * kRate);
        left.assign(n, 0.0f);
        if (ch == 2)
            right.assign(n, 0.0f);
    }
    size_t Size() const { return left.size(); }
    double Seconds() const { return static_cast<double>(Size()) / kRate; }
};

// A small deterministic generator (the tools never use the C library's rand). Take at most one
// number per expression (name each in a local first): the compiler chooses the order in which a
// call's arguments or an operator's operands are evaluated, and the sound would follow it.
struct Noise
{
    uint32_t state;
    explicit Noise(uint32_t seed) : state(seed ? seed : 1) {}
    double Next() // -1..1
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return (state & 0xffffff) / 8388607.5 - 1.0;
    }
    double Unit() { return 0.5 + 0.5 * Next(); } // 0..1
    int Below(int n) { return static_cast<int>(Unit() * n * 0.99999); }
};

// A linear attack, then an exponential decay with the given time constant.
double Envelope(double t, double attack, double decay);
// Attack, hold at full level, then a linear release to 0 at the end.
double Swell(double t, double attack, double length, double release);
double NoteFrequency(int semitonesFromA4);

// A bell-like tone: a few inharmonic partials with their own decays.
double Bell(double t, double f);
// A plucked, marimba-like tone.
double Pluck(double t, double f);
// A struck metal bar: strongly inharmonic partials, quick decay.
double Metal(double t, double f, double decay);
// A soft wind-instrument tone of the given length with a slight vibrato.
double Flute(double t, double f, double length);
// A warm sustained chord tone for pads.
double PadTone(double t, double f, double length);

// A two-pole filter (band pass, low pass or high pass) run one sample at a time; its centre can
// be moved while it runs.
struct Filter
{
    enum Kind
    {
        BandPass,
        LowPass,
        HighPass
    };
    Kind kind;
    double q;
    double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    Filter(Kind k, double f, double quality) : kind(k), q(quality) { Tune(f); }
    void Tune(double f);
    double Run(double x)
    {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Adds a mono voice into the buffer from a start time, with gain and pan (-1..1); positions past
// the end wrap to the start when wrap is set, which makes loops without a seam.
template <class Voice>
void Mix(Buffer& b, double start, double length, Voice&& voice, double gain, double pan = 0,
         bool wrap = false)
{
    const long n = static_cast<long>(b.Size());
    if (n == 0)
        return;
    double lg = gain * std::sqrt(0.5 * (1 - pan)), rg = gain * std::sqrt(0.5 * (1 + pan));
    if (b.channels == 1)
        lg = gain;
    const long first = static_cast<long>(start * kRate);
    const long count = static_cast<long>(length * kRate);
    for (long i = 0; i < count; ++i)
    {
        long at = first + i;
        if (at < 0)
            continue;
        if (at >= n)
        {
            if (!wrap)
                break;
            at %= n;
        }
        const double v = voice(static_cast<double>(i) / kRate);
        b.left[static_cast<size_t>(at)] += static_cast<float>(v * lg);
        if (b.channels == 2)
            b.right[static_cast<size_t>(at)] += static_cast<float>(v * rg);
    }
}

// Adds rendered samples into the buffer as Mix adds a voice.
void MixSamples(Buffer& b, double start, const std::vector<float>& samples, double gain, double pan = 0,
                bool wrap = false);

// Voices rendered once, for the notes that sound again and again in a tune: a voice is known by
// its instrument, frequency and length.
class VoiceCache
{
public:
    template <class Voice>
    const std::vector<float>& Get(int instrument, double f, double length, Voice&& voice)
    {
        const auto key = std::make_tuple(instrument, f, length);
        auto found = mVoices.find(key);
        if (found != mVoices.end())
            return found->second;
        std::vector<float> samples(static_cast<size_t>(length * kRate));
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<float>(voice(static_cast<double>(i) / kRate));
        return mVoices.emplace(key, std::move(samples)).first->second;
    }

private:
    std::map<std::tuple<int, double, double>, std::vector<float>> mVoices;
};

// Fills a stereo loop of the given length from a generator of sample pairs that runs on past the
// end by the cross-fade; the overhang is faded into the start with equal power, so the end runs
// straight on into the start. gen(i, left, right) gives sample i.
template <class Gen> Buffer CrossFadedLoop(double length, double fade, Gen&& gen)
{
    const size_t n = static_cast<size_t>(length * kRate), f = static_cast<size_t>(fade * kRate);
    std::vector<float> l(n + f), r(n + f);
    for (size_t i = 0; i < n + f; ++i)
    {
        double a = 0, c = 0;
        gen(i, a, c);
        l[i] = static_cast<float>(a);
        r[i] = static_cast<float>(c);
    }
    Buffer b(length, 2);
    for (size_t i = 0; i < n; ++i)
    {
        double a = l[i], c = r[i];
        if (i < f)
        {
            const double w = static_cast<double>(i) / f;
            const double in = std::sin(w * kTau / 4), out = std::cos(w * kTau / 4);
            a = a * in + l[n + i] * out;
            c = c * in + r[n + i] * out;
        }
        b.left[i] = static_cast<float>(a);
        b.right[i] = static_cast<float>(c);
    }
    return b;
}

void FadeEdges(Buffer& b, double fadeIn, double fadeOut);
// Echoes that wrap around the loop, so the tail of the end rings on into the start.
void LoopEcho(Buffer& b, double delayL, double delayR, double feedback, int taps);
// Echoes that fall off the end (for one-shot sounds).
void Echo(Buffer& b, double delay, double feedback, int taps);
void Scale(Buffer& b, double gain);

} // namespace synth
