/*
 * Makes Ogg Vorbis data in memory and decodes it again, without touching the disk. TestSignal
 * computes 16-bit samples, EncodeOgg runs them through the libvorbis encoder and collects the
 * resulting pages in a string, and DecodeOgg reads such a string through libvorbisfile. For that,
 * the read, seek and tell callbacks work on one Memory object that lives for a single DecodeOgg
 * call. Vorbis is lossy, so a reader should be compared with the result of DecodeOgg, not with the
 * samples that were encoded.
 */
#include "OggFixture.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

std::vector<std::int16_t> TestSignal(int frames, int channels, int rate)
{
    std::vector<std::int16_t> samples(static_cast<std::size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i)
    {
        const double t = static_cast<double>(i) / rate;
        for (int c = 0; c < channels; ++c)
        {
            // The amplitudes add up to 0.7, so a sample stays within about 22937 and the cast
            // cannot overflow. The first tone and the phase of the second depend on c, which makes
            // the channels differ.
            const double tone = std::sin(2.0 * M_PI * (220.0 * (c + 1)) * t) * 0.4 +
                                std::sin(2.0 * M_PI * 1375.0 * t + c) * 0.2 +
                                std::sin(2.0 * M_PI * 3.0 * t) * 0.1;
            samples[static_cast<std::size_t>(i) * channels + c] =
                static_cast<std::int16_t>(std::lrint(tone * 32767.0));
        }
    }
    return samples;
}

namespace
{

// The page points into storage of the ogg stream that later calls reuse, so its bytes are copied
// at once, header before body.
void AppendPage(std::string& out, const ogg_page& page)
{
    out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
}

// A read position over a string it does not own. The position never exceeds the size, which keeps
// the subtraction in MemoryRead from wrapping.
struct Memory
{
    const std::string* bytes;
    std::size_t position;
};

std::size_t MemoryRead(void* destination, std::size_t size, std::size_t count, void* source)
{
    auto* memory = static_cast<Memory*>(source);
    if (size == 0)
        return 0;
    // Hands out whole items only: with 10 bytes left and a size of 4 it gives 2 items and moves on
    // by 8.
    const std::size_t items = std::min(count, (memory->bytes->size() - memory->position) / size);
    std::memcpy(destination, memory->bytes->data() + memory->position, items * size);
    memory->position += items * size;
    return items;
}

int MemorySeek(void* source, ogg_int64_t offset, int whence)
{
    auto* memory = static_cast<Memory*>(source);
    const ogg_int64_t base = whence == SEEK_SET   ? 0
                             : whence == SEEK_CUR ? static_cast<ogg_int64_t>(memory->position)
                                                  : static_cast<ogg_int64_t>(memory->bytes->size());
    const ogg_int64_t target = base + offset;
    // The end itself is a valid target, as libvorbisfile seeks there to find the length. A refused
    // seek leaves the position as it was.
    if (target < 0 || target > static_cast<ogg_int64_t>(memory->bytes->size()))
        return -1;
    memory->position = static_cast<std::size_t>(target);
    return 0;
}

long MemoryTell(void* source)
{
    return static_cast<long>(static_cast<Memory*>(source)->position);
}

} // namespace

std::string EncodeOgg(const std::vector<std::int16_t>& interleaved, int channels, int rate)
{
    std::string out;
    vorbis_info info;
    vorbis_info_init(&info);
    // If the encoder does not support this channel count and rate, the caller gets an empty
    // string.
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.5f) != 0)
    {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 4711);

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    // Vorbis requires the three headers in this order, ahead of the audio.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // A flush forces out pages that are not full, so the audio data begins on a page of its own.
    while (ogg_stream_flush(&stream, &page) != 0)
        AppendPage(out, page);

    const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels);
    std::size_t done = 0;
    bool ended = false;
    while (!ended)
    {
        // 66150 frames give 64 chunks of 1024, one of 614, and then a chunk of 0 that ends the
        // input.
        const std::size_t chunk = std::min<std::size_t>(1024, frames - done);
        if (chunk == 0)
        {
            // Writing 0 frames tells the encoder that the input is over, so it can mark the last
            // packet as the end of the stream.
            vorbis_analysis_wrote(&dsp, 0);
        }
        else
        {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(chunk));
            // The encoder wants one float array per channel with values from -1 to 1.
            for (std::size_t i = 0; i < chunk; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = interleaved[(done + i) * channels + c] / 32768.0f;
            vorbis_analysis_wrote(&dsp, static_cast<int>(chunk));
            done += chunk;
        }
        // The encoder gathers input until it has a full block, so one chunk can yield none or
        // several.
        while (vorbis_analysis_blockout(&dsp, &block) == 1)
        {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0)
            {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0)
                    AppendPage(out, page);
                if (packet.e_o_s != 0)
                    ended = true;
            }
        }
        // Ends the loop even if no packet carried the end mark.
        if (chunk == 0)
            ended = true;
    }
    while (ogg_stream_flush(&stream, &page) != 0)
        AppendPage(out, page);

    // Cleared in reverse order of set-up, as the later objects refer to info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

DecodedOgg DecodeOgg(const std::string& bytes)
{
    DecodedOgg result;
    Memory memory{&bytes, 0};
    OggVorbis_File file;
    // Without a close callback, ov_clear leaves the memory to its owner.
    const ov_callbacks callbacks = {&MemoryRead, &MemorySeek, nullptr, &MemoryTell};
    if (ov_open_callbacks(&memory, &file, nullptr, 0, callbacks) != 0)
        return result;
    const vorbis_info* info = ov_info(&file, -1);
    result.channels = info->channels;
    result.rate = static_cast<int>(info->rate);
    char buffer[4096];
    int section = 0;
    for (;;)
    {
        // Asks for little-endian, two-byte, signed samples; one call gives at most the 4096 bytes
        // of the buffer, often fewer.
        const long got = ov_read(&file, buffer, sizeof(buffer), 0, 2, 1, &section);
        // 0 is the end and a negative value an error or a gap in the data; both end the decoding
        // and keep what came before.
        if (got <= 0)
            break;
        const std::size_t old = result.samples.size();
        result.samples.resize(old + static_cast<std::size_t>(got) / 2);
        std::memcpy(result.samples.data() + old, buffer, static_cast<std::size_t>(got));
    }
    ov_clear(&file);
    result.ok = true;
    return result;
}
