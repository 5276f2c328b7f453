// The voice limiter: at most three remembered voices, the oldest cut for a new one.

#include "OggFixture.h"

#include "File/FileSysManager.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"
#include "Sound/SoundQueue.h"
#include "TestAudio.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

// The tests look at which channels still play and what the queue remembers, not at loudness. The
// queue's entries point to sounds owned by the manager; mQueue is declared last, so it is
// destroyed before them.
class SoundQueueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testplatform::ResetAudio();
        // The lengths matter: mixing 2000 frames runs past the end of the 1000-sample file, while
        // a voice of the 20000-sample file is still playing.
        WriteWholeFile("short.ogg", EncodeOgg(TestSignal(1000, 1, 44100), 1, 44100));
        WriteWholeFile("long.ogg", EncodeOgg(TestSignal(20000, 1, 44100), 1, 44100));
        WriteWholeFile("audiolist.audio", R"(audiolist = {
            {Name = "a", File = "long.ogg", Volume = 1},
            {Name = "b", File = "long.ogg", Volume = 1},
            {Name = "c", File = "long.ogg", Volume = 1},
            {Name = "d", File = "long.ogg", Volume = 1},
            {Name = "four", File = "long.ogg", Volume = 1, Cache = 4},
            {Name = "blip", File = "short.ogg", Volume = 1},
        })");
        mFiles = std::make_unique<FileSysManager>();
        mManager = std::make_unique<SoundManager>(nullptr);
    }

    Sound* Get(const char* name) { return mManager->GetByName(name, true); }

    std::unique_ptr<FileSysManager> mFiles;
    std::unique_ptr<SoundManager> mManager;
    SoundQueue mQueue;
};

TEST_F(SoundQueueTest, AFourthVoiceCutsTheOldest)
{
    for (const char* name : {"a", "b", "c", "d"})
        mQueue.Play(name);
    ASSERT_EQ(mQueue.GetEntries().size(), 3u);
    // Entries run from newest at the front to oldest at the back. After a, b, c, d the queue holds
    // d, c, b, and the voice of "a" has been stopped.
    EXPECT_EQ(mQueue.GetEntries().front().sound, Get("d"));
    EXPECT_EQ(mQueue.GetEntries().back().sound, Get("b"));
    EXPECT_FALSE(Get("a")->IsPlaying(0));
    for (const char* name : {"b", "c", "d"})
        EXPECT_TRUE(Get(name)->IsPlaying(0)) << name;
}

TEST_F(SoundQueueTest, TheSameSoundOnFourChannelsKeepsItsThreeNewestVoices)
{
    Sound* four = Get("four");
    // The four entries share one sound, so the cut has to stop a single channel, not the whole
    // sound.
    for (int i = 0; i < 4; ++i)
        mQueue.Play(four);
    ASSERT_EQ(mQueue.GetEntries().size(), 3u);
    EXPECT_FALSE(four->IsPlaying(0));
    for (std::uint16_t c = 1; c < 4; ++c)
        EXPECT_TRUE(four->IsPlaying(c)) << c;
    // Channel 3, not 0: the new voice did not take over the channel of the one that was cut.
    EXPECT_EQ(mQueue.GetEntries().front().channel, 3);
}

TEST_F(SoundQueueTest, PlayIfFreeOnlyWhileFewerThanThreeAreRemembered)
{
    mQueue.Play("a");
    mQueue.Play("b");
    mQueue.Play("c");
    mQueue.PlayIfFree("d");
    EXPECT_EQ(mQueue.GetEntries().size(), 3u);
    EXPECT_FALSE(Get("d")->IsPlaying(0));

    // A sound without a free channel leaves an entry with channel -1, gone at the next update.
    SoundQueue other;
    // A second queue has entries of its own, so it counts as free although mQueue is full. But "a"
    // has a single channel, which is still playing, so no voice starts.
    other.PlayIfFree("a");
    ASSERT_EQ(other.GetEntries().size(), 1u);
    EXPECT_EQ(other.GetEntries().back().channel, -1);
    other.Update();
    EXPECT_TRUE(other.GetEntries().empty());

    // Unknown names and null sounds do nothing.
    other.Play("missing");
    other.PlayIfFree("missing");
    // The cast selects the overload for a sound, since Play also takes a name.
    other.Play(static_cast<Sound*>(nullptr));
    EXPECT_TRUE(other.GetEntries().empty());
}

TEST_F(SoundQueueTest, UpdateForgetsOneEndedVoiceAtATime)
{
    Sound* blip = Get("blip");
    mQueue.Play("a");
    mQueue.Play(blip);
    mQueue.Play("b");
    ASSERT_EQ(mQueue.GetEntries().size(), 3u);
    mQueue.Update(); // all play: nothing to forget
    EXPECT_EQ(mQueue.GetEntries().size(), 3u);

    testplatform::MixAudio(2000); // the blip ends
    // Two of the three voices have now ended, yet each update below drops just one entry: 3, then
    // 2, then 1.
    Get("a")->Stop(0);
    mQueue.Update();
    EXPECT_EQ(mQueue.GetEntries().size(), 2u);
    mQueue.Update();
    EXPECT_EQ(mQueue.GetEntries().size(), 1u);
    EXPECT_EQ(mQueue.GetEntries().front().sound, Get("b"));
}

TEST_F(SoundQueueTest, AReplayedChannelIsNotCutByItsOwnStaleEntry)
{
    Sound* blip = Get("blip");
    mQueue.Play(blip);
    mQueue.Play("a");
    testplatform::MixAudio(2000); // the blip has ended; no update has seen it
    // The queue now knows channel 0 of the blip twice: through the old entry and through the new
    // voice.
    mQueue.Play(blip);            // gets channel 0 again
    // Dropping the old entry as the oldest must not stop channel 0, because that would silence the
    // replayed blip.
    mQueue.Play("b");
    EXPECT_TRUE(blip->IsPlaying(0));
    EXPECT_EQ(mQueue.GetEntries().size(), 3u);
    mQueue.Play("c"); // now the oldest real voice, "a", goes
    EXPECT_TRUE(blip->IsPlaying(0));
    EXPECT_FALSE(Get("a")->IsPlaying(0));
}

} // namespace
