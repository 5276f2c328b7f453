/*
 * Computes tones and envelopes as plain functions of time, and mixes, fades, echoes and scales
 * sample buffers in place. The tone functions keep no state between calls: each takes the time
 * since the note began and returns one sample, silent before zero, so a caller may evaluate them
 * in any order. Times given to the buffer functions are in seconds and become sample indices
 * through kRate. Looped sound relies on indices that wrap round the buffer's end, in MixSamples
 * and LoopEcho, while Echo drops what falls past it.
 */
#include "Synth.h"

namespace synth
{

// The decay is a time constant, not a length: at attack + decay the level is 1/e, about 0.37, and
// it never quite reaches zero. With a zero attack the ramp is skipped, so nothing divides by zero.
double Envelope(double t, double attack, double decay)
{
    if (t < 0)
        return 0;
    if (t < attack)
        return t / attack;
    return std::exp(-(t - attack) / decay);
}

double Swell(double t, double attack, double length, double release)
{
    if (t < 0 || t >= length)
        return 0;
    double g = 1;
    if (t < attack)
        g = t / attack;
    // Taking the smaller ramp lets attack and release overlap in a short note: with length 1 and
    // both ramps 0.8, the peak is 0.625 at t = 0.5.
    if (length - t < release)
        g = std::min(g, (length - t) / release);
    return g;
}

double NoteFrequency(int semitonesFromA4)
{
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

double Bell(double t, double f)
{
    if (t < 0)
        return 0;
    // The 4 ms ramp avoids a click at the onset. The partials sit slightly off whole multiples and
    // the higher ones die sooner, so the tone starts bright and mellows.
    double a = std::min(1.0, t / 0.004);
    return a * (std::sin(kTau * f * t) * std::exp(-t / 0.55) +
                0.45 * std::sin(kTau * f * 2.01 * t) * std::exp(-t / 0.25) +
                0.22 * std::sin(kTau * f * 3.99 * t) * std::exp(-t / 0.12) +
                0.1 * std::sin(kTau * f * 5.43 * t) * std::exp(-t / 0.06));
}

double Pluck(double t, double f)
{
    if (t < 0)
        return 0;
    double a = std::min(1.0, t / 0.003);
    return a * (std::sin(kTau * f * t) * std::exp(-t / 0.35) +
                0.3 * std::sin(kTau * f * 4 * t) * std::exp(-t / 0.05));
}

double Metal(double t, double f, double decay)
{
    if (t < 0)
        return 0;
    double a = std::min(1.0, t / 0.001);
    return a * (std::sin(kTau * f * t) * std::exp(-t / decay) +
                0.7 * std::sin(kTau * f * 2.76 * t) * std::exp(-t / (decay * 0.7)) +
                0.5 * std::sin(kTau * f * 5.40 * t) * std::exp(-t / (decay * 0.45)) +
                0.3 * std::sin(kTau * f * 8.93 * t) * std::exp(-t / (decay * 0.3)));
}

double Flute(double t, double f, double length)
{
    if (t < 0 || t >= length)
        return 0;
    double env =
        std::min(1.0, t / 0.04) * std::min(1.0, (length - t) / 0.08) * (0.8 + 0.2 * std::exp(-t / 0.3));
    double vib = 1 + 0.004 * std::sin(kTau * 5.2 * t) * std::min(1.0, t / 0.3);
    double p = kTau * f * vib * t;
    return env * (std::sin(p) + 0.18 * std::sin(2 * p) + 0.06 * std::sin(3 * p));
}

double PadTone(double t, double f, double length)
{
    if (t < 0 || t >= length)
        return 0;
    double env = std::min(1.0, t / 0.4) * std::min(1.0, (length - t) / 0.6);
    // The partial at 1.003 f drifts against the fundamental and makes a slow beat, 1.32 Hz at f =
    // 440.
    return env * (std::sin(kTau * f * t) + 0.5 * std::sin(kTau * f * 1.003 * t + 1.0) +
                  0.2 * std::sin(kTau * 2 * f * t + 0.5) + 0.06 * std::sin(kTau * 3 * f * t));
}

void Filter::Tune(double f)
{
    // Keeps the frequency above zero and below half the sample rate. Only coefficients are written
    // here, so a later change of kind or q needs another call.
    f = std::clamp(f, 10.0, kRate * 0.45);
    const double w = kTau * f / kRate, cw = std::cos(w), alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha;
    switch (kind)
    {
    case BandPass:
        b0 = alpha / a0;
        b1 = 0;
        b2 = -alpha / a0;
        break;
    case LowPass:
        b0 = (1 - cw) / 2 / a0;
        b1 = (1 - cw) / a0;
        b2 = b0;
        break;
    case HighPass:
        b0 = (1 + cw) / 2 / a0;
        b1 = -(1 + cw) / a0;
        b2 = b0;
        break;
    }
    a1 = -2 * cw / a0;
    a2 = (1 - alpha) / a0;
}

void MixSamples(Buffer& b, double start, const std::vector<float>& samples, double gain, double pan,
                bool wrap)
{
    const long n = static_cast<long>(b.Size());
    if (n == 0)
        return;
    // Equal-power panning: the squares of both gains sum to gain squared, so loudness holds as pan
    // moves from -1 (left) to 1 (right). Centre gives each side about 0.707.
    double lg = gain * std::sqrt(0.5 * (1 - pan)), rg = gain * std::sqrt(0.5 * (1 + pan));
    if (b.channels == 1)
        lg = gain;
    const long first = static_cast<long>(start * kRate);
    for (size_t i = 0; i < samples.size(); ++i)
    {
        long at = first + static_cast<long>(i);
        if (at < 0)
            continue;
        if (at >= n)
        {
            if (!wrap)
                break;
            // With n = 1000, a sample due at 1005 lands on 5, so a tail carries over into the
            // loop's start.
            at %= n;
        }
        b.left[static_cast<size_t>(at)] += static_cast<float>(samples[i] * lg);
        if (b.channels == 2)
            b.right[static_cast<size_t>(at)] += static_cast<float>(samples[i] * rg);
    }
}

void FadeEdges(Buffer& b, double fadeIn, double fadeOut)
{
    size_t n = b.Size();
    size_t in = static_cast<size_t>(fadeIn * kRate), out = static_cast<size_t>(fadeOut * kRate);
    for (size_t i = 0; i < n; ++i)
    {
        double g = 1;
        if (i < in)
            g = static_cast<double>(i) / in;
        // The last sample gets exactly zero: with out = 4 the closing gains are 3/4, 2/4, 1/4, 0.
        if (n - i <= out)
            g = std::min(g, static_cast<double>(n - i - 1) / out);
        b.left[i] *= static_cast<float>(g);
        if (b.channels == 2)
            b.right[i] *= static_cast<float>(g);
    }
}

void LoopEcho(Buffer& b, double delayL, double delayR, double feedback, int taps)
{
    size_t n = b.Size();
    // Taps read these untouched copies, so no echo is echoed again.
    std::vector<float> dryL = b.left, dryR = b.channels == 2 ? b.right : b.left;
    for (int k = 1; k <= taps; ++k)
    {
        // The buffer must not be empty, as n is the divisor.
        size_t dl = static_cast<size_t>(delayL * k * kRate) % n,
               dr = static_cast<size_t>(delayR * k * kRate) % n;
        float g = static_cast<float>(std::pow(feedback, k));
        for (size_t i = 0; i < n; ++i)
        {
            // Cross the echoes between the channels for width.
            b.left[i] += g * ((k % 2) ? dryR : dryL)[(i + n - dl) % n];
            if (b.channels == 2)
                b.right[i] += g * ((k % 2) ? dryL : dryR)[(i + n - dr) % n];
        }
    }
}

void Echo(Buffer& b, double delay, double feedback, int taps)
{
    size_t n = b.Size();
    std::vector<float> dryL = b.left, dryR = b.right;
    for (int k = 1; k <= taps; ++k)
    {
        // A delay beyond the buffer's end adds nothing, and the buffer isn't lengthened, so room
        // for the tail must already be there.
        size_t d = static_cast<size_t>(delay * k * kRate);
        float g = static_cast<float>(std::pow(feedback, k));
        for (size_t i = d; i < n; ++i)
        {
            b.left[i] += g * dryL[i - d];
            if (b.channels == 2)
                b.right[i] += g * dryR[i - d];
        }
    }
}

void Scale(Buffer& b, double gain)
{
    for (float& v : b.left)
        v = static_cast<float>(v * gain);
    for (float& v : b.right)
        v = static_cast<float>(v * gain);
}

} // namespace synth
