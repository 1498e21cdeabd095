// Growing the presentation settlement, which runs before the first frame of the menu's visit: seed 7 and
// the seed the menu shows.
#include "OstrelCore/PresentationSettlement/PresentationSettlement.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <benchmark/benchmark.h>

namespace {

void presentationSettlement(benchmark::State& state) {
    std::int64_t ticks = 0;
    for (auto _ : state) {
        const auto sim = om::PresentationSettlement::make(static_cast<std::uint64_t>(state.range(0)));
        ticks = sim->state.tick;
    }
    state.counters["ticks"] = static_cast<double>(ticks);
}
BENCHMARK(presentationSettlement)
    ->Arg(7)
    ->Arg(static_cast<std::int64_t>(om::PresentationSettlement::shownSeed))
    ->Unit(benchmark::kMillisecond);

} // namespace
