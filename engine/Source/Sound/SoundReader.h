#pragma once
// A small decoder interface: a sound gets its 16-bit PCM from one of these.

#include "PlatformAudio.h"

#include <cstdint>
#include <string>

class SoundReader
{
public:
    virtual ~SoundReader() = default;
    virtual bool Open(const std::string& fileName);
    // Back to the first sample.
    virtual void Rewind() {}
    // Fills bytes of destination and returns how many of them are decoded sound; the rest, if
    // any, is silence.
    virtual int Read(void* destination, int bytes, bool loop);
    virtual void Close() {}

    // The decoded PCM, valid once open.
    const platform::WaveFormat& GetFormat() const { return mFormat; }
    std::uint32_t GetDecodedSize() const { return mDecodedSize; }
    std::uint32_t GetBytesDecoded() const { return mBytesDecoded; }

protected:
    platform::WaveFormat mFormat;
    std::uint32_t mDecodedSize = 0;
    std::uint32_t mBytesDecoded = 0;
};
