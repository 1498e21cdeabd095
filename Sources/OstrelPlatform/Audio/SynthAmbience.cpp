// Synth: the ambience bed of wind, rustling leaves and settlement murmur, and the birds that sing by day.
#include "OstrelPlatform/Audio/AudioMath.hpp"
#include "OstrelPlatform/Audio/Synth.hpp"

namespace om {

std::pair<float, float> Synth::ambience(std::int64_t frame, std::int64_t frames, float dt,
                                        const AudioParams& params) noexcept {
    // Wind: twice low-passed noise swelling with slow, irregular gusts between 0.1 and 1.
    const float windNoise = noise();
    windLP_ += (windNoise - windLP_) * 0.02f;
    windLP2_ += (windLP_ - windLP2_) * 0.05f;
    windPhase_ += 0.07f * dt;
    const float gust =
        0.55f + 0.45f * AudioMath::sin(6.283f * windPhase_) * AudioMath::sin(2.1f * windPhase_ + 1.0f);
    const float wind = windLP2_ * 1.6f * gust * (0.35f + 0.5f * params.distance); // grows with height

    // Leaves: high-passed noise following the gusts slowly, heard in the forest.
    const float leafNoise = noise();
    leafHP_ = leafNoise - leafPrev_;
    leafPrev_ = leafNoise;
    leafEnv_ += ((0.3f + 0.7f * gust) - leafEnv_) * 0.0005f;
    const float leaves = leafEnv_ * leafHP_ * 0.05f * params.forest;

    // Murmur: dark noise of the settlement, heard from above, not from close by.
    const float murmurNoise = noise();
    murmurLP_ += (murmurNoise - murmurLP_) * 0.004f;
    const float murmur = murmurLP_ * 2.2f * params.settlement * params.distance;

    // Birds: at most one per block, at its first frame; none at night, and the timer waits for dawn.
    if (frame == 0) {
        birdTimer_ -= static_cast<float>(frames) * dt;
        if (birdTimer_ <= 0.0f && params.night < 0.5f) {
            birdTimer_ = 0.6f + 4.0f * std::fabs(noise());
            AudioEvent bird{Sound::chirp,
                            (1.0f - params.night) * (0.1f + 0.18f * params.forest) * params.ambience};
            bird.pan = noise();
            bird.pitch = 0.8f + 0.7f * std::fabs(noise());
            spawn(bird);
        }
    }

    const float left = (wind + leaves + murmur) * params.ambience;
    const float right = (0.9f * wind + 1.1f * leaves + murmur) * params.ambience;
    return {left, right};
}

} // namespace om
