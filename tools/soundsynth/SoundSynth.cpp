// Synthesises the sounds of the data set and encodes them as Ogg Vorbis at 44.1 kHz.
// Every sound is made from code and a fixed seed; the stream serial number comes from the
// sound's name, so the bytes repeat from build to build.
// Usage: soundsynth <name> <output.ogg>

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{

const int kRate = 44100;
const double kTau = 6.283185307179586;

struct Buffer
{
    int channels = 1;
    std::vector<float> left, right; // right is used for stereo only

    explicit Buffer(double seconds, int ch = 1) : channels(ch)
    {
        size_t n = static_cast<size_t>(seconds * kRate);
        left.assign(n, 0.0f);
        if (ch == 2)
            right.assign(n, 0.0f);
    }
    size_t Size() const { return left.size(); }
};

// A small deterministic generator (the tools never use the C library's rand).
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
};

double Envelope(double t, double attack, double decay)
{
    if (t < 0)
        return 0;
    if (t < attack)
        return t / attack;
    return std::exp(-(t - attack) / decay);
}

double NoteFrequency(int semitonesFromA4)
{
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// A bell-like tone: a few inharmonic partials with their own decays.
double Bell(double t, double f)
{
    if (t < 0)
        return 0;
    double a = std::min(1.0, t / 0.004);
    return a * (std::sin(kTau * f * t) * std::exp(-t / 0.55) +
                0.45 * std::sin(kTau * f * 2.01 * t) * std::exp(-t / 0.25) +
                0.22 * std::sin(kTau * f * 3.99 * t) * std::exp(-t / 0.12) +
                0.1 * std::sin(kTau * f * 5.43 * t) * std::exp(-t / 0.06));
}

// A plucked, marimba-like tone.
double Pluck(double t, double f)
{
    if (t < 0)
        return 0;
    double a = std::min(1.0, t / 0.003);
    return a * (std::sin(kTau * f * t) * std::exp(-t / 0.35) +
                0.3 * std::sin(kTau * f * 4 * t) * std::exp(-t / 0.05));
}

// Adds a mono sound into the buffer at a start time, with gain and pan (-1..1); positions past the
// end wrap to the start when wrap is set, which makes loops without a seam.
void Mix(Buffer& b, double start, double length, const std::function<double(double)>& voice, double gain,
         double pan = 0, bool wrap = false)
{
    size_t n = b.Size();
    double lg = gain * std::sqrt(0.5 * (1 - pan)), rg = gain * std::sqrt(0.5 * (1 + pan));
    if (b.channels == 1)
        lg = gain;
    long first = static_cast<long>(start * kRate);
    long count = static_cast<long>(length * kRate);
    for (long i = 0; i < count; ++i)
    {
        long at = first + i;
        if (at < 0)
            continue;
        if (static_cast<size_t>(at) >= n)
        {
            if (!wrap)
                break;
            at %= static_cast<long>(n);
        }
        double v = voice(static_cast<double>(i) / kRate);
        b.left[at] += static_cast<float>(v * lg);
        if (b.channels == 2)
            b.right[at] += static_cast<float>(v * rg);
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
        if (n - i <= out)
            g = std::min(g, static_cast<double>(n - i - 1) / out);
        b.left[i] *= static_cast<float>(g);
        if (b.channels == 2)
            b.right[i] *= static_cast<float>(g);
    }
}

// Echoes that wrap around the loop, so the tail of the end rings on into the start.
void LoopEcho(Buffer& b, double delayL, double delayR, double feedback, int taps)
{
    size_t n = b.Size();
    std::vector<float> dryL = b.left, dryR = b.channels == 2 ? b.right : b.left;
    for (int k = 1; k <= taps; ++k)
    {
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

void Normalise(Buffer& b, double peak)
{
    float m = 0;
    for (float v : b.left)
        m = std::max(m, std::fabs(v));
    for (float v : b.right)
        m = std::max(m, std::fabs(v));
    if (m <= 0)
        return;
    float g = static_cast<float>(peak / m);
    for (float& v : b.left)
        v *= g;
    for (float& v : b.right)
        v *= g;
}

// --- the sounds -----------------------------------------------------------------------------------

Buffer ButtonOver()
{
    Buffer b(0.09);
    Mix(
        b, 0, 0.09,
        [](double t) { return std::sin(kTau * (1900 + 2500 * t) * t) * Envelope(t, 0.002, 0.018); }, 1);
    Normalise(b, 0.5);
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
    Normalise(b, 0.8);
    return b;
}

Buffer DestroyItem()
{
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
    Normalise(b, 0.8);
    return b;
}

Buffer NoClick()
{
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
    Normalise(b, 0.7);
    return b;
}

Buffer Piece()
{
    Buffer b(0.12);
    Mix(
        b, 0, 0.12,
        [](double t) {
            return (std::sin(kTau * 1150 * t) + 0.5 * std::sin(kTau * 2870 * t)) * Envelope(t, 0.0008, 0.018);
        },
        1);
    Normalise(b, 0.55);
    return b;
}

Buffer TimeUp()
{
    // The time bonus: a bright rising sweep with shimmer.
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
    Normalise(b, 0.7);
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
    Normalise(b, 0.7);
    return b;
}

Buffer NoMove()
{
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
    Normalise(b, 0.6);
    return b;
}

Buffer Win()
{
    // The level-complete flourish: a rising major arpeggio of bells over a soft chord, then sparkle.
    Buffer b(2.6, 2);
    const int notes[] = {3, 7, 10, 15, 19, 22, 27}; // C5 E5 G5 C6 E6 G6 C7 from A4
    for (int i = 0; i < 7; ++i)
    {
        double f = NoteFrequency(notes[i]);
        Mix(
            b, i * 0.085, 1.6, [f](double t) { return Bell(t, f); }, 0.35, -0.6 + 0.2 * i);
    }
    for (int n : {-9, -5, -2, 3})
    {
        double f = NoteFrequency(n);
        Mix(
            b, 0.55, 2.0,
            [f](double t)
            { return std::sin(kTau * f * t) * Envelope(t, 0.08, 0.7) * (1 + 0.3 * std::sin(kTau * 5 * t)); },
            0.18, n * 0.05);
    }
    Noise noise(77);
    for (int i = 0; i < 14; ++i)
    {
        double f = 2600 + 2200 * (0.5 + 0.5 * noise.Next());
        double at = 0.7 + 1.2 * (0.5 + 0.5 * noise.Next());
        Mix(
            b, at, 0.4, [f](double t) { return std::sin(kTau * f * t) * Envelope(t, 0.002, 0.06); }, 0.12,
            noise.Next());
    }
    FadeEdges(b, 0, 0.3);
    Normalise(b, 0.8);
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
    Normalise(b, 0.6);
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
    Normalise(b, 0.75);
    return b;
}

Buffer MainMenuMusic()
{
    // 8 bars of 4 beats at 96 beats a minute (20 s), a loop: every note that rings past the end
    // continues at the start, and the echoes wrap the same way, so the join has no click.
    const double beat = 60.0 / 96.0;
    const int bars = 8;
    Buffer b(bars * 4 * beat, 2);
    // Chords by bar (semitones from A4): C, Am, F, G, C, Em, F, G.
    const int roots[bars] = {-9, -12, -16, -14, -9, -17, -16, -14};
    const int thirds[bars] = {4, 3, 4, 4, 4, 3, 4, 4};
    for (int bar = 0; bar < bars; ++bar)
    {
        double t0 = bar * 4 * beat;
        int root = roots[bar];
        // Bass on beats 1 and 3.
        for (int k : {0, 2})
        {
            double f = NoteFrequency(root - 12);
            Mix(
                b, t0 + k * beat, 2.2 * beat,
                [f](double t) {
                    return (std::sin(kTau * f * t) + 0.25 * std::sin(kTau * 2 * f * t)) *
                           Envelope(t, 0.01, 0.6);
                },
                0.35, 0, true);
        }
        // A soft pad of the chord for the whole bar.
        for (int interval : {0, thirds[bar], 7})
        {
            double f = NoteFrequency(root + interval);
            Mix(
                b, t0, 4 * beat + 0.6,
                [f, beat](double t)
                {
                    double env =
                        std::min(1.0, t / 0.35) * std::min(1.0, std::max(0.0, (4 * beat + 0.6 - t) / 0.6));
                    return env *
                           (std::sin(kTau * f * t) + 0.2 * std::sin(kTau * 2 * f * t + 0.5) +
                            0.08 * std::sin(kTau * 3 * f * t)) *
                           (0.85 + 0.15 * std::sin(kTau * 0.5 * t));
                },
                0.09, interval == 7 ? 0.35 : -0.35, true);
        }
        // A melody of plucks on the chord and the pentatonic in eighths.
        const int pattern[8] = {12, 7, 0, 7, 12 + thirds[bar], 12, 7, 2};
        for (int e = 0; e < 8; ++e)
        {
            if ((bar % 2 == 1) && (e == 3 || e == 7))
                continue;
            double f = NoteFrequency(root + 12 + pattern[e]);
            Mix(
                b, t0 + e * beat / 2, 1.2, [f](double t) { return Pluck(t, f); }, 0.2, -0.3 + 0.6 * (e % 2),
                true);
        }
        // A bell on the first beat of every other bar.
        if (bar % 2 == 0)
        {
            double f = NoteFrequency(root + 24 + 7);
            Mix(
                b, t0, 2.0, [f](double t) { return Bell(t, f); }, 0.08, 0.5, true);
        }
    }
    LoopEcho(b, beat * 0.75, beat * 0.5, 0.35, 4);
    Normalise(b, 0.7);
    return b;
}

Buffer Ambience()
{
    // Night air: wind from slowly filtered noise and far-off chimes, 12 s, looped by an
    // equal-power cross-fade of its own continuation over the first 2 s.
    const double length = 12.0, fade = 2.0;
    const size_t n = static_cast<size_t>(length * kRate), f = static_cast<size_t>(fade * kRate);
    Buffer wide(length + fade, 2);
    Noise noise(4242);
    double lowL = 0, lowR = 0, bandL = 0, bandR = 0;
    for (size_t i = 0; i < wide.Size(); ++i)
    {
        double t = static_cast<double>(i) / kRate;
        double gust = 0.55 + 0.45 * std::sin(kTau * t / 6.0) * std::sin(kTau * t / 4.0 + 1.0);
        double cut = 0.004 + 0.01 * gust;
        lowL += cut * (noise.Next() - lowL);
        lowR += cut * (noise.Next() - lowR);
        bandL += 0.02 * (lowL - bandL);
        bandR += 0.02 * (lowR - bandR);
        wide.left[i] = static_cast<float>((lowL - bandL) * gust * 6);
        wide.right[i] = static_cast<float>((lowR - bandR) * gust * 6);
    }
    Buffer b(length, 2);
    for (size_t i = 0; i < n; ++i)
    {
        double l = wide.left[i], r = wide.right[i];
        if (i < f)
        {
            double w = static_cast<double>(i) / f;
            double in = std::sin(w * kTau / 4), out = std::cos(w * kTau / 4);
            l = l * in + wide.left[n + i] * out;
            r = r * in + wide.right[n + i] * out;
        }
        b.left[i] = static_cast<float>(l);
        b.right[i] = static_cast<float>(r);
    }
    const int chimes[] = {15, 22, 19, 27, 24};
    for (int i = 0; i < 5; ++i)
    {
        double fq = NoteFrequency(chimes[i]);
        Mix(
            b, 1.0 + i * 2.3, 2.5, [fq](double t) { return Bell(t, fq); }, 0.05, -0.6 + 0.3 * i, true);
    }
    Normalise(b, 0.45);
    return b;
}

const std::map<std::string, Buffer (*)()> kSounds = {
    {"button_over", ButtonOver},
    {"button_click", ButtonClick},
    {"destroy_item", DestroyItem},
    {"noclick", NoClick},
    {"piece", Piece},
    {"time_up", TimeUp},
    {"time_is_up", TimeIsUp},
    {"nomove", NoMove},
    {"win", Win},
    {"hint", Hint},
    {"medal", Medal},
    {"mainmenu", MainMenuMusic},
    {"ambience", Ambience},
};

uint32_t SerialOf(const std::string& name)
{
    uint32_t h = 2166136261u;
    for (unsigned char c : name)
        h = (h ^ c) * 16777619u;
    return h & 0x7fffffff;
}

bool Encode(const Buffer& b, const std::string& name, const std::string& path)
{
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
    {
        std::fprintf(stderr, "%s: cannot write\n", path.c_str());
        return false;
    }
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, b.channels, kRate, 0.4f) != 0)
    {
        std::fprintf(stderr, "%s: encoder set-up failed\n", name.c_str());
        std::fclose(out);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, static_cast<int>(SerialOf(name)));
    ogg_packet header, comment, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comment);
    ogg_stream_packetin(&os, &code);
    ogg_page page;
    bool ok = true;
    auto write = [&](const ogg_page& p)
    {
        ok = std::fwrite(p.header, 1, static_cast<size_t>(p.header_len), out) ==
                 static_cast<size_t>(p.header_len) &&
             ok;
        ok =
            std::fwrite(p.body, 1, static_cast<size_t>(p.body_len), out) == static_cast<size_t>(p.body_len) &&
            ok;
    };
    while (ogg_stream_flush(&os, &page))
        write(page);
    const size_t chunk = 4096;
    size_t pos = 0;
    bool ended = false;
    while (!ended)
    {
        size_t count = std::min(chunk, b.Size() - pos);
        if (count == 0)
        {
            vorbis_analysis_wrote(&vd, 0);
        }
        else
        {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(count));
            for (size_t i = 0; i < count; ++i)
            {
                buffer[0][i] = std::clamp(b.left[pos + i], -1.0f, 1.0f);
                if (b.channels == 2)
                    buffer[1][i] = std::clamp(b.right[pos + i], -1.0f, 1.0f);
            }
            vorbis_analysis_wrote(&vd, static_cast<int>(count));
            pos += count;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1)
        {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet))
            {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page))
                {
                    write(page);
                    if (ogg_page_eos(&page))
                        ended = true;
                }
            }
        }
        if (count == 0 && !ended)
        {
            while (ogg_stream_flush(&os, &page))
                write(page);
            ended = true;
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return std::fclose(out) == 0 && ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: soundsynth <name> <output.ogg>\n");
        return 2;
    }
    auto it = kSounds.find(argv[1]);
    if (it == kSounds.end())
    {
        std::fprintf(stderr, "soundsynth: no sound named %s\n", argv[1]);
        return 2;
    }
    Buffer b = it->second();
    return Encode(b, argv[1], argv[2]) ? 0 : 1;
}
