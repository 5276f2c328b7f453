// The claim is an abstract local socket named after the program, the user id and the display:
// the kernel frees it when the process ends, it leaves nothing on disk, a name bound by another
// user is a different name, and a copy on another display (a test's own X server) is another
// copy. The holder listens on it: a later copy connects, and the window pump of the holder
// takes the knock and brings its window forward.

#include "LinuxInternal.h"
#include "PlatformInstance.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform
{

namespace
{

int gClaim = -1;

// The claim's address; returns its length.
socklen_t ClaimAddress(const std::string& programName, sockaddr_un& address)
{
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    const char* display = std::getenv("DISPLAY");
    const std::string name =
        programName + "-instance-" + std::to_string(::getuid()) + "-" + (display != nullptr ? display : "");
    // Abstract namespace: the first byte of the path stays zero.
    const std::size_t length = std::min(name.size(), sizeof(address.sun_path) - 1);
    std::memcpy(address.sun_path + 1, name.data(), length);
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
}

} // namespace

bool ClaimSingleInstance(const std::string& programName)
{
    if (gClaim >= 0)
        return true;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return true;
    sockaddr_un address;
    const socklen_t size = ClaimAddress(programName, address);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), size) == 0)
    {
        // Without listening the claim still holds; later copies then only end.
        ::listen(fd, 4);
        gClaim = fd;
        return true;
    }
    const int error = errno;
    ::close(fd);
    return error != EADDRINUSE;
}

void BringRunningInstanceForward(const std::string& programName)
{
    // Non-blocking: a holder that does not answer (its queue full) never holds this copy up.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return;
    sockaddr_un address;
    const socklen_t size = ClaimAddress(programName, address);
    ::connect(fd, reinterpret_cast<const sockaddr*>(&address), size);
    ::close(fd);
}

void ReleaseSingleInstance()
{
    if (gClaim < 0)
        return;
    ::close(gClaim);
    gClaim = -1;
}

namespace os
{

bool TakeInstanceKnock()
{
    if (gClaim < 0)
        return false;
    bool knocked = false;
    for (;;)
    {
        const int peer = ::accept4(gClaim, nullptr, nullptr, SOCK_CLOEXEC);
        if (peer < 0)
            break;
        // Any user can reach an abstract name: only a copy of this user counts.
        ucred credentials{};
        socklen_t length = sizeof credentials;
        if (::getsockopt(peer, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 &&
            credentials.uid == ::getuid())
            knocked = true;
        ::close(peer);
    }
    return knocked;
}

} // namespace os

} // namespace platform
