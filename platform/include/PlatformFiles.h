#pragma once
// What the player files need of the disk beyond standard C++: opening only regular files, and
// making a written file and a rename durable.

#include <cstdio>
#include <string>

namespace platform
{

// The file opened for reading in binary mode when it is a regular file; null otherwise (no file,
// a folder, a device, a FIFO). Opening never waits for the writer of a FIFO.
std::FILE* OpenRegularFile(const std::string& path);

// Writes the file's buffered and cached bytes to the disk; false when that fails.
bool SyncFile(std::FILE* file);

// Makes the entries of the folder that holds path (a rename into it) durable; false when that
// fails.
bool SyncFolderOf(const std::string& path);

} // namespace platform
