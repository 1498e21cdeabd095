// Growing the presentation settlement, which runs before the first frame of the menu's visit.
#include "OstrelCore/PresentationSettlement/PresentationSettlement.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <benchmark/benchmark.h>

namespace {

void presentationSettlement(benchmark::State& state) {
    std::int64_t ticks = 0;
    for (auto _ : state) {
        const auto sim = om::PresentationSettlement::make(7);
        ticks = sim->state.tick;
    }
    state.counters["ticks"] = static_cast<double>(ticks);
}
BENCHMARK(presentationSettlement)->Unit(benchmark::kMillisecond);

} // namespace
