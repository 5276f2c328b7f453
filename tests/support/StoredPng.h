#pragma once
// Small PNG files made in memory for tests and benchmarks: one colour, 8-bit RGBA, the pixel
// data in stored (uncompressed) deflate blocks, so no compressor is needed to write them.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace testimage
{

inline std::uint32_t Crc32(const unsigned char* data, std::size_t size, std::uint32_t crc = 0)
{
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i)
    {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void PutBig32(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

inline void PutChunk(std::string& out, const char* type, const std::string& body)
{
    PutBig32(out, static_cast<std::uint32_t>(body.size()));
    std::string typed(type, 4);
    typed += body;
    out += typed;
    PutBig32(out, Crc32(reinterpret_cast<const unsigned char*>(typed.data()), typed.size()));
}

// An RGBA PNG of the given size, every texel the colour rgba (red in the top byte).
inline std::string MakePng(unsigned width, unsigned height, std::uint32_t rgba = 0xFF8040FFu)
{
    std::string raw;
    for (unsigned y = 0; y < height; ++y)
    {
        raw.push_back('\0');
        for (unsigned x = 0; x < width; ++x)
            for (int shift = 24; shift >= 0; shift -= 8)
                raw.push_back(static_cast<char>((rgba >> shift) & 0xFF));
    }
    std::string zlib("\x78\x01", 2);
    std::size_t pos = 0;
    do
    {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
        const bool last = pos + n == raw.size();
        zlib.push_back(last ? '\x01' : '\x00');
        zlib.push_back(static_cast<char>(n & 0xFF));
        zlib.push_back(static_cast<char>(n >> 8));
        zlib.push_back(static_cast<char>(~n & 0xFF));
        zlib.push_back(static_cast<char>((~n >> 8) & 0xFF));
        zlib.append(raw, pos, n);
        pos += n;
    } while (pos < raw.size());
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw)
    {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(zlib, (b << 16) | a);

    std::string header;
    PutBig32(header, width);
    PutBig32(header, height);
    header += std::string("\x08\x06\x00\x00\x00", 5);
    std::string png("\x89PNG\r\n\x1a\n", 8);
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", zlib);
    PutChunk(png, "IEND", std::string());
    return png;
}

} // namespace testimage
