// Synth: starting voices, the ten sound recipes and the per-frame mix of a block.
#include "OstrelPlatform/Audio/Synth.hpp"

#include "OstrelPlatform/Audio/AudioMath.hpp"

#include <algorithm>

namespace om {
namespace {

// Length in seconds of each sound, by case index (a chirp's is drawn when it starts).
constexpr float kSoundLengths[kSoundCount] = {0.18f, 0.35f, 0.15f, 0.9f,  0.2f,
                                              0.7f,  0.5f,  2.2f,  0.12f, 0.25f};

// The fixed frequency each recipe multiplies by the pitch (the chirp's base of its sweep); 0 for none.
constexpr float kSoundRates[kSoundCount] = {180.0f, 0.0f, 900.0f, 1180.0f, 0.0f,
                                            0.0f,   0.0f, 0.0f,   2600.0f, 70.0f};

// An oscillator of `phase` cycles: 6.283 stands for two pi, as the recipes were tuned with it.
float wave(float phase) noexcept { return AudioMath::sin(6.283f * phase); }

// A half-sine swell over a voice's life u = age / length (3.1415925 stands for pi).
float swell(float u) noexcept { return AudioMath::sin(3.1415925f * u); }

} // namespace

void Synth::setSampleRate(float rate) noexcept {
    sampleRate_ = rate;
    if (!(rate >= 8.0f))
        maxStringLength_ = 8;
    else if (!(rate < static_cast<float>(DelayLinePool::kCapacity)))
        maxStringLength_ = DelayLinePool::kCapacity;
    else
        maxStringLength_ = static_cast<std::int64_t>(rate);
}

std::int64_t Synth::stringLength(float pitch) const noexcept {
    const float samples = sampleRate_ / (220.0f * pitch);
    if (!(samples >= 8.0f)) // also a pitch that is not a number
        return 8;
    if (!(samples < static_cast<float>(maxStringLength_))) // also a pitch of 0
        return maxStringLength_;
    return static_cast<std::int64_t>(samples);
}

void Synth::removeVoice(std::int64_t index) noexcept {
    strings_.release(voices_[index].line);
    std::move(voices_.begin() + index + 1, voices_.begin() + voiceCount_, voices_.begin() + index);
    --voiceCount_;
}

void Synth::spawn(const AudioEvent& event) noexcept {
    if (voiceCount_ > kMaxVoices - 1) removeVoice(0);
    Voice voice;
    voice.kind = event.sound;
    voice.gain = event.gain;
    voice.pan = event.pan;
    voice.pitch = event.pitch;
    voice.dur = kSoundLengths[static_cast<int>(event.sound)];
    voice.panLeft = std::sqrt(0.5f - 0.5f * voice.pan);
    voice.panRight = std::sqrt(0.5f + 0.5f * voice.pan);
    // Products the recipes take every sample, made once: the same bits, in the same order.
    voice.rate = kSoundRates[static_cast<int>(event.sound)] * voice.pitch;
    voice.rate2 = 2710.0f * voice.pitch;
    if (event.sound == Sound::chirp) voice.dur = 0.12f + 0.15f * std::fabs(noise());
    if (event.sound == Sound::pluck) {
        voice.music = true;
        const std::int64_t length = stringLength(voice.pitch);
        voice.line = strings_.acquire(length);
        if (voice.line < 0) return;
        voice.ks = strings_.samples(voice.line);
        voice.ksLength = length;
        for (std::int64_t i = 0; i < length; ++i)
            voice.ks[i] = noise();
    }
    voices_[voiceCount_++] = voice;
}

inline float Synth::voiceSample(Voice& v, float dt) noexcept {
    using AudioMath::exp;
    const float a = v.age;
    const float p = v.pitch;
    switch (v.kind) {
    case Sound::chop: {
        v.phase += v.rate * dt; // 180 p dt
        const float r = noise();
        v.lp += (r - v.lp) * 0.3f;
        return 0.9f * (exp(-60.0f * a) * v.lp + 0.8f * exp(-30.0f * a) * wave(v.phase));
    }
    case Sound::saw: {
        const float h = swell(a / v.dur);
        const float k = 0.1f + 0.25f * h;
        const float r = noise();
        v.lp += (r - v.lp) * k;
        const float d = v.lp - v.phase2;
        v.phase2 += 0.2f * d;
        return 1.4f * h * d;
    }
    case Sound::hammer: {
        v.phase += v.rate * dt; // 900 p dt
        const float r = noise();
        return 0.5f * exp(-55.0f * a) * wave(v.phase) + 0.5f * exp(-90.0f * a) * r;
    }
    case Sound::anvil: {
        v.phase += v.rate * dt;   // 1180 p dt
        v.phase2 += v.rate2 * dt; // 2710 p dt
        const float r = noise();
        return exp(-5.0f * a) * (0.5f * wave(v.phase) + 0.25f * wave(v.phase2)) + 0.4f * exp(-120.0f * a) * r;
    }
    case Sound::dig: {
        const float r = noise();
        v.lp += (r - v.lp) * 0.15f;
        return 1.2f * exp(-18.0f * a) * v.lp;
    }
    case Sound::creak: {
        const float f = 95.0f + 25.0f * AudioMath::sin(9.0f * a);
        v.phase += f * p * dt;
        const float w = 2.0f * AudioMath::fractionOf(v.phase) - 1.0f;
        v.lp += (w - v.lp) * 0.05f;
        return 0.6f * swell(a / v.dur) * v.lp;
    }
    case Sound::splash: {
        const float r = noise();
        v.lp += (r - v.lp) * (0.5f - a);
        return 0.8f * exp(-7.0f * a) * v.lp;
    }
    case Sound::pluck: {
        const std::int64_t i = v.ksIndex;
        const std::int64_t j = i + 1 == v.ksLength ? 0 : i + 1;
        const float x = v.ks[i];
        v.ks[i] = 0.4985f * (x + v.ks[j]);
        v.ksIndex = j;
        return 0.7f * std::max(0.0f, 1.0f - a / v.dur) * x;
    }
    case Sound::chirp: {
        const float u = a / v.dur;
        const float f = v.rate + 380.0f * AudioMath::sin(140.0f * a) + 900.0f * u;
        v.phase += f * dt;
        return 0.5f * swell(u) * wave(v.phase);
    }
    case Sound::thud:
        v.phase += v.rate * dt; // 70 p dt
        return exp(-14.0f * a) * wave(v.phase);
    }
    return 0.0f;
}

void Synth::render(float* left, float* right, std::int64_t frames, const AudioParams& params,
                   std::span<const AudioEvent> events) noexcept {
    for (const AudioEvent& event : events)
        spawn(event);
    float m = params.master;
    if (params.paused) m = m * 0.35f;
    if (frames <= 0) return;
    const float dt = 1.0f / sampleRate_;
    const float effectsGain = params.effects * (0.35f + 0.65f * (1.0f - params.distance));
    const float drive = 1.2f * m;
    for (std::int64_t i = 0; i < frames; ++i) {
        t_ += dt;
        auto [l, r] = ambience(i, frames, dt, params);
        // Voices in order; a voice whose age reaches its length is dropped and the later ones close up.
        std::int64_t kept = 0;
        for (std::int64_t k = 0; k < voiceCount_; ++k) {
            Voice& v = voices_[k];
            const float s = voiceSample(v, dt);
            const float g = v.music ? params.music : effectsGain;
            l += s * v.gain * g * v.panLeft;
            r += s * v.gain * g * v.panRight;
            v.age += dt;
            if (v.age >= v.dur) {
                strings_.release(v.line);
                continue;
            }
            if (kept != k) voices_[kept] = v;
            ++kept;
        }
        voiceCount_ = kept;
        const auto [musicLeft, musicRight] = musicStep(dt, params);
        l += musicLeft * params.music;
        r += musicRight * params.music;
        left[i] = AudioMath::tanh(drive * l);
        right[i] = AudioMath::tanh(drive * r);
    }
}

} // namespace om
