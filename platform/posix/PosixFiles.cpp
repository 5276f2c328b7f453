// Plain POSIX, no window system: both backends build it, so the test backend meets the same disk.
#include "PlatformFiles.h"

#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{

// The caller owns the returned stream and closes it with fclose; null means the path can't be
// opened or isn't a regular file.
std::FILE* OpenRegularFile(const std::string& path)
{
    // O_NONBLOCK keeps the open from hanging on a FIFO that has no writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat info = {};
    const int flags = ::fcntl(fd, F_GETFL);
    // The check runs on the open descriptor, so the file tested is the file read; blocking mode is
    // then restored.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || flags < 0 ||
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
    {
        ::close(fd);
        return nullptr;
    }
    // On success the stream owns the descriptor; on failure it is still ours to close.
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr)
        ::close(fd);
    return file;
}

bool SyncFile(std::FILE* file)
{
    // Order matters: fflush hands stdio's buffer to the kernel, and only then can fsync put those
    // bytes on disk.
    return file != nullptr && std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
}

// A new or renamed entry lives in the folder, so syncing the file alone doesn't secure its name.
bool SyncFolderOf(const std::string& path)
{
    std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare name such as "save.dat" has no parent part and means the working directory.
    if (folder.empty())
        folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace platform
