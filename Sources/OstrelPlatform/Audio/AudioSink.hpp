// AudioSink: the output contract. A sink owns the output device and its thread and pulls blocks of stereo
// samples through a render callback.
#pragma once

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

// Not built yet: the sinks that reach speakers (WinMM on Windows, SDL2 on Linux) belong to the program's
// hosts; NullAudioSink and ThreadedTestAudioSink are the sinks so far.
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

} // namespace om
