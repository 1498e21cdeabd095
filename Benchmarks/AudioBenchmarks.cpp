// Audio: one second of sound rendered in the sink's 1024-frame blocks with all 41 voices sounding, and
// the offline audio test's script, in real-time factors (seconds of sound per second of work) and heap
// allocations per rendered second.
#include "AllocationCounter.hpp"
#include "OstrelPlatform/Audio/AudioEngine.hpp"
#include "OstrelPlatform/Audio/Synth.hpp"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace {

constexpr std::int64_t kRate = 44100;
constexpr std::int64_t kBlock = 1024;

// Renders one second with the voice list refilled to 41 before every block, cycling through all ten
// sounds, over the ambience bed and the festival music.
void BM_AudioSecondWith41Voices(benchmark::State& state) {
    om::Synth synth;
    om::AudioParams params;
    params.music = 0.6f;
    params.festive = true;
    params.forest = 0.6f;
    params.settlement = 0.5f;
    std::array<float, kBlock> left{};
    std::array<float, kBlock> right{};
    std::vector<om::AudioEvent> events;
    events.reserve(om::Synth::kMaxVoices);
    int next = 0;
    std::uint64_t allocations = 0;
    std::int64_t voiceFrames = 0;
    for (auto _ : state) {
        const om::bench::Allocations before = om::bench::allocationsSoFar();
        for (std::int64_t done = 0; done < kRate; done += kBlock) {
            events.clear();
            for (auto v = static_cast<std::int64_t>(synth.voices().size()); v < om::Synth::kMaxVoices; ++v) {
                events.push_back({static_cast<om::Sound>(next % om::kSoundCount), 0.3f, 0.5f, 1.0f});
                ++next;
            }
            const std::int64_t frames = std::min(kBlock, kRate - done);
            synth.render(left.data(), right.data(), frames, params, events);
            voiceFrames += static_cast<std::int64_t>(synth.voices().size()) * frames;
        }
        allocations += om::bench::allocationsSoFar().count - before.count;
        benchmark::DoNotOptimize(left.data());
    }
    const auto seconds = static_cast<double>(state.iterations());
    state.counters["realtime_x"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
    state.counters["allocs_per_s"] = static_cast<double>(allocations) / seconds;
    state.counters["voices_avg"] = static_cast<double>(voiceFrames) / (seconds * kRate);
}
BENCHMARK(BM_AudioSecondWith41Voices)->Unit(benchmark::kMillisecond);

void BM_AudioOfflineTestSecond(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(om::AudioEngine::offlineTest(1.0, std::nullopt));
    state.counters["realtime_x"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AudioOfflineTestSecond)->Unit(benchmark::kMillisecond);

} // namespace
