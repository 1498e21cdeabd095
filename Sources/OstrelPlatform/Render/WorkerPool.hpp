// WorkerPool: a few long-lived threads that run the numbered jobs of one call in parallel, the calling
// thread taking part. The rasterizer splits its vertex stage and its fill over it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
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
    // Runs job(0) … job(count − 1), each once, and returns when all have finished. Jobs must not throw.
    void run(std::size_t count, const std::function<void(std::size_t)>& job);

  private:
    void workerLoop();
    void takeJobs();

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::uint64_t generation_ = 0;
    int busy_ = 0;
    bool stopping_ = false;
    const std::function<void(std::size_t)>* job_ = nullptr;
    std::size_t count_ = 0;
    std::atomic<std::size_t> next_{0};
};

} // namespace om
