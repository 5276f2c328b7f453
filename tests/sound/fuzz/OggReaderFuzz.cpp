// The Ogg reader on damaged, cut and made-up files. An input either is a whole file (first
// byte odd) or describes damage to a real file made at start: byte patches and a cut. Every
// file that opens is read to its end and past it, looping or not, in odd-sized pieces.

#include "../OggFixture.h"

#include "Sound/OggReader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{

const std::string& BaseFile()
{
    static const std::string file = EncodeOgg(TestSignal(30000, 2, 22050), 2, 22050);
    return file;
}

std::string MakeFile(const std::uint8_t* data, std::size_t size)
{
    if (size > 0 && (data[0] & 1) != 0)
        return std::string(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string file = BaseFile();
    std::size_t at = 1;
    // Four bytes a patch: a 24-bit offset and the byte to xor there.
    for (; at + 4 <= size; at += 4)
    {
        const std::size_t offset = (data[at] | data[at + 1] << 8 | data[at + 2] << 16) % file.size();
        file[offset] = static_cast<char>(file[offset] ^ data[at + 3]);
    }
    // A last short group cuts the file.
    if (at < size && size > 1)
        file.resize((data[at] * 257u + (at + 1 < size ? data[at + 1] : 0)) % file.size());
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string file = MakeFile(data, size);
    const bool loop = size > 0 && (data[0] & 2) != 0;

    OggReader reader;
    if (!reader.OpenMemory(file.data(), static_cast<std::uint32_t>(file.size())))
        return 0;
    const platform::WaveFormat& format = reader.GetFormat();
    if (format.channels == 0 || format.blockAlign != format.channels * 2 || format.samplesPerSec == 0)
        std::abort();

    // Past the end, but bounded: a made-up length can claim far more than the file holds.
    const std::size_t limit = std::min<std::size_t>(reader.GetDecodedSize() + 70000, 4u << 20);
    static char buffer[9001];
    for (int pass = 0; pass < 2; ++pass)
    {
        std::size_t read = 0;
        while (read < limit)
        {
            const int got = reader.Read(buffer, sizeof(buffer), loop);
            if (got < 0 || got > static_cast<int>(sizeof(buffer)))
                std::abort();
            if (!loop && got < static_cast<int>(sizeof(buffer)))
            {
                // The rest of a short read is silence.
                for (std::size_t i = static_cast<std::size_t>(got); i < sizeof(buffer); ++i)
                    if (buffer[i] != 0)
                        std::abort();
            }
            read += sizeof(buffer);
        }
        reader.Rewind();
    }
    return 0;
}
