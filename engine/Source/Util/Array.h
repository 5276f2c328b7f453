#pragma once
// The engine's growable array. Its point is the checked element access: an index at or past
// the count is a failure report naming both. Users read the count from mUsed directly.

#include "Util/ReportAssert.h"
#include "Util/StringUtil.h"

#include <string>
#include <utility>

// Appends one line to "Array.log" in the working folder (named arrays only).
void AppendArrayLog(const std::string& line);

template <class T> class Array
{
public:
    T* mData = nullptr;
    unsigned int mCapacity = 0;
    unsigned int mUsed = 0;
    std::string mName;

    Array() = default;
    explicit Array(std::string name) : mName(std::move(name)) {}
    ~Array() { Clear(); }

    // The array owns its buffer; a shallow copy would free it twice.
    Array(const Array&) = delete;
    Array& operator=(const Array&) = delete;

    void Add(const T& value)
    {
        if (mCapacity < mUsed + 1)
        {
            // The value may live in this very buffer, which Reallocate frees.
            T copy = value;
            Reallocate(mUsed * 2 + 1);
            mData[mUsed] = std::move(copy);
        }
        else
        {
            mData[mUsed] = value;
        }
        ++mUsed;
    }

    // A buffer of exactly n elements; elements past n are lost.
    void Reallocate(unsigned int n)
    {
        T* data = new T[n];
        const unsigned int keep = mUsed < n ? mUsed : n;
        for (unsigned int i = 0; i < keep; ++i)
            data[i] = std::move(mData[i]);
        delete[] mData;
        mData = data;
        mCapacity = n;
        if (mUsed > n)
            mUsed = n;
        if (!mName.empty())
            AppendArrayLog("Reallocate = " + mName);
    }

    void Clear()
    {
        delete[] mData;
        mData = nullptr;
        mCapacity = 0;
        mUsed = 0;
        if (!mName.empty())
            AppendArrayLog(mName);
    }

    T& operator[](unsigned int index)
    {
        if (index >= mUsed)
            return OutOfRange(index);
        return mData[index];
    }

    const T& operator[](unsigned int index) const
    {
        if (index >= mUsed)
            return OutOfRange(index);
        return mData[index];
    }

private:
    // After the report the caller still gets a reference, so it gets a fresh default element
    // of its own instead of memory outside the buffer.
    T& OutOfRange(unsigned int index) const
    {
        REPORT_ENGINE("index>size index=" + UIntToString(index) + "mUsed=" + UIntToString(mUsed) + " " +
                      mName);
        static thread_local T scratch;
        scratch = T();
        return scratch;
    }
};
