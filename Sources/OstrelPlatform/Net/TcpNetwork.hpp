// TcpNetwork: the co-op transport over the platform's TCP sockets (IPv4): listening, connecting, and
// connected sockets whose close from another thread wakes a blocked call.
#pragma once

#include "OstrelCore/Coop/HostJoin/Transport.hpp"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace om {

class TcpNetwork final : public HostJoin::Network {
  public:
    // How long a connection attempt waits for an answer before it fails as timed out.
    static constexpr double defaultConnectSeconds = 10.0;

    explicit TcpNetwork(double connectSeconds = defaultConnectSeconds) : connectSeconds(connectSeconds) {}

    std::shared_ptr<HostJoin::ListenSocket> listen(std::uint16_t port) override;
    std::shared_ptr<HostJoin::StreamSocket> connect(std::string_view host, std::uint16_t port) override;
    std::vector<std::string> lanIPv4Addresses() override;

    // The LAN addresses among the host's addresses: loopback, link-local and repeats left out.
    static std::vector<std::string> lanAddresses(const std::vector<std::string>& hostAddresses);
    // The process-wide network.
    static TcpNetwork& shared();

    const double connectSeconds;
};

// A socket handle that may be closed from any thread: the first close makes blocked calls fail, the
// system's handle is released when the owner is destroyed.
class SocketHandle {
  public:
    explicit SocketHandle(std::uint64_t handle);
    ~SocketHandle();
    SocketHandle(const SocketHandle&) = delete;
    SocketHandle& operator=(const SocketHandle&) = delete;

    std::uint64_t get() const { return handle_; }
    bool closed() const { return closed_.load(std::memory_order_acquire); }
    void close();

  private:
    std::uint64_t handle_;
    std::atomic<bool> closed_{false};
    std::atomic<bool> released_{false};
};

} // namespace om
