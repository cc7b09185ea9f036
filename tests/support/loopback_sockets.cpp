/*
 * Provides loopback ports that misbehave on purpose, one that never answers and one that refuses.
 * Both get their port from BindLoopback and differ in whether the socket then listens or is
 * closed.
 */
#include "loopback_sockets.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace test_support {
namespace {

// A socket bound to 127.0.0.1 on a free port; returns the descriptor and sets `port`.
int BindLoopback(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error(std::string("socket: ") + std::strerror(errno));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port; getsockname then reads the choice back into addr.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        // errno is saved first because close may overwrite it.
        int e = errno;
        ::close(fd);
        throw std::runtime_error(std::string("bind: ") + std::strerror(e));
    }
    port = ntohs(addr.sin_port);
    return fd;
}

}  // namespace

SilentTcpListener::SilentTcpListener() {
    _fd = BindLoopback(_port);
    // Nothing calls accept, so completed connections just wait in the backlog.
    if (::listen(_fd, 16) != 0) {
        int e = errno;
        ::close(_fd);
        throw std::runtime_error(std::string("listen: ") + std::strerror(e));
    }
}

SilentTcpListener::~SilentTcpListener() {
    if (_fd >= 0) ::close(_fd);
}

int ClosedLoopbackPort() {
    int port = 0;
    int fd = BindLoopback(port);
    ::close(fd);
    return port;
}

}  // namespace test_support
