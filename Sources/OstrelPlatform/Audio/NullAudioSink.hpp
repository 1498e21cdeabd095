// NullAudioSink: a sink without a device that renders only when asked.
#pragma once

#include "OstrelPlatform/Audio/AudioSink.hpp"

#include <vector>

namespace om {

class NullAudioSink final : public AudioSink {
  public:
    explicit NullAudioSink(double sampleRate) : sampleRate_(sampleRate) {}

    double sampleRate() const override { return sampleRate_; }
    bool isRunning() const override { return isRunning_; }
    // Stores the callback, replacing any earlier one; never fails.
    void start(AudioRenderCallback render) override;
    void stop() override;

    struct Block {
        std::vector<float> left;
        std::vector<float> right;
    };
    // `frames` samples of each side: what the stored callback writes on zeros, or silence without one.
    Block pull(std::int64_t frames);

  private:
    double sampleRate_;
    bool isRunning_ = false;
    AudioRenderCallback render_;
};

} // namespace om
