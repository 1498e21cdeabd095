// AudioEngine: the object the game talks to. It holds the mix parameters and a short queue of sound
// events under one mutex, owns the synthesiser, and feeds it to an output sink's render callback.
#pragma once

#include "OstrelPlatform/Audio/AudioSink.hpp"
#include "OstrelPlatform/Audio/AudioTypes.hpp"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace om {

class Synth;

// Threads: construction, start, stop, update and play belong to the main thread; the sink's output
// thread runs the render callback, the only user of the synthesiser once output runs. The mutex guards
// the parameters and the queue only, held for one update or one append, and by the callback for one
// copy and one swap per block.
class AudioEngine {
  public:
    using Sound = om::Sound;
    using Params = AudioParams;
    using Event = AudioEvent;

    static constexpr std::int64_t kMaxPendingEvents = 64;

    // Creates the synthesiser (at 44100 Hz until start) with default parameters and an empty queue.
    // Throws std::invalid_argument without a sink.
    explicit AudioEngine(std::shared_ptr<AudioSink> sink);
    // Stops the sink if output runs, so the sink never calls into a destroyed engine.
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Begins output at the sink's rate. A sink that cannot start is reported as one line on standard
    // output ("Audio unavailable: " and the reason) and the engine stays silent; nothing is thrown.
    void start();
    // Ends output; voices and the music keep their state for a later start.
    void stop();
    bool running() const { return running_.load(); }

    // Runs `body` on the stored parameters under the mutex; the next block uses the new values.
    template <class Body>
    void update(Body&& body) {
        std::lock_guard guard(lock_);
        body(params_);
    }

    // Queues a sound for the start of the next block, or drops it silently: when output is not running,
    // when not gain > 0.002, or when 64 events already wait. The pan is clamped to -1 ... +1 (a pan that
    // is not a number becomes +1); gain and pitch pass unchanged.
    void play(Sound sound, float gain, float pan, float pitch);

    // Renders `seconds` of a fixed sequence of work sounds over the ambience and music with a fresh
    // synthesiser on the calling thread and returns "rms R peak P nan N" of the left side. With a path,
    // also writes the result there as a 16-bit stereo WAV file (written aside and renamed into place;
    // a failed write is ignored). Throws std::invalid_argument for a negative or non-finite length, or
    // one too long for a WAV file when a path is given.
    static std::string offlineTest(double seconds, const std::optional<std::string>& wavPath);

  private:
    struct PendingEvents {
        std::array<Event, kMaxPendingEvents> events{};
        std::int64_t count = 0;
    };

    void renderBlock(float* left, float* right, std::int64_t frames);

    std::shared_ptr<AudioSink> sink_;
    std::mutex lock_;
    Params params_;                       // guarded by lock_
    std::array<PendingEvents, 2> queues_; // play appends to queues_[writing_]; the block reads the other
    std::int64_t writing_ = 0;            // guarded by lock_
    std::atomic<bool> running_{false};
    std::unique_ptr<Synth> synth_;
};

} // namespace om
