// A working village left to itself: the production chains, carriers, eating and growth of the
// whole-economy run, timed over half an hour of game time.
#include "OstrelCore/Simulation/Simulation.hpp"
#include "Support/ProductionVillage.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace om;

constexpr std::int64_t halfAnHour = 30 * 60 * 20;

void BM_ProductionVillageHalfAnHour(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto village = test::productionVillage(21, state.range(0) != 0);
        state.ResumeTiming();
        village.sim->run(halfAnHour);
        benchmark::DoNotOptimize(village.sim->state.tick);
    }
    state.counters["ticks/s"] =
        benchmark::Counter(static_cast<double>(halfAnHour) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ProductionVillageHalfAnHour)->Arg(0)->Arg(1)->ArgName("homes")->Unit(benchmark::kMillisecond);

} // namespace
