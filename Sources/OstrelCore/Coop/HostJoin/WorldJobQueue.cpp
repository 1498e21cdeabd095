// Running a lockstep's world jobs on the thread that owns the world.
#include "OstrelCore/Coop/HostJoin/WorldJobQueue.hpp"

#include <vector>

namespace om::HostJoin {

void WorldJobQueue::post(const Job& job) {
    auto entry = std::make_shared<Entry>();
    entry->job = &job;
    std::unique_lock lock(mutex_);
    if (finished_) {
        lock.unlock();
        job();
        return;
    }
    queue_.push_back(entry);
    ran_.wait(lock, [&] { return entry->done; });
    if (entry->error) std::rethrow_exception(entry->error);
}

std::size_t WorldJobQueue::runPending() {
    std::deque<std::shared_ptr<Entry>> jobs;
    {
        const std::lock_guard lock(mutex_);
        jobs.swap(queue_);
    }
    for (const auto& entry : jobs) {
        std::exception_ptr error;
        try {
            (*entry->job)();
        } catch (...) {
            error = std::current_exception();
        }
        const std::lock_guard lock(mutex_);
        entry->error = error;
        entry->done = true;
    }
    if (!jobs.empty()) ran_.notify_all();
    return jobs.size();
}

void WorldJobQueue::finish() {
    {
        const std::lock_guard lock(mutex_);
        finished_ = true;
    }
    runPending();
}

} // namespace om::HostJoin
