// WorkerPool: a few long-lived threads that run the numbered jobs of one call in parallel, the calling
// thread taking part. The rasterizer runs its vertex stage and its fill on it, one call per stage.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace om {

class WorkerPool {
  public:
    // `threads` counts the caller: 1 runs every job on the calling thread.
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int threads() const { return static_cast<int>(workers_.size()) + 1; }
    // Runs job(i, thread) for i = 0 … count − 1, each once, and returns when all have finished; `thread`
    // (0 … threads() − 1, 0 being the caller) names the thread running the job, so that a job can use
    // storage of its own thread. Each worker wakes once per call. Jobs must not throw.
    template <class Job>
    void run(std::size_t count, Job&& job) {
        using Plain = std::remove_reference_t<Job>;
        runJobs(
            count, [](void* j, std::size_t i, int thread) { (*static_cast<Plain*>(j))(i, thread); },
            const_cast<void*>(static_cast<const void*>(&job)));
    }

  private:
    using Call = void (*)(void*, std::size_t, int);
    void runJobs(std::size_t count, Call call, void* job);
    void workerLoop(int thread);
    void takeJobs(int thread);
    // Waits (spinning a few microseconds, then blocking) until `value` differs from `old`; returns it.
    template <class T>
    T awaitChange(const std::atomic<T>& value, T old);
    // Wakes the threads blocked in awaitChange after a change of the value they wait on.
    void wakeWaiters();

    std::vector<std::thread> workers_;
    // Published by the release increment of generation_, read after an acquire load of it.
    Call call_ = nullptr;
    void* job_ = nullptr;
    std::size_t count_ = 0;
    bool stopping_ = false;
    std::atomic<std::uint32_t> generation_{0};
    std::atomic<std::size_t> next_{0};
    std::atomic<int> unfinished_{0};
    std::mutex mutex_; // held only to block and to wake, never while jobs run
    std::condition_variable changed_;
};

} // namespace om
