#pragma once
// Small Ogg Vorbis files made at run time, and an independent decode of them to compare with.

#include <cstdint>
#include <string>
#include <vector>

// A deterministic test signal: interleaved 16-bit frames, loud enough to survive encoding.
std::vector<std::int16_t> TestSignal(int frames, int channels, int rate);

// The samples as an Ogg Vorbis file (interleaved input, any channel count and rate).
std::string EncodeOgg(const std::vector<std::int16_t>& interleaved, int channels, int rate);

struct DecodedOgg
{
    bool ok = false;
    int channels = 0;
    int rate = 0;
    std::vector<std::int16_t> samples; // interleaved
};
// Decodes a whole file straight through libvorbisfile.
DecodedOgg DecodeOgg(const std::string& bytes);
