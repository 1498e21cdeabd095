// WorldJobQueue: the hop of a lockstep's world jobs onto the thread that owns the world: the lockstep's
// thread posts a job and waits, the owning thread runs the queued jobs (each frame, or in a test's loop).
// The application shell's match does not use it: its frame loop drains the shell's own world hop, which
// skips a job posted after the match has ended rather than running it on the lockstep's thread while the
// main thread may still use that world; the lockstep's tests drain this queue in their own loop.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

namespace om::HostJoin {

class WorldJobQueue {
  public:
    using Job = std::function<void()>;

    // Queues the job and blocks until the owning thread ran it; an exception it threw is rethrown
    // here. Once the queue is finished, runs the job at once on the calling thread.
    void post(const Job& job);
    // On the owning thread: runs every queued job; returns how many ran.
    std::size_t runPending();
    // The match has ended: runs what is queued, and later jobs run directly on their own thread.
    void finish();
    // A world hook posting to this queue, for `Lockstep::world`.
    std::function<void(const Job&)> hook() {
        return [this](const Job& job) { post(job); };
    }

  private:
    struct Entry {
        const Job* job = nullptr;
        bool done = false;
        std::exception_ptr error;
    };

    std::mutex mutex_;
    std::condition_variable ran_;
    std::deque<std::shared_ptr<Entry>> queue_;
    bool finished_ = false;
};

} // namespace om::HostJoin
