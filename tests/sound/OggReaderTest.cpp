// The Ogg Vorbis reader: opening through the file search, reading with and without loop, its
// memory callbacks, and files it must refuse.

#include "OggFixture.h"

#include "File/FileSysManager.h"
#include "Sound/OggReader.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace
{

// The tests compare with mDecoded rather than mSignal, because the encoding changes the samples.
// The FileSysManager is kept for the whole test, as readers open files by name.
class OggReaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mSignal = TestSignal(66150, 2, 22050); // 3 s: several audio pages
        mFile = EncodeOgg(mSignal, 2, 22050);
        ASSERT_FALSE(mFile.empty());
        mDecoded = DecodeOgg(mFile);
        ASSERT_TRUE(mDecoded.ok);
        WriteWholeFile("tone.ogg", mFile);
        mFiles = std::make_unique<FileSysManager>();
    }

    std::vector<std::int16_t> mSignal;
    std::string mFile;
    DecodedOgg mDecoded;
    std::unique_ptr<FileSysManager> mFiles;
};

// The 0x5555 filling keeps places the reader did not write from passing for silence. The byte
// count must be even: the vector holds bytes / 2 samples, so an odd count would let the reader
// write past its end.
std::vector<std::int16_t> ReadSamples(OggReader& reader, int bytes, bool loop, int* result)
{
    std::vector<std::int16_t> out(static_cast<std::size_t>(bytes) / 2, 0x5555);
    *result = reader.Read(out.data(), bytes, loop);
    return out;
}

TEST_F(OggReaderTest, OpensThroughTheFileSearchAndDescribesThePcm)
{
    OggReader reader;
    ASSERT_TRUE(reader.Open("tone.ogg"));
    const platform::WaveFormat& format = reader.GetFormat();
    EXPECT_EQ(format.formatTag, platform::kWaveFormatPcm);
    EXPECT_EQ(format.channels, 2);
    EXPECT_EQ(format.samplesPerSec, 22050u);
    EXPECT_EQ(format.bitsPerSample, 16);
    EXPECT_EQ(format.blockAlign, 4);
    EXPECT_EQ(format.avgBytesPerSec, 88200u);
    // Sizes are in bytes, two per sample; the 66150 stereo frames make 264600.
    EXPECT_EQ(reader.GetDecodedSize(), mDecoded.samples.size() * 2);
    EXPECT_EQ(reader.GetDecodedSize(), 66150u * 4u);

    // In odd-sized pieces, the reader gives exactly what the decoder gives.
    std::vector<std::int16_t> all;
    int result = 0;
    while (all.size() < mDecoded.samples.size())
    {
        // 1234 bytes are 308 stereo frames and 2 bytes over, so only the part that result reports
        // is appended.
        const auto piece = ReadSamples(reader, 1234, false, &result);
        all.insert(all.end(), piece.begin(), piece.begin() + result / 2);
        // Also keeps the loop from running for ever if the reader stops early.
        ASSERT_GT(result, 0);
    }
    EXPECT_EQ(all, mDecoded.samples);
    EXPECT_EQ(reader.GetBytesDecoded(), reader.GetDecodedSize());
}

TEST_F(OggReaderTest, TheEndOfTheDataLoopsOrPadsWithSilence)
{
    OggReader reader;
    ASSERT_TRUE(reader.Open("tone.ogg"));
    const int size = static_cast<int>(reader.GetDecodedSize());
    const std::size_t leftSamples = 300; // 600 bytes before the end
    int result = 0;
    ReadSamples(reader, size - 600, false, &result);
    ASSERT_EQ(result, size - 600);

    // 1000 bytes are 500 samples: the last 300 of the sound and, after the wrap, its first 200.
    const auto looped = ReadSamples(reader, 1000, true, &result);
    EXPECT_EQ(result, 1000);
    for (std::size_t i = 0; i < leftSamples; ++i)
        ASSERT_EQ(looped[i], mDecoded.samples[mDecoded.samples.size() - leftSamples + i]);
    for (std::size_t i = 0; i < 200; ++i)
        ASSERT_EQ(looped[leftSamples + i], mDecoded.samples[i]) << i;

    // The looping read left the reader 400 bytes into the second round, so the approach to the end
    // starts afresh.
    reader.Rewind();
    ReadSamples(reader, size - 600, false, &result);
    const auto padded = ReadSamples(reader, 1000, false, &result);
    // The result counts decoded bytes only; the other 400 are filled with zeros but not reported.
    EXPECT_EQ(result, 600);
    for (std::size_t i = 0; i < leftSamples; ++i)
        ASSERT_EQ(padded[i], mDecoded.samples[mDecoded.samples.size() - leftSamples + i]);
    for (std::size_t i = leftSamples; i < 500; ++i)
        ASSERT_EQ(padded[i], 0);
}

TEST_F(OggReaderTest, ALoopingReadLongerThanTheSoundRepeatsIt)
{
    OggReader reader;
    ASSERT_TRUE(reader.Open("tone.ogg"));
    const int size = static_cast<int>(reader.GetDecodedSize());
    int result = 0;
    // Three full rounds and 40 bytes, so the read has to rewind several times within one call and
    // end 20 samples into the fourth round.
    const auto three = ReadSamples(reader, size * 3 + 40, true, &result);
    EXPECT_EQ(result, size * 3 + 40);
    const std::size_t count = mDecoded.samples.size();
    for (std::size_t i = 0; i < three.size(); ++i)
        ASSERT_EQ(three[i], mDecoded.samples[i % count]) << i;
}

TEST_F(OggReaderTest, RefusesMissingAndDamagedFiles)
{
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    std::string badHeader = mFile;
    // Ogg pages carry a checksum, so a single changed byte is enough to make the page invalid.
    badHeader[40] ^= 0x5a; // inside the identification header
    // The first page takes 58 bytes, 28 for the page header and 30 for the identification header,
    // so a cut at 60 loses the comment and setup headers.
    const Case cases[] = {
        {"not Ogg at all", std::string(500, 'x')},
        {"cut inside the headers", mFile.substr(0, 60)},
        {"a corrupt header", badHeader},
        {"one byte", std::string(1, 'O')},
    };
    for (const Case& c : cases)
    {
        WriteWholeFile("bad.ogg", c.bytes);
        OggReader reader;
        EXPECT_FALSE(reader.Open("bad.ogg")) << c.what;
        EXPECT_FALSE(reader.IsOpen()) << c.what;
        // A reader that did not open gives silence.
        int result = -1;
        // Starting from -1, a result of 0 shows that the reader answered. Looping is on, so this
        // also checks that a closed reader does not keep trying to rewind.
        const auto out = ReadSamples(reader, 64, true, &result);
        EXPECT_EQ(result, 0) << c.what;
        EXPECT_EQ(out[0], 0) << c.what;
    }
    OggReader missing;
    EXPECT_FALSE(missing.Open("nowhere.ogg"));
}

TEST_F(OggReaderTest, ATruncatedFileGivesWhatItHolds)
{
    OggReader reader;
    // Cut three quarters in: the pages before the cut still give their samples.
    ASSERT_TRUE(reader.OpenMemory(mFile.data(), static_cast<std::uint32_t>(mFile.size() * 3 / 4)));
    EXPECT_GT(reader.GetDecodedSize(), 0u);
    EXPECT_LT(reader.GetDecodedSize(), mDecoded.samples.size() * 2);
    int result = 0;
    const int size = static_cast<int>(reader.GetDecodedSize());
    // Asks for 100 bytes more than the reader announces, so the read must run into the end of the
    // shortened data.
    const auto all = ReadSamples(reader, size + 100, false, &result);
    EXPECT_LE(result, size);
    for (int i = 0; i < result / 2; ++i)
        ASSERT_EQ(all[i], mDecoded.samples[i]) << i;
}

TEST_F(OggReaderTest, ALoopingReadOverAHoleEnds)
{
    // The first audio page is gone: decoding meets a hole, and a looping read that is longer
    // than the file must still come to an end with its destination filled.
    std::string damaged = mFile;
    std::vector<std::size_t> pages;
    // Every Ogg page begins with these four characters, so the matches give the page starts; the
    // search resumes after each match.
    for (std::size_t at = damaged.find("OggS"); at != std::string::npos; at = damaged.find("OggS", at + 4))
        pages.push_back(at);
    ASSERT_GE(pages.size(), 4u);
    // Cuts from one page start to the next, so a whole page goes and its neighbours stay intact
    // with valid checksums.
    damaged.erase(pages[2], pages[3] - pages[2]);
    OggReader reader;
    ASSERT_TRUE(reader.OpenMemory(damaged.data(), static_cast<std::uint32_t>(damaged.size())));
    ASSERT_GT(reader.GetDecodedSize(), 0u);
    int result = -1;
    // More than twice the announced size, so the read has to go round and meet the hole again.
    const int bytes = static_cast<int>(reader.GetDecodedSize()) * 2 + 64;
    const auto out = ReadSamples(reader, bytes, true, &result);
    EXPECT_GE(result, 0);
    EXPECT_LE(result, bytes);
    // Whatever the reader did not count must be silence, not the 0x5555 filling.
    for (std::size_t i = static_cast<std::size_t>(result) / 2; i < out.size(); ++i)
        ASSERT_EQ(out[i], 0) << i;
}

TEST_F(OggReaderTest, ALoopingReadThatEndsInsideASampleStillEnds)
{
    // The last byte of 1001 cannot hold a stereo frame, so the decoder gives nothing for it even
    // after a rewind; the read must end with that byte silent instead of rewinding for ever.
    OggReader reader;
    ASSERT_TRUE(reader.Open("tone.ogg"));
    // A char vector, since ReadSamples cannot take an odd count. 1001 bytes are 250 frames of 4
    // and one byte over, and the 0x55 filling shows that the last byte was really set to 0.
    std::vector<char> out(1001, 0x55);
    EXPECT_EQ(reader.Read(out.data(), 1001, true), 1000);
    EXPECT_EQ(std::memcmp(out.data(), mDecoded.samples.data(), 1000), 0);
    EXPECT_EQ(out[1000], 0);
}

TEST(OggMemorySourceTest, CallbacksFollowTheMemory)
{
    const char bytes[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    OggMemorySource source;
    source.data = reinterpret_cast<const unsigned char*>(bytes);
    source.size = 10;

    char out[16] = {};
    // Size and count work as in fread: 12 bytes are wanted and 10 are there, which makes 2 whole
    // items.
    EXPECT_EQ(OggReader::ReadCallback(out, 4, 3, &source), 2u); // 8 of the 10 bytes
    EXPECT_EQ(std::memcmp(out, bytes, 8), 0);
    EXPECT_EQ(OggReader::TellCallback(&source), 8);
    // The 2 bytes left do not fill an item of 4, so nothing is read and the position stays at 8;
    // the next call then gets both as single bytes.
    EXPECT_EQ(OggReader::ReadCallback(out, 4, 1, &source), 0u);
    EXPECT_EQ(OggReader::ReadCallback(out, 1, 5, &source), 2u);
    EXPECT_EQ(OggReader::ReadCallback(out, 0, 5, &source), 0u);
    EXPECT_EQ(OggReader::ReadCallback(out, 5, 0, &source), 0u);
    EXPECT_EQ(OggReader::ReadCallback(nullptr, 1, 1, &source), 0u);
    EXPECT_EQ(OggReader::ReadCallback(out, 1, 1, nullptr), 0u);

    struct Seek
    {
        ogg_int64_t offset;
        int whence;
        int result;
        long position;
    };
    // The rows depend on their order, as each starts where the last one left the source; the reads
    // above left it at 10. From there -3 leads to 7 and 3 back to 10. Refused seeks keep the
    // position: targets before the start or past the end, the unknown whence 99, and an offset too
    // large for the source.
    const Seek seeks[] = {
        {0, SEEK_END, 0, 10},   {-3, SEEK_CUR, 0, 7},  {3, SEEK_CUR, 0, 10},
        {11, SEEK_SET, -1, 10}, {1, SEEK_END, -1, 10}, {-1, SEEK_SET, -1, 10},
        {4, SEEK_SET, 0, 4},    {0, 99, -1, 4},        {ogg_int64_t{1} << 62, SEEK_CUR, -1, 4},
    };
    for (const Seek& s : seeks)
    {
        EXPECT_EQ(OggReader::SeekCallback(&source, s.offset, s.whence), s.result)
            << s.offset << " " << s.whence;
        EXPECT_EQ(OggReader::TellCallback(&source), s.position) << s.offset << " " << s.whence;
    }
    // Without a source the callbacks report failure: -1 here, and 0 items from the read above.
    EXPECT_EQ(OggReader::SeekCallback(nullptr, 0, SEEK_SET), -1);
    EXPECT_EQ(OggReader::TellCallback(nullptr), -1);
    EXPECT_EQ(OggReader::CloseCallback(nullptr), -1);
    EXPECT_EQ(OggReader::CloseCallback(&source), 0);
}

} // namespace
