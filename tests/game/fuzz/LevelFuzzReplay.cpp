// Drives the level fuzz target without libFuzzer: the files named on the command line, then a
// fixed number of generated inputs (whole and cut level records with random grids, and plain
// random bytes), the same every run.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace
{

std::uint64_t gState = 0x9e3779b97f4a7c15ull;

std::uint32_t Next()
{
    gState ^= gState << 13;
    gState ^= gState >> 7;
    gState ^= gState << 17;
    return static_cast<std::uint32_t>(gState >> 16);
}

std::vector<std::uint8_t> Generate(int index)
{
    std::vector<std::uint8_t> bytes;
    if (index % 5 == 4)
    {
        bytes.resize(Next() % 1000);
        for (std::uint8_t& b : bytes)
            b = static_cast<std::uint8_t>(Next());
        return bytes;
    }
    // A record: numbers near their edges, grids with a few values each so that shapes form.
    bytes.resize(810 + Next() % 3);
    static const std::int32_t kNumbers[] = {0, 1, 2, 3, 8, 9, 100, -1, -2147483647 - 1, 2147483647};
    for (int n = 0; n < 3; ++n)
    {
        const std::int32_t v = Next() % 2 ? kNumbers[Next() % 10] : static_cast<std::int32_t>(Next());
        for (int i = 0; i < 4; ++i)
            bytes[n * 4 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
    }
    const std::uint8_t grounds[] = {0, 1, 1, 1, 2, 3, 255};
    for (int i = 0; i < 266; ++i)
        bytes[12 + i] = grounds[Next() % 7];
    for (int i = 0; i < 266; ++i)
        bytes[278 + i] = static_cast<std::uint8_t>(Next() % 3 ? Next() % 8 : Next() % 256);
    for (int i = 0; i < 266; ++i)
        bytes[544 + i] = static_cast<std::uint8_t>(Next() % 8 == 0 ? Next() % 4 : 0);
    if (index % 7 == 3)
        bytes.resize(Next() % bytes.size());
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    int count = 2000;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg.rfind("-runs=", 0) == 0)
        {
            count = std::atoi(arg.c_str() + 6);
            continue;
        }
        std::ifstream in(arg, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    for (int i = 0; i < count; ++i)
    {
        const std::vector<std::uint8_t> bytes = Generate(i);
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    std::printf("%d generated inputs, no finding\n", count);
    return 0;
}
