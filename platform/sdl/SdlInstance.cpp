// The claim is an abstract local socket named after the program, the user id and the display:
// the kernel frees it when the process ends, it leaves nothing on disk, a name bound by another
// user is a different name, and a copy on another display (a test's own X server) is another
// copy.

#include "PlatformInstance.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstddef>
#include <cstring>
#include <string>

namespace platform
{

namespace
{

int gClaim = -1;

} // namespace

bool ClaimSingleInstance(const std::string& programName)
{
    if (gClaim >= 0)
        return true;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return true;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const char* display = std::getenv("DISPLAY");
    const std::string name = programName + "-instance-" + std::to_string(::getuid()) + "-" +
                             (display != nullptr ? display : "");
    // Abstract namespace: the first byte of the path stays zero.
    const std::size_t length = std::min(name.size(), sizeof(address.sun_path) - 1);
    std::memcpy(address.sun_path + 1, name.data(), length);
    const socklen_t size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), size) == 0)
    {
        gClaim = fd;
        return true;
    }
    const int error = errno;
    ::close(fd);
    return error != EADDRINUSE;
}

void ReleaseSingleInstance()
{
    if (gClaim < 0)
        return;
    ::close(gClaim);
    gClaim = -1;
}

} // namespace platform
