// The few socket calls the co-op transport makes, one implementation per platform (POSIX sockets,
// Windows Sockets 2), so that the transport's logic is written once.
#pragma once

#include "OstrelCore/Coop/HostJoin/Transport.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace om::SocketSystem {

using Handle = std::uint64_t;
inline constexpr Handle invalid = ~Handle{0};
// The code of an address text that is not a dotted IPv4 literal (the invalid-argument number).
inline constexpr std::int32_t invalidArgument = 22;

// Starts the socket layer once per process; safe from several threads.
void start();
// The last socket error of this thread.
std::int32_t lastError();
// A new IPv4 stream socket, or `invalid`.
Handle openStream();
// The four bytes of a dotted IPv4 literal; none for anything else.
std::optional<std::array<std::uint8_t, 4>> parseIPv4(std::string_view text);
// Whether a text is meant as a host name to look up: not empty, and neither made of digits and dots only
// (a mistyped address) nor holding a colon (an IPv6 address, which the game does not use).
bool isHostName(std::string_view text);
// The first IPv4 address the system's name lookup gives for a host name; none with `code` set to the
// lookup's error when it finds none.
std::optional<std::array<std::uint8_t, 4>> resolveIPv4(std::string_view name, std::int32_t& code);
// Binds to every local IPv4 address (address reuse on) and listens with a backlog of 1; 0 or the code.
std::int32_t bindAndListen(Handle socket, std::uint16_t port);
// The bound port and dotted address; false when they cannot be read.
bool localAddress(Handle socket, std::uint16_t& port, std::string& address);
// The dotted address of the connected peer; empty when it cannot be read.
std::string peerAddress(Handle socket);
// Accepts one connection: its handle, or `invalid` with `code` set.
Handle acceptOne(Handle listener, std::int32_t& code);
// Connects, waiting at most `seconds`; 0 or the code (the platform's timed-out code when the time ran out).
std::int32_t connectTo(Handle socket, const std::array<std::uint8_t, 4>& address, std::uint16_t port,
                       double seconds);
// Turns off the small-packet delay of a connected socket.
void setNoDelay(Handle socket);
void setTimeout(Handle socket, bool receive, double seconds);
// One send or receive call; a closed peer never raises a signal.
HostJoin::SocketIo send(Handle socket, const std::uint8_t* data, std::size_t size);
HostJoin::SocketIo receive(Handle socket, std::uint8_t* data, std::size_t size);
// Makes calls blocked on the socket fail. True when that released the handle itself (Windows), false
// when the handle stays to be released by `release` (POSIX, so its number is not reused too early).
bool wake(Handle socket);
void release(Handle socket);
// The IPv4 addresses this machine's host name resolves to, in the system's order, as dotted texts.
std::vector<std::string> hostAddresses();

} // namespace om::SocketSystem
