// The co-op transport as the platform supplies it: a connected stream socket, a listening socket and
// the network that makes them. The platform layer implements these over its sockets; the co-op logic
// frames its messages over them and maps their results to failures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace om::HostJoin {

// What one send or receive call gave: a byte count, or how it failed with the system's error code.
struct SocketIo {
    enum class Status : std::uint8_t {
        ok,          // `count` bytes moved (0 from a receive: the peer shut the connection down)
        interrupted, // a signal interrupted the call; it may be repeated
        reset,       // the peer reset the connection
        timedOut,    // the socket's time-out ran out
        failed       // any other error, `code` says which
    };
    Status status = Status::ok;
    std::int64_t count = 0;
    std::int32_t code = 0;
};

// One connected TCP socket. Send and receive block; `close` may come from any thread and makes a
// call blocked on the socket fail promptly.
class StreamSocket {
  public:
    virtual ~StreamSocket() = default;
    virtual SocketIo send(const std::uint8_t* data, std::size_t size) = 0;
    virtual SocketIo receive(std::uint8_t* data, std::size_t size) = 0;
    // Seconds after which a waiting receive (or send) fails as timed out; 0 waits for ever.
    virtual void setReadTimeout(double seconds) = 0;
    virtual void setSendTimeout(double seconds) = 0;
    // Idempotent; the system's socket is released once its last holder lets it go.
    virtual void close() = 0;
    virtual bool hungUp() const = 0;
    // The dotted IPv4 address of the other end; empty when unknown.
    virtual std::string peerAddress() const { return {}; }
};

// The host's listening socket, serving one guest.
class ListenSocket {
  public:
    virtual ~ListenSocket() = default;
    // Waits for one guest, then closes the listener. Throws Failure socket("accept", code).
    virtual std::shared_ptr<StreamSocket> acceptOne() = 0;
    // Idempotent; wakes a blocked accept.
    virtual void close() = 0;
    virtual std::uint16_t port() const = 0;
    virtual std::string boundAddress() const = 0;
};

// The platform's sockets.
class Network {
  public:
    virtual ~Network() = default;
    // Listens on every local IPv4 address (port 0: the system chooses). Throws Failure socket(…).
    virtual std::shared_ptr<ListenSocket> listen(std::uint16_t port) = 0;
    // Connects to a dotted IPv4 address or a host name, waiting about ten seconds at most. Throws Failure
    // socket("address …"/"resolve …"/"socket"/"connect", code).
    virtual std::shared_ptr<StreamSocket> connect(std::string_view host, std::uint16_t port) = 0;
    // This machine's LAN addresses, loopback and link-local left out; empty on any failure.
    virtual std::vector<std::string> lanIPv4Addresses() = 0;
};

} // namespace om::HostJoin
