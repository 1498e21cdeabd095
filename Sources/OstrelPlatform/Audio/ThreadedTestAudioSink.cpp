// ThreadedTestAudioSink: the feeder thread, its pacing and its stop.
#include "OstrelPlatform/Audio/ThreadedTestAudioSink.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <system_error>
#include <vector>

namespace om {

ThreadedTestAudioSink::~ThreadedTestAudioSink() { stop(); }

void ThreadedTestAudioSink::start(AudioRenderCallback render) {
    if (!(sampleRate_ > 0.0) || !std::isfinite(sampleRate_))
        throw AudioSinkError("the test sink cannot run at " + std::to_string(sampleRate_) +
                             " frames per second");
    stop();
    auto feeder = std::make_unique<Feeder>();
    try {
        feeder->thread =
            std::thread([this, state = feeder.get(), render = std::move(render)] { feed(*state, render); });
    } catch (const std::system_error& error) {
        throw AudioSinkError(std::string("the test sink cannot start its thread: ") + error.what());
    }
    feeder_ = std::move(feeder);
}

void ThreadedTestAudioSink::stop() {
    if (!feeder_) return;
    {
        std::lock_guard lock(feeder_->mutex);
        feeder_->stopRequested = true;
    }
    feeder_->wake.notify_all();
    feeder_->thread.join();
    feeder_.reset();
}

void ThreadedTestAudioSink::feed(Feeder& feeder, const AudioRenderCallback& render) {
    using Clock = std::chrono::steady_clock;
    const auto blockTime = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(static_cast<double>(kBlockFrames) / sampleRate_));
    std::vector<float> left(kBlockFrames);
    std::vector<float> right(kBlockFrames);
    auto due = Clock::now();
    std::unique_lock lock(feeder.mutex);
    while (!feeder.stopRequested) {
        lock.unlock();
        if (Clock::now() > due + blockTime) lateBlocks_.fetch_add(1);
        std::fill(left.begin(), left.end(), 0.0f);
        std::fill(right.begin(), right.end(), 0.0f);
        render(left.data(), right.data(), kBlockFrames);
        float peak = peak_.load();
        for (std::int64_t i = 0; i < kBlockFrames; ++i) {
            for (const float x : {left[i], right[i]})
                peak = std::isnan(x) ? 2.0f : std::max(peak, std::fabs(x));
        }
        peak_.store(peak);
        blocks_.fetch_add(1);
        due += blockTime;
        lock.lock();
        feeder.wake.wait_until(lock, due, [&] { return feeder.stopRequested; });
    }
}

} // namespace om
