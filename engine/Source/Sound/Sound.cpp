/*
 * Plays one decoded sound on a set of device buffers. The constructor runs Load, which fills
 * channel 0 and duplicates it for the others; if the file or the first buffer fails, the device
 * pointer is dropped and playing does nothing. Start picks a free channel, applies its volume and
 * plays it. For a stream, Fill moves decoded bytes into the ring and counts them in mBytesWritten,
 * and UpdateStream compares that count with the play cursor to find what to refill and when to
 * stop.
 */
#include "Sound/Sound.h"

#include "App/TimerManager.h"
#include "PlatformTime.h"
#include "Sound/OggReader.h"
#include "Util/DataFault.h"
#include "Util/EngineLog.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr std::uint32_t kControls = platform::kBufferCtrlFrequency | platform::kBufferCtrlPan |
                                    platform::kBufferCtrlVolume | platform::kBufferGlobalFocus;

// The nearest whole rate, held to what the buffers accept.
std::uint32_t FrequencyFor(double hz)
{
    if (!(hz >= platform::kFrequencyMin)) // also NaN
        hz = platform::kFrequencyMin;
    if (hz > platform::kFrequencyMax)
        hz = platform::kFrequencyMax;
    return static_cast<std::uint32_t>(std::lround(hz));
}

} // namespace

Sound::Sound(platform::SoundDevice* device, const std::string& fileName, int type, int channelCount)
    : mDevice(device), mFileName(fileName), mType(type)
{
    int count = channelCount;
    if (count < 1)
        count = 1;
    if (count > kMaxChannels)
    {
        EngineLog("sound channels capped at " + std::to_string(kMaxChannels) + ": " + fileName);
        count = kMaxChannels;
    }
    // Duplicates of a stream would share its ring, which only channel 0's cursor refills.
    if (type == 1 && count > 1)
    {
        EngineLog("streamed sound gets one channel: " + fileName);
        count = 1;
    }
    mChannelCount = count;
    mChannels.resize(static_cast<std::size_t>(count));

    Load();

    mMasterVolume = 0.0f;
    mFadeLevel = 1.0f;
    mFadeSpeed = kNoFade;
}

// Takes no lock, so the stream thread must no longer be able to reach the sound; SoundManager
// joins the thread first. A reader is left here for a stream or a failed load.
Sound::~Sound()
{
    for (SoundChannel& channel : mChannels)
    {
        if (channel.buffer != nullptr)
            channel.buffer->Release();
        channel.buffer = nullptr;
    }
    delete mReader;
}

void Sound::Disable()
{
    mDevice = nullptr;
}

void Sound::Load()
{
    if (mDevice == nullptr)
        return;
    if (mReader == nullptr)
        mReader = OggReader::Create(mFileName);
    if (!mReader->Open(mFileName))
    {
        EngineLog("sound file is bad: " + mFileName);
        DataFault(mFileName, "sound missing or not readable as Ogg Vorbis");
        Disable();
        return;
    }

    mBytesWritten = 0;
    mDesc = platform::SoundBufferDesc{};
    // A copy: a static sound deletes its reader below.
    mDesc.format = mReader->GetFormat();

    if (mType == 1)
    {
        // The ring holds about 0.74 s of 16-bit stereo at 44100 Hz (176400 bytes a second). The
        // accurate cursor matters because UpdateStream refills right up to it.
        mDesc.bufferBytes = kStreamBytes;
        mDesc.flags = kControls | platform::kBufferAccurateCursor;
    }
    else
    {
        mDesc.bufferBytes = mReader->GetDecodedSize();
        mDesc.flags = kControls | platform::kBufferStatic;
    }

    platform::SoundBuffer* buffer = nullptr;
    // A file without samples, or with more channels than a buffer takes, cannot be played.
    if (mDesc.bufferBytes == 0 || !mDevice->CreateSoundBuffer(mDesc, &buffer) || buffer == nullptr)
    {
        EngineLog("sound buffer not created: " + mFileName);
        DataFault(mFileName, "sound not played: no samples, or a format the sound device refuses");
        Disable();
        return;
    }
    mChannels[0].buffer = buffer;

    if (mType == 1)
    {
        Fill(buffer, 0, kStreamBytes);
        // Set only now, so a type 1 sound that failed to load answers IsStreamed with false and
        // stays off the stream thread's list.
        mStreamed = true;
        mRewound = true;
    }
    else
    {
        Fill(buffer, 0, mDesc.bufferBytes);
        delete mReader;
        mReader = nullptr;
    }

    // A failed duplication leaves the remaining buffers null: if it happens at i = 2 of 4,
    // channels 0 and 1 still play. Code that walks the channels must check for null.
    for (std::size_t i = 1; i < mChannels.size(); ++i)
    {
        platform::SoundBuffer* duplicate = nullptr;
        if (!mDevice->DuplicateSoundBuffer(buffer, &duplicate) || duplicate == nullptr)
            break;
        mChannels[i].buffer = duplicate;
    }
}

void Sound::Fill(platform::SoundBuffer* buffer, std::uint32_t offset, std::uint32_t bytes)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    // A static sound has no reader after its load; its buffer memory is never lost here.
    if (buffer == nullptr || mReader == nullptr)
        return;
    // A range that runs over the buffer's end comes back as two pieces: 21072 bytes from offset
    // 120000 of the ring give 11072 up to the end and 10000 from the start. Part 1 is decoded
    // first, as each Read goes on where the last one ended.
    void* part1 = nullptr;
    void* part2 = nullptr;
    std::uint32_t bytes1 = 0, bytes2 = 0;
    if (!buffer->Lock(offset, bytes, &part1, &bytes1, &part2, &bytes2))
        return;
    mReader->Read(part1, static_cast<int>(bytes1), mLoop);
    if (part2 != nullptr && bytes2 > 0)
        mReader->Read(part2, static_cast<int>(bytes2), mLoop);
    buffer->Unlock(part1, bytes1, part2, bytes2);
    // Counts what was asked for, including silence after the end of the file, which lets
    // UpdateStream tell that the cursor has passed the sound. A failed Lock counts nothing, so the
    // next step tries the same place again.
    mBytesWritten += bytes;
}

int Sound::FindFreeChannel()
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    if (mDevice == nullptr)
        return -1;
    for (std::size_t i = 0; i < mChannels.size(); ++i)
    {
        platform::SoundBuffer* buffer = mChannels[i].buffer;
        if (buffer == nullptr)
            continue;
        std::uint32_t status = 0;
        if (!buffer->GetStatus(&status))
            continue;
        if ((status & platform::kStatusBufferLost) != 0)
        {
            buffer->Restore();
            platform::Sleep(10);
            Fill(buffer, 0, mDesc.bufferBytes);
        }
        if ((status & platform::kStatusPlaying) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

int Sound::Start(bool loop, float fadeSpeed, float fadeLevel)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    // Loop and fade take effect even if no channel is free: Play on a stream that is fading out
    // returns -1 but cancels the fade, and the stream plays on.
    mLoop = loop;
    mFadeSpeed = fadeSpeed;
    mFadeLevel = fadeLevel;
    if (mDevice == nullptr)
        return -1;
    const int channel = FindFreeChannel();
    if (channel < 0)
        return -1;
    const auto index = static_cast<std::uint16_t>(channel);
    if (!SetVolume(index, mChannels[index].volume, mMasterVolume, mFadeLevel))
        return -1;
    // A stream's ring holds only a window of the sound and has to go round even for a single play;
    // UpdateStream decides when that play is over.
    if (!mChannels[index].buffer->Play(mLoop || mStreamed ? std::uint32_t{platform::kPlayLooping} : 0u))
        return -1;
    mPlaying = true;
    if (mStreamed)
    {
        mStreaming = true;
        mRewound = false;
    }
    return channel;
}

int Sound::Play(bool loop)
{
    return Start(loop, kNoFade, 1.0f);
}

int Sound::PlayFadeIn(bool loop)
{
    return Start(loop, 5.0f, 0.0f);
}

void Sound::StopChannel(std::uint16_t channel)
{
    if (!HasChannel(channel))
        return;
    mPlaying = false;
    mStreaming = false;
    platform::SoundBuffer* buffer = mChannels[channel].buffer;
    buffer->Stop();
    buffer->SetCurrentPosition(0);
    // A stream that is already back at its start (the play screen stops its ambience in every
    // frame of a win) needs no second decode of the ring.
    if (mStreamed && !mRewound)
    {
        // The count must be 0 before the Fill: it then ends at one full ring, whose remainder 0
        // matches the cursor position set above.
        mBytesWritten = 0;
        if (mReader != nullptr)
            mReader->Rewind();
        Fill(mChannels[0].buffer, 0, kStreamBytes);
        mRewound = true;
    }
}

void Sound::Stop(std::uint16_t channel)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    StopChannel(channel);
}

void Sound::StopAll()
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    mFadeLevel = 0.0f;
    mFadeSpeed = kNoFade;
    for (std::size_t i = 0; i < mChannels.size(); ++i)
        StopChannel(static_cast<std::uint16_t>(i));
}

void Sound::FadeOut()
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    // Starts from full level even if a fade-in was under way; UpdateStream calls StopAll once the
    // level falls below 0.
    mFadeSpeed = -5.0f;
    mFadeLevel = 1.0f;
}

bool Sound::SetVolume(std::uint16_t channel, float volume, float master, float fade)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    if (mDevice == nullptr || channel >= mChannels.size())
        return false;
    SoundChannel& target = mChannels[channel];
    // A channel whose duplication failed has nothing to set.
    if (target.buffer == nullptr)
        return true;
    // Kept without master and fade, which are not stored here, so that SetMasterVolume and the
    // fade can work out the product again.
    target.volume = volume;
    return target.buffer->SetVolume(VolumeToAttenuation(fade * master * volume));
}

bool Sound::SetVolume(float volume, float master, float fade)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    for (std::size_t i = 0; i < mChannels.size(); ++i)
    {
        if (!SetVolume(static_cast<std::uint16_t>(i), volume, master, fade))
            return false;
    }
    return true;
}

float Sound::GetChannelVolume(std::uint16_t channel) const
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    if (mDevice == nullptr || channel >= mChannels.size())
        return -1.0f;
    return mChannels[channel].volume;
}

void Sound::SetMasterVolume(float volume)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    if (mDevice == nullptr)
        return;
    mMasterVolume = volume;
    for (std::size_t i = 0; i < mChannels.size(); ++i)
        SetVolume(static_cast<std::uint16_t>(i), mChannels[i].volume, mMasterVolume, mFadeLevel);
}

float Sound::GetMasterVolume() const
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    return mMasterVolume;
}

void Sound::SetSpeed(float factor)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    if (mDevice == nullptr)
        return;
    // Relative to the file's own rate, so that "Frequency" 1 is the file's pitch at any rate.
    const std::uint32_t frequency = FrequencyFor(static_cast<double>(factor) * mDesc.format.samplesPerSec);
    for (SoundChannel& channel : mChannels)
    {
        if (channel.buffer != nullptr)
            channel.buffer->SetFrequency(frequency);
    }
}

void Sound::SetPan(std::uint16_t channel, float pan)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    if (!HasChannel(channel))
        return;
    // std::clamp would let NaN through, so it becomes the centre first. 1 - |pan| is the loudness
    // left on the far side, and the sign picks the side: 0.5 gives 512 hundredths of a decibel, 1
    // gives 10000 and -1 gives -10000.
    pan = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
    const long side = pan > 0.0f ? 1 : (pan < 0.0f ? -1 : 0);
    mChannels[channel].buffer->SetPan(-(side * VolumeToAttenuation(1.0f - std::fabs(pan))));
}

void Sound::SetPan(float pan)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    for (std::size_t i = 0; i < mChannels.size(); ++i)
        SetPan(static_cast<std::uint16_t>(i), pan);
}

bool Sound::IsPlaying(std::uint16_t channel) const
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    if (!HasChannel(channel))
        return false;
    std::uint32_t status = 0;
    return mChannels[channel].buffer->GetStatus(&status) && (status & platform::kStatusPlaying) != 0;
}

bool Sound::IsEnabled() const
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    return mDevice != nullptr;
}

void Sound::UpdateStream()
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    // A paused stream (master volume 0) is neither faded nor refilled.
    if (mDevice == nullptr || !mStreaming || !mPlaying || mMasterVolume == 0.0f || !HasChannel(0))
        return;

    if (mFadeSpeed != kNoFade)
    {
        // The timer outlives the stream thread; read directly, as a missing timer must not raise
        // a report from this thread.
        TimerManager* timer = TimerManager::mSingleton;
        const float delta = timer != nullptr ? timer->GetDelta() : 0.0f;
        mFadeLevel += delta * mFadeSpeed * 5.0f;
        if (mFadeLevel < 0.0f)
        {
            mFadeLevel = 0.0f;
            mFadeSpeed = kNoFade;
            StopAll();
            return;
        }
        if (mFadeLevel > 1.0f)
        {
            mFadeLevel = 1.0f;
            mFadeSpeed = kNoFade;
        }
        for (std::size_t i = 0; i < mChannels.size(); ++i)
            SetVolume(static_cast<std::uint16_t>(i), mChannels[i].volume, mMasterVolume, mFadeLevel);
    }

    platform::SoundBuffer* ring = mChannels[0].buffer;
    // The ring size is a power of two, so the remainder stays right even when the 32-bit count
    // wraps during a long loop.
    const std::uint32_t write = mBytesWritten % kStreamBytes;
    std::uint32_t play = 0;
    if (!ring->GetCurrentPosition(&play, nullptr))
        return;
    // The bytes from the write position up to the play cursor have been heard and may be
    // overwritten. Write 0 and play 8820 give 8820; write 120000 and play 10000 give 10000 +
    // 131072 - 120000 = 21072. This holds only while less than a full ring plays between two
    // steps.
    const std::uint32_t bytes = write <= play ? play - write : play + kStreamBytes - write;
    if (bytes == 0)
        return;
    Fill(ring, write, bytes);

    // Fill has already added bytes to the count, so the count less one ring is what the cursor has
    // passed; adding bytes again looks one step of equal length ahead. The 64-bit sum cannot wrap.
    if (!mLoop && mReader != nullptr &&
        static_cast<std::int64_t>(mBytesWritten) + bytes - kStreamBytes >=
            static_cast<std::int64_t>(mReader->GetDecodedSize()))
        StopAll();
}

long Sound::VolumeToAttenuation(float volume)
{
    // Outside 0..1 the curve has no meaning (a positive attenuation, or the logarithm of a
    // negative number), so the volume is held to its range.
    if (!(volume > 0.0f))
        volume = 0.0f;
    if (volume > 1.0f)
        volume = 1.0f;
    const float steps = std::nearbyint(volume * 255.0f); // halves to even
    // Step 0 gives log10(1) = 0 and step 255 gives log10(1 + 9/8 x 8) = 1, so the ends are -10000
    // and 0. Volume 0.5 is 127.5 steps, rounded to 128, and gives -512.
    const double level = 10000.0 * std::log10(1.0 + (9.0 / 8.0) * std::log2(1.0 + steps));
    return static_cast<long>(std::lround(level)) - 10000;
}
