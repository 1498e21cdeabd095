// The tick of a six-realm huge match with heavy logistics (Support/HeavyLogisticsMatch.hpp): thousands
// of goods on the move in every realm. The same figures as the mid-game tick's.
#include "Support/HeavyLogisticsMatch.hpp"
#include "TickFigures.hpp"

#include <benchmark/benchmark.h>

namespace {

constexpr std::int64_t heavyWarmUpTicks = 2500;
constexpr std::int64_t heavyTimedTicks = 6000;

void heavyLogisticsTick(benchmark::State& state) {
    static const std::shared_ptr<om::Simulation> world = om::test::heavyLogisticsMatch(heavyWarmUpTicks);
    om::bench::measureTicks(state, *world);
}
BENCHMARK(heavyLogisticsTick)->Iterations(heavyTimedTicks)->Unit(benchmark::kMicrosecond);

void heavyLogisticsTickShares(benchmark::State& state) {
    static const std::shared_ptr<om::Simulation> world = om::test::heavyLogisticsMatch(heavyWarmUpTicks);
    om::bench::measureShares(state, *world);
}
BENCHMARK(heavyLogisticsTickShares)->Iterations(heavyTimedTicks)->Unit(benchmark::kMicrosecond);

} // namespace
