// AudioEngine::offlineTest: renders a fixed script of work sounds without a device, reports its level and
// can save it as a WAV file for listening.
#include "OstrelPlatform/Audio/AtomicFileWriter.hpp"
#include "OstrelPlatform/Audio/AudioEngine.hpp"
#include "OstrelPlatform/Audio/Synth.hpp"
#include "OstrelPlatform/Audio/WavFormat.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace om {
namespace {

constexpr std::int64_t kSampleRate = 44100;
constexpr std::int64_t kBlockFrames = 512;
constexpr std::int64_t kBlocksPerSound = 30;
constexpr Sound kScript[] = {Sound::chop, Sound::saw, Sound::hammer, Sound::anvil, Sound::creak, Sound::dig};

// Level of the left side: squares summed in doubles, the largest magnitude, and samples that are not a
// number (left out of both).
struct LevelStats {
    double sumOfSquares = 0.0;
    float peak = 0.0f;
    std::int64_t nan = 0;

    void add(float x) {
        if (std::isnan(x)) {
            ++nan;
            return;
        }
        sumOfSquares += static_cast<double>(x * x);
        peak = std::max(peak, std::fabs(x));
    }
};

} // namespace

std::string AudioEngine::offlineTest(double seconds, const std::optional<std::string>& wavPath) {
    if (!(seconds >= 0.0) || !(seconds <= 1e9))
        throw std::invalid_argument("the offline audio test needs a length of 0 to 1e9 seconds");
    const auto frames = static_cast<std::int64_t>(seconds * static_cast<double>(kSampleRate));
    if (wavPath && frames > WavFormat::kMaxFrames)
        throw std::invalid_argument("the offline audio test is too long for a WAV file");

    Synth synth;
    synth.setSampleRate(static_cast<float>(kSampleRate));
    AudioParams params;
    params.master = 0.8f;
    params.music = 0.5f;
    params.effects = 0.8f;
    params.ambience = 0.7f;
    params.distance = 0.3f;
    params.forest = 0.6f;
    params.settlement = 0.5f;
    params.night = 0.0f;

    // The result streams block by block into the statistics and the file, so memory stays bounded.
    std::optional<AtomicFileWriter> file;
    if (wavPath) {
        file.emplace(*wavPath);
        file->write(WavFormat::header(frames));
    }
    std::array<float, kBlockFrames> left{};
    std::array<float, kBlockFrames> right{};
    std::vector<std::uint8_t> bytes(kBlockFrames * WavFormat::kBytesPerFrame);
    LevelStats stats;
    for (std::int64_t block = 0, done = 0; done < frames; ++block) {
        const std::int64_t count = std::min(kBlockFrames, frames - done);
        left.fill(0.0f);
        right.fill(0.0f);
        std::optional<AudioEvent> event;
        if (block % kBlocksPerSound == 0)
            event = AudioEvent{kScript[(block / kBlocksPerSound) % std::size(kScript)], 0.5f, 0.2f, 1.0f};
        synth.render(left.data(), right.data(), count, params,
                     event ? std::span<const AudioEvent>(&*event, 1) : std::span<const AudioEvent>());
        for (std::int64_t i = 0; i < count; ++i) {
            stats.add(left[i]);
            const auto l = static_cast<std::uint16_t>(WavFormat::sample16(left[i]));
            const auto r = static_cast<std::uint16_t>(WavFormat::sample16(right[i]));
            std::uint8_t* at = &bytes[i * WavFormat::kBytesPerFrame];
            at[0] = static_cast<std::uint8_t>(l);
            at[1] = static_cast<std::uint8_t>(l >> 8);
            at[2] = static_cast<std::uint8_t>(r);
            at[3] = static_cast<std::uint8_t>(r >> 8);
        }
        if (file) file->write(std::span<const std::uint8_t>(bytes.data(), count * WavFormat::kBytesPerFrame));
        done += count;
    }
    if (file) file->commit(); // a failed write is ignored: the statistics are still the result

    // A run of no frames has no level: its rms is reported as 0.
    const double rms = frames > 0 ? std::sqrt(stats.sumOfSquares / static_cast<double>(frames)) : 0.0;
    char line[96];
    std::snprintf(line, sizeof line, "rms %.4f peak %.3f nan %lld", rms, static_cast<double>(stats.peak),
                  static_cast<long long>(stats.nan));
    return line;
}

} // namespace om
