// The real sound backend on SDL's headless audio drivers: "disk" writes what the mixer hands
// to the device into a file, "dummy" consumes it at the device's pace, and a driver that does
// not exist stands for a machine without a sound card. Each case runs in a CTest entry of its
// own with its driver set in the environment (see tests.cmake).

#include "../sound/OggFixture.h"

#include "App/TimerManager.h"
#include "File/FileSysManager.h"
#include "Log/LogManager.h"
#include "PlatformAudio.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>

namespace
{

void WriteFile(const std::string& name, const std::string& bytes)
{
    std::ofstream out(name, std::ios::binary);
    out << bytes;
}

std::string ReadFile(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

platform::SoundBufferDesc MonoDesc(std::uint32_t frames)
{
    platform::SoundBufferDesc desc;
    desc.format.formatTag = platform::kWaveFormatPcm;
    desc.format.channels = 1;
    desc.format.samplesPerSec = platform::kMixRate;
    desc.format.bitsPerSample = 16;
    desc.format.blockAlign = 2;
    desc.format.avgBytesPerSec = 2 * platform::kMixRate;
    desc.bufferBytes = frames * 2;
    return desc;
}

TEST(SdlSound, DiskDriverReceivesTheMixedSamples)
{
    const char* out = std::getenv("SDL_DISKAUDIOFILE");
    ASSERT_NE(out, nullptr);
    platform::SoundDevice* device = nullptr;
    ASSERT_TRUE(platform::CreateSoundDevice(&device));

    const std::uint32_t frames = platform::kMixRate / 4;
    platform::SoundBuffer* buffer = nullptr;
    ASSERT_TRUE(device->CreateSoundBuffer(MonoDesc(frames), &buffer));
    void* p1 = nullptr;
    void* p2 = nullptr;
    std::uint32_t n1 = 0, n2 = 0;
    ASSERT_TRUE(buffer->Lock(0, frames * 2, &p1, &n1, &p2, &n2));
    std::vector<std::int16_t> samples(frames);
    for (std::uint32_t i = 0; i < frames; ++i)
        samples[i] = static_cast<std::int16_t>(1 + (i * 7) % 30000); // never 0: easy to find
    std::memcpy(p1, samples.data(), n1);
    buffer->Unlock(p1, n1, p2, n2);
    ASSERT_TRUE(buffer->SetPan(-10000)); // left only
    ASSERT_TRUE(buffer->Play(0));

    // The voice ends by itself after a quarter of a second of device time.
    std::uint32_t status = platform::kStatusPlaying;
    for (int i = 0; i < 300 && (status & platform::kStatusPlaying) != 0; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(buffer->GetStatus(&status));
    }
    EXPECT_EQ(status & platform::kStatusPlaying, 0u);
    buffer->Release();
    device->Release();

    const std::string raw = ReadFile(out);
    std::vector<std::int16_t> mixed(raw.size() / 2);
    std::memcpy(mixed.data(), raw.data(), mixed.size() * 2);
    std::size_t start = 0;
    while (start + 1 < mixed.size() && mixed[start] == 0)
        start += 2;
    ASSERT_GE(mixed.size(), start + 2 * frames);
    for (std::uint32_t i = 0; i < frames; ++i)
    {
        ASSERT_EQ(mixed[start + 2 * i], samples[i]) << i;
        ASSERT_EQ(mixed[start + 2 * i + 1], 0) << i;
    }
}

TEST(SdlSound, DummyDriverRunsTheStreamThread)
{
    LogManager log(LogManager::kLogFile);
    FileSysManager files;
    TimerManager timer;
    WriteFile("music.ogg", EncodeOgg(TestSignal(44100, 2, 44100), 2, 44100));
    WriteFile("audiolist.audio",
              R"(audiolist = { {Name = "music", File = "music.ogg", Type = 1, Volume = 1} })");
    {
        SoundManager manager(nullptr);
        ASSERT_TRUE(manager.HasDevice());
        ASSERT_TRUE(manager.IsStreamThreadRunning());
        Sound* music = manager.GetByName("music", true);
        ASSERT_NE(music, nullptr);
        manager.SetVolume(1.0f, 1);
        ASSERT_EQ(music->PlayFadeIn(true), 0);
        // Longer than the ring: the refills and the device's callback meet many times.
        for (int i = 0; i < 60; ++i)
        {
            timer.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_TRUE(music->IsPlaying(0));
        music->FadeOut();
        for (int i = 0; i < 100 && music->IsPlaying(0); ++i)
        {
            timer.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_FALSE(music->IsPlaying(0));
    }
}

TEST(SdlSound, WithoutADriverTheManagerStaysSilent)
{
    LogManager log(LogManager::kLogFile);
    FileSysManager files;
    TimerManager timer;
    platform::SoundDevice* device = nullptr;
    EXPECT_FALSE(platform::CreateSoundDevice(&device));
    EXPECT_EQ(device, nullptr);
    SoundManager manager(nullptr);
    EXPECT_FALSE(manager.HasDevice());
    EXPECT_FALSE(manager.IsStreamThreadRunning());
    EXPECT_NE(ReadFile("log.log").find("Error DirectSoundCreate8"), std::string::npos);
}

} // namespace
