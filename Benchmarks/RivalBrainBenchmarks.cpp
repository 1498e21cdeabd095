// The AI brain: one thinking pass on a mature realm (the middle-game estate of Support/MidGameMatch.hpp
// around one hall, stepped a while), and a huge match of one idle person and five AI rivals played for
// three game days from its founding: ticks per second and the slowest tick.
#include "AllocationCounter.hpp"
#include "MatureRealm.hpp"
#include "OstrelCore/Rival/RivalBrain/RivalBrain.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "SixRealmMatch.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

using namespace om;

using bench::matureRealm;

// One whole pass (economy, trade, military) with the realm put back between passes (untimed), and its
// heap allocations. Arg 0: a
// pass on no beat; arg 1: a pass on the road, sample and tidy beats at once.
void rivalThink(benchmark::State& state) {
    const std::int64_t benchTick = state.range(0) == 1 ? 3600 : 3750;
    std::int64_t buildings = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto sim = Simulation::load(matureRealm());
        sim->state.tick = benchTick;
        RivalHand hand(*sim, *sim);
        buildings = sim->state.buildings.count();
        const std::uint64_t before = bench::allocationsSoFar().count;
        state.ResumeTiming();
        RivalBrain::think(hand);
        state.PauseTiming();
        allocations += bench::allocationsSoFar().count - before;
        state.ResumeTiming();
    }
    state.counters["buildings"] = static_cast<double>(buildings);
    state.counters["allocsPerPass"] =
        static_cast<double>(allocations) /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}
BENCHMARK(rivalThink)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Three game days of a huge match, one person's seat left idle and five AI rivals; one iteration.
void aiMatchThreeDays(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const auto world = bench::sixRealmMatch();
        state.ResumeTiming();
        const std::int64_t ticks = 3 * Simulation::dayTicks;
        double slowest = 0;
        double total = 0;
        for (std::int64_t t = 0; t < ticks; ++t) {
            const auto start = std::chrono::steady_clock::now();
            world->step();
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            slowest = std::max(slowest, ms);
            total += ms;
        }
        std::int64_t buildings = 0;
        std::int64_t population = 0;
        for (auto& rival : world->rivals) {
            RivalHand hand(*rival, *rival);
            buildings += rival->state.buildings.count();
            population += hand.population();
        }
        state.counters["ticksPerSecond"] = static_cast<double>(ticks) / (total / 1000.0);
        state.counters["slowestTickMs"] = slowest;
        state.counters["meanTickMs"] = total / static_cast<double>(ticks);
        state.counters["rivalBuildings"] = static_cast<double>(buildings) / 5.0;
        state.counters["rivalPopulation"] = static_cast<double>(population) / 5.0;
    }
}
BENCHMARK(aiMatchThreeDays)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
