// ThreadedTestAudioSink: a sink without a device that pulls 1024-frame blocks on its own thread, paced to
// real time like a sound card, for exercising the engine's thread contract.
#pragma once

#include "OstrelPlatform/Audio/AudioSink.hpp"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace om {

class ThreadedTestAudioSink final : public AudioSink {
  public:
    static constexpr std::int64_t kBlockFrames = 1024;

    explicit ThreadedTestAudioSink(double sampleRate = 44100.0) : sampleRate_(sampleRate) {}
    ~ThreadedTestAudioSink() override;

    double sampleRate() const override { return sampleRate_; }
    bool isRunning() const override { return feeder_ != nullptr; }
    // Starts a feeder thread (stopping a running one first). Throws AudioSinkError for a sample rate that
    // is not a positive number or when no thread can be made.
    void start(AudioRenderCallback render) override;
    // Stops the feeder thread and waits for it: no call of the callback is under way once this returns.
    void stop() override;

    // Blocks rendered since construction, by every feeder.
    std::int64_t blocksRendered() const { return blocks_.load(); }
    // Blocks that began more than one block's time after they were due.
    std::int64_t lateBlocks() const { return lateBlocks_.load(); }
    // The largest magnitude of any sample rendered; a sample that is not a number counts as 2.
    float peak() const { return peak_.load(); }

  private:
    // One feeder thread with its own stop flag, so a stopped feeder never runs beside a newer one.
    struct Feeder {
        std::mutex mutex;
        std::condition_variable wake;
        bool stopRequested = false;
        std::thread thread;
    };

    void feed(Feeder& feeder, const AudioRenderCallback& render);

    double sampleRate_;
    std::unique_ptr<Feeder> feeder_;
    std::atomic<std::int64_t> blocks_{0};
    std::atomic<std::int64_t> lateBlocks_{0};
    std::atomic<float> peak_{0.0f};
};

} // namespace om
