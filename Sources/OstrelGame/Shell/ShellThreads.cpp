// The shell's thread records: the lobby attempt's hand-over, the world hop between the lockstep thread
// and the main thread, and the list of the shell's threads.
#include "OstrelGame/Shell/ShellThreads.hpp"

#include <chrono>

namespace om {

bool LobbyAttempt::keep(const std::shared_ptr<HostJoin::Pending>& connection) {
    const std::lock_guard guard(lock_);
    if (guarded_.cancelled) return false;
    guarded_.pending = connection;
    return true;
}

void WorldHop::Job::perform() {
    std::function<void()> body = std::move(work);
    work = nullptr;
    if (body) body();
    {
        const std::lock_guard guard(lock_);
        done_ = true;
    }
    performed_.notify_all();
}

void WorldHop::Job::waitDone() {
    std::unique_lock guard(lock_);
    performed_.wait(guard, [&] { return done_; });
}

void WorldHop::run(const std::function<void()>& body) {
    auto job = std::make_shared<Job>(body);
    {
        const std::lock_guard guard(lock_);
        if (closed_) return;
        jobs_.push_back(job);
    }
    queued_.notify_all();
    job->waitDone();
}

std::size_t WorldHop::drain() {
    std::deque<std::shared_ptr<Job>> taken;
    {
        const std::lock_guard guard(lock_);
        taken.swap(jobs_);
    }
    for (const auto& job : taken)
        job->perform();
    return taken.size();
}

bool WorldHop::waitForWork(double seconds) {
    std::unique_lock guard(lock_);
    queued_.wait_for(guard, std::chrono::duration<double>(seconds),
                     [&] { return !jobs_.empty() || ended_ != nullptr || closed_; });
    return !jobs_.empty();
}

void WorldHop::close() {
    {
        const std::lock_guard guard(lock_);
        closed_ = true;
    }
    queued_.notify_all();
    drain();
}

void WorldHop::end(std::exception_ptr error) {
    {
        const std::lock_guard guard(lock_);
        ended_ = std::move(error);
    }
    queued_.notify_all();
}

std::exception_ptr WorldHop::ended() {
    const std::lock_guard guard(lock_);
    return ended_;
}

void GameShell::Threads::spawn(std::function<void()> body) {
    reap();
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([body = std::move(body), done] {
        body();
        done->store(true, std::memory_order_release);
    });
    running.push_back(Entry{std::move(thread), std::move(done)});
}

void GameShell::Threads::reap() {
    for (auto it = running.begin(); it != running.end();) {
        if (it->done->load(std::memory_order_acquire)) {
            it->thread.join();
            it = running.erase(it);
        } else {
            ++it;
        }
    }
}

bool GameShell::Threads::finish(double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        reap();
        if (running.empty()) return true;
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A thread still blocked in the system (a connect to a silent address) is let go; its records are
    // held by shared ownership, and the caller knows not to run the process's static destructors.
    for (Entry& entry : running)
        entry.thread.detach();
    running.clear();
    return false;
}

void GameShell::spawn(std::function<void()> body) { threads_->spawn(std::move(body)); }

} // namespace om
