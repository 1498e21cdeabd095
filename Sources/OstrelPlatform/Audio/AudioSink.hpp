// AudioSink: the output contract. A sink owns the output device and its thread and pulls blocks of stereo
// samples through a render callback.
#pragma once

#include "OstrelPlatform/Audio/WavFormat.hpp"

#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace om {

// Fills `frames` samples of both buffers (each holding at least that many) with values within -1 ... +1.
using AudioRenderCallback = std::function<void(float* left, float* right, std::int64_t frames)>;

// Why a sink could not start.
class AudioSinkError : public std::runtime_error {
  public:
    explicit AudioSinkError(const std::string& description) : std::runtime_error(description) {}
    std::string description() const { return what(); }
};

// The sinks that reach speakers belong to the program's hosts (SdlAudioSink on Linux, WinMMAudioSink on
// Windows); NullAudioSink and ThreadedTestAudioSink run without a device.
class AudioSink {
  public:
    virtual ~AudioSink() = default;

    // Frames per second of the device.
    virtual double sampleRate() const = 0;
    virtual bool isRunning() const = 0;
    // Begins output: from then on the callback is called whenever the sink needs a block, from one
    // thread at a time and never re-entrantly, with a block size of the sink's choosing. Throws
    // AudioSinkError when output cannot start.
    virtual void start(AudioRenderCallback render) = 0;
    // Ends output; once it returns the callback is not called again.
    virtual void stop() = 0;
};

// A float sample as the 16-bit sample a device plays: as WavFormat::sample16, except that a sample that is
// not a number is silence rather than a full-scale click.
inline std::int16_t deviceSample16(float x) noexcept { return std::isnan(x) ? 0 : WavFormat::sample16(x); }

// Interleaves `frames` stereo frames of a render callback's output as device samples, left first.
inline void interleaveDeviceSamples(const float* left, const float* right, std::int64_t frames,
                                    std::int16_t* out) noexcept {
    for (std::int64_t i = 0; i < frames; ++i) {
        out[2 * i] = deviceSample16(left[i]);
        out[2 * i + 1] = deviceSample16(right[i]);
    }
}

} // namespace om
