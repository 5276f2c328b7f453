/*
 * Mixes 16-bit PCM buffers in software into one stereo stream. The device hands out a primary
 * buffer, which only answers format and status calls, and voices, which share PCM and add
 * themselves to the core's list. Mix walks that list under the core's mutex; each voice steps
 * through its frames at its own rate and adds floats to a scratch buffer, which is then clamped to
 * 16 bits. The voice setters take the same mutex, so a change falls between two mixes. A voice
 * leaves the list before it is deleted.
 */
#include "AudioMixer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <new>

namespace platform::mixer
{

namespace
{

// Atomic because voices change it outside the core's mutex; primary buffers are not counted.
std::atomic<int> gLiveBuffers{0};

// Decibel hundredths to a linear gain; the bottom of the range is exact silence.
float AttenuationToGain(long hundredths)
{
    if (hundredths <= kVolumeMin)
        return 0.0f;
    // Above the floor, 0 gives 1, -600 gives about 0.5 and -2000 gives 0.1.
    return static_cast<float>(std::pow(10.0, static_cast<double>(hundredths) / 2000.0));
}

bool IsUsablePcm(const WaveFormat& format)
{
    // The mix relies on this: it reads two bytes per sample and finds a frame at index times
    // blockAlign, 2 for mono and 4 for stereo.
    return format.formatTag == kWaveFormatPcm && (format.channels == 1 || format.channels == 2) &&
           format.bitsPerSample == 16 && format.blockAlign == format.channels * 2 &&
           format.samplesPerSec >= kFrequencyMin && format.samplesPerSec <= kFrequencyMax;
}

std::int16_t SampleAt(const std::uint8_t* data, std::uint64_t byteOffset)
{
    // The copy avoids a misaligned or wrongly typed read from the byte array.
    std::int16_t sample;
    std::memcpy(&sample, data + byteOffset, sizeof(sample));
    return sample;
}

// The buffer that stands for the output itself: it only checks the format it is given.
class PrimaryBuffer final : public SoundBuffer
{
public:
    explicit PrimaryBuffer(const FaultPlan* faults) : mFaults(faults) {}

    bool Lock(std::uint32_t, std::uint32_t, void**, std::uint32_t*, void**, std::uint32_t*) override
    {
        return false;
    }
    bool Unlock(void*, std::uint32_t, void*, std::uint32_t) override { return false; }
    bool Play(std::uint32_t) override { return true; }
    bool Stop() override { return true; }
    bool GetStatus(std::uint32_t* status) override
    {
        if (status == nullptr)
            return false;
        *status = kStatusPlaying;
        return true;
    }
    bool Restore() override { return true; }
    bool GetCurrentPosition(std::uint32_t*, std::uint32_t*) override { return false; }
    bool SetCurrentPosition(std::uint32_t) override { return false; }
    bool SetVolume(long) override { return false; }
    bool SetPan(long) override { return false; }
    bool SetFrequency(std::uint32_t) override { return false; }
    bool SetFormat(const WaveFormat& format) override
    {
        if (mFaults != nullptr && mFaults->setFormat)
            return false;
        // The format is checked but not kept; the mix stays at kMixRate.
        return IsUsablePcm(format);
    }
    void Release() override { delete this; }

private:
    const FaultPlan* mFaults;
};

} // namespace

// One secondary buffer: its view of the shared PCM and its own playing state. Every field but
// the immutable ones is guarded by the core's mutex.
class Voice final : public SoundBuffer
{
public:
    // Members initialise in declaration order, so the frame count reads mData after the move, not
    // the emptied parameter. Once in the list the voice can be reached by a mix, hence the lock
    // around the insertion.
    Voice(std::shared_ptr<MixerCore> core, std::shared_ptr<std::vector<std::uint8_t>> data,
          const WaveFormat& format)
        : mCore(std::move(core)), mData(std::move(data)), mFormat(format),
          mFrameCount(mData->size() / format.blockAlign), mFrequency(format.samplesPerSec)
    {
        ++gLiveBuffers;
        std::lock_guard<std::mutex> lock(mCore->mMutex);
        mCore->mVoices.push_back(this);
    }

    // A duplicate: same memory and parameters, its own state.
    Voice(const Voice& original, std::uint32_t frequency, long volume, long pan)
        : Voice(original.mCore, original.mData, original.mFormat)
    {
        // The delegated constructor has already listed this voice and let go of the mutex. A mix
        // that slips in between finds it stopped and skips it.
        std::lock_guard<std::mutex> lock(mCore->mMutex);
        mFrequency = frequency;
        SetVolumeLocked(volume);
        SetPanLocked(pan);
    }

    // Gives direct pointers into the shared PCM, so a write is heard in every duplicate too. No
    // mutex is taken, as the memory keeps its size and place for the voice's life.
    bool Lock(std::uint32_t offset, std::uint32_t bytes, void** part1, std::uint32_t* bytes1, void** part2,
              std::uint32_t* bytes2) override
    {
        const std::uint64_t size = mData->size();
        if (part1 == nullptr || bytes1 == nullptr || bytes == 0 || bytes > size || offset >= size)
            return false;
        std::uint8_t* base = mData->data();
        // A range past the end wraps to the start: with size 100, offset 80 and 40 bytes, part one
        // is the last 20 bytes and part two the first 20.
        const std::uint64_t first = std::min<std::uint64_t>(bytes, size - offset);
        *part1 = base + offset;
        *bytes1 = static_cast<std::uint32_t>(first);
        const std::uint64_t rest = bytes - first;
        if (part2 != nullptr)
            *part2 = rest > 0 ? base : nullptr;
        if (bytes2 != nullptr)
            *bytes2 = static_cast<std::uint32_t>(rest);
        return true;
    }

    bool Unlock(void*, std::uint32_t, void*, std::uint32_t) override
    {
        // Taking the mutex orders the writes made through the lock before every later mix.
        std::lock_guard<std::mutex> lock(mCore->mMutex);
        return true;
    }

    bool Play(std::uint32_t flags) override
    {
        std::lock_guard<std::mutex> lock(mCore->mMutex);
        // The position is left alone, so play resumes where Stop left it; on a voice already
        // playing only the loop flag changes.
        mPlaying = true;
        mLooping = (flags & kPlayLooping) != 0;
        return true;
    }

    bool Stop() override
    {
        std::lock_guard<std::mutex> lock(mCore->mMutex);
        mPlaying = false;
        return true;
    }

    bool GetStatus(std::uint32_t* status) override
    {
        if (status == nullptr)
            return false;
        std::lock_guard<std::mutex> lock(mCore->mMutex);
        *status = 0;
        if (mPlaying)
            *status |= kStatusPlaying | (mLooping ? kStatusLooping : 0u);
        return true;
    }

    // Memory cannot be lost here, so there is never anything to restore.
    bool Restore() override { return true; }

    bool GetCurrentPosition(std::uint32_t* play, std::uint32_t* write) override
    {
        std::lock_guard<std::mutex> lock(mCore->mMutex);
        // The whole frames are the upper 32 bits. Both cursors are the same, since the mixer reads
        // no further ahead than its own position.
        const auto cursor = static_cast<std::uint32_t>((mPosition >> 32) * mFormat.blockAlign);
        if (play != nullptr)
            *play = cursor;
        if (write != nullptr)
            *write = cursor;
        return true;
    }

    bool SetCurrentPosition(std::uint32_t position) override
    {
        std::lock_guard<std::mutex> lock(mCore->mMutex);
        // Rounds down to a whole frame: byte 10 with 4-byte frames gives frame 2. A frame at or
        // past the end is refused, which keeps MixLocked inside the data.
        const std::uint64_t frame = position / mFormat.blockAlign;
        if (frame >= mFrameCount)
            return false;
        mPosition = frame << 32;
        return true;
    }

    bool SetVolume(long volume) override
    {
        if (volume < kVolumeMin || volume > kVolumeMax)
            return false;
        std::lock_guard<std::mutex> lock(mCore->mMutex);
        SetVolumeLocked(volume);
        return true;
    }

    bool SetPan(long pan) override
    {
        if (pan < kPanLeft || pan > kPanRight)
            return false;
        std::lock_guard<std::mutex> lock(mCore->mMutex);
        SetPanLocked(pan);
        return true;
    }

    bool SetFrequency(std::uint32_t frequency) override
    {
        if (frequency < kFrequencyMin || frequency > kFrequencyMax)
            return false;
        std::lock_guard<std::mutex> lock(mCore->mMutex);
        // Alters only the step of later mixes; the position stays, so the sound goes on without a
        // jump.
        mFrequency = frequency;
        return true;
    }

    bool SetFormat(const WaveFormat&) override { return false; }

    void Release() override
    {
        {
            // The lock waits for a running mix to finish, and after the erase no later mix can
            // find this voice. It must end before the delete, which may drop the last reference to
            // the core and its mutex.
            std::lock_guard<std::mutex> lock(mCore->mMutex);
            auto& voices = mCore->mVoices;
            voices.erase(std::remove(voices.begin(), voices.end(), this), voices.end());
        }
        delete this;
    }

    Voice* Duplicate()
    {
        std::uint32_t frequency;
        long volume, pan;
        {
            // Copies the state and unlocks before the constructor runs, because that takes the
            // same non-recursive mutex and would deadlock.
            std::lock_guard<std::mutex> lock(mCore->mMutex);
            frequency = mFrequency;
            volume = mVolume;
            pan = mPan;
        }
        return new Voice(*this, frequency, volume, pan);
    }

    // Adds this voice to the stereo accumulator; the core's mutex is held.
    void MixLocked(float* accumulator, int frames)
    {
        if (!mPlaying || mFrameCount == 0)
            return;
        const float left = mGain * mLeftGain;
        const float right = mGain * mRightGain;
        const std::uint8_t* data = mData->data();
        const std::uint64_t end = static_cast<std::uint64_t>(mFrameCount) << 32;
        // Source frames per output frame in 32.32 fixed point: half of kMixRate gives 0.5, so each
        // source frame spans two output frames.
        const std::uint64_t step = (static_cast<std::uint64_t>(mFrequency) << 32) / kMixRate;
        const unsigned align = mFormat.blockAlign;
        const bool stereo = mFormat.channels == 2;

        for (int i = 0; i < frames; ++i)
        {
            // The position is below end here on every pass, so this frame always exists.
            const std::uint64_t frame = mPosition >> 32;
            const std::uint32_t fraction = static_cast<std::uint32_t>(mPosition);
            float l = SampleAt(data, frame * align);
            float r = stereo ? SampleAt(data, frame * align + 2) : l;
            if (fraction != 0)
            {
                // Linear interpolation towards the next frame: the start again when looping,
                // the last frame held at the end otherwise.
                std::uint64_t next = frame + 1;
                if (next >= mFrameCount)
                    next = mLooping ? 0 : frame;
                const float nl = SampleAt(data, next * align);
                const float nr = stereo ? SampleAt(data, next * align + 2) : nl;
                // Divides by 2 to the 32nd, turning the fraction into a weight from 0 to 1.
                const float t = static_cast<float>(fraction) * (1.0f / 4294967296.0f);
                l += (nl - l) * t;
                r += (nr - r) * t;
            }
            // Only adds, since other voices share the accumulator; the sum may leave the 16-bit
            // range until Mix clamps it.
            accumulator[2 * i] += l * left;
            accumulator[2 * i + 1] += r * right;

            mPosition += step;
            if (mPosition >= end)
            {
                if (mLooping)
                {
                    // The remainder keeps the fraction, so the loop stays in time: 3 frames at
                    // position 3.5 go on from 0.5. It also covers a step longer than the whole
                    // buffer.
                    mPosition %= end;
                }
                else
                {
                    // A finished voice rewinds, so the next Play starts from the beginning, unlike
                    // after Stop.
                    mPlaying = false;
                    mPosition = 0;
                    return;
                }
            }
        }
    }

private:
    // Private, so that outside code has to go through Release, which takes the voice off the list
    // first.
    ~Voice() override { --gLiveBuffers; }

    void SetVolumeLocked(long volume)
    {
        mVolume = volume;
        mGain = AttenuationToGain(volume);
    }

    void SetPanLocked(long pan)
    {
        mPan = pan;
        // Panning only turns down the far side: pan 600 leaves the right at 1 and brings the left
        // to about 0.5.
        mLeftGain = pan > 0 ? AttenuationToGain(-pan) : 1.0f;
        mRightGain = pan < 0 ? AttenuationToGain(pan) : 1.0f;
    }

    // Each voice shares ownership of the core, so its mutex and list outlive the device if need
    // be.
    const std::shared_ptr<MixerCore> mCore;
    const std::shared_ptr<std::vector<std::uint8_t>> mData;
    const WaveFormat mFormat;
    // Derived from mData and mFormat, so it must stay declared after mData.
    const std::uint64_t mFrameCount;

    std::uint64_t mPosition = 0; // frames, 32.32 fixed point
    std::uint32_t mFrequency;
    long mVolume = kVolumeMax;
    long mPan = 0;
    float mGain = 1.0f;
    float mLeftGain = 1.0f;
    float mRightGain = 1.0f;
    bool mPlaying = false;
    bool mLooping = false;
};

void MixerCore::Mix(std::int16_t* out, int frames)
{
    if (out == nullptr || frames <= 0)
        return;
    std::lock_guard<std::mutex> lock(mMutex);
    // Clears the sums of the last mix; the vector keeps its capacity, so calls of equal or smaller
    // size do not allocate.
    mScratch.assign(static_cast<std::size_t>(frames) * kMixChannels, 0.0f);
    for (Voice* voice : mVoices)
        voice->MixLocked(mScratch.data(), frames);
    for (std::size_t i = 0; i < mScratch.size(); ++i)
    {
        // Loud sums saturate instead of wrapping: 30000 + 10000 gives 32767.
        const float clamped = std::clamp(mScratch[i], -32768.0f, 32767.0f);
        out[i] = static_cast<std::int16_t>(std::lrint(clamped));
    }
}

MixerDevice::MixerDevice(FaultPlan* faults) : mFaults(faults), mCore(std::make_shared<MixerCore>())
{
}

bool MixerDevice::SetCooperativeLevel(const void*, CooperativeLevel)
{
    return mFaults == nullptr || !mFaults->cooperativeLevel;
}

bool MixerDevice::CreateSoundBuffer(const SoundBufferDesc& desc, SoundBuffer** buffer)
{
    if (buffer == nullptr)
        return false;
    *buffer = nullptr;
    if ((desc.flags & kBufferPrimary) != 0)
    {
        if (mFaults != nullptr && mFaults->primaryBuffer)
            return false;
        *buffer = new PrimaryBuffer(mFaults);
        return true;
    }
    if (mFaults != nullptr && mFaults->createBuffer)
        return false;
    // At least one whole frame is needed. A stray tail is cut below: 10 bytes with 4-byte frames
    // leave 8.
    if (!IsUsablePcm(desc.format) || desc.bufferBytes < desc.format.blockAlign)
        return false;
    std::shared_ptr<std::vector<std::uint8_t>> data;
    try
    {
        // The usable size is whole frames; the zeros are silence.
        const std::uint32_t usable = desc.bufferBytes - desc.bufferBytes % desc.format.blockAlign;
        data = std::make_shared<std::vector<std::uint8_t>>(usable);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    *buffer = new Voice(mCore, std::move(data), desc.format);
    return true;
}

bool MixerDevice::DuplicateSoundBuffer(SoundBuffer* original, SoundBuffer** duplicate)
{
    if (duplicate == nullptr)
        return false;
    *duplicate = nullptr;
    // The cast gives null for a null pointer and for the primary buffer, so both are refused.
    auto* voice = dynamic_cast<Voice*>(original);
    if (voice == nullptr)
        return false;
    if (mFaults != nullptr && mFaults->duplicatesLeft >= 0)
    {
        // Counts down per duplicate: a limit of 2 lets two succeed and refuses the third, while a
        // negative value never counts.
        if (mFaults->duplicatesLeft == 0)
            return false;
        --mFaults->duplicatesLeft;
    }
    *duplicate = voice->Duplicate();
    return true;
}

void MixerDevice::Release()
{
    // Must come before the delete: the override needs the derived object intact, and a call from
    // the base destructor would no longer reach it.
    CloseOutput();
    delete this;
}

int LiveBufferCount()
{
    return gLiveBuffers.load();
}

} // namespace platform::mixer
