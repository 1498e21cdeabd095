// A freshly founded six-realm match on a huge map: stepping it, and saving it to and loading it from a
// real file, with the peak heap a save or load takes beside the match itself.
#include "AllocationCounter.hpp"
#include "OstrelCore/GameRules.hpp"
#include "OstrelCore/SaveGame/SaveFile.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

namespace {

std::shared_ptr<om::Simulation> sixRealmMatch() {
    std::vector<om::FactionSlot> seats{om::FactionSlot::human()};
    for (int i = 0; i < 5; ++i)
        seats.push_back(om::FactionSlot::ai(om::RivalDifficulty::steady));
    om::GameRules rules(2026, om::MapSize::huge, std::move(seats));
    rules.tradeEnabled = true;
    rules.diplomacyEnabled = true;
    return om::Simulation::newGame(rules, false);
}

void matchNewGame(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(sixRealmMatch().get());
}
BENCHMARK(matchNewGame)->Unit(benchmark::kMillisecond);

void matchStep(benchmark::State& state) {
    const auto world = sixRealmMatch();
    for (auto _ : state)
        world->step();
    state.SetItemsProcessed(state.iterations()); // world ticks, each stepping all six realms
}
BENCHMARK(matchStep)->Unit(benchmark::kMicrosecond);

std::filesystem::path benchmarkSavePath() {
    return std::filesystem::temp_directory_path() / "ostrel-benchmark" / "match.ostrel";
}

// Peak heap above what was in use before, in megabytes, over the iterations' worst.
struct PeakWatch {
    double worst = 0;
    template <class Body>
    void around(Body&& body) {
        const std::uint64_t before = om::bench::liveBytes();
        om::bench::resetPeak();
        body();
        worst = std::max(worst, static_cast<double>(om::bench::peakBytes() - before) / 1e6);
    }
};

void matchSave(benchmark::State& state) {
    const auto world = sixRealmMatch();
    const std::filesystem::path path = benchmarkSavePath();
    PeakWatch peak;
    for (auto _ : state)
        peak.around([&] { om::SaveFile::save(path, *world, om::CameraView{}); });
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    state.counters["peakMB"] = peak.worst;
}
BENCHMARK(matchSave)->Unit(benchmark::kMillisecond);

void matchLoad(benchmark::State& state) {
    const std::filesystem::path path = benchmarkSavePath();
    om::SaveFile::save(path, *sixRealmMatch(), std::nullopt);
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
    PeakWatch peak;
    for (auto _ : state)
        peak.around([&] { benchmark::DoNotOptimize(om::SaveFile::load(path).first.get()); });
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["peakMB"] = peak.worst;
}
BENCHMARK(matchLoad)->Unit(benchmark::kMillisecond);

} // namespace
