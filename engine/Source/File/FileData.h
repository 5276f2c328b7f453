#pragma once
// A whole file in memory with a read cursor. The buffer always holds one byte more than the
// file, a 0, so that a text file is a zero-terminated string.

class FileData
{
public:
    FileData() = default;
    ~FileData() { Free(); }

    // Owns its buffer: moved, never copied.
    FileData(const FileData&) = delete;
    FileData& operator=(const FileData&) = delete;
    FileData(FileData&& other) noexcept;
    FileData& operator=(FileData&& other) noexcept;

    // A zeroed buffer of size + 1 bytes (source copied in when given); returns the data.
    unsigned char* Allocate(unsigned int size, const void* source = nullptr);
    // Copies up to n bytes from the cursor on and advances it; returns the count copied.
    unsigned int Read(void* destination, unsigned int n);
    // Releases the buffer early; the destructor does the same.
    void Free();

    unsigned char* GetData() const { return mData; }
    unsigned int GetSize() const { return mSize; }

private:
    unsigned char* mData = nullptr;
    unsigned char* mCursor = nullptr;
    unsigned char* mEnd = nullptr;
    unsigned int mSize = 0;
};
