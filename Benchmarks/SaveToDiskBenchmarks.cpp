// Saving the six-realm match with the platform's disk steps: the bytes forced onto the disk before the
// rename, and the rename itself kept.
#include "OstrelCore/SaveGame/SaveFile.hpp"
#include "OstrelPlatform/Services/DurableFile.hpp"
#include "SixRealmMatch.hpp"

#include <benchmark/benchmark.h>

namespace {

void matchSaveToDisk(benchmark::State& state) {
    const auto world = om::bench::sixRealmMatch();
    const std::filesystem::path path = om::bench::benchmarkSavePath();
    const om::SaveFile::DiskSteps disk{om::DurableFile::flushToDisk, om::DurableFile::replace};
    om::bench::PeakWatch peak;
    for (auto _ : state)
        peak.around([&] { om::SaveFile::save(path, *world, om::CameraView{}, disk); });
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    state.counters["peakMB"] = peak.worst;
}
BENCHMARK(matchSaveToDisk)->Unit(benchmark::kMillisecond);

} // namespace
