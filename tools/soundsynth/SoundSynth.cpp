// Synthesises the sounds of the data set and writes them as Ogg Vorbis at 44.1 kHz (or as WAV,
// for listening). Every sound is made from code and fixed seeds; the stream serial number comes
// from the sound's name, so the bytes repeat from build to build. Each sound is brought to the
// loudness of its kind, and its peak and RMS are printed.
// Usage: soundsynth <name> <output.ogg|output.wav>

#include "Sounds.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <cstring>
#include <string>

using namespace synth;

namespace
{

// Effects are measured on their loudest 50 ms, so a short tick and a long flourish meet at one
// level; loops on their whole length, below the effects so they stay behind the play.
struct Level
{
    // Both values are linear with 1.0 as full scale; an RMS of 0.20 is about -14 dB.
    double rms;  // target
    double peak; // ceiling
};
Level LevelOf(Kind kind)
{
    switch (kind)
    {
    case Kind::Effect:
        return {0.20, 0.95};
    case Kind::Music:
        return {0.10, 0.85};
    case Kind::Ambience:
        return {0.07, 0.8};
    }
    return {0.1, 0.9};
}

struct Measure
{
    double peak = 0, rms = 0, loudest = 0; // loudest: the RMS of the loudest 50 ms window
};

Measure MeasureOf(const Buffer& b)
{
    Measure m;
    // A twentieth of a second is 2205 samples.
    const size_t n = b.Size(), window = kRate / 20;
    double sum = 0, windowSum = 0;
    // Keeps the power of each sample so that it can be subtracted again when it leaves the window,
    // which makes the search a single pass.
    std::vector<double> power(n);
    for (size_t i = 0; i < n; ++i)
    {
        double p = b.left[i] * static_cast<double>(b.left[i]);
        m.peak = std::max(m.peak, static_cast<double>(std::fabs(b.left[i])));
        if (b.channels == 2)
        {
            // Stereo power is the mean of the two sides, while the peak is the higher of them,
            // since either side alone can clip.
            p = 0.5 * (p + b.right[i] * static_cast<double>(b.right[i]));
            m.peak = std::max(m.peak, static_cast<double>(std::fabs(b.right[i])));
        }
        power[i] = p;
        sum += p;
        windowSum += p;
        if (i >= window)
            windowSum -= power[i - window];
        // Counts a window only once it is full, first at sample 2204. A sound shorter than the
        // window is averaged over its own length.
        if (i + 1 >= std::min(window, n))
            m.loudest = std::max(m.loudest, windowSum / std::min(window, n));
    }
    m.rms = n ? std::sqrt(sum / n) : 0;
    // Up to here this held mean power, so one square root at the end is enough.
    m.loudest = std::sqrt(std::max(0.0, m.loudest));
    return m;
}

// Brings the sound to its kind's loudness, held under the peak ceiling.
void Normalise(Buffer& b, Kind kind)
{
    const Level level = LevelOf(kind);
    const Measure m = MeasureOf(b);
    const double measured = kind == Kind::Effect ? m.loudest : m.rms;
    // Silence has no level to scale from and would divide by zero, so it stays as it is.
    if (measured <= 0 || m.peak <= 0)
        return;
    // The smaller gain wins. An effect with a loudest window of 0.05 and a peak of 0.5 would need
    // 4 for its target but gets 1.9, so it stays quieter rather than clip.
    const double gain = std::min(level.rms / measured, level.peak / m.peak);
    Scale(b, gain);
}

uint32_t SerialOf(const std::string& name)
{
    // The 32-bit FNV-1a hash; the multiplication is meant to wrap. Clearing the top bit at the end
    // keeps the serial positive as an int.
    uint32_t h = 2166136261u;
    for (unsigned char c : name)
        h = (h ^ c) * 16777619u;
    return h & 0x7fffffff;
}

// Returns false if the set-up or any write fails. The caller opens and closes the file.
bool EncodeOgg(const Buffer& b, const std::string& name, FILE* out)
{
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, b.channels, kRate, 0.4f) != 0)
    {
        std::fprintf(stderr, "%s: encoder set-up failed\n", name.c_str());
        vorbis_info_clear(&vi);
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
        // The write stands before "&& ok", so it still runs after an earlier failure, and a
        // failure once seen is kept.
        ok = std::fwrite(p.header, 1, static_cast<size_t>(p.header_len), out) ==
                 static_cast<size_t>(p.header_len) &&
             ok;
        ok =
            std::fwrite(p.body, 1, static_cast<size_t>(p.body_len), out) == static_cast<size_t>(p.body_len) &&
            ok;
    };
    // Flushing ends the page even if it isn't full, because Vorbis requires the audio to start on
    // a fresh page after the headers.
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
            // Writing zero samples tells the encoder that the input has ended, so it releases its
            // last blocks and marks the final packet.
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
            // No packet is taken here because the bitrate manager collects the block and hands the
            // packets out below.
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
        // Ends the loop even if no end-of-stream page was seen; otherwise it would go on with zero
        // samples for ever.
        if (count == 0 && !ended)
        {
            while (ogg_stream_flush(&os, &page))
                write(page);
            ended = true;
        }
    }
    // The encoder state refers to vi, so vi is cleared last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return ok;
}

// Writes the low byte first, as WAV needs, whatever the byte order of the machine.
void Put16(FILE* out, unsigned v)
{
    std::fputc(static_cast<int>(v & 0xff), out);
    std::fputc(static_cast<int>((v >> 8) & 0xff), out);
}
void Put32(FILE* out, unsigned long v)
{
    Put16(out, static_cast<unsigned>(v & 0xffff));
    Put16(out, static_cast<unsigned>((v >> 16) & 0xffff));
}

// 16-bit PCM, for a person to listen to.
bool EncodeWav(const Buffer& b, FILE* out)
{
    const unsigned long frames = b.Size(), bytes = frames * b.channels * 2;
    std::fwrite("RIFF", 1, 4, out);
    // The size after this field: 4 bytes for WAVE, 24 for the format chunk, 8 for the data header,
    // and the samples.
    Put32(out, 36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, out);
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, static_cast<unsigned>(b.channels));
    Put32(out, kRate);
    Put32(out, static_cast<unsigned long>(kRate) * b.channels * 2);
    Put16(out, static_cast<unsigned>(b.channels * 2));
    Put16(out, 16);
    std::fwrite("data", 1, 4, out);
    Put32(out, bytes);
    for (size_t i = 0; i < frames; ++i)
    {
        for (int c = 0; c < b.channels; ++c)
        {
            const float v = std::clamp(c == 0 ? b.left[i] : b.right[i], -1.0f, 1.0f);
            // Scaling by 32767 keeps both ends in range: -1.0 becomes -32767, stored as 0x8001.
            Put16(out, static_cast<unsigned>(static_cast<int>(std::lround(v * 32767.0)) & 0xffff));
        }
    }
    // The stream remembers an error, so one check covers all the writes above.
    return std::ferror(out) == 0;
}

std::vector<SoundDef> AllSounds()
{
    std::vector<SoundDef> all = EffectSounds();
    for (auto more : {SceneSounds(), LoopSounds()})
        all.insert(all.end(), more.begin(), more.end());
    return all;
}

double Decibels(double v)
{
    // Silence has no logarithm, so it is shown as -120 dB.
    return v > 0 ? 20 * std::log10(v) : -120;
}

} // namespace

// Exits with 2 for wrong arguments or an unknown name, 1 if the output fails and 0 on success.
int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: soundsynth <name> <output.ogg|output.wav>\n");
        return 2;
    }
    const std::string name = argv[1], path = argv[2];
    // Points into the list below, which must stay unchanged while it is used. The search doesn't
    // stop at a match, so the last of two equal names would win.
    const SoundDef* def = nullptr;
    const std::vector<SoundDef> all = AllSounds();
    for (const SoundDef& d : all)
        if (name == d.name)
            def = &d;
    if (def == nullptr)
    {
        std::fprintf(stderr, "soundsynth: no sound named %s\n", name.c_str());
        return 2;
    }
    Buffer b = def->make();
    Normalise(b, def->kind);
    // Measured again after scaling, so the printed levels are those sent to the encoder.
    const Measure m = MeasureOf(b);
    std::printf("%-20s %-8s %5.2f s  peak %6.3f (%5.1f dB)  rms %6.3f (%5.1f dB)  loudest 50 ms %5.1f dB\n",
                name.c_str(),
                def->kind == Kind::Effect  ? "effect"
                : def->kind == Kind::Music ? "music"
                                           : "ambience",
                b.Seconds(), m.peak, Decibels(m.peak), m.rms, Decibels(m.rms), Decibels(m.loudest));

    // Opened only after the name is found and the sound is made, so a mistyped name leaves an
    // existing file alone.
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
    {
        std::fprintf(stderr, "%s: cannot write\n", path.c_str());
        return 1;
    }
    // The match is case-sensitive and needs something before the extension; other paths get Ogg.
    const bool wav = path.size() > 4 && path.compare(path.size() - 4, 4, ".wav") == 0;
    const bool ok = wav ? EncodeWav(b, out) : EncodeOgg(b, name, out);
    // fclose comes first so that it runs even when encoding failed, and it can still report an
    // error from the last buffered bytes.
    return std::fclose(out) == 0 && ok ? 0 : 1;
}
