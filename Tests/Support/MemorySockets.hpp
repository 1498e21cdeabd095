// A connected pair of in-memory stream sockets for co-op tests without a network: blocking receives, a
// receive time-out, and a close from either end or from another thread that wakes a waiting receive.
#pragma once

#include "OstrelCore/Coop/HostJoin/Transport.hpp"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace om::test {

class MemorySocket final : public HostJoin::StreamSocket {
  public:
    struct Shared {
        std::mutex mutex;
        std::condition_variable changed;
        std::deque<std::uint8_t> bytes[2]; // bytes[i]: waiting to be read by end i
        bool closed[2] = {false, false};
    };

    MemorySocket(std::shared_ptr<Shared> shared, int end) : shared_(std::move(shared)), end_(end) {}

    HostJoin::SocketIo send(const std::uint8_t* data, std::size_t size) override {
        const std::lock_guard lock(shared_->mutex);
        if (shared_->closed[end_] || shared_->closed[1 - end_])
            return {HostJoin::SocketIo::Status::reset, 0, 0};
        shared_->bytes[1 - end_].insert(shared_->bytes[1 - end_].end(), data, data + size);
        sent += size;
        shared_->changed.notify_all();
        return {HostJoin::SocketIo::Status::ok, static_cast<std::int64_t>(size), 0};
    }
    HostJoin::SocketIo receive(std::uint8_t* data, std::size_t size) override {
        std::unique_lock lock(shared_->mutex);
        auto& in = shared_->bytes[end_];
        const auto ready = [&] { return !in.empty() || shared_->closed[end_] || shared_->closed[1 - end_]; };
        if (timeout_ > 0) {
            if (!shared_->changed.wait_for(lock, std::chrono::duration<double>(timeout_), ready))
                return {HostJoin::SocketIo::Status::timedOut, 0, 0};
        } else {
            shared_->changed.wait(lock, ready);
        }
        if (shared_->closed[end_]) return {HostJoin::SocketIo::Status::ok, 0, 0};
        const std::size_t n = std::min(size, in.size());
        std::copy_n(in.begin(), n, data);
        in.erase(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(n));
        return {HostJoin::SocketIo::Status::ok, static_cast<std::int64_t>(n), 0};
    }
    void setReadTimeout(double seconds) override { timeout_ = seconds; }
    void setSendTimeout(double) override {}
    void close() override {
        const std::lock_guard lock(shared_->mutex);
        shared_->closed[end_] = true;
        shared_->changed.notify_all();
    }
    bool hungUp() const override {
        const std::lock_guard lock(shared_->mutex);
        return shared_->closed[end_];
    }
    // Bytes sent to this end and not read yet.
    std::size_t unread() const {
        const std::lock_guard lock(shared_->mutex);
        return shared_->bytes[end_].size();
    }

    std::size_t sent = 0; // bytes sent from this end

  private:
    std::shared_ptr<Shared> shared_;
    int end_;
    double timeout_ = 0;
};

// Two connected ends.
inline std::pair<std::shared_ptr<MemorySocket>, std::shared_ptr<MemorySocket>> memorySocketPair() {
    auto shared = std::make_shared<MemorySocket::Shared>();
    return {std::make_shared<MemorySocket>(shared, 0), std::make_shared<MemorySocket>(shared, 1)};
}

} // namespace om::test
