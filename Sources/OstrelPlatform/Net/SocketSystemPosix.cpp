// The co-op transport's socket calls over POSIX sockets.
#include "OstrelPlatform/Net/SocketSystem.hpp"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstring>

namespace om::SocketSystem {

namespace {

int fd(Handle h) { return static_cast<int>(h); }

HostJoin::SocketIo result(ssize_t n) {
    using S = HostJoin::SocketIo::Status;
    if (n >= 0) return {S::ok, static_cast<std::int64_t>(n), 0};
    const int code = errno;
    switch (code) {
    case EINTR:
        return {S::interrupted, 0, code};
    case ECONNRESET:
    case EPIPE:
        return {S::reset, 0, code};
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
    case ETIMEDOUT:
        return {S::timedOut, 0, code};
    default:
        return {S::failed, 0, code};
    }
}

} // namespace

void start() {}

std::int32_t lastError() { return errno; }

Handle openStream() {
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    return s < 0 ? invalid : static_cast<Handle>(s);
}

std::int32_t bindAndListen(Handle socket, std::uint16_t port) {
    const int on = 1;
    ::setsockopt(fd(socket), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::bind(fd(socket), reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) return errno;
    if (::listen(fd(socket), 1) != 0) return errno;
    return 0;
}

bool localAddress(Handle socket, std::uint16_t& port, std::string& address) {
    sockaddr_in a{};
    socklen_t size = sizeof a;
    if (::getsockname(fd(socket), reinterpret_cast<sockaddr*>(&a), &size) != 0) return false;
    port = ntohs(a.sin_port);
    char text[64] = {};
    address = ::inet_ntop(AF_INET, &a.sin_addr, text, sizeof text) ? text : "";
    return true;
}

std::string peerAddress(Handle socket) {
    sockaddr_in a{};
    socklen_t size = sizeof a;
    if (::getpeername(fd(socket), reinterpret_cast<sockaddr*>(&a), &size) != 0) return {};
    char text[64] = {};
    return ::inet_ntop(AF_INET, &a.sin_addr, text, sizeof text) ? text : "";
}

Handle acceptOne(Handle listener, std::int32_t& code) {
    for (;;) {
        const int s = ::accept4(fd(listener), nullptr, nullptr, SOCK_CLOEXEC);
        if (s >= 0) return static_cast<Handle>(s);
        if (errno == EINTR) continue;
        code = errno;
        return invalid;
    }
}

std::int32_t connectTo(Handle socket, const std::array<std::uint8_t, 4>& address, std::uint16_t port,
                       double seconds) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    std::memcpy(&a.sin_addr.s_addr, address.data(), 4);
    // Without blocking, so that an address that never answers gives up after `seconds`, not after the
    // system's own minutes of retries.
    const int flags = ::fcntl(fd(socket), F_GETFL, 0);
    ::fcntl(fd(socket), F_SETFL, flags | O_NONBLOCK);
    int code = 0;
    if (::connect(fd(socket), reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
        code = errno;
        if (code == EINPROGRESS) {
            pollfd p{fd(socket), POLLOUT, 0};
            const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
            int ready = 0;
            for (;;) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    end - std::chrono::steady_clock::now());
                ready = ::poll(&p, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
                if (ready >= 0 || errno != EINTR) break;
            }
            if (ready == 0) {
                code = ETIMEDOUT;
            } else if (ready < 0) {
                code = errno;
            } else {
                socklen_t size = sizeof code;
                if (::getsockopt(fd(socket), SOL_SOCKET, SO_ERROR, &code, &size) != 0) code = errno;
            }
        }
    }
    ::fcntl(fd(socket), F_SETFL, flags);
    return code;
}

void setNoDelay(Handle socket) {
    const int on = 1;
    ::setsockopt(fd(socket), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

void setTimeout(Handle socket, bool receive, double seconds) {
    // Whole milliseconds, as on Windows: below one millisecond is no time-out at all.
    timeval tv{};
    if (std::isfinite(seconds) && seconds > 0 && seconds < 4294967.296) {
        const auto millis = static_cast<std::int64_t>(seconds * 1000.0);
        tv.tv_sec = static_cast<time_t>(millis / 1000);
        tv.tv_usec = static_cast<suseconds_t>(millis % 1000 * 1000);
    }
    ::setsockopt(fd(socket), SOL_SOCKET, receive ? SO_RCVTIMEO : SO_SNDTIMEO, &tv, sizeof tv);
}

HostJoin::SocketIo send(Handle socket, const std::uint8_t* data, std::size_t size) {
    return result(::send(fd(socket), data, size, MSG_NOSIGNAL));
}

HostJoin::SocketIo receive(Handle socket, std::uint8_t* data, std::size_t size) {
    return result(::recv(fd(socket), data, size, 0));
}

bool wake(Handle socket) {
    ::shutdown(fd(socket), SHUT_RDWR);
    return false;
}

void release(Handle socket) { ::close(fd(socket)); }

} // namespace om::SocketSystem
