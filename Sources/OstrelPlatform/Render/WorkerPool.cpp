// The rasterizer's worker threads: one generation of jobs at a time, handed out by an atomic counter.
// A thread waiting for the next generation (or the caller waiting for the workers) spins for a few
// microseconds first, so that the two stages of one frame hand over without a sleep, then blocks.
#include "OstrelPlatform/Render/WorkerPool.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace om {

namespace {

inline void relax() {
#if defined(__SSE2__)
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

constexpr int spinRounds = 4000;

} // namespace

template <class T>
T WorkerPool::awaitChange(const std::atomic<T>& value, T old) {
    for (int spin = 0; spin < spinRounds; ++spin) {
        const T now = value.load(std::memory_order_acquire);
        if (now != old) return now;
        relax();
    }
    std::unique_lock lock(mutex_);
    T now;
    changed_.wait(lock, [&] { return (now = value.load(std::memory_order_acquire)) != old; });
    return now;
}

// A waiter tests the value while holding the mutex and releases it only inside the wait, so taking the
// mutex once after the change and before the notification means that no waiter can miss it.
void WorkerPool::wakeWaiters() {
    { std::lock_guard lock(mutex_); }
    changed_.notify_all();
}

WorkerPool::WorkerPool(int threads) {
    for (int i = 1; i < threads; ++i)
        workers_.emplace_back([this, i] { workerLoop(i); });
}

WorkerPool::~WorkerPool() {
    stopping_ = true;
    generation_.fetch_add(1, std::memory_order_release);
    wakeWaiters();
    for (std::thread& t : workers_)
        t.join();
}

void WorkerPool::takeJobs(int thread) {
    for (std::size_t i = next_.fetch_add(1, std::memory_order_relaxed); i < count_;
         i = next_.fetch_add(1, std::memory_order_relaxed))
        call_(job_, i, thread);
}

void WorkerPool::workerLoop(int thread) {
    std::uint32_t seen = 0;
    for (;;) {
        seen = awaitChange(generation_, seen);
        if (stopping_) return;
        takeJobs(thread);
        if (unfinished_.fetch_sub(1, std::memory_order_acq_rel) == 1) wakeWaiters();
    }
}

void WorkerPool::runJobs(std::size_t count, Call call, void* job) {
    if (workers_.empty() || count <= 1) {
        for (std::size_t i = 0; i < count; ++i)
            call(job, i, 0);
        return;
    }
    call_ = call;
    job_ = job;
    count_ = count;
    next_.store(0, std::memory_order_relaxed);
    unfinished_.store(static_cast<int>(workers_.size()), std::memory_order_relaxed);
    generation_.fetch_add(1, std::memory_order_release);
    wakeWaiters();
    takeJobs(0);
    for (int left = unfinished_.load(std::memory_order_acquire); left != 0;)
        left = awaitChange(unfinished_, left);
}

} // namespace om
