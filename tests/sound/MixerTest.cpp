// The software mixer of the sound device, driven by hand through the test backend.

#include "PlatformAudio.h"
#include "TestAudio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{

// Only channels and rate vary; the other fields follow from 16-bit samples. Stereo at 44100 Hz
// gives a blockAlign of 4 and 176400 bytes per second.
platform::WaveFormat Pcm(int channels, int rate)
{
    platform::WaveFormat format;
    format.formatTag = platform::kWaveFormatPcm;
    format.channels = static_cast<std::uint16_t>(channels);
    format.samplesPerSec = static_cast<std::uint32_t>(rate);
    format.bitsPerSample = 16;
    format.blockAlign = static_cast<std::uint16_t>(channels * 2);
    format.avgBytesPerSec = format.blockAlign * format.samplesPerSec;
    return format;
}

// Each test gets a freshly reset backend and its own device. Buffers listed in mBuffers are
// released by TearDown, so a test that releases one of them itself must also take it off the list.
class MixerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testplatform::ResetAudio();
        ASSERT_TRUE(platform::CreateSoundDevice(&mDevice));
    }

    void TearDown() override
    {
        // The buffers go first, while the device that made them still exists.
        for (platform::SoundBuffer* buffer : mBuffers)
            buffer->Release();
        // GoogleTest runs TearDown even when an assertion in SetUp failed, so the device may be
        // null here.
        if (mDevice != nullptr)
            mDevice->Release();
        testplatform::ResetAudio();
    }

    // A buffer holding the given samples (interleaved when stereo).
    platform::SoundBuffer* MakeBuffer(const std::vector<std::int16_t>& samples, int channels, int rate)
    {
        platform::SoundBufferDesc desc;
        // All three controls are requested, so the same helper serves the volume, pan and
        // frequency tests.
        desc.flags = platform::kBufferCtrlVolume | platform::kBufferCtrlPan | platform::kBufferCtrlFrequency;
        desc.bufferBytes = static_cast<std::uint32_t>(samples.size() * 2);
        desc.format = Pcm(channels, rate);
        platform::SoundBuffer* buffer = nullptr;
        EXPECT_TRUE(mDevice->CreateSoundBuffer(desc, &buffer));
        if (buffer == nullptr)
            return nullptr;
        // Listed before it is filled, so TearDown releases it even if the test stops early.
        mBuffers.push_back(buffer);
        void* p1 = nullptr;
        void* p2 = nullptr;
        std::uint32_t n1 = 0, n2 = 0;
        EXPECT_TRUE(buffer->Lock(0, desc.bufferBytes, &p1, &n1, &p2, &n2));
        // A lock of the whole buffer from offset 0 does not wrap, so the first region takes all
        // the samples and the second needs no copy.
        std::memcpy(p1, samples.data(), n1);
        buffer->Unlock(p1, n1, p2, n2);
        return buffer;
    }

    // Looks at the playing bit alone and ignores the other status bits.
    bool IsPlaying(platform::SoundBuffer* buffer)
    {
        std::uint32_t status = 0;
        EXPECT_TRUE(buffer->GetStatus(&status));
        return (status & platform::kStatusPlaying) != 0;
    }

    // The position is in bytes, not frames: 100 mono frames played give 200. The write position is
    // fetched but not used.
    std::uint32_t PlayCursor(platform::SoundBuffer* buffer)
    {
        std::uint32_t play = 0, write = 0;
        EXPECT_TRUE(buffer->GetCurrentPosition(&play, &write));
        return play;
    }

    platform::SoundDevice* mDevice = nullptr;
    std::vector<platform::SoundBuffer*> mBuffers;
};

// With a step other than 0 neighbouring samples differ, so a skipped or repeated frame shows up as
// a wrong value. The caller keeps the values within 16 bits: Ramp(300, -150, 1) runs from -150 to
// 149.
std::vector<std::int16_t> Ramp(int count, int start, int step)
{
    std::vector<std::int16_t> samples(count);
    for (int i = 0; i < count; ++i)
        samples[i] = static_cast<std::int16_t>(start + i * step);
    return samples;
}

TEST_F(MixerTest, RefusesBuffersItCannotMix)
{
    struct Case
    {
        const char* what;
        int channels, bits, rate;
        std::uint32_t bytes;
    };
    // The two rates lie just outside 100 to 100000. In the three-channel row 600 bytes are exactly
    // 100 frames of 6 bytes, so the size gives no reason to refuse it.
    const Case cases[] = {
        {"size 0", 1, 16, 44100, 0},
        {"three channels", 3, 16, 44100, 600},
        {"8-bit samples", 1, 8, 44100, 100},
        {"rate below 100 Hz", 1, 16, 99, 100},
        {"rate above 100 kHz", 2, 16, 100001, 100},
    };
    for (const Case& c : cases)
    {
        platform::SoundBufferDesc desc;
        desc.bufferBytes = c.bytes;
        desc.format = Pcm(c.channels, c.rate);
        // Set after Pcm, which writes 16; blockAlign keeps the value for two-byte samples.
        desc.format.bitsPerSample = static_cast<std::uint16_t>(c.bits);
        // Starts as a non-null dummy that is never dereferenced, so the null check below proves
        // that a refused call clears the output pointer.
        platform::SoundBuffer* buffer = reinterpret_cast<platform::SoundBuffer*>(&desc);
        EXPECT_FALSE(mDevice->CreateSoundBuffer(desc, &buffer)) << c.what;
        EXPECT_EQ(buffer, nullptr) << c.what;
    }
}

TEST_F(MixerTest, NewBufferIsStoppedSilentAndAtTheStart)
{
    platform::SoundBufferDesc desc;
    desc.bufferBytes = 4000;
    desc.format = Pcm(2, 44100);
    platform::SoundBuffer* buffer = nullptr;
    ASSERT_TRUE(mDevice->CreateSoundBuffer(desc, &buffer));
    // Made without MakeBuffer, because the point is the content before anything is written; it
    // therefore has to be listed by hand.
    mBuffers.push_back(buffer);
    EXPECT_FALSE(IsPlaying(buffer));
    EXPECT_EQ(PlayCursor(buffer), 0u);
    ASSERT_TRUE(buffer->Play(0));
    // 4000 bytes at 4 bytes a frame are 1000 frames, so this mix covers the whole buffer once.
    for (std::int16_t s : testplatform::MixAudio(1000))
        ASSERT_EQ(s, 0);
}

TEST_F(MixerTest, LockWrapsIntoTwoRegionsAndChecksItsRange)
{
    platform::SoundBuffer* buffer = MakeBuffer(std::vector<std::int16_t>(50), 1, 44100); // 100 bytes
    ASSERT_NE(buffer, nullptr);
    void* p1 = nullptr;
    void* p2 = nullptr;
    std::uint32_t n1 = 0, n2 = 0;
    // 80 + 30 runs 10 bytes past the end of the 100: the first region gets the 20 bytes up to the
    // end, the second the 10 from the start.
    ASSERT_TRUE(buffer->Lock(80, 30, &p1, &n1, &p2, &n2));
    EXPECT_EQ(n1, 20u);
    EXPECT_EQ(n2, 10u);
    // The second region begins at the start of the buffer, so the distance between the pointers
    // equals the lock offset.
    EXPECT_EQ(static_cast<std::uint8_t*>(p1) - static_cast<std::uint8_t*>(p2), 80);
    buffer->Unlock(p1, n1, p2, n2);

    // p2 and n2 still hold the values of the wrapped lock, so the checks show that a lock without
    // a wrap resets them.
    ASSERT_TRUE(buffer->Lock(10, 20, &p1, &n1, &p2, &n2));
    EXPECT_EQ(n1, 20u);
    EXPECT_EQ(p2, nullptr);
    EXPECT_EQ(n2, 0u);

    // Refused are an empty range, one longer than the buffer, and an offset just past the last
    // byte, which is 99.
    EXPECT_FALSE(buffer->Lock(0, 0, &p1, &n1, &p2, &n2));
    EXPECT_FALSE(buffer->Lock(0, 101, &p1, &n1, &p2, &n2));
    EXPECT_FALSE(buffer->Lock(100, 1, &p1, &n1, &p2, &n2));
}

TEST_F(MixerTest, PlayOnceGivesTheSamplesThenStopsAndRewinds)
{
    const auto samples = Ramp(300, -150, 1);
    platform::SoundBuffer* buffer = MakeBuffer(samples, 1, 44100);
    ASSERT_NE(buffer, nullptr);
    ASSERT_TRUE(buffer->Play(0));
    EXPECT_TRUE(IsPlaying(buffer)); // at once, before any mix

    const auto first = testplatform::MixAudio(100);
    EXPECT_EQ(PlayCursor(buffer), 200u);
    // 200 samples are left, so half of these 400 frames must be sound and the other half silence.
    const auto rest = testplatform::MixAudio(400);
    for (int i = 0; i < 100; ++i)
    {
        // The mix is interleaved stereo, and a mono sample goes to both sides at full level.
        ASSERT_EQ(first[2 * i], samples[i]);
        ASSERT_EQ(first[2 * i + 1], samples[i]);
    }
    for (int i = 0; i < 400; ++i)
        ASSERT_EQ(rest[2 * i], i < 200 ? samples[100 + i] : 0) << i;
    EXPECT_FALSE(IsPlaying(buffer));
    // Reaching the end puts the position back to 0, whereas Stop leaves it alone, as the looping
    // test shows.
    EXPECT_EQ(PlayCursor(buffer), 0u);
}

TEST_F(MixerTest, LoopingWrapsToTheStartAndStopKeepsThePosition)
{
    // The left samples are odd and the right ones even, so swapped sides would be noticed.
    const auto samples = Ramp(2 * 64, 1, 1); // stereo, 64 frames
    platform::SoundBuffer* buffer = MakeBuffer(samples, 2, 44100);
    ASSERT_NE(buffer, nullptr);
    ASSERT_TRUE(buffer->Play(platform::kPlayLooping));
    const auto mixed = testplatform::MixAudio(200);
    for (int i = 0; i < 200; ++i)
    {
        ASSERT_EQ(mixed[2 * i], samples[2 * (i % 64)]);
        ASSERT_EQ(mixed[2 * i + 1], samples[2 * (i % 64) + 1]);
    }
    EXPECT_TRUE(IsPlaying(buffer));
    // 200 frames are three rounds of 64 and 8 more, so the cursor stands at 8 * 4 = 32 bytes.
    EXPECT_EQ(PlayCursor(buffer), (200u % 64u) * 4u);

    // Playing again only replaces the loop flag: the voice goes on where it is and ends.
    ASSERT_TRUE(buffer->Play(0));
    EXPECT_EQ(PlayCursor(buffer), (200u % 64u) * 4u);
    ASSERT_TRUE(buffer->Stop());
    EXPECT_FALSE(IsPlaying(buffer));
    EXPECT_EQ(PlayCursor(buffer), (200u % 64u) * 4u);
    // After Stop the rewind has to be asked for.
    ASSERT_TRUE(buffer->SetCurrentPosition(0));
    EXPECT_EQ(PlayCursor(buffer), 0u);
}

TEST_F(MixerTest, VolumeAndPanScaleTheSides)
{
    // A constant level makes the result independent of the position, so the cases can follow one
    // another without a rewind.
    const std::vector<std::int16_t> loud(4000, 20000);
    platform::SoundBuffer* buffer = MakeBuffer(loud, 1, 44100);
    ASSERT_NE(buffer, nullptr);
    struct Case
    {
        long volume, pan;
        double left, right; // expected gains
    };
    // Volume and pan count hundredths of a decibel, so the gain is 10^(value / 2000): -600 gives
    // about 0.501, or 10024 of 20000. A positive pan lowers the left side and a negative one the
    // right; the other side stays at full level. At the 10000 limits the formula would leave 0.2
    // of 20000, which the tolerance of 1 does not tell from 0.
    const Case cases[] = {
        {0, 0, 1.0, 1.0},      {-600, 0, std::pow(10.0, -0.3), std::pow(10.0, -0.3)},
        {0, 2000, 0.1, 1.0},   {0, -1000, 1.0, std::pow(10.0, -0.5)},
        {-10000, 0, 0.0, 0.0}, {0, 10000, 0.0, 1.0},
        {0, -10000, 1.0, 0.0},
    };
    ASSERT_TRUE(buffer->Play(platform::kPlayLooping));
    for (const Case& c : cases)
    {
        // Both values are set in each case, so nothing carries over from the one before.
        ASSERT_TRUE(buffer->SetVolume(c.volume));
        ASSERT_TRUE(buffer->SetPan(c.pan));
        const auto mixed = testplatform::MixAudio(16);
        EXPECT_NEAR(mixed[0], 20000 * c.left, 1.0) << c.volume << " " << c.pan;
        EXPECT_NEAR(mixed[1], 20000 * c.right, 1.0) << c.volume << " " << c.pan;
    }
    // Volume can only attenuate, so 1 is already out of range. The other values also lie one step
    // beyond their limits.
    EXPECT_FALSE(buffer->SetVolume(1));
    EXPECT_FALSE(buffer->SetVolume(-10001));
    EXPECT_FALSE(buffer->SetPan(10001));
    EXPECT_FALSE(buffer->SetFrequency(99));
    EXPECT_FALSE(buffer->SetFrequency(100001));
}

TEST_F(MixerTest, FrequencyResamplesToTheMixRate)
{
    // A 22050 Hz ramp plays at half speed: every second output frame lies between two inputs.
    const auto samples = Ramp(1000, 0, 10);
    platform::SoundBuffer* buffer = MakeBuffer(samples, 1, 22050);
    ASSERT_NE(buffer, nullptr);
    ASSERT_TRUE(buffer->Play(0));
    // The inputs rise by 10 and each output frame advances by half an input, so the outputs rise
    // by 5: frame 3 lies between 10 and 20 and gives 15.
    auto mixed = testplatform::MixAudio(100);
    for (int i = 0; i < 100; ++i)
        ASSERT_NEAR(mixed[2 * i], i * 5, 1) << i;
    // 100 output frames use up 50 input frames of 2 bytes.
    EXPECT_EQ(PlayCursor(buffer), 100u);

    // Doubled, it skips every other frame and ends after half the buffer's frames.
    ASSERT_TRUE(buffer->SetFrequency(44100));
    ASSERT_TRUE(buffer->SetCurrentPosition(0));
    ASSERT_TRUE(buffer->SetFrequency(88200));
    mixed = testplatform::MixAudio(600);
    // Each output frame advances by two whole inputs, so no interpolation is involved and the
    // values must match exactly. The 1000 inputs last for 500 outputs, and frame 550 is already
    // silent.
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ(mixed[2 * i], samples[2 * i]) << i;
    EXPECT_EQ(mixed[2 * 550], 0);
    EXPECT_FALSE(IsPlaying(buffer));
}

TEST_F(MixerTest, DuplicatesShareTheMemoryButNotThePosition)
{
    const auto samples = Ramp(400, 100, 3);
    platform::SoundBuffer* original = MakeBuffer(samples, 1, 44100);
    ASSERT_NE(original, nullptr);
    // Set before the duplication, so that the copy can be seen to take it over.
    ASSERT_TRUE(original->SetVolume(-600));
    ASSERT_TRUE(original->Play(platform::kPlayLooping));
    // Moves the original 50 frames on, so a shared position would not read as 0 in the copy.
    testplatform::MixAudio(50);

    platform::SoundBuffer* copy = nullptr;
    ASSERT_TRUE(mDevice->DuplicateSoundBuffer(original, &copy));
    EXPECT_FALSE(IsPlaying(copy));
    EXPECT_EQ(PlayCursor(copy), 0u);
    // A write through the original shows in the copy.
    void* p1 = nullptr;
    void* p2 = nullptr;
    std::uint32_t n1 = 0, n2 = 0;
    ASSERT_TRUE(original->Lock(0, 2, &p1, &n1, &p2, &n2));
    // Replaces the first sample, which was 100.
    const std::int16_t marker = 12345;
    std::memcpy(p1, &marker, 2);
    original->Unlock(p1, n1, p2, n2);

    // With the original stopped, the mix holds the copy alone.
    ASSERT_TRUE(original->Stop());
    ASSERT_TRUE(copy->Play(0));
    // Two frames are taken, which leaves the copy at sample 2 for the check after the original is
    // gone.
    const auto mixed = testplatform::MixAudio(2);
    EXPECT_NEAR(mixed[0], marker * std::pow(10.0, -0.3), 1.0); // the copy took the volume too

    // The memory outlives the original.
    original->Release();
    // The original is the first and only entry; left in the list, it would be released again by
    // TearDown.
    mBuffers.erase(mBuffers.begin());
    const auto later = testplatform::MixAudio(1);
    EXPECT_NEAR(later[0], samples[2] * std::pow(10.0, -0.3), 1.0);
    copy->Release();
}

TEST_F(MixerTest, VoicesAreSummedAndClamped)
{
    platform::SoundBuffer* a = MakeBuffer(std::vector<std::int16_t>(100, 20000), 1, 44100);
    platform::SoundBuffer* b = MakeBuffer(std::vector<std::int16_t>(100, 20000), 1, 44100);
    platform::SoundBuffer* c = MakeBuffer(std::vector<std::int16_t>(100, -5000), 1, 44100);
    ASSERT_TRUE(a && b && c);
    ASSERT_TRUE(a->Play(0));
    ASSERT_TRUE(c->Play(0));
    // 20000 - 5000 = 15000.
    EXPECT_EQ(testplatform::MixAudio(1)[0], 15000);
    ASSERT_TRUE(b->Play(0));
    // The full sum is 35000, above the 16-bit limit. Clamping a + b before adding c would give
    // 27767 instead.
    EXPECT_EQ(testplatform::MixAudio(1)[0], 32767);
}

// Does not use the fixture, because the failures must be planned before the device is created and
// MixerTest creates one in SetUp.
TEST(MixerDeviceTest, PlannedFailuresAndAMissingDevice)
{
    testplatform::ResetAudio();
    testplatform::SetAudioDeviceFails(true);
    platform::SoundDevice* device = nullptr;
    EXPECT_FALSE(platform::CreateSoundDevice(&device));
    EXPECT_EQ(device, nullptr);
    EXPECT_FALSE(testplatform::AudioDeviceOpen());
    // Mixing without a device still returns samples, all of them 0.
    for (std::int16_t s : testplatform::MixAudio(10))
        EXPECT_EQ(s, 0);

    testplatform::ResetAudio();
    testplatform::AudioFaults faults;
    faults.cooperativeLevel = true;
    // One duplicate may succeed and the next one fails.
    faults.duplicatesLeft = 1;
    testplatform::SetAudioFaults(faults);
    ASSERT_TRUE(platform::CreateSoundDevice(&device));
    EXPECT_TRUE(testplatform::AudioDeviceOpen());
    EXPECT_FALSE(device->SetCooperativeLevel(nullptr, platform::CooperativeLevel::Priority));

    platform::SoundBufferDesc desc;
    desc.bufferBytes = 64;
    desc.format = Pcm(1, 44100);
    platform::SoundBuffer* buffer = nullptr;
    ASSERT_TRUE(device->CreateSoundBuffer(desc, &buffer));
    platform::SoundBuffer* first = nullptr;
    platform::SoundBuffer* second = nullptr;
    EXPECT_TRUE(device->DuplicateSoundBuffer(buffer, &first));
    EXPECT_FALSE(device->DuplicateSoundBuffer(buffer, &second));
    EXPECT_EQ(second, nullptr);

    // The primary buffer is described by its flag alone; its format is set afterwards through
    // SetFormat.
    platform::SoundBufferDesc primaryDesc;
    primaryDesc.flags = platform::kBufferPrimary;
    platform::SoundBuffer* primary = nullptr;
    ASSERT_TRUE(device->CreateSoundBuffer(primaryDesc, &primary));
    EXPECT_TRUE(primary->SetFormat(Pcm(2, 44100)));
    primary->Release();

    // Taken after the primary buffer is gone, so the difference below comes from the buffer and
    // its duplicate. Each counts as one, although they share their samples.
    const int live = testplatform::LiveSoundBuffers();
    first->Release();
    buffer->Release();
    EXPECT_EQ(testplatform::LiveSoundBuffers(), live - 2);
    device->Release();
    EXPECT_FALSE(testplatform::AudioDeviceOpen());
    testplatform::ResetAudio();
}

} // namespace
