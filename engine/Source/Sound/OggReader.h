#pragma once
// The Ogg Vorbis decoder: the whole file is read into memory through the file search and
// decoded by libvorbisfile over that memory, as signed 16-bit little-endian PCM.

#include "File/FileData.h"
#include "Sound/SoundReader.h"

#include <vorbis/vorbisfile.h>

#include <cstddef>
#include <cstdint>

// The bytes libvorbisfile reads from; they belong to the reader's file data.
struct OggMemorySource
{
    const unsigned char* data = nullptr;
    std::uint32_t size = 0;
    std::uint32_t position = 0;
};

class OggReader : public SoundReader
{
public:
    // A new reader, not open yet; the name is for Open.
    static OggReader* Create(const std::string& fileName);

    OggReader();
    ~OggReader() override;

    bool Open(const std::string& fileName) override;
    // Opens bytes already in memory (copied into the reader), as Open does with a file's.
    bool OpenMemory(const void* data, std::uint32_t size);
    void Rewind() override;
    int Read(void* destination, int bytes, bool loop) override;
    void Close() override;

    bool IsOpen() const { return mOpen; }

    // libvorbisfile's callbacks over an OggMemorySource.
    static std::size_t ReadCallback(void* destination, std::size_t size, std::size_t count, void* source);
    static int SeekCallback(void* source, ogg_int64_t offset, int whence);
    static int CloseCallback(void* source);
    static long TellCallback(void* source);

private:
    bool OpenFileData();
    // Decodes into destination until bytes are delivered or the data ends; returns the count.
    int Decode(char* destination, int bytes);

    OggVorbis_File mFile{};
    bool mOpen = false;
    OggMemorySource mSource;
    FileData mFileData;
};
