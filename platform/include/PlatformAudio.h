#pragma once
// The sound device: a software mixer with the buffer model the sound code was written for.
// Secondary buffers hold 16-bit PCM in their own format; the mixer resamples and sums every
// playing buffer into one stereo output at kMixRate. Units follow that model: volume and pan in
// hundredths of a decibel, frequency in Hz, sizes and cursors in bytes.
//
// Every operation may be called from any thread; one mutex inside the device guards the state of
// its buffers, and the mixing thread never calls back into the caller.

#include <cstdint>

namespace platform
{

// The rate and layout of the mixed output: 16-bit stereo.
constexpr int kMixRate = 44100;
constexpr int kMixChannels = 2;

constexpr std::uint16_t kWaveFormatPcm = 1;

// Layout of the PCM in a buffer.
struct WaveFormat
{
    std::uint16_t formatTag = 0;
    std::uint16_t channels = 0;
    std::uint32_t samplesPerSec = 0;
    std::uint32_t avgBytesPerSec = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint16_t extraSize = 0;
};

// Buffer capabilities asked at creation. Controls and focus are always available here; the flags
// are kept so that callers describe what they rely on.
enum SoundBufferFlags : std::uint32_t
{
    kBufferPrimary = 1u << 0,
    kBufferStatic = 1u << 1,
    kBufferCtrlFrequency = 1u << 2,
    kBufferCtrlPan = 1u << 3,
    kBufferCtrlVolume = 1u << 4,
    kBufferGlobalFocus = 1u << 5,
    kBufferAccurateCursor = 1u << 6,
};

struct SoundBufferDesc
{
    std::uint32_t size = sizeof(SoundBufferDesc);
    std::uint32_t flags = 0;
    std::uint32_t bufferBytes = 0; // 0 for the primary buffer
    WaveFormat format;             // ignored for the primary buffer
};

// Bits of SoundBuffer::GetStatus.
enum SoundBufferStatus : std::uint32_t
{
    kStatusPlaying = 1u << 0,
    kStatusBufferLost = 1u << 1,
    kStatusLooping = 1u << 2,
};

// Flags of SoundBuffer::Play.
enum SoundPlayFlags : std::uint32_t
{
    kPlayLooping = 1u << 0,
};

enum class CooperativeLevel
{
    Normal,
    Priority,
};

constexpr long kVolumeMin = -10000; // silence
constexpr long kVolumeMax = 0;      // full
constexpr long kPanLeft = -10000;
constexpr long kPanRight = 10000;
constexpr std::uint32_t kFrequencyMin = 100;
constexpr std::uint32_t kFrequencyMax = 100000;

class SoundBuffer
{
public:
    // Up to two regions of the buffer's memory: offset to the end, then from the start when the
    // range wraps. The second pointer is null and its size 0 when it does not wrap. Fails for
    // bytes of 0 or above the buffer size, or an offset at or past the end.
    virtual bool Lock(std::uint32_t offset, std::uint32_t bytes, void** part1, std::uint32_t* bytes1,
                      void** part2, std::uint32_t* bytes2) = 0;
    virtual bool Unlock(void* part1, std::uint32_t bytes1, void* part2, std::uint32_t bytes2) = 0;
    // Starts from the current position; playing an already playing buffer only replaces the loop
    // flag. A buffer that is not looping stops at its end and goes back to position 0.
    virtual bool Play(std::uint32_t flags) = 0;
    // Stops at once; the position stays.
    virtual bool Stop() = 0;
    virtual bool GetStatus(std::uint32_t* status) = 0;
    virtual bool Restore() = 0;
    // The play cursor is the byte offset of the next frame the mixer reads.
    virtual bool GetCurrentPosition(std::uint32_t* play, std::uint32_t* write) = 0;
    virtual bool SetCurrentPosition(std::uint32_t position) = 0;
    // kVolumeMin..kVolumeMax; anything else fails.
    virtual bool SetVolume(long volume) = 0;
    // kPanLeft..kPanRight: a positive pan attenuates the left side, a negative one the right.
    virtual bool SetPan(long pan) = 0;
    // kFrequencyMin..kFrequencyMax.
    virtual bool SetFrequency(std::uint32_t frequency) = 0;
    // Primary buffer only: accepts 16-bit PCM with one or two channels. The output format of the
    // mixer stays fixed.
    virtual bool SetFormat(const WaveFormat& format) = 0;
    // Frees the buffer; memory shared with duplicates lives on while one of them holds it.
    virtual void Release() = 0;

protected:
    virtual ~SoundBuffer() = default;
};

class SoundDevice
{
public:
    virtual bool SetCooperativeLevel(const void* window, CooperativeLevel level) = 0;
    // A new stopped buffer at position 0, full volume, centred, at the format's own rate, filled
    // with silence. Fails for a size of 0, a format that is not 16-bit PCM with one or two
    // channels, or a rate outside kFrequencyMin..kFrequencyMax.
    virtual bool CreateSoundBuffer(const SoundBufferDesc& desc, SoundBuffer** buffer) = 0;
    // A new buffer over the same memory, with the original's format, volume, pan and frequency,
    // stopped at position 0.
    virtual bool DuplicateSoundBuffer(SoundBuffer* original, SoundBuffer** duplicate) = 0;
    // Closes the output; buffers still held stay valid but are no longer heard.
    virtual void Release() = 0;

protected:
    virtual ~SoundDevice() = default;
};

// Opens the default output. False, with no device, when there is none.
bool CreateSoundDevice(SoundDevice** device);

} // namespace platform
