// WinMMAudioSink: the audio output on Windows: the default wave-out device at 44.1 kHz, stereo, 16-bit,
// kept fed by one thread that fills four queued 1024-frame buffers through the audio engine's callback.
#pragma once

#include "OstrelPlatform/Audio/AudioSink.hpp"

#include <atomic>
#include <cstdint>
#include <thread>

namespace om {

class WinMMAudioSink final : public AudioSink {
  public:
    static constexpr double rate = 44100.0;
    static constexpr std::int64_t bufferFrames = 1024;
    static constexpr int bufferCount = 4;

    WinMMAudioSink() = default;
    ~WinMMAudioSink() override;
    WinMMAudioSink(const WinMMAudioSink&) = delete;
    WinMMAudioSink& operator=(const WinMMAudioSink&) = delete;

    double sampleRate() const override { return rate; }
    bool isRunning() const override { return running_; }
    // Opens the device and starts the feeder; ignored while running. Throws AudioSinkError with
    // "waveOutOpen failed (MMRESULT <code>)".
    void start(AudioRenderCallback render) override;
    // Ends the feeder and waits for it: once it returns the device is closed and the callback is not
    // called again.
    void stop() override;

  private:
    static void feed(WinMMAudioSink* sink, void* device, AudioRenderCallback render);

    std::atomic<bool> running_{false};
    std::thread thread_;
};

} // namespace om
