// The records the shell shares with its background threads: the lobby attempt (one per lobby, written by
// its lobby thread under its lock), the world hop (the match's world work handed to the main thread),
// and the list of the shell's threads, each joined once it has ended.
#pragma once

#include "OstrelCore/Coop/HostJoin/Messages.hpp"
#include "OstrelCore/Coop/HostJoin/Pending.hpp"
#include "OstrelGame/Shell/GameShell.hpp"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace om {

class LobbyAttempt {
  public:
    // What the lobby thread and the main thread share, reached only under the attempt's lock.
    struct Guarded {
        std::shared_ptr<HostJoin::Pending> pending;
        std::optional<HostJoin::Lobby> remote;
        std::shared_ptr<HostJoin::Lockstep> started;
        std::exception_ptr failure;
        bool cancelled = false;
    };
    struct Snapshot {
        std::shared_ptr<HostJoin::Pending> pending;
        std::optional<HostJoin::Lobby> remote;
        std::shared_ptr<HostJoin::Lockstep> started;
        std::exception_ptr failure;
    };

    explicit LobbyAttempt(std::shared_ptr<HostJoin::Listener> listener) : listener(std::move(listener)) {}

    // Runs the body on the shared state with the lock held.
    template <class Body>
    decltype(auto) locked(Body&& body) {
        const std::lock_guard guard(lock_);
        return body(guarded_);
    }
    // Stores the connection unless the attempt was cancelled; false tells the caller to close it.
    bool keep(const std::shared_ptr<HostJoin::Pending>& connection);

    // Fixed when the record is made; read without the lock.
    const std::shared_ptr<HostJoin::Listener> listener;

  private:
    std::mutex lock_;
    Guarded guarded_;
};

// The queue on which the lockstep thread hands each piece of world work to the main thread.
class WorldHop {
  public:
    struct Job {
        explicit Job(std::function<void()> work) : work(std::move(work)) {}
        std::function<void()> work;
        // Runs the work at most once, then releases the waiting thread.
        void perform();
        // Blocks until the job was performed. A condition variable rather than a semaphore: the atomic
        // wait beneath the standard semaphore can miss a wake-up under the Windows runtime.
        void waitDone();

      private:
        std::mutex lock_;
        std::condition_variable performed_;
        bool done_ = false;
    };

    // Lockstep thread: queues the body and waits until the main thread has run it. Once the hop is
    // closed the body is skipped: a late network result never touches the world off the main thread.
    void run(const std::function<void()>& body);
    // Main thread: runs every queued job in order; how many ran.
    std::size_t drain();
    // Main thread: waits until a job is queued, the thread ended or `seconds` passed; true for a job.
    bool waitForWork(double seconds);
    // Main thread: no later body runs; what is queued runs now.
    void close();

    void end(std::exception_ptr error);
    std::exception_ptr ended();

  private:
    std::mutex lock_;
    std::condition_variable queued_;
    std::deque<std::shared_ptr<Job>> jobs_;
    std::exception_ptr ended_;
    bool closed_ = false;
};

struct GameShell::Threads {
    struct Entry {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::vector<Entry> running;

    void spawn(std::function<void()> body);
    // Joins the threads that have ended.
    void reap();
    // Waits up to `seconds` for every thread; joins those that ended, detaches the rest; true when none
    // was left running.
    bool finish(double seconds);
};

} // namespace om
