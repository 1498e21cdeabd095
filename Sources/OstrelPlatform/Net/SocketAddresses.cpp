// Address texts of the co-op transport: reading a dotted IPv4 literal and listing the addresses this
// machine's name resolves to. The calls are the same over POSIX sockets and Windows Sockets 2.
#include "OstrelPlatform/Net/SocketSystem.hpp"

#if defined(_WIN32)
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <cstring>

namespace om::SocketSystem {

std::optional<std::array<std::uint8_t, 4>> parseIPv4(std::string_view text) {
    const std::string copy(text);
    in_addr a{};
    if (copy.size() != std::strlen(copy.c_str()) || ::inet_pton(AF_INET, copy.c_str(), &a) != 1)
        return std::nullopt;
    std::array<std::uint8_t, 4> bytes{};
    std::memcpy(bytes.data(), &a.s_addr, 4);
    return bytes;
}

bool isHostName(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789.") != std::string_view::npos &&
           text.find(':') == std::string_view::npos && text.find('\0') == std::string_view::npos;
}

std::optional<std::array<std::uint8_t, 4>> resolveIPv4(std::string_view name, std::int32_t& code) {
    const std::string copy(name);
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    code = ::getaddrinfo(copy.c_str(), nullptr, &hints, &found);
    std::optional<std::array<std::uint8_t, 4>> address;
    for (const addrinfo* a = code == 0 ? found : nullptr; a && !address; a = a->ai_next) {
        if (!a->ai_addr || a->ai_addr->sa_family != AF_INET) continue;
        const auto* in = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
        address.emplace();
        std::memcpy(address->data(), &in->sin_addr.s_addr, 4);
    }
    if (found) ::freeaddrinfo(found);
    if (!address && code == 0) code = -1;
    return address;
}

std::vector<std::string> hostAddresses() {
    std::vector<std::string> list;
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return list;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(name, nullptr, &hints, &found) != 0 || !found) return list;
    for (const addrinfo* a = found; a; a = a->ai_next) {
        if (!a->ai_addr || a->ai_addr->sa_family != AF_INET) continue;
        char text[64] = {};
        const auto* in = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
        list.emplace_back(::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text) ? text : "");
    }
    ::freeaddrinfo(found);
    return list;
}

} // namespace om::SocketSystem
