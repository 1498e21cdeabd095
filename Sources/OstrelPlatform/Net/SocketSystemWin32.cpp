// The co-op transport's socket calls over Windows Sockets 2.
#include "OstrelPlatform/Net/SocketSystem.hpp"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <cmath>
#include <cstring>
#include <mutex>

namespace om::SocketSystem {

namespace {

SOCKET sock(Handle h) { return static_cast<SOCKET>(h); }

HostJoin::SocketIo result(int n) {
    using S = HostJoin::SocketIo::Status;
    if (n != SOCKET_ERROR) return {S::ok, static_cast<std::int64_t>(n), 0};
    const int code = ::WSAGetLastError();
    switch (code) {
    case WSAEINTR:
        return {S::interrupted, 0, code};
    case WSAECONNRESET:
    case WSAECONNABORTED:
        return {S::reset, 0, code};
    case WSAETIMEDOUT:
        return {S::timedOut, 0, code};
    default:
        return {S::failed, 0, code};
    }
}

int callSize(std::size_t size) { return size > 0x7fffffff ? 0x7fffffff : static_cast<int>(size); }

} // namespace

void start() {
    static std::once_flag once;
    std::call_once(once, [] {
        WSADATA data;
        ::WSAStartup(MAKEWORD(2, 2), &data);
    });
}

std::int32_t lastError() { return ::WSAGetLastError(); }

Handle openStream() {
    const SOCKET s = ::socket(AF_INET, SOCK_STREAM, 0);
    return s == INVALID_SOCKET ? invalid : static_cast<Handle>(s);
}

std::int32_t bindAndListen(Handle socket, std::uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::bind(sock(socket), reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0)
        return ::WSAGetLastError();
    if (::listen(sock(socket), 1) != 0) return ::WSAGetLastError();
    return 0;
}

bool localAddress(Handle socket, std::uint16_t& port, std::string& address) {
    sockaddr_in a{};
    int size = sizeof a;
    if (::getsockname(sock(socket), reinterpret_cast<sockaddr*>(&a), &size) != 0) return false;
    port = ntohs(a.sin_port);
    char text[64] = {};
    address = ::inet_ntop(AF_INET, &a.sin_addr, text, sizeof text) ? text : "";
    return true;
}

std::string peerAddress(Handle socket) {
    sockaddr_in a{};
    int size = sizeof a;
    if (::getpeername(sock(socket), reinterpret_cast<sockaddr*>(&a), &size) != 0) return {};
    char text[64] = {};
    return ::inet_ntop(AF_INET, &a.sin_addr, text, sizeof text) ? text : "";
}

Handle acceptOne(Handle listener, std::int32_t& code) {
    const SOCKET s = ::accept(sock(listener), nullptr, nullptr);
    if (s != INVALID_SOCKET) return static_cast<Handle>(s);
    code = ::WSAGetLastError();
    return invalid;
}

std::int32_t connectTo(Handle socket, const std::array<std::uint8_t, 4>& address, std::uint16_t port,
                       double seconds) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    std::memcpy(&a.sin_addr.s_addr, address.data(), 4);
    // Without blocking, so that an address that never answers gives up after `seconds`.
    u_long on = 1;
    ::ioctlsocket(sock(socket), FIONBIO, &on);
    int code = 0;
    if (::connect(sock(socket), reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
        code = ::WSAGetLastError();
        if (code == WSAEWOULDBLOCK) {
            fd_set writable;
            fd_set failed;
            FD_ZERO(&writable);
            FD_ZERO(&failed);
            FD_SET(sock(socket), &writable);
            FD_SET(sock(socket), &failed);
            const double whole = seconds > 0 ? seconds : 0;
            timeval limit{};
            limit.tv_sec = static_cast<long>(whole);
            limit.tv_usec = static_cast<long>((whole - static_cast<double>(limit.tv_sec)) * 1e6);
            const int ready = ::select(0, nullptr, &writable, &failed, &limit);
            if (ready == 0) {
                code = WSAETIMEDOUT;
            } else if (ready == SOCKET_ERROR) {
                code = ::WSAGetLastError();
            } else if (FD_ISSET(sock(socket), &failed)) {
                int error = 0;
                int size = sizeof error;
                ::getsockopt(sock(socket), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size);
                code = error != 0 ? error : WSAECONNREFUSED;
            } else {
                code = 0;
            }
        }
    }
    u_long off = 0;
    ::ioctlsocket(sock(socket), FIONBIO, &off);
    return code;
}

void setNoDelay(Handle socket) {
    const BOOL on = TRUE;
    ::setsockopt(sock(socket), IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on);
}

void setTimeout(Handle socket, bool receive, double seconds) {
    DWORD millis = 0;
    if (std::isfinite(seconds) && seconds > 0 && seconds < 4294967.296)
        millis = static_cast<DWORD>(seconds * 1000.0);
    ::setsockopt(sock(socket), SOL_SOCKET, receive ? SO_RCVTIMEO : SO_SNDTIMEO,
                 reinterpret_cast<const char*>(&millis), sizeof millis);
}

HostJoin::SocketIo send(Handle socket, const std::uint8_t* data, std::size_t size) {
    return result(::send(sock(socket), reinterpret_cast<const char*>(data), callSize(size), 0));
}

HostJoin::SocketIo receive(Handle socket, std::uint8_t* data, std::size_t size) {
    return result(::recv(sock(socket), reinterpret_cast<char*>(data), callSize(size), 0));
}

bool wake(Handle socket) {
    ::shutdown(sock(socket), SD_BOTH);
    ::closesocket(sock(socket));
    return true;
}

void release(Handle socket) { ::closesocket(sock(socket)); }

} // namespace om::SocketSystem
