// A relay on 127.0.0.1 that carries one co-op connection like a slow internet link: every chunk of bytes
// reaches the other side after a delay drawn evenly from [delay - jitter, delay + jitter] seconds, never
// before the chunk sent ahead of it (the stream keeps its order), and the end of the stream follows the
// last bytes. The link can be held (nothing passes until it is let go) and cut (both ends see the
// connection end). The guest connects to `port()`; the relay then connects to the host.
#pragma once

#include "OstrelCore/Coop/HostJoin/Transport.hpp"
#include "OstrelCore/Core/Basics/SplitMix64.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace om::test {

class DelayRelay {
  public:
    DelayRelay(HostJoin::Network& network, std::uint16_t hostPort, double delay, double jitter,
               std::uint64_t seed = 1)
        : network_(network), hostPort_(hostPort), delay_(delay), jitter_(jitter), random_{seed} {
        listener_ = network_.listen(0);
        accepter_ = std::thread([this] { run(); });
    }
    DelayRelay(const DelayRelay&) = delete;
    DelayRelay& operator=(const DelayRelay&) = delete;
    ~DelayRelay() {
        cut();
        if (accepter_.joinable()) accepter_.join();
        for (std::thread& t : threads_)
            t.join();
    }

    std::uint16_t port() const { return listener_->port(); }

    // Holds every byte on the link until `release`.
    void hold() {
        const std::lock_guard lock(mutex_);
        held_ = true;
    }
    void release() {
        {
            const std::lock_guard lock(mutex_);
            held_ = false;
        }
        changed_.notify_all();
    }
    // Ends the link at once for both sides.
    void cut() {
        std::vector<std::shared_ptr<HostJoin::StreamSocket>> ends;
        {
            const std::lock_guard lock(mutex_);
            cut_ = true;
            ends = ends_;
        }
        changed_.notify_all();
        listener_->close();
        for (const auto& end : ends)
            end->close();
    }

  private:
    struct Chunk {
        double due;
        std::vector<std::uint8_t> bytes;
    };
    struct Direction {
        std::deque<Chunk> chunks;
        double lastDue = 0;
        bool ended = false;
    };

    static double now() {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }

    void run() {
        std::shared_ptr<HostJoin::StreamSocket> guest;
        std::shared_ptr<HostJoin::StreamSocket> host;
        try {
            guest = listener_->acceptOne();
            host = network_.connect("127.0.0.1", hostPort_);
        } catch (...) {
            if (guest) guest->close();
            return;
        }
        {
            const std::lock_guard lock(mutex_);
            ends_ = {guest, host};
            if (cut_) {
                guest->close();
                host->close();
                return;
            }
        }
        for (int d = 0; d < 2; ++d) {
            auto from = d == 0 ? guest : host;
            auto to = d == 0 ? host : guest;
            threads_.emplace_back([this, from, d] { read(*from, directions_[d]); });
            threads_.emplace_back([this, from, to, d] { write(*from, *to, directions_[d]); });
        }
    }

    void read(HostJoin::StreamSocket& from, Direction& direction) {
        std::vector<std::uint8_t> buffer(16384);
        for (;;) {
            const HostJoin::SocketIo io = from.receive(buffer.data(), buffer.size());
            const std::lock_guard lock(mutex_);
            if (io.status != HostJoin::SocketIo::Status::ok || io.count <= 0 || cut_) {
                direction.ended = true;
                changed_.notify_all();
                return;
            }
            const double draw = delay_ + jitter_ * (2.0 * random_.nextDouble() - 1.0);
            direction.lastDue = std::max(direction.lastDue, now() + std::max(draw, 0.0));
            direction.chunks.push_back(Chunk{
                direction.lastDue, std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + io.count)});
            changed_.notify_all();
        }
    }

    void write(HostJoin::StreamSocket& from, HostJoin::StreamSocket& to, Direction& direction) {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (cut_) break;
            if (direction.chunks.empty() || held_) {
                if (direction.ended && direction.chunks.empty()) break;
                changed_.wait_for(lock, std::chrono::milliseconds(20));
                continue;
            }
            const double wait = direction.chunks.front().due - now();
            if (wait > 0) {
                changed_.wait_for(lock, std::chrono::duration<double>(std::min(wait, 0.02)));
                continue;
            }
            Chunk chunk = std::move(direction.chunks.front());
            direction.chunks.pop_front();
            lock.unlock();
            std::size_t sent = 0;
            bool failed = false;
            while (sent < chunk.bytes.size() && !failed) {
                const HostJoin::SocketIo io = to.send(chunk.bytes.data() + sent, chunk.bytes.size() - sent);
                if (io.status == HostJoin::SocketIo::Status::ok)
                    sent += static_cast<std::size_t>(io.count);
                else if (io.status != HostJoin::SocketIo::Status::interrupted)
                    failed = true;
            }
            lock.lock();
            // A receiver that is gone takes nothing more; the other direction still carries what its
            // sender said last, then ends.
            if (failed) return;
        }
        lock.unlock();
        // The end of one direction ends the stream the way a closing peer does.
        to.close();
        from.close();
    }

    HostJoin::Network& network_;
    std::uint16_t hostPort_;
    double delay_;
    double jitter_;
    SplitMix64 random_;
    std::shared_ptr<HostJoin::ListenSocket> listener_;
    std::thread accepter_;
    std::vector<std::thread> threads_; // started by the accepting thread, joined after it
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::shared_ptr<HostJoin::StreamSocket>> ends_;
    Direction directions_[2];
    bool held_ = false;
    bool cut_ = false;
};

} // namespace om::test
