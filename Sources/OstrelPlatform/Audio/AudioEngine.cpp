// AudioEngine: starting and stopping output, queueing events and the render callback.
#include "OstrelPlatform/Audio/AudioEngine.hpp"

#include "OstrelPlatform/Audio/Synth.hpp"

#include <iostream>
#include <span>
#include <stdexcept>

namespace om {

AudioEngine::AudioEngine(std::shared_ptr<AudioSink> sink)
    : sink_(std::move(sink)), synth_(std::make_unique<Synth>()) {
    if (!sink_) throw std::invalid_argument("an audio engine needs a sink");
}

AudioEngine::~AudioEngine() {
    if (running_.load()) stop();
}

void AudioEngine::start() {
    if (running_.load()) return;
    // Set before the sink's thread exists; a restart finds the same rate and leaves the synthesiser alone.
    const auto rate = static_cast<float>(sink_->sampleRate());
    if (!(synth_->sampleRate() == rate)) synth_->setSampleRate(rate);
    try {
        sink_->start(
            [this](float* left, float* right, std::int64_t frames) { renderBlock(left, right, frames); });
    } catch (const AudioSinkError& error) {
        std::cout << "Audio unavailable: " << error.description() << std::endl;
        return;
    } catch (const std::exception& error) {
        std::cout << "Audio unavailable: " << error.what() << std::endl;
        return;
    }
    running_.store(true);
}

void AudioEngine::stop() {
    sink_->stop();
    running_.store(false);
}

void AudioEngine::play(Sound sound, float gain, float pan, float pitch) {
    if (!running_.load()) return;
    if (!(gain > 0.002f)) return;
    std::lock_guard guard(lock_);
    PendingEvents& queue = queues_[writing_];
    if (queue.count >= kMaxPendingEvents) return;
    pan = pan < 1.0f ? pan : 1.0f;
    pan = pan > -1.0f ? pan : -1.0f;
    queue.events[queue.count++] = Event{sound, gain, pan, pitch};
}

void AudioEngine::renderBlock(float* left, float* right, std::int64_t frames) {
    Params params;
    std::int64_t taken = 0;
    {
        std::lock_guard guard(lock_);
        params = params_;
        taken = writing_;
        writing_ = 1 - writing_;
        queues_[writing_].count = 0;
    }
    // The main thread appends only to the other queue until this thread swaps again.
    const PendingEvents& queue = queues_[taken];
    synth_->render(left, right, frames, params,
                   std::span<const Event>(queue.events.data(), static_cast<std::size_t>(queue.count)));
}

} // namespace om
