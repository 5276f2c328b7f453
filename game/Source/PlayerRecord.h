#pragma once
// Reading and writing the player files: fixed-layout records of little-endian fields, stored
// with the line-end translation of text files (a line-feed byte of a field is kept on disk as
// carriage return and line feed, and that pair reads back as a line feed; every other byte,
// 0x1A included, is plain data). Stored files of earlier versions rely on this form.

#include <cstdint>
#include <cstdio>
#include <string>

// The players' folder: the user's application-data folder followed by g_saveFolderName. Where
// the application-data folder is unknown, the working folder takes its place.
std::string PlayerFolder();
// "Users.dat", "Settings.dat" and the progress file of a profile number, in that folder.
std::string UsersFilePath();
std::string SettingsFilePath();
std::string UserFilePath(std::int32_t number);

// The disk form of record bytes.
std::string EncodeLineEnds(const std::string& fields);

// Reads whole fields one after another. A field that the file does not hold completely is not
// read: the call returns false, leaves its target as it was, and so do all later calls.
class RecordReader
{
public:
    RecordReader() = default;
    ~RecordReader();
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;

    // False when the file cannot be opened for reading.
    bool Open(const std::string& path);

    bool ReadBytes(unsigned char* out, std::size_t count);
    bool ReadInt32(std::int32_t& value);
    bool ReadUInt8(std::uint8_t& value);
    bool ReadFloat(float& value);

private:
    // The next byte after the translation, or -1 at the end.
    int NextByte();

    std::FILE* mFile = nullptr;
    bool mEnded = false;
};

// Collects the fields of a record and stores them when closed. The record goes to a new file
// beside the old one, which it replaces only once it is completely written, so a failed write
// never leaves a damaged or emptied file behind.
class RecordWriter
{
public:
    RecordWriter() = default;
    // A writer not closed drops what it collected.
    ~RecordWriter();
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;

    // False when the file cannot be created; nothing is written then.
    bool Open(const std::string& path);

    void WriteBytes(const unsigned char* data, std::size_t count);
    void WriteInt32(std::int32_t value);
    void WriteUInt8(std::uint8_t value);
    void WriteFloat(float value);

    // Stores the record; false (the old file kept as it was) when that fails.
    bool Close();

private:
    void Abandon();

    std::FILE* mFile = nullptr;
    std::string mPath;
    std::string mNewPath;
    std::string mFields;
};
