/*
 * Decodes Ogg Vorbis to 16-bit PCM from a copy of the file in memory. Open and OpenMemory both
 * drop the old decoder, fill mFileData and end in OpenFileData, which points mSource at those
 * bytes, hands libvorbisfile the callbacks and fills in the format. Read then draws through
 * Decode, which counts bytes against the decoded size, and Rewind resets that count together with
 * the decoder's position. The bytes must stay in place for as long as the decoder is open.
 */
#include "Sound/OggReader.h"

#include "File/FileSysManager.h"
#include "Util/EngineLog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

OggReader* OggReader::Create(const std::string&)
{
    return new OggReader();
}

OggReader::OggReader() = default;

OggReader::~OggReader()
{
    if (mOpen)
        ov_clear(&mFile);
    // Freed last, because the decoder's source points into these bytes until ov_clear ends it.
    mFileData.Free();
}

bool OggReader::Open(const std::string& fileName)
{
    Close();
    FileSysManager* files = FileSysManager::GetSingleton();
    if (files == nullptr || !files->FindFileData(fileName, mFileData, "rb"))
    {
        EngineLog("File not load: " + fileName);
        return false;
    }
    return OpenFileData();
}

bool OggReader::OpenMemory(const void* data, std::uint32_t size)
{
    Close();
    if (data == nullptr || size == 0)
        return false;
    mFileData.Allocate(size, data);
    return OpenFileData();
}

bool OggReader::OpenFileData()
{
    mSource.data = mFileData.GetData();
    mSource.size = mFileData.GetSize();
    mSource.position = 0;

    const ov_callbacks callbacks = {&OggReader::ReadCallback, &OggReader::SeekCallback,
                                    &OggReader::CloseCallback, &OggReader::TellCallback};
    // The decoder keeps the address of mSource, so this object must not move while open. A failed
    // open leaves nothing to clear.
    if (ov_open_callbacks(&mSource, &mFile, nullptr, 0, callbacks) != 0)
        return false;

    const vorbis_info* info = ov_info(&mFile, -1);
    const ogg_int64_t frames = ov_pcm_total(&mFile, -1);
    const int channels = info != nullptr ? info->channels : 0;
    // A total that is unknown (negative) or does not fit the 32-bit sizes of the sound code is
    // refused like a file that is not Ogg Vorbis.
    const ogg_int64_t bytes = frames * channels * 2;
    // With two channels the limit is 536870911 frames, or 2147483644 bytes; one frame more would
    // exceed int. The decoder is already open here but mOpen is still false, so Close would skip
    // it and the refusal has to clear it.
    if (info == nullptr || channels <= 0 || channels > 255 || info->rate <= 0 || frames < 0 ||
        bytes > std::numeric_limits<int>::max())
    {
        ov_clear(&mFile);
        return false;
    }

    mFormat = platform::WaveFormat{};
    mFormat.formatTag = platform::kWaveFormatPcm;
    mFormat.channels = static_cast<std::uint16_t>(channels);
    mFormat.samplesPerSec = static_cast<std::uint32_t>(info->rate);
    mFormat.bitsPerSample = 16;
    // At most 255 channels keep this within 16 bits. Stereo at 44100 Hz gives 4 bytes a frame and
    // 176400 a second.
    mFormat.blockAlign = static_cast<std::uint16_t>(channels * 2);
    mFormat.avgBytesPerSec = mFormat.blockAlign * mFormat.samplesPerSec;
    mFormat.extraSize = 0;

    mDecodedSize = static_cast<std::uint32_t>(bytes);
    mBytesDecoded = 0;
    mOpen = true;
    return true;
}

void OggReader::Rewind()
{
    mBytesDecoded = 0;
    if (mOpen)
        ov_pcm_seek(&mFile, 0);
}

int OggReader::Decode(char* destination, int bytes)
{
    int delivered = 0;
    // One ov_read call may return far less than asked, so it is repeated until the request is
    // filled.
    while (delivered < bytes && mBytesDecoded < mDecodedSize)
    {
        int section = 0;
        const long got = ov_read(&mFile, destination + delivered, bytes - delivered, 0, 2, 1, &section);
        // 0 is the end of the data; an error (a hole, a bad packet) ends it as well.
        if (got <= 0)
            break;
        delivered += static_cast<int>(got);
        mBytesDecoded += static_cast<std::uint32_t>(got);
    }
    return delivered;
}

int OggReader::Read(void* destination, int bytes, bool loop)
{
    if (destination == nullptr || bytes <= 0)
        return 0;
    char* out = static_cast<char*>(destination);
    if (!mOpen)
    {
        std::memset(out, 0, static_cast<std::size_t>(bytes));
        return 0;
    }

    int delivered = Decode(out, bytes);
    if (loop && mDecodedSize > 0)
    {
        // From the start, a 1000-byte sound asked for 2500 bytes delivers 1000, 1000 and 500, and
        // mBytesDecoded ends at 500.
        while (delivered < bytes)
        {
            Rewind();
            const int again = Decode(out + delivered, bytes - delivered);
            // A pass that gives nothing after a rewind would give nothing for ever: pad instead.
            if (again == 0)
                break;
            delivered += again;
        }
    }
    // The silence added here is not counted in the result, so a short count tells the caller that
    // decoding stopped early.
    if (delivered < bytes)
        std::memset(out + delivered, 0, static_cast<std::size_t>(bytes - delivered));
    return delivered;
}

void OggReader::Close()
{
    if (mOpen)
    {
        ov_clear(&mFile);
        mOpen = false;
    }
}

std::size_t OggReader::ReadCallback(void* destination, std::size_t size, std::size_t count, void* source)
{
    auto* memory = static_cast<OggMemorySource*>(source);
    if (destination == nullptr || memory == nullptr || memory->data == nullptr || size == 0 || count == 0)
        return 0;
    if (memory->position >= memory->size)
        return 0;
    const std::size_t remaining = memory->size - memory->position;
    // Only whole items are copied: with 10 bytes left and items of 4, at most 2 are returned and
    // the position moves by 8. Dividing avoids the overflow that size * count could cause.
    const std::size_t items = std::min(count, remaining / size);
    std::memcpy(destination, memory->data + memory->position, items * size);
    memory->position += static_cast<std::uint32_t>(items * size);
    return items;
}

int OggReader::SeekCallback(void* source, ogg_int64_t offset, int whence)
{
    auto* memory = static_cast<OggMemorySource*>(source);
    if (memory == nullptr)
        return -1;
    // Offsets beyond any 32-bit size fail here, before the sums below could overflow.
    constexpr ogg_int64_t kFar = ogg_int64_t{1} << 40;
    if (offset > kFar || offset < -kFar)
        return -1;
    ogg_int64_t target;
    switch (whence)
    {
    case SEEK_SET:
        target = offset;
        break;
    case SEEK_CUR:
        target = static_cast<ogg_int64_t>(memory->position) + offset;
        break;
    case SEEK_END:
        target = static_cast<ogg_int64_t>(memory->size) + offset;
        break;
    default:
        return -1;
    }
    // The position may equal the size, since libvorbisfile seeks to the end to learn the length; a
    // read there returns 0.
    if (target < 0 || target > static_cast<ogg_int64_t>(memory->size))
        return -1;
    memory->position = static_cast<std::uint32_t>(target);
    return 0;
}

int OggReader::CloseCallback(void* source)
{
    // The bytes belong to the reader's file data, which outlives the decoder.
    return source == nullptr ? -1 : 0;
}

long OggReader::TellCallback(void* source)
{
    auto* memory = static_cast<OggMemorySource*>(source);
    if (memory == nullptr)
        return -1;
    return static_cast<long>(memory->position);
}
