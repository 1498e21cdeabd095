// Synth: the procedural music, plucked-string arpeggios in D major over four chords, phrases and rests,
// an occasional flute melody and a drum during festivals.
#include "OstrelPlatform/Audio/AudioMath.hpp"
#include "OstrelPlatform/Audio/Synth.hpp"

#include <algorithm>

namespace om {
namespace {

// Root, fifth and octave on D, B, G and A (Hz); each chord lasts two bars.
constexpr float kProgression[4][3] = {
    {146.83f, 220.0f, 293.66f},
    {123.47f, 185.0f, 246.94f},
    {98.0f, 146.83f, 196.0f},
    {110.0f, 164.81f, 220.0f},
};

// The flute's notes: D major pentatonic from D4 (Hz).
constexpr float kScale[7] = {293.66f, 329.63f, 369.99f, 440.0f, 493.88f, 587.33f, 659.25f};

// Which chord tone each eighth of a bar plays.
constexpr int kArpeggio[8] = {0, 1, 2, 1, 0, 2, 1, 2};

} // namespace

void Synth::startMusicEighth(std::int64_t step, bool festive) noexcept {
    MusicState& s = music_;
    const std::int64_t eighth = step % 8;
    if (eighth == 0) {
        ++s.bar;
        ++s.phraseBars;
        if (festive) {
            s.phraseOn = true;
            spawn({Sound::thud, 0.3f, 0.0f, 0.8f});
        } else if (s.phraseOn && s.phraseBars >= 8) {
            s.phraseOn = false; // eight bars played: rest
            s.phraseBars = 0;
        } else if (!s.phraseOn && s.phraseBars >= 4) {
            s.phraseOn = true; // four bars rested: play
            s.phraseBars = 0;
        }
    } else if (festive && eighth % 2 == 0) {
        spawn({Sound::thud, 0.14f, 0.0f, 1.1f});
    }
    if (!s.phraseOn) return;

    const float* chord = kProgression[(s.bar / 2) % 4];
    const bool sounds = eighth % 2 == 0 || festive || std::fabs(noise()) < 0.3f;
    if (sounds) {
        float f = chord[kArpeggio[eighth]];
        float gain = 0.16f;
        if (eighth == 0) {
            f = f * 0.5f;
            gain = 0.208f;
        }
        const float pan = static_cast<float>(eighth % 3 - 1) * 0.3f;
        spawn({Sound::pluck, gain, pan, f / 220.0f});
    }
    if (eighth == 0 && !s.flute && std::fabs(noise()) < 0.55f) {
        FluteNote note;
        note.freq = kScale[static_cast<int>(6.0f * std::fabs(noise()))];
        note.dur = 1.6f + 1.4f * std::fabs(noise());
        s.flute = note;
    }
}

std::pair<float, float> Synth::musicStep(float dt, const AudioParams& params) noexcept {
    if (!(params.music > 0.001f)) return {0.0f, 0.0f}; // the piece stands still and draws nothing
    MusicState& s = music_;
    const double tempo = params.festive ? 108.0 : 66.0;
    const double eighthBefore = std::floor(2.0 * s.beat);
    s.beat += static_cast<double>(dt) * tempo / 60.0;
    const double eighthNow = std::floor(2.0 * s.beat);
    if (eighthNow != eighthBefore) startMusicEighth(static_cast<std::int64_t>(eighthNow), params.festive);

    if (!s.flute) return {0.0f, 0.0f};
    FluteNote& n = *s.flute;
    n.age += dt;
    const float vibrato = 1.0f + 0.006f * AudioMath::sin(31.0f * n.age) * std::min(2.0f * n.age, 1.0f);
    n.phase += dt * n.freq * vibrato;
    const float attack = std::min(4.0f * n.age, 1.0f);
    const float release = std::max(0.0f, 1.0f - 2.0f * std::max(0.0f, n.age - n.dur + 0.5f));
    const float tone = AudioMath::sin(6.283f * n.phase) + 0.12f * AudioMath::sin(12.566f * n.phase);
    const float x = (tone + 0.04f * noise()) * attack * release;
    if (n.age > n.dur) s.flute.reset();
    return {0.1f * x, 0.095f * x};
}

} // namespace om
