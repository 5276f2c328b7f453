/*
 * Builds the paths of the player files and carries records between memory and disk. On reading,
 * bytes pass through NextByte, which undoes the line-end translation, so ReadBytes and the typed
 * reads built on it see plain field bytes. On writing, fields only gather in mFields; Close
 * translates the whole record at once, writes it to the ".new" file and renames that over the old
 * one. Open has to come before the fields, since it clears what was gathered until then.
 */
#include "PlayerRecord.h"

#include "GameGlobals.h"
#include "PlatformFiles.h"
#include "PlatformFolders.h"
#include "Util/DataFault.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace
{

constexpr unsigned char kCarriageReturn = 0x0D;
constexpr unsigned char kLineFeed = 0x0A;

} // namespace

std::string PlayerFolder()
{
    std::string base;
    if (!platform::GetSpecialFolderPath(platform::FOLDER_APPDATA, base) || base.empty())
        base = ".";
    // The two parts are joined without a separator, so it has to come from the strings themselves.
    return base + g_saveFolderName;
}

std::string UsersFilePath()
{
    return PlayerFolder() + "/Users.dat";
}

std::string SettingsFilePath()
{
    return PlayerFolder() + "/Settings.dat";
}

std::string UserFilePath(std::int32_t number)
{
    return PlayerFolder() + "/User" + std::to_string(number) + ".dat";
}

std::string EncodeLineEnds(const std::string& fields)
{
    std::string stored;
    stored.reserve(fields.size());
    for (const char c : fields)
    {
        // An Int32 of 10 has the bytes 0A 00 00 00 and is stored as the five bytes 0D 0A 00 00 00.
        // A carriage return of the data gets no mark: 0D 0A in a field becomes 0D 0D 0A, which
        // NextByte still reads back as 0D 0A.
        if (static_cast<unsigned char>(c) == kLineFeed)
            stored += static_cast<char>(kCarriageReturn);
        stored += c;
    }
    return stored;
}

RecordReader::~RecordReader()
{
    if (mFile != nullptr)
        std::fclose(mFile);
}

bool RecordReader::Open(const std::string& path)
{
    if (mFile != nullptr)
        std::fclose(mFile);
    mFile = nullptr;
    mEnded = false;
    // Only a regular file is read: the open does not wait for a writer of a FIFO, and anything
    // but a regular file (a FIFO, a device, a folder) reads as no file.
    mFile = platform::OpenRegularFile(path);
    return mFile != nullptr;
}

int RecordReader::NextByte()
{
    if (mFile == nullptr)
        return -1;
    const int c = std::fgetc(mFile);
    if (c != kCarriageReturn)
        return c;
    const int next = std::fgetc(mFile);
    if (next == kLineFeed)
        return kLineFeed;
    // The byte after a lone carriage return belongs to the next call, so it goes back into the
    // stream. One byte of push-back is all that the C library guarantees, and no more is needed
    // here.
    if (next != EOF)
        std::ungetc(next, mFile);
    return kCarriageReturn;
}

bool RecordReader::ReadBytes(unsigned char* out, std::size_t count)
{
    if (mEnded)
        return false;
    // The bytes gather in a local copy first, so a file that ends halfway leaves the caller's
    // buffer untouched.
    std::string field(count, '\0');
    for (std::size_t i = 0; i < count; ++i)
    {
        const int c = NextByte();
        if (c < 0)
        {
            // Part of the field is already consumed, so a shorter field read next would start at
            // the wrong place; the flag makes later reads fail until Open resets it.
            mEnded = true;
            return false;
        }
        field[i] = static_cast<char>(c);
    }
    if (count > 0)
        std::memcpy(out, field.data(), count);
    return true;
}

bool RecordReader::ReadInt32(std::int32_t& value)
{
    unsigned char bytes[4];
    if (!ReadBytes(bytes, sizeof bytes))
        return false;
    // Shifts give the same value on any host byte order: 2C 01 00 00 is 44 + 1 * 256 = 300.
    const std::uint32_t bits =
        static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
        static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    value = static_cast<std::int32_t>(bits);
    return true;
}

bool RecordReader::ReadUInt8(std::uint8_t& value)
{
    unsigned char byte = 0;
    if (!ReadBytes(&byte, 1))
        return false;
    value = byte;
    return true;
}

bool RecordReader::ReadFloat(float& value)
{
    std::int32_t bits = 0;
    if (!ReadInt32(bits))
        return false;
    static_assert(sizeof(float) == sizeof(bits), "a stored float has 32 bits");
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

RecordWriter::~RecordWriter()
{
    Abandon();
}

bool RecordWriter::Open(const std::string& path)
{
    Abandon();
    mPath = path;
    mNewPath = path + ".new";
    mFields.clear();
    // Binary mode matters: a text-mode stream on Windows would translate the line ends a second
    // time.
    mFile = std::fopen(mNewPath.c_str(), "wb");
    if (mFile == nullptr)
        DataFault(mPath, std::string("not saved: ") + std::strerror(errno));
    return mFile != nullptr;
}

void RecordWriter::WriteBytes(const unsigned char* data, std::size_t count)
{
    mFields.append(reinterpret_cast<const char*>(data), count);
}

void RecordWriter::WriteInt32(std::int32_t value)
{
    const std::uint32_t bits = static_cast<std::uint32_t>(value);
    const unsigned char bytes[4] = {static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
                                    static_cast<unsigned char>(bits >> 16),
                                    static_cast<unsigned char>(bits >> 24)};
    WriteBytes(bytes, sizeof bytes);
}

void RecordWriter::WriteUInt8(std::uint8_t value)
{
    WriteBytes(&value, 1);
}

void RecordWriter::WriteFloat(float value)
{
    std::int32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    WriteInt32(bits);
}

bool RecordWriter::Close()
{
    if (mFile == nullptr)
        return false;
    const std::string stored = EncodeLineEnds(mFields);
    // The new file's bytes reach the disk before the rename, and the rename itself after it,
    // so a power cut leaves either the old record or the new one, never an empty file.
    bool written = std::fwrite(stored.data(), 1, stored.size(), mFile) == stored.size();
    // The flush runs even after a short write, while the sync is skipped once anything has failed.
    written = std::fflush(mFile) == 0 && written;
    written = written && platform::SyncFile(mFile);
    // Taken before fclose, which may overwrite errno.
    int fault = written ? 0 : errno;
    written = std::fclose(mFile) == 0 && written;
    if (fault == 0 && !written)
        fault = errno;
    // The null handle marks the record as done: a second Close returns false, and the destructor's
    // Abandon does not remove anything.
    mFile = nullptr;
    std::error_code error;
    if (written)
    {
        std::filesystem::rename(mNewPath, mPath, error);
        if (error)
            fault = error.value();
    }
    if (!written || error)
    {
        // This reuses error, which is why the rename's code was copied into fault before.
        std::filesystem::remove(mNewPath, error);
        DataFault(mPath, std::string("not saved: ") + std::strerror(fault));
        return false;
    }
    // The record is in place; a folder that cannot be synced only loses durability.
    platform::SyncFolderOf(mPath);
    return true;
}

void RecordWriter::Abandon()
{
    if (mFile == nullptr)
        return;
    std::fclose(mFile);
    mFile = nullptr;
    std::error_code error;
    std::filesystem::remove(mNewPath, error);
}
