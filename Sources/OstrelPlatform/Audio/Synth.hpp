// Synth: the engine's sound generator. It starts queued events as voices and mixes the ambience bed, the
// voices and the procedural music sample by sample, in 32-bit floats, into stereo blocks.
#pragma once

#include "OstrelPlatform/Audio/AudioTypes.hpp"
#include "OstrelPlatform/Audio/DelayLinePool.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

namespace om {

// The same events in the same block sizes from a fresh synthesiser give the same samples bit for bit, on
// every platform: every random draw comes from one xorshift stream in a fixed order, and the arithmetic
// is done in floats in a fixed order with AudioMath's functions. Only one thread may use a synthesiser.
class Synth {
  public:
    static constexpr std::int64_t kMaxVoices = 41;

    // One sounding voice.
    struct Voice {
        Sound kind = Sound::chop;
        bool music = false;   // belongs to the music group (plucked notes)
        float age = 0.0f;     // seconds since the voice started
        float dur = 0.0f;     // length in seconds; the voice ends when its age reaches it
        float gain = 0.0f;    // from the event
        float pan = 0.0f;     // from the event, -1 left ... +1 right
        float pitch = 1.0f;   // from the event, frequency multiplier
        float phase = 0.0f;   // first oscillator phase in cycles (not wrapped)
        float phase2 = 0.0f;  // second oscillator phase, or a second filter state (saw)
        float lp = 0.0f;      // one-pole filter state
        float panLeft = 0.0f; // sqrt(0.5 - 0.5 pan) and sqrt(0.5 + 0.5 pan), fixed for the voice's life
        float panRight = 0.0f;
        float rate = 0.0f;   // a recipe's fixed frequency times the pitch (Hz), or 2600 times the pitch
        float rate2 = 0.0f;  // the anvil's second partial times the pitch (Hz)
        float* ks = nullptr; // delay line of a plucked string (none for the other sounds)
        std::int64_t ksLength = 0;
        std::int64_t ksIndex = 0; // read position in ks
        std::int64_t line = -1;   // the pool's line behind ks
    };

    // The flute note now sounding.
    struct FluteNote {
        float freq = 0.0f;
        float age = 0.0f;
        float dur = 0.0f;
        float phase = 0.0f;
    };

    // Where the procedural piece stands.
    struct MusicState {
        double beat = 0.0; // music clock in beats
        std::int64_t bar = 0;
        bool phraseOn = true;        // the accompaniment is playing (else resting)
        std::int64_t phraseBars = 0; // bars since the phrase or rest began
        std::optional<FluteNote> flute;
    };

    Synth() = default;
    Synth(const Synth&) = delete;
    Synth& operator=(const Synth&) = delete;

    float sampleRate() const noexcept { return sampleRate_; }
    // Sets the frames per second; a plucked string holds at most one second of samples at this rate.
    void setSampleRate(float rate) noexcept;

    // Starts every event at the first frame of the block, in order, then fills `frames` samples of both
    // buffers with values within -1 ... +1. A block of 0 frames only starts its events.
    void render(float* left, float* right, std::int64_t frames, const AudioParams& params,
                std::span<const AudioEvent> events) noexcept;

    // Starts one voice; beyond 41 voices the oldest is dropped. A plucked string finding no room in the
    // pool of delay lines is not started.
    void spawn(const AudioEvent& event) noexcept;

    std::span<const Voice> voices() const noexcept {
        return {voices_.data(), static_cast<std::size_t>(voiceCount_)};
    }
    const MusicState& music() const noexcept { return music_; }
    double secondsRendered() const noexcept { return t_; }
    float birdTimer() const noexcept { return birdTimer_; }

  private:
    // One draw of the noise stream, in -1 ... +1.
    float noise() noexcept {
        rng_ ^= rng_ << 13;
        rng_ ^= rng_ >> 7;
        rng_ ^= rng_ << 17;
        return static_cast<float>(static_cast<std::int64_t>(rng_) >> 11) * 0x1p-52f;
    }

    [[gnu::always_inline]] inline float voiceSample(Voice& voice, float dt) noexcept;
    // The wind, leaves, murmur and (at frame 0) birds of frame `frame` of a block of `frames` frames.
    std::pair<float, float> ambience(std::int64_t frame, std::int64_t frames, float dt,
                                     const AudioParams& params) noexcept;
    // The music clock, its notes and drums, and the flute's left and right samples.
    std::pair<float, float> musicStep(float dt, const AudioParams& params) noexcept;
    void startMusicEighth(std::int64_t step, bool festive) noexcept;
    std::int64_t stringLength(float pitch) const noexcept;
    void removeVoice(std::int64_t index) noexcept;

    float sampleRate_ = 44100.0f;
    std::int64_t maxStringLength_ = 44100;
    std::uint64_t rng_ = 0x12345678;
    float windLP_ = 0.0f;
    float windLP2_ = 0.0f;
    float windPhase_ = 0.0f;
    float leafHP_ = 0.0f;
    float leafPrev_ = 0.0f;
    float leafEnv_ = 0.0f;
    float murmurLP_ = 0.0f;
    double t_ = 0.0;
    float birdTimer_ = 2.0f;
    std::array<Voice, kMaxVoices> voices_{}; // the first voiceCount_ are sounding, oldest first
    std::int64_t voiceCount_ = 0;
    MusicState music_;
    DelayLinePool strings_;
};

} // namespace om
