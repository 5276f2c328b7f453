// A record saved over and over, for the kill test in save_kill.sh: each round writes its number
// and fields made from it (line-feed bytes among them, which the stored form translates).
//   long_save_loop <file>          saves rounds 1, 2, 3, ... until killed
//   long_save_loop <file> --check  exit 0 and the round when the file holds one whole round,
//                                  2 when there is no file, 1 when it holds anything else

#include "PlayerRecord.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{

constexpr int kFields = 1024;

std::int32_t Field(std::int32_t round, int index)
{
    // Every fourth field holds a line-feed byte.
    return index % 4 == 0 ? 0x0A0A0A0A : round * 7919 + index;
}

// 0 and the round when the file holds one whole round, 2 without a file, 1 (and what is wrong)
// for anything else.
int ReadWhole(const std::string& path, std::int32_t& round, std::string& fault)
{
    std::FILE* probe = std::fopen(path.c_str(), "rb");
    if (probe == nullptr)
        return 2;
    std::fclose(probe);
    RecordReader reader;
    if (!reader.Open(path) || !reader.ReadInt32(round) || round < 1)
    {
        fault = "no round number";
        return 1;
    }
    for (int i = 0; i < kFields; ++i)
    {
        std::int32_t value = 0;
        if (!reader.ReadInt32(value) || value != Field(round, i))
        {
            fault = "round " + std::to_string(round) + " broken at field " + std::to_string(i);
            return 1;
        }
    }
    std::uint8_t extra = 0;
    if (reader.ReadUInt8(extra))
    {
        fault = "round " + std::to_string(round) + " followed by more bytes";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s <file> [--check]\n", argv[0]);
        return 2;
    }
    const std::string path = argv[1];
    std::int32_t round = 0;
    std::string fault;
    const int status = ReadWhole(path, round, fault);
    if (argc > 2 && std::strcmp(argv[2], "--check") == 0)
    {
        if (status == 1)
            std::printf("%s: %s\n", path.c_str(), fault.c_str());
        else if (status == 0)
            std::printf("%d\n", round);
        return status;
    }
    // Rounds go on from the one stored.
    for (round = status == 0 ? round + 1 : 1;; ++round)
    {
        RecordWriter writer;
        if (!writer.Open(path))
            return 1;
        writer.WriteInt32(round);
        for (int i = 0; i < kFields; ++i)
            writer.WriteInt32(Field(round, i));
        if (!writer.Close())
            return 1;
    }
}
