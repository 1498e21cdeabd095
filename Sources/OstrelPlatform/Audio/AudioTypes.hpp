// The records passed between the game, the audio engine and the synthesiser: the ten sounds, a queued
// sound event and the mix parameters.
#pragma once

#include <cstdint>

namespace om {

// The synthesised sounds, in the order of their case index 0 to 9: the work sounds, the music's plucked
// string, the bird call and the drum-like thud.
enum class Sound : std::uint8_t { chop, saw, hammer, anvil, dig, creak, splash, pluck, chirp, thud };

inline constexpr int kSoundCount = 10;

// One sound to start: linear gain (about 0 to 1), pan from -1 (left) to +1 (right), pitch as a frequency
// multiplier (1 = nominal).
struct AudioEvent {
    Sound sound = Sound::chop;
    float gain = 0.0f;
    float pan = 0.0f;
    float pitch = 1.0f;

    friend bool operator==(const AudioEvent&, const AudioEvent&) = default;
};

// The mix parameters the game's audio director writes every frame.
struct AudioParams {
    float master = 0.8f;     // overall gain
    float music = 0.5f;      // gain of the music group (plucked notes and the flute)
    float effects = 0.8f;    // gain of every other voice (work sounds, birds, festival drum)
    float ambience = 0.7f;   // gain of the wind, leaves and settlement murmur
    float distance = 0.3f;   // how far the listener is from the ground, 0 (close) to 1 (far)
    float forest = 0.3f;     // how much forest is around the listener, 0 to 1
    float settlement = 0.2f; // how much settlement is around the listener, 0 to 1
    float night = 0.0f;      // 0 in full day, 1 in full night
    bool paused = false;     // the game is paused: the whole mix is dimmed
    bool festive = false;    // a festival is on: the music changes

    friend bool operator==(const AudioParams&, const AudioParams&) = default;
};

} // namespace om
