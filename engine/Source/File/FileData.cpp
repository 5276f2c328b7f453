/*
 * Keeps one owned buffer, described by three pointers and a size that change together. Allocate
 * sets them, Read moves only the cursor, and Free or being moved from returns them to null and 0,
 * so a null cursor marks an empty object.
 */
#include "File/FileData.h"

#include "Util/ReportAssert.h"

#include <cstring>
#include <utility>

FileData::FileData(FileData&& other) noexcept
    : mData(std::exchange(other.mData, nullptr)), mCursor(std::exchange(other.mCursor, nullptr)),
      mEnd(std::exchange(other.mEnd, nullptr)), mSize(std::exchange(other.mSize, 0u))
{
}

FileData& FileData::operator=(FileData&& other) noexcept
{
    if (this != &other)
    {
        // The old buffer would leak without this; the self-assignment test keeps it from freeing
        // the data about to be moved.
        Free();
        mData = std::exchange(other.mData, nullptr);
        mCursor = std::exchange(other.mCursor, nullptr);
        mEnd = std::exchange(other.mEnd, nullptr);
        mSize = std::exchange(other.mSize, 0u);
    }
    return *this;
}

unsigned char* FileData::Allocate(unsigned int size, const void* source)
{
    if (size == 0)
        REPORT_ENGINE("size==0");
    // The source must not point into this object's own buffer, which is released before the copy.
    Free();
    mSize = size;
    // Zeroed, so that nothing ever reads uninitialised bytes.
    mData = new unsigned char[static_cast<std::size_t>(size) + 1]();
    mCursor = mData;
    mEnd = mData + size;
    if (source != nullptr && size != 0)
        std::memcpy(mData, source, size);
    mData[size] = 0;
    return mData;
}

unsigned int FileData::Read(void* destination, unsigned int n)
{
    if (mCursor == nullptr)
        return 0;
    const auto left = static_cast<unsigned int>(mEnd - mCursor);
    // A short read is no error: with 10 bytes and the cursor at 8, asking for 5 copies 2, and the
    // next call returns 0.
    if (n > left)
        n = left;
    if (n != 0)
        std::memcpy(destination, mCursor, n);
    mCursor += n;
    return n;
}

void FileData::Free()
{
    delete[] mData;
    mData = nullptr;
    mSize = 0;
    // The cursor must not keep pointing into released memory.
    mCursor = nullptr;
    mEnd = nullptr;
}
