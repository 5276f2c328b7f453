// The sound manager: sound lists, names, volumes, pause and resume, a device that is missing or
// half set up, and the stream thread.

#include "OggFixture.h"
#include "SoundLevels.h"

#include "App/TimerManager.h"
#include "File/FileSysManager.h"
#include "Log/LogManager.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"
#include "TestAudio.h"
#include "TestPlatform.h"
#include "TestSupport.h"
#include "TestWindow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using ::testing::HasSubstr;

namespace
{

// Each test writes a sound list, builds the manager from it through Start, then compares the mixed
// output with the decoded samples kept in mEffect and mMusic. SetUp deliberately stops short of
// building the manager, so a test can first set device faults or take a count of live buffers.
class SoundManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testplatform::ResetAudio();
        testplatform::ResetClock();
        testplatform::ClearReports();
        mLog = std::make_unique<LogManager>(LogManager::kLogFile);
        mFiles = std::make_unique<FileSysManager>();
        mTimer = std::make_unique<TimerManager>();
        // 6000 mono frames are long enough that the mixes below never reach the effect's end when
        // it plays once.
        mEffect = MakeFile("effect.ogg", 6000);
        // Two seconds, 88200 mono frames. SoundTest checks that a file of this length is bigger
        // than the stream ring, so playing it through needs refills.
        mMusic = MakeFile("music.ogg", 2 * kRate);
    }

    void TearDown() override
    {
        // The manager goes first, while the log, file and timer services built before it still
        // exist. The device is reset only after the manager has let go of its sounds.
        mManager.reset();
        mTimer.reset();
        mFiles.reset();
        mLog.reset();
        testplatform::ResetAudio();
        testplatform::ClearReports();
    }

    // Returns what the decoder makes of the file, not the signal that went in. Vorbis is lossy, so
    // only the decoded samples can be compared one for one with the mixer's output.
    static std::vector<std::int16_t> MakeFile(const std::string& name, int frames)
    {
        const std::string bytes = EncodeOgg(TestSignal(frames, 1, kRate), 1, kRate);
        WriteWholeFile(name, bytes);
        return DecodeOgg(bytes).samples;
    }

    // The list has to be on disk before the manager is built, because the constructor reads it. A
    // second call would build the new manager before the assignment destroys the old one, so a
    // test that starts several managers resets mManager in between.
    void Start(const std::string& list)
    {
        WriteWholeFile("audiolist.audio", list);
        mManager = std::make_unique<SoundManager>(nullptr);
    }

    // Searches the whole log file, so a match may come from any earlier point. Tests that check
    // several cases look for a different text in each.
    static bool Logged(const std::string& line)
    {
        return ReadWholeFile("log.log").find(line) != std::string::npos;
    }

    // Joins the report texts, one per line, for failure messages and substring checks.
    static std::string AllReports()
    {
        std::string all;
        for (const auto& report : testplatform::Reports())
            all += report.text + "\n";
        return all;
    }

    std::unique_ptr<LogManager> mLog;
    std::unique_ptr<FileSysManager> mFiles;
    std::unique_ptr<TimerManager> mTimer;
    // Null until Start is called; TearDown copes with either state.
    std::unique_ptr<SoundManager> mManager;
    std::vector<std::int16_t> mEffect;
    std::vector<std::int16_t> mMusic;
};

TEST_F(SoundManagerTest, ReadsEveryKeyOfAListAndItsDefaults)
{
    // Apart from "full", the entries each probe one thing: missing keys, the streamed type, an
    // unknown type, an entry that is no table, a fraction as Cache and a number given as text.
    // None of them may raise a report.
    Start(R"(audiolist = {
        {Name = "full", File = "effect.ogg", Cache = 2, Type = 0, Volume = 0.5, Frequency = 2, Pan = 1},
        {Name = "plain", File = "effect.ogg"},
        {Name = "music", File = "music.ogg", Type = 1, Volume = 0.8},
        {Name = "other_type", File = "effect.ogg", Type = 2},
        "not a sound",
        {Name = "truncated", File = "effect.ogg", Cache = 2.9},
        {Name = "text_type", File = "music.ogg", Type = "1"},
    })");
    ASSERT_TRUE(mManager->HasDevice());
    EXPECT_TRUE(Logged("audiolist.audio,audiolist"));
    EXPECT_TRUE(Logged("Load Sound: full"));
    EXPECT_TRUE(testplatform::Reports().empty()) << AllReports();
    // The settings are not applied yet: both volumes start at 0.
    EXPECT_EQ(mManager->GetVolume(0), 0.0f);
    EXPECT_EQ(mManager->GetVolume(1), 0.0f);

    // By now Volume = 0.5 has gone into both the channel volumes and the master volume. They
    // multiply, which is where the 0.25 below comes from.
    Sound* full = mManager->GetByName("full", true);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->GetChannelCount(), 2);
    EXPECT_EQ(full->GetType(), 0);
    EXPECT_EQ(full->GetChannelVolume(0), 0.5f);
    EXPECT_EQ(full->GetChannelVolume(1), 0.5f);
    EXPECT_EQ(full->GetMasterVolume(), 0.5f);
    // At twice the speed, heard only on the right, at 0.5 x 0.5.
    ASSERT_EQ(full->Play(false), 0);
    // The mix is interleaved stereo: frame i has its left sample at 2 * i and its right at 2 * i +
    // 1. At double speed output frame 10 carries effect sample 20, and 2000 frames use up 4000 of
    // the 6000 samples.
    const auto mixed = testplatform::MixAudio(2000);
    const double gain = Gain(Sound::VolumeToAttenuation(0.25f));
    for (int i = 0; i < 2000; ++i)
    {
        ASSERT_EQ(mixed[2 * i], 0) << i;
        ASSERT_NEAR(mixed[2 * i + 1], mEffect[2 * i] * gain, 1.0) << i;
    }

    // The sound still has samples left to play here. Without the stop it would be heard in the mix
    // below, which has to be pure silence.
    full->StopAll();

    Sound* plain = mManager->GetByName("plain", true);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetChannelCount(), 1);
    EXPECT_EQ(plain->GetChannelVolume(0), 0.0f);
    EXPECT_FALSE(plain->IsStreamed());
    // Without "Volume" the channels stay silent whatever the manager's volumes.
    mManager->SetVolume(1.0f, 0);
    ASSERT_EQ(plain->Play(false), 0);
    for (std::int16_t s : testplatform::MixAudio(1000))
        ASSERT_EQ(s, 0);

    Sound* music = mManager->GetByName("music", true);
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->GetType(), 1);
    EXPECT_TRUE(music->IsStreamed());
    EXPECT_EQ(music->GetMasterVolume(), 0.8f);

    Sound* other = mManager->GetByName("other_type", true);
    // A type other than 0 or 1 falls back to a plain effect instead of being refused.
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetType(), 0);
    EXPECT_FALSE(other->IsStreamed());

    Sound* truncated = mManager->GetByName("truncated", true);
    ASSERT_NE(truncated, nullptr);
    // Cache = 2.9 is cut to 2, not rounded to 3.
    EXPECT_EQ(truncated->GetChannelCount(), 2);
    Sound* textType = mManager->GetByName("text_type", true);
    ASSERT_NE(textType, nullptr);
    EXPECT_TRUE(textType->IsStreamed()); // "1" is a number to the list reader
    EXPECT_TRUE(testplatform::Reports().empty()) << AllReports();
}

TEST_F(SoundManagerTest, ListFaultsAreReportedAndReadingGoesOn)
{
    // Counts are taken relative to this value, so buffers that exist before the manager do not
    // matter.
    const int liveBefore = testplatform::LiveSoundBuffers();
    Start(R"(audiolist = {
        {File = "effect.ogg"},
        {Name = "no_file"},
        {Name = "twice", File = "effect.ogg", Cache = 1},
        {Name = "twice", File = "effect.ogg", Cache = 4},
        {Name = "after", File = "effect.ogg"},
    })");
    const std::string reports = AllReports();
    EXPECT_THAT(reports, HasSubstr("Name='' (SoundManager::ReadScript)"));
    EXPECT_THAT(reports, HasSubstr("file='' (SoundManager::ReadScript)"));
    EXPECT_THAT(reports, HasSubstr("File with the name twice already exists. (SoundManager::Add)"));

    // The entry without a name is reported but still kept, under the empty name.
    ASSERT_NE(mManager->GetByName("", false), nullptr);
    Sound* noFile = mManager->GetByName("no_file", false);
    ASSERT_NE(noFile, nullptr);
    // An entry without a file also stays in the list, as a disabled sound, so looking it up does
    // not give null.
    EXPECT_FALSE(noFile->IsEnabled());
    Sound* twice = mManager->GetByName("twice", false);
    ASSERT_NE(twice, nullptr);
    // One channel shows that the first "twice" was kept. Had the second replaced it, its Cache = 4
    // would give four.
    EXPECT_EQ(twice->GetChannelCount(), 1);
    EXPECT_NE(mManager->GetByName("after", false), nullptr);
    // The rejected second "twice" is not kept: one buffer each for "", "twice" and "after".
    EXPECT_EQ(testplatform::LiveSoundBuffers(), liveBefore + 3);

    mManager.reset();
    EXPECT_EQ(testplatform::LiveSoundBuffers(), liveBefore);
}

TEST_F(SoundManagerTest, UnknownNamesGiveNull)
{
    Start("audiolist = {}");
    ::testing::internal::CaptureStderr();
    // With false as the second argument a miss goes to standard error and the log but raises no
    // report. With true, as in the second lookup, it is reported too.
    EXPECT_EQ(mManager->GetByName("nope", false), nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "nope: no sound of that name in the sound lists\n");
    EXPECT_TRUE(testplatform::Reports().empty());
    EXPECT_TRUE(Logged("File not found: nope"));
    EXPECT_EQ(mManager->GetByName("Nope", true), nullptr);
    // Exactly one report: the first lookup added none.
    ASSERT_EQ(testplatform::Reports().size(), 1u);
    EXPECT_THAT(testplatform::Reports()[0].text, HasSubstr("File not found Nope (SoundManager::GetByName)"));
}

TEST_F(SoundManagerTest, TheMissHookHearsEveryNameNotFoundAndNoOther)
{
    Start(R"(audiolist = { { Name = "here", File = "effect.ogg", Volume = 1 } })");
    std::vector<std::string> missed;
    // The hook belongs to the class, not to one manager, and it holds a reference to the local
    // vector. It has to be cleared before this test returns, or a later miss would write to a
    // vector that no longer exists.
    SoundManager::SetMissHook([&](const std::string& name) { missed.push_back(name); });
    EXPECT_NE(mManager->GetByName("here", false), nullptr);
    EXPECT_EQ(mManager->GetByName("gone", false), nullptr);
    // Differs from the listed name only in case, so it counts as a miss.
    EXPECT_EQ(mManager->GetByName("Here", false), nullptr);
    SoundManager::SetMissHook(nullptr);
    // Missed after the hook was cleared, so "after" must not show up in the list.
    EXPECT_EQ(mManager->GetByName("after", false), nullptr);
    EXPECT_EQ(missed, (std::vector<std::string>{"gone", "Here"}));
}

TEST_F(SoundManagerTest, EffectAndMusicVolumesAndPause)
{
    Start(R"(audiolist = {
        {Name = "effect", File = "effect.ogg", Volume = 1},
        {Name = "music", File = "music.ogg", Type = 1, Volume = 1},
    })");
    Sound* effect = mManager->GetByName("effect", true);
    Sound* music = mManager->GetByName("music", true);
    ASSERT_TRUE(effect && music);

    // The second argument picks the group: 0 for effects, 1 for music. A change to one group must
    // leave the master volumes of the other alone.
    mManager->SetVolume(0.5f, 0);
    EXPECT_EQ(effect->GetMasterVolume(), 0.5f);
    EXPECT_EQ(music->GetMasterVolume(), 1.0f);
    mManager->SetVolume(0.25f, 1);
    EXPECT_EQ(effect->GetMasterVolume(), 0.5f);
    EXPECT_EQ(music->GetMasterVolume(), 0.25f);
    EXPECT_EQ(mManager->GetVolume(0), 0.5f);
    EXPECT_EQ(mManager->GetVolume(1), 0.25f);

    // An activation without a deactivation changes nothing.
    mManager->Resume();
    EXPECT_EQ(mManager->GetVolume(0), 0.5f);
    EXPECT_EQ(mManager->GetVolume(1), 0.25f);

    ASSERT_EQ(effect->Play(true), 0);
    mManager->Pause();
    // The second pause finds both volumes at 0 already. If it saved them again, the resume below
    // would bring back silence instead of 0.5 and 0.25.
    mManager->Pause();
    EXPECT_EQ(mManager->GetVolume(0), 0.0f);
    EXPECT_EQ(mManager->GetVolume(1), 0.0f);
    EXPECT_EQ(effect->GetMasterVolume(), 0.0f);
    EXPECT_EQ(music->GetMasterVolume(), 0.0f);
    // Pausing mutes but does not stop: the looping effect moves on by 1000 samples while nothing
    // is heard.
    for (std::int16_t s : testplatform::MixAudio(1000))
        ASSERT_EQ(s, 0);

    // One activation after two deactivations brings back what was there before the first.
    mManager->Resume();
    EXPECT_EQ(mManager->GetVolume(0), 0.5f);
    EXPECT_EQ(mManager->GetVolume(1), 0.25f);
    EXPECT_EQ(effect->GetMasterVolume(), 0.5f);
    EXPECT_EQ(music->GetMasterVolume(), 0.25f);
    const auto heard = testplatform::MixAudio(100);
    const double gain = Gain(Sound::VolumeToAttenuation(0.5f));
    // The first frame after the resume is therefore sample 1000 of the effect, not sample 0.
    // Channel volume 1 times master volume 0.5 gives the expected gain.
    for (int i = 0; i < 100; ++i)
        ASSERT_NEAR(heard[2 * i], mEffect[(1000 + i) % mEffect.size()] * gain, 1.0) << i;
}

TEST_F(SoundManagerTest, WithoutADeviceNothingLoadsOrPlays)
{
    const int liveBefore = testplatform::LiveSoundBuffers();
    // Must come before Start, since the manager opens the device in its constructor.
    testplatform::SetAudioDeviceFails(true);
    Start(R"(audiolist = { {Name = "effect", File = "effect.ogg", Volume = 1} })");
    EXPECT_FALSE(mManager->HasDevice());
    EXPECT_FALSE(mManager->IsStreamThreadRunning());
    EXPECT_TRUE(Logged("Error DirectSoundCreate8"));
    EXPECT_EQ(mManager->GetByName("effect", true), nullptr);
    // Reading a list by hand must not create sounds either when there is no device.
    mManager->LoadScript("audiolist.audio", "audiolist");
    EXPECT_EQ(mManager->GetByName("effect", true), nullptr);
    // These calls have nothing to act on and must pass without a report.
    mManager->SetVolume(1.0f, 0);
    mManager->Pause();
    mManager->Resume();
    EXPECT_TRUE(testplatform::Reports().empty()) << AllReports();
    EXPECT_EQ(testplatform::LiveSoundBuffers(), liveBefore);
}

TEST_F(SoundManagerTest, ALaterSetupFailureKeepsTheDeviceButSkipsTheListAndTheThread)
{
    struct Case
    {
        const char* line;
        bool cooperativeLevel, primaryBuffer, setFormat;
    };
    // Each case fails one set-up step and names the log line that step leaves. The lines differ,
    // so an entry from an earlier case cannot satisfy a later one.
    const Case cases[] = {
        {"Error SetCooperativeLevel", true, false, false},
        {"Error CreateSoundBuffer", false, true, false},
        {"Error SetFormat", false, false, true},
    };
    WriteWholeFile("later.audio", R"(later = { {Name = "late", File = "effect.ogg", Volume = 1} })");
    for (const Case& c : cases)
    {
        testplatform::AudioFaults faults;
        faults.cooperativeLevel = c.cooperativeLevel;
        faults.primaryBuffer = c.primaryBuffer;
        faults.setFormat = c.setFormat;
        testplatform::SetAudioFaults(faults);
        Start(R"(audiolist = { {Name = "early", File = "effect.ogg", Volume = 1} })");
        EXPECT_TRUE(mManager->HasDevice()) << c.line;
        EXPECT_FALSE(mManager->IsStreamThreadRunning()) << c.line;
        EXPECT_TRUE(Logged(c.line)) << c.line;
        // The list passed to Start was never read, although the device exists.
        EXPECT_EQ(mManager->GetByName("early", false), nullptr) << c.line;
        // The volumes were never zeroed by the set-up.
        EXPECT_EQ(mManager->GetVolume(0), 1.0f) << c.line;

        // An explicit read needs only the device, so it works even after a failed set-up. The new
        // sound is then heard at full volume, its first sample unchanged.
        mManager->LoadScript("later.audio", "later");
        Sound* late = mManager->GetByName("late", false);
        ASSERT_NE(late, nullptr) << c.line;
        ASSERT_EQ(late->Play(false), 0) << c.line;
        EXPECT_EQ(testplatform::MixAudio(1)[0], mEffect[0]) << c.line;
        // Frees this case's sounds and device before the audio is reset and before the next Start
        // builds another manager.
        mManager.reset();
        testplatform::ResetAudio();
    }
}

TEST_F(SoundManagerTest, TheStreamThreadKeepsAStreamPlaying)
{
    const int liveBefore = testplatform::LiveSoundBuffers();
    Start(R"(audiolist = { {Name = "music", File = "music.ogg", Type = 1, Volume = 1, Cache = 1} })");
    ASSERT_TRUE(mManager->IsStreamThreadRunning());
    Sound* music = mManager->GetByName("music", true);
    ASSERT_NE(music, nullptr);
    mManager->SetVolume(1.0f, 1);
    ASSERT_EQ(music->Play(true), 0);

    // Pulled no faster than the device's pace, for longer than the ring and than the file: the
    // thread refills it in time, so the output is the file, looped, sample for sample.
    const int chunk = 1024;
    // 1024 frames at 44100 Hz come to 23219 microseconds. Sleeping at least that long after each
    // chunk leaves the real thread time to refill the ring.
    const auto period = std::chrono::microseconds(1000000LL * chunk / kRate);
    std::vector<std::int16_t> heard;
    // Runs until 110250 samples are heard: the 88200 of the file and half a second past the loop
    // point. That takes 108 chunks, about 2.5 seconds of real time.
    while (heard.size() < mMusic.size() + kRate / 2)
    {
        const auto part = testplatform::MixAudio(chunk);
        for (int i = 0; i < chunk; ++i)
            heard.push_back(part[2 * i]);
        std::this_thread::sleep_for(period);
    }
    // Sample 88200 has to equal sample 0 again. A late refill would show up here as old or missing
    // data.
    for (std::size_t i = 0; i < heard.size(); ++i)
        ASSERT_EQ(heard[i], mMusic[i % mMusic.size()]) << i;

    // The main thread keeps using the stream while the thread refills it; a list read now adds
    // to the streamed sounds under the thread's feet.
    WriteWholeFile("more.audio", R"(more = { {Name = "more", File = "music.ogg", Type = 1, Volume = 1} })");
    mManager->LoadScript("more.audio", "more");
    Sound* more = mManager->GetByName("more", true);
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->Play(true), 0);
    // Rounds 0, 10, 20 and 30 stop the music; rounds 5, 15, 25 and 35 start it again with a
    // fade-in, so the thread meets the stream in each of these states. No samples are compared:
    // the calls just have to return without a crash or a deadlock.
    for (int i = 0; i < 40; ++i)
    {
        testplatform::MixAudio(chunk);
        music->FadeOut();
        mManager->SetVolume(0.5f + 0.01f * i, 1);
        if (i % 10 == 0)
            music->StopAll();
        if (i % 10 == 5)
            music->PlayFadeIn(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    // Release ends the thread and frees the sounds while the manager object lives on. TearDown
    // destroys it later, so the destructor has to cope with a manager that was already released.
    mManager->Release();
    EXPECT_FALSE(mManager->IsStreamThreadRunning());
    EXPECT_EQ(mManager->GetByName("music", false), nullptr);
    EXPECT_EQ(testplatform::LiveSoundBuffers(), liveBefore);
}

} // namespace
