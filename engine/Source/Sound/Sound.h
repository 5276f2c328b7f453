#pragma once
// One named sound of a sound list: an Ogg Vorbis file decoded into sound buffers, with several
// channels so that it can play more than once at a time. A static sound is decoded whole at
// load; a streamed sound (type 1) plays from a ring that the stream thread refills.
//
// The main thread and the stream thread both use a streamed sound: every operation holds the
// sound's own recursive mutex (StopAll calls Stop, Play calls SetVolume).

#include "PlatformAudio.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class SoundReader;

struct SoundChannel
{
    platform::SoundBuffer* buffer = nullptr;
    float volume = 0.0f;
};

class Sound
{
public:
    // Size of a streamed sound's ring, in bytes.
    static constexpr std::uint32_t kStreamBytes = 131072;
    // Fade speed of a sound that is not fading.
    static constexpr float kNoFade = 200.0f;
    // Most channels a sound gets, whatever its list asks.
    static constexpr int kMaxChannels = 32;

    // type 1 streams; channelCount below 1 counts as 1. Loads the file at once.
    Sound(platform::SoundDevice* device, const std::string& fileName, int type, int channelCount);
    ~Sound();

    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // The channel that plays, or -1.
    int Play(bool loop);
    // As Play, starting silent and fading in (streamed sounds only fade).
    int PlayFadeIn(bool loop);
    void Stop(std::uint16_t channel);
    void StopAll();
    void FadeOut();

    // The channel's loudness becomes fade x master x volume; the channel keeps volume as its own.
    bool SetVolume(std::uint16_t channel, float volume, float master, float fade);
    // The same for every channel in order; false at the first that fails.
    bool SetVolume(float volume, float master, float fade);
    // -1 when disabled or out of range.
    float GetChannelVolume(std::uint16_t channel) const;
    void SetMasterVolume(float volume);
    float GetMasterVolume() const;

    // Playback rate as a factor of the file's own rate.
    void SetSpeed(float factor);
    // -1 left to 1 right.
    void SetPan(std::uint16_t channel, float pan);
    void SetPan(float pan);

    bool IsPlaying(std::uint16_t channel) const;
    int GetType() const { return mType; }
    // Loaded as a streamed sound (refilled by the stream thread).
    bool IsStreamed() const { return mStreamed; }
    // False once the file or its buffers failed: the sound then does nothing.
    bool IsEnabled() const;
    int GetChannelCount() const { return mChannelCount; }
    const std::string& GetFileName() const { return mFileName; }

    // The first channel with a buffer that is not playing, or -1.
    int FindFreeChannel();
    // Decodes bytes of the sound into the buffer from offset on (wrapping at its end).
    void Fill(platform::SoundBuffer* buffer, std::uint32_t offset, std::uint32_t bytes);
    // One step of the stream thread: the fade, then the refill up to the play cursor.
    void UpdateStream();

    // The loudness curve: 0..1 to hundredths of a decibel, -10000 (silence) to 0.
    static long VolumeToAttenuation(float volume);

private:
    void Load();
    int Start(bool loop, float fadeSpeed, float fadeLevel);
    // Stops and rewinds without taking the lock again; see Stop.
    void StopChannel(std::uint16_t channel);
    void Disable();
    bool HasChannel(std::uint16_t channel) const
    {
        return mDevice != nullptr && channel < mChannels.size() && mChannels[channel].buffer != nullptr;
    }

    std::vector<SoundChannel> mChannels;
    platform::SoundBufferDesc mDesc;
    platform::SoundDevice* mDevice;
    SoundReader* mReader = nullptr;
    std::string mFileName;
    std::uint32_t mBytesWritten = 0;
    int mChannelCount = 1;
    int mType = 0;
    bool mLoop = false;
    bool mPlaying = false;
    bool mStreaming = false;
    bool mStreamed = false;
    // The ring holds the start of the stream and the reader follows it: nothing to rewind.
    bool mRewound = false;
    float mMasterVolume = 0.0f;
    float mFadeLevel = 1.0f;
    float mFadeSpeed = kNoFade;

    mutable std::recursive_mutex mMutex;
};
