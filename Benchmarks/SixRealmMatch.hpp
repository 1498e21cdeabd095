// The match the save and step benchmarks share: a freshly founded six-realm match on a huge map, and
// the file, peak-heap and save-and-load helpers of the save benchmarks.
#pragma once

#include "AllocationCounter.hpp"
#include "OstrelCore/GameRules.hpp"
#include "OstrelCore/SaveGame/SaveFile.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "Support/ScratchFolder.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

namespace om::bench {

inline std::shared_ptr<Simulation> sixRealmMatch() {
    std::vector<FactionSlot> seats{FactionSlot::human()};
    for (int i = 0; i < 5; ++i)
        seats.push_back(FactionSlot::ai(RivalDifficulty::steady));
    GameRules rules(2026, MapSize::huge, std::move(seats));
    rules.tradeEnabled = true;
    rules.diplomacyEnabled = true;
    return Simulation::newGame(rules, false);
}

// The folder of this run's files, removed as the program ends.
inline const test::ScratchFolder& benchmarkFolder() {
    static const test::ScratchFolder folder("benchmark");
    return folder;
}

inline std::filesystem::path benchmarkSavePath() { return benchmarkFolder() / "match.ostrel"; }

// Peak heap above what was in use before, in megabytes, over the iterations' worst.
struct PeakWatch {
    double worst = 0;
    template <class Body>
    void around(Body&& body) {
        const std::uint64_t before = liveBytes();
        resetPeak();
        body();
        worst = std::max(worst, static_cast<double>(peakBytes() - before) / 1e6);
    }
};

// Saves `world` to the benchmark's file every iteration: the file's size, the peak heap of a save, the
// heap of the running match (`matchMB`, as the caller measured it) and the two together against the
// match alone.
inline void measureSave(benchmark::State& state, const Simulation& world, double matchMB) {
    const std::filesystem::path path = benchmarkSavePath();
    PeakWatch peak;
    for (auto _ : state)
        peak.around([&] { SaveFile::save(path, world, CameraView{}); });
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    state.counters["peakMB"] = peak.worst;
    state.counters["matchMB"] = matchMB;
    state.counters["peakOverMatch"] = (matchMB + peak.worst) / matchMB;
}

// Saves `world` once, then loads it from the benchmark's file every iteration: the file's size and the
// peak heap of a load.
inline void measureLoad(benchmark::State& state, const Simulation& world) {
    const std::filesystem::path path = benchmarkSavePath();
    SaveFile::save(path, world, std::nullopt);
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
    PeakWatch peak;
    for (auto _ : state)
        peak.around([&] { benchmark::DoNotOptimize(SaveFile::load(path).first.get()); });
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["peakMB"] = peak.worst;
}

} // namespace om::bench
