// SdlAudioSink: the audio output on Linux: SDL2's default device at 44.1 kHz, stereo, 16-bit, in
// 1024-frame buffers filled by the audio engine's render callback on SDL's audio thread.
#pragma once

#include "OstrelPlatform/Audio/AudioSink.hpp"

#include <atomic>
#include <cstdint>
#include <vector>

namespace om {

class SdlAudioSink final : public AudioSink {
  public:
    static constexpr double rate = 44100.0;
    static constexpr std::int64_t bufferFrames = 1024;

    SdlAudioSink();
    ~SdlAudioSink() override;
    SdlAudioSink(const SdlAudioSink&) = delete;
    SdlAudioSink& operator=(const SdlAudioSink&) = delete;

    double sampleRate() const override { return rate; }
    bool isRunning() const override { return running_; }
    // Opens the device and starts it; a second call while running is ignored. Throws AudioSinkError.
    void start(AudioRenderCallback render) override;
    // Closes the device, waiting for a callback under way: once it returns the callback is not called again.
    void stop() override;

    // Frames handed to the device since construction.
    std::int64_t framesRendered() const { return frames_.load(); }
    // Converts `frames` stereo frames of the callback's output into interleaved 16-bit samples.
    static void convert(const float* left, const float* right, std::int64_t frames, std::int16_t* out);

  private:
    static void feed(void* sink, std::uint8_t* stream, int bytes);

    std::atomic<bool> running_{false};
    std::uint32_t device_ = 0;
    AudioRenderCallback render_;
    std::vector<float> left_;
    std::vector<float> right_;
    std::atomic<std::int64_t> frames_{0};
};

} // namespace om
