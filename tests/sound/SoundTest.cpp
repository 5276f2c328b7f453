// Sounds on the test device: channels, static and streamed playing, volume, pan, speed and
// fades, all measured on the mixed samples.

#include "OggFixture.h"
#include "SoundLevels.h"

#include "App/TimerManager.h"
#include "File/FileSysManager.h"
#include "Sound/Sound.h"
#include "TestAudio.h"
#include "TestSupport.h"
#include "TestWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{

// These tests use the device directly, without a manager or its thread. They take the mixed output
// in steps and refill streams themselves through StreamStep, which makes the timing repeatable.
class SoundTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testplatform::ResetAudio();
        testplatform::ResetClock();
        mFiles = std::make_unique<FileSysManager>();
        mTimer = std::make_unique<TimerManager>();
        ASSERT_TRUE(platform::CreateSoundDevice(&mDevice));
    }

    void TearDown() override
    {
        // The sounds hold buffers of the device, so they go before it is released.
        mSounds.clear();
        mDevice->Release();
        testplatform::ResetAudio();
    }

    // A mono file of the given length, written to the working folder; its decoded samples.
    const std::vector<std::int16_t>& MakeFile(const std::string& name, int frames, int rate = kRate,
                                              int channels = 1)
    {
        const std::string bytes = EncodeOgg(TestSignal(frames, channels, rate), channels, rate);
        WriteWholeFile(name, bytes);
        // References into a std::map stay valid when other files are added. Making the same name
        // again replaces the samples behind an earlier reference.
        mDecoded[name] = DecodeOgg(bytes).samples;
        return mDecoded[name];
    }

    // A sound at full loudness (the list's defaults leave it silent).
    Sound* MakeSound(const std::string& file, int type, int cache)
    {
        // The fixture owns the sound. The pointer handed out stays valid as the vector grows,
        // because only the unique_ptr moves.
        mSounds.push_back(std::make_unique<Sound>(mDevice, file, type, cache));
        Sound* sound = mSounds.back().get();
        sound->SetVolume(1.0f, 1.0f, 1.0f);
        sound->SetMasterVolume(1.0f);
        return sound;
    }

    // The left output of the next frames.
    static std::vector<std::int16_t> MixLeft(int frames)
    {
        const auto mixed = testplatform::MixAudio(frames);
        std::vector<std::int16_t> left(static_cast<std::size_t>(frames));
        for (int i = 0; i < frames; ++i)
            left[i] = mixed[2 * i];
        return left;
    }

    // One stream step after a frame of the given length.
    void StreamStep(Sound* sound, double frameSeconds)
    {
        // The order matters: the timer has to see the advanced clock before the stream is updated,
        // or a fade would use the previous frame's time. The audio itself does not move here; only
        // mixing consumes samples.
        testplatform::AdvanceSeconds(frameSeconds);
        mTimer->Update();
        sound->UpdateStream();
    }

    std::unique_ptr<FileSysManager> mFiles;
    std::unique_ptr<TimerManager> mTimer;
    platform::SoundDevice* mDevice = nullptr;
    std::vector<std::unique_ptr<Sound>> mSounds;
    // Decoded samples by file name, the reference for the comparisons.
    std::map<std::string, std::vector<std::int16_t>> mDecoded;
};

TEST(SoundCurveTest, VolumeToAttenuation)
{
    struct Case
    {
        float volume;
        long attenuation;
    };
    // The curve is not linear gain: volume 0.5 gives -512, that is -5.12 dB, a factor of about
    // 0.555. NaN has to end up silent, although it compares false with both ends of the range.
    const Case cases[] = {
        {0.0f, -10000},
        {0.5f, -512},
        {0.9f, -73},
        {1.0f, 0},
        // Outside the range the volume is held to it.
        {-0.5f, -10000},
        {1.2f, 0},
        {std::nanf(""), -10000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sound::VolumeToAttenuation(c.volume), c.attenuation) << c.volume;
    // Louder is never quieter.
    for (int i = 1; i <= 255; ++i)
        ASSERT_GE(Sound::VolumeToAttenuation(i / 255.0f), Sound::VolumeToAttenuation((i - 1) / 255.0f));
}

TEST_F(SoundTest, AStaticSoundPlaysOnEveryChannelAndNoMore)
{
    const auto& decoded = MakeFile("click.ogg", 3000);
    Sound* sound = MakeSound("click.ogg", 0, 3);
    ASSERT_TRUE(sound->IsEnabled());
    EXPECT_EQ(sound->GetChannelCount(), 3);
    EXPECT_EQ(sound->Play(false), 0);
    EXPECT_EQ(sound->Play(false), 1);
    EXPECT_EQ(sound->Play(false), 2);
    // All three channels are busy, so the fourth play is refused and no running voice is cut.
    EXPECT_EQ(sound->Play(false), -1);
    for (std::uint16_t c = 0; c < 3; ++c)
        EXPECT_TRUE(sound->IsPlaying(c));

    // Three voices started together sum (held to 16 bits).
    const auto mixed = MixLeft(4000);
    // A decoded sample of 12000 would sum to 36000 and is held to 32767.
    for (std::size_t i = 0; i < decoded.size(); ++i)
        ASSERT_NEAR(mixed[i], std::clamp(3 * decoded[i], -32768, 32767), 1) << i;
    for (std::size_t i = decoded.size(); i < mixed.size(); ++i)
        ASSERT_EQ(mixed[i], 0);

    // Each ended at the end of its data, rewound: the next play starts from the beginning.
    for (std::uint16_t c = 0; c < 3; ++c)
        EXPECT_FALSE(sound->IsPlaying(c));
    // Channel 0 is free again and is handed out first.
    EXPECT_EQ(sound->Play(false), 0);
    const auto again = MixLeft(100);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(again[i], decoded[i]);
}

TEST_F(SoundTest, VolumePanAndSpeedOnTheMix)
{
    const auto& decoded = MakeFile("tone.ogg", 8000);
    Sound* sound = MakeSound("tone.ogg", 0, 1);
    struct Case
    {
        float channel, master, pan;
        double left, right;
    };
    // About 0.555. The pan uses the same curve: at 0.5 the right stays full and the left drops to
    // this factor.
    const double half = Gain(-512);
    const Case cases[] = {
        {1.0f, 1.0f, 0.0f, 1.0, 1.0},  {0.5f, 1.0f, 0.0f, half, half}, {1.0f, 0.5f, 0.0f, half, half},
        {1.0f, 1.0f, 0.5f, half, 1.0}, {1.0f, 1.0f, -1.0f, 1.0, 0.0},  {0.0f, 1.0f, 0.0f, 0.0, 0.0},
        {1.0f, 1.0f, 2.0f, 0.0, 1.0}, // pan held to the right
        {1.5f, 1.0f, 0.0f, 1.0, 1.0}, // a volume above 1 plays at full instead of failing
    };
    for (const Case& c : cases)
    {
        ASSERT_TRUE(sound->SetVolume(0, c.channel, 1.0f, 1.0f));
        sound->SetMasterVolume(c.master);
        sound->SetPan(c.pan);
        ASSERT_EQ(sound->Play(false), 0) << c.channel << " " << c.master << " " << c.pan;
        // Mixes exactly the length of the file, so the voice ends by itself. The next case relies
        // on that to get channel 0 again.
        const auto mixed = testplatform::MixAudio(static_cast<int>(decoded.size()));
        for (std::size_t i = 0; i < decoded.size(); i += 7)
        {
            ASSERT_NEAR(mixed[2 * i], decoded[i] * c.left, 1.0) << i;
            ASSERT_NEAR(mixed[2 * i + 1], decoded[i] * c.right, 1.0) << i;
        }
        EXPECT_FALSE(sound->IsPlaying(0));
    }

    // Twice the file's rate skips every other sample and ends in half the time.
    sound->SetPan(0.0f);
    // The last case left the channel and the master at full loudness, so the samples can be
    // compared exactly from here on.
    sound->SetSpeed(2.0f);
    ASSERT_EQ(sound->Play(false), 0);
    const auto fast = MixLeft(static_cast<int>(decoded.size()));
    for (std::size_t i = 0; i < decoded.size() / 2; ++i)
        ASSERT_EQ(fast[i], decoded[2 * i]) << i;
    // 8000 samples at double speed last 4000 frames; frame 4010 is already silent.
    EXPECT_EQ(fast[decoded.size() / 2 + 10], 0);
}

TEST_F(SoundTest, SpeedIsRelativeToTheFilesOwnRate)
{
    const auto& decoded = MakeFile("low.ogg", 4000, 22050);
    Sound* sound = MakeSound("low.ogg", 0, 1);
    // Speed 1 means 22050 Hz for this file. If it meant the device's 44100 Hz, sample i would be
    // heard at frame i instead of frame 2 * i.
    sound->SetSpeed(1.0f);
    ASSERT_EQ(sound->Play(false), 0);
    // At the file's pitch each input sample covers two output frames.
    const auto mixed = MixLeft(8000);
    for (std::size_t i = 0; i < decoded.size(); ++i)
        ASSERT_EQ(mixed[2 * i], decoded[i]) << i;
}

TEST_F(SoundTest, AStreamLoopsSeamlesslyAcrossItsRefills)
{
    // 2 s of mono: longer than the ring, so the refills carry it across the loop point.
    const auto& decoded = MakeFile("music.ogg", 2 * kRate);
    ASSERT_GT(decoded.size() * 2, Sound::kStreamBytes);
    Sound* sound = MakeSound("music.ogg", 1, 1);
    ASSERT_TRUE(sound->IsStreamed());
    ASSERT_EQ(sound->Play(true), 0);

    std::vector<std::int16_t> heard;
    const int step = kRate / 20; // the stream thread's 50 ms
    // Gives 2205 frames.
    while (heard.size() < decoded.size() * 2 + kRate)
    {
        const auto part = MixLeft(step);
        heard.insert(heard.end(), part.begin(), part.end());
        StreamStep(sound, 0.016);
    }
    // 220500 samples are heard, so the loop point is crossed twice, at 88200 and at 176400. A gap
    // or a repeated block at either would shift the samples that follow.
    for (std::size_t i = 0; i < heard.size(); ++i)
        ASSERT_EQ(heard[i], decoded[i % decoded.size()]) << i;
    EXPECT_TRUE(sound->IsPlaying(0));
}

TEST_F(SoundTest, AStreamThatDoesNotLoopStopsAtItsEndAndReplaysFromTheStart)
{
    const auto& decoded = MakeFile("jingle.ogg", kRate * 3 / 2);
    Sound* sound = MakeSound("jingle.ogg", 1, 1);
    ASSERT_EQ(sound->Play(false), 0);
    const int step = kRate / 20;
    int steps = 0;
    std::vector<std::int16_t> heard;
    // The step limit keeps the test from hanging if the stream never stops.
    while (sound->IsPlaying(0) && steps < 100)
    {
        const auto part = MixLeft(step);
        heard.insert(heard.end(), part.begin(), part.end());
        StreamStep(sound, 0.016);
        ++steps;
    }
    EXPECT_FALSE(sound->IsPlaying(0));
    // Stopped once its data had been written out, within a step of its end.
    EXPECT_GE(heard.size() + 2 * step, decoded.size());
    // With 66150 samples in the file and steps of 2205, the stream has to stop after 61740 to
    // 68355 samples.
    EXPECT_LE(heard.size(), decoded.size() + step);
    // The stop may come a little before or after the last sample, so only the part both have is
    // compared.
    for (std::size_t i = 0; i < std::min(heard.size(), decoded.size()); ++i)
        ASSERT_EQ(heard[i], decoded[i]) << i;

    // By now the ring holds data from late in the file, so the new play has to fill it again from
    // the beginning.
    ASSERT_EQ(sound->Play(false), 0);
    const auto again = MixLeft(step);
    for (int i = 0; i < step; ++i)
        ASSERT_EQ(again[i], decoded[i]) << i;
}

TEST_F(SoundTest, FadesOfAStreamFollowTheFrameTime)
{
    const auto& decoded = MakeFile("ambience.ogg", 2 * kRate);
    Sound* sound = MakeSound("ambience.ogg", 1, 1);
    const int step = kRate / 20;
    std::size_t at = 0;
    // Loudness of the next step, as a factor of the decoded signal (a least-squares fit).
    auto expectGain = [&](double gain, const char* what)
    {
        const auto part = MixLeft(step);
        double cross = 0.0, power = 0.0;
        for (int i = 0; i < step; ++i)
        {
            const double reference = decoded[(at + i) % decoded.size()];
            cross += part[i] * reference;
            power += reference * reference;
        }
        // Moves on even when the step was silent, because a stream at level 0 still plays through
        // its samples. Without this the reference would be out of step with the output.
        at += step;
        EXPECT_NEAR(cross / power, gain, 0.01) << what;
    };

    // Frames of 0.02 s move the level by 0.5 per step: a fade-in takes two steps.
    ASSERT_EQ(sound->PlayFadeIn(true), 0);
    // The fade-in starts at level 0 and rises only when the stream is updated, so the first step
    // has no sound at all.
    expectGain(0.0, "silent at the start");
    StreamStep(sound, 0.02);
    expectGain(Gain(-512), "half way");
    StreamStep(sound, 0.02);
    expectGain(1.0, "faded in");
    // The level is held at 1 once the fade-in is complete.
    StreamStep(sound, 0.02);
    expectGain(1.0, "stays");

    // A fade-out: half, silent, then stopped and rewound.
    sound->FadeOut();
    StreamStep(sound, 0.02);
    expectGain(Gain(-512), "fading out");
    StreamStep(sound, 0.02);
    expectGain(0.0, "silent");
    // Reaching silence does not stop the stream yet; the update after that does.
    EXPECT_TRUE(sound->IsPlaying(0));
    StreamStep(sound, 0.02);
    EXPECT_FALSE(sound->IsPlaying(0));

    // With frames of 0.005 s the same fade-out takes four times as many steps.
    ASSERT_EQ(sound->Play(true), 0);
    at = 0;
    sound->FadeOut();
    int steps = 0;
    while (sound->IsPlaying(0) && steps < 100)
    {
        MixLeft(step);
        StreamStep(sound, 0.005);
        ++steps;
    }
    // A frame of 0.005 s moves the level by 0.125, so silence takes eight steps and the stop one
    // more. The tolerance of one allows for rounding in the frame times.
    EXPECT_NEAR(steps, 9, 1);
}

TEST_F(SoundTest, StaticSoundsDoNotFade)
{
    const auto& decoded = MakeFile("pop.ogg", 4000);
    Sound* sound = MakeSound("pop.ogg", 0, 2);
    // The static sound starts silent like a stream would, but no update raises its level, so it
    // stays silent.
    ASSERT_EQ(sound->PlayFadeIn(false), 0);
    StreamStep(sound, 0.02);
    for (std::int16_t s : MixLeft(1000))
        ASSERT_EQ(s, 0);
    sound->StopAll();

    // A normal play brings back the full level after the silent fade-in.
    ASSERT_EQ(sound->Play(false), 0);
    sound->FadeOut();
    StreamStep(sound, 0.02);
    // Two frames of 0.02 s would have silenced a stream; the static sound has to come out
    // unchanged.
    StreamStep(sound, 0.02);
    const auto loud = MixLeft(1000);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(loud[i], decoded[i]);
}

TEST_F(SoundTest, StopRewindsAStreamForTheNextPlay)
{
    const auto& decoded = MakeFile("loop.ogg", 2 * kRate);
    Sound* sound = MakeSound("loop.ogg", 1, 1);
    ASSERT_EQ(sound->Play(true), 0);
    // 30 steps are 1.5 seconds, by which time the stream is well past its beginning.
    for (int i = 0; i < 30; ++i)
    {
        MixLeft(kRate / 20);
        StreamStep(sound, 0.016);
    }
    sound->Stop(0);
    EXPECT_FALSE(sound->IsPlaying(0));
    // Stopping a stream that is already stopped changes nothing.
    sound->StopAll();
    sound->StopAll();
    ASSERT_EQ(sound->Play(true), 0);
    std::vector<std::int16_t> heard;
    // 40 steps of 2205 frames are 88200, exactly one pass through the file. That is longer than
    // the ring, so this also shows that the refills after the restart continue from the right
    // place.
    for (int i = 0; i < 40; ++i)
    {
        const auto part = MixLeft(kRate / 20);
        heard.insert(heard.end(), part.begin(), part.end());
        StreamStep(sound, 0.016);
    }
    for (std::size_t i = 0; i < heard.size(); ++i)
        ASSERT_EQ(heard[i], decoded[i % decoded.size()]) << i;
}

TEST_F(SoundTest, SoundsThatCannotPlayAreDisabled)
{
    MakeFile("three.ogg", 2000, kRate, 3);
    WriteWholeFile("empty.ogg", EncodeOgg({}, 1, kRate));
    WriteWholeFile("garbage.ogg", std::string(300, 'g'));
    MakeFile("fine.ogg", 2000);
    struct Case
    {
        const char* what;
        const char* file;
        int type;
        bool bufferFails;
    };
    const Case cases[] = {
        {"missing file", "absent.ogg", 0, false},       {"not Ogg Vorbis", "garbage.ogg", 0, false},
        {"three channels", "three.ogg", 0, false},      {"three channels, streamed", "three.ogg", 1, false},
        {"no samples", "empty.ogg", 0, false},          {"buffer refused", "fine.ogg", 0, true},
        {"stream buffer refused", "fine.ogg", 1, true},
    };
    // Taken before the loop so that each case can show it left no buffer behind.
    const int liveBefore = testplatform::LiveSoundBuffers();
    for (const Case& c : cases)
    {
        // A fresh set of faults for each case, so a refused buffer does not carry over to the
        // next.
        testplatform::AudioFaults faults;
        faults.createBuffer = c.bufferFails;
        testplatform::SetAudioFaults(faults);
        ::testing::internal::CaptureStderr();
        Sound sound(mDevice, c.file, c.type, 2);
        const std::string told = ::testing::internal::GetCapturedStderr();
        // One line on standard error that names the file.
        EXPECT_EQ(told.rfind(std::string(c.file) + ": ", 0), 0u) << c.what << ": " << told;
        // The first line break has to be the last character, which means exactly one line.
        EXPECT_EQ(told.find('\n'), told.size() - 1) << c.what << ": " << told;
        EXPECT_FALSE(sound.IsEnabled()) << c.what;
        EXPECT_EQ(sound.Play(true), -1) << c.what;
        EXPECT_EQ(sound.PlayFadeIn(true), -1) << c.what;
        EXPECT_FALSE(sound.IsPlaying(0)) << c.what;
        // -1 is the answer for a channel that does not exist; a real volume lies between 0 and 1
        // elsewhere in these tests.
        EXPECT_EQ(sound.GetChannelVolume(0), -1.0f) << c.what;
        EXPECT_FALSE(sound.IsStreamed()) << c.what;
        // On a disabled sound these calls must do nothing and must not fail.
        sound.SetSpeed(2.0f);
        sound.SetPan(1.0f);
        sound.StopAll();
        sound.UpdateStream();
        // Checked while the sound still exists: a sound that failed to load holds no buffer even
        // before its destructor runs.
        EXPECT_EQ(testplatform::LiveSoundBuffers(), liveBefore) << c.what;
    }
    testplatform::ResetAudio();
    for (std::int16_t s : testplatform::MixAudio(100))
        ASSERT_EQ(s, 0);
}

TEST_F(SoundTest, ChannelCounts)
{
    MakeFile("fx.ogg", 2000);
    MakeFile("song.ogg", 2000);
    struct Case
    {
        const char* file;
        int type, cache, channels;
    };
    // Zero and negative counts become one channel, and large ones are cut to kMaxChannels.
    const Case cases[] = {
        {"fx.ogg", 0, 0, 1},   {"fx.ogg", 0, -1, 1},
        {"fx.ogg", 0, 5, 5},   {"fx.ogg", 0, 1000, Sound::kMaxChannels},
        {"song.ogg", 1, 3, 1}, // a stream's ring has one cursor
    };
    for (const Case& c : cases)
    {
        Sound sound(mDevice, c.file, c.type, c.cache);
        EXPECT_EQ(sound.GetChannelCount(), c.channels) << c.cache;
        int played = 0;
        // Nothing is mixed in between, so no voice ends and frees its channel. The second
        // condition ends the loop one play past the expected count, which is enough to fail the
        // check.
        while (sound.Play(false) != -1 && played <= c.channels)
            ++played;
        EXPECT_EQ(played, c.channels) << c.cache;
    }

    // Duplicates that fail leave the channels that exist.
    testplatform::AudioFaults faults;
    // The sound asks for three channels: its first buffer and two duplicates. With one duplicate
    // allowed it ends up with two.
    faults.duplicatesLeft = 1;
    testplatform::SetAudioFaults(faults);
    Sound sound(mDevice, "fx.ogg", 0, 3);
    EXPECT_EQ(sound.Play(false), 0);
    EXPECT_EQ(sound.Play(false), 1);
    EXPECT_EQ(sound.Play(false), -1);
    EXPECT_TRUE(sound.SetVolume(0.5f, 1.0f, 1.0f));
    // Channel 1 is the last that exists and takes the new volume; an index past the end gives -1.
    EXPECT_EQ(sound.GetChannelVolume(1), 0.5f);
    EXPECT_EQ(sound.GetChannelVolume(3), -1.0f);
}

} // namespace
