// The co-op transport's listener, connection and network over the platform's socket calls.
#include "OstrelPlatform/Net/TcpNetwork.hpp"

#include "OstrelCore/Coop/HostJoin/Failure.hpp"
#include "OstrelPlatform/Net/SocketSystem.hpp"

#include <algorithm>

namespace om {

using HostJoin::Failure;
using HostJoin::SocketIo;

SocketHandle::SocketHandle(std::uint64_t handle) : handle_(handle) {}

SocketHandle::~SocketHandle() {
    if (!released_.load()) SocketSystem::release(handle_);
}

void SocketHandle::close() {
    if (closed_.exchange(true, std::memory_order_acq_rel)) return;
    if (SocketSystem::wake(handle_)) released_.store(true);
}

namespace {

class TcpStream final : public HostJoin::StreamSocket {
  public:
    explicit TcpStream(std::uint64_t handle) : handle_(handle), peer_(SocketSystem::peerAddress(handle)) {
        SocketSystem::setNoDelay(handle);
    }
    std::string peerAddress() const override { return peer_; }

    SocketIo send(const std::uint8_t* data, std::size_t size) override {
        if (handle_.closed()) return {SocketIo::Status::reset, 0, 0};
        return SocketSystem::send(handle_.get(), data, size);
    }
    SocketIo receive(std::uint8_t* data, std::size_t size) override {
        if (handle_.closed()) return {SocketIo::Status::ok, 0, 0};
        return SocketSystem::receive(handle_.get(), data, size);
    }
    void setReadTimeout(double seconds) override {
        if (!handle_.closed()) SocketSystem::setTimeout(handle_.get(), true, seconds);
    }
    void setSendTimeout(double seconds) override {
        if (!handle_.closed()) SocketSystem::setTimeout(handle_.get(), false, seconds);
    }
    void close() override { handle_.close(); }
    bool hungUp() const override { return handle_.closed(); }

  private:
    SocketHandle handle_;
    std::string peer_;
};

class TcpListener final : public HostJoin::ListenSocket {
  public:
    TcpListener(std::uint64_t handle, std::uint16_t port, std::string address)
        : handle_(handle), port_(port), address_(std::move(address)) {}

    std::shared_ptr<HostJoin::StreamSocket> acceptOne() override {
        std::int32_t code = 0;
        const std::uint64_t s =
            handle_.closed() ? SocketSystem::invalid : SocketSystem::acceptOne(handle_.get(), code);
        handle_.close();
        if (s == SocketSystem::invalid) throw Failure::socket("accept", code);
        return std::make_shared<TcpStream>(s);
    }
    void close() override { handle_.close(); }
    std::uint16_t port() const override { return port_; }
    std::string boundAddress() const override { return address_; }

  private:
    SocketHandle handle_;
    std::uint16_t port_;
    std::string address_;
};

} // namespace

std::shared_ptr<HostJoin::ListenSocket> TcpNetwork::listen(std::uint16_t port) {
    SocketSystem::start();
    const std::uint64_t s = SocketSystem::openStream();
    if (s == SocketSystem::invalid) throw Failure::socket("socket", SocketSystem::lastError());
    if (const std::int32_t code = SocketSystem::bindAndListen(s, port)) {
        SocketSystem::release(s);
        throw Failure::socket("bind/listen", code);
    }
    std::uint16_t bound = port;
    std::string address;
    SocketSystem::localAddress(s, bound, address);
    return std::make_shared<TcpListener>(s, bound, std::move(address));
}

std::shared_ptr<HostJoin::StreamSocket> TcpNetwork::connect(std::string_view host, std::uint16_t port) {
    auto address = SocketSystem::parseIPv4(host);
    if (!address && !SocketSystem::isHostName(host))
        throw Failure::socket("address " + std::string(host), SocketSystem::invalidArgument);
    SocketSystem::start();
    if (!address) {
        std::int32_t code = 0;
        address = SocketSystem::resolveIPv4(host, code);
        if (!address) throw Failure::socket("resolve " + std::string(host), code);
    }
    const std::uint64_t s = SocketSystem::openStream();
    if (s == SocketSystem::invalid) throw Failure::socket("socket", SocketSystem::lastError());
    if (const std::int32_t code = SocketSystem::connectTo(s, *address, port, connectSeconds)) {
        SocketSystem::release(s);
        throw Failure::socket("connect", code);
    }
    return std::make_shared<TcpStream>(s);
}

std::vector<std::string> TcpNetwork::lanAddresses(const std::vector<std::string>& hostAddresses) {
    std::vector<std::string> list;
    for (const std::string& a : hostAddresses) {
        if (a.starts_with("127.") || a.starts_with("169.254.")) continue;
        if (std::find(list.begin(), list.end(), a) != list.end()) continue;
        list.push_back(a);
    }
    return list;
}

std::vector<std::string> TcpNetwork::lanIPv4Addresses() {
    SocketSystem::start();
    return lanAddresses(SocketSystem::hostAddresses());
}

TcpNetwork& TcpNetwork::shared() {
    static TcpNetwork network;
    return network;
}

} // namespace om
