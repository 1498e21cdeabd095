// A freshly founded six-realm match on a huge map: stepping it, and saving it to and loading it from a
// real file, with the peak heap a save or load takes beside the match itself (loading as well through
// the whole JSON tree, the way saves were read before records were filled straight from the text).
#include "AllocationCounter.hpp"
#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/SaveGame/SaveFile.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "SixRealmMatch.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

namespace {

using om::bench::benchmarkSavePath;
using om::bench::PeakWatch;
using om::bench::sixRealmMatch;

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

// Beside the peak heap of a save, the heap the running match itself holds, and the two together
// against the match alone.
void matchSave(benchmark::State& state) {
    const std::uint64_t empty = om::bench::liveBytes();
    const auto world = sixRealmMatch();
    om::bench::measureSave(state, *world, static_cast<double>(om::bench::liveBytes() - empty) / 1e6);
}
BENCHMARK(matchSave)->Unit(benchmark::kMillisecond);

void matchLoad(benchmark::State& state) { om::bench::measureLoad(state, *sixRealmMatch()); }
BENCHMARK(matchLoad)->Unit(benchmark::kMillisecond);

void matchLoadThroughTree(benchmark::State& state) {
    const std::filesystem::path path = benchmarkSavePath();
    om::SaveFile::save(path, *sixRealmMatch(), std::nullopt);
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
    PeakWatch peak;
    for (auto _ : state) {
        peak.around([&] {
            std::string text = om::SaveFile::readBounded(path);
            const om::json::Value document = om::json::parse(text, om::SaveGame::limits());
            std::string().swap(text);
            benchmark::DoNotOptimize(
                om::SaveGame::open(om::json::fromJson<om::SaveGame>(document)).first.get());
        });
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["peakMB"] = peak.worst;
}
BENCHMARK(matchLoadThroughTree)->Unit(benchmark::kMillisecond);

} // namespace
