// The tick of a six-realm huge match with heavy logistics (Support/HeavyLogisticsMatch.hpp): thousands
// of goods on the move in every realm. The same figures as the mid-game tick's, and the save and load
// of that match with the six-realm match's figures.
#include "SixRealmMatch.hpp"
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

void heavyLogisticsSave(benchmark::State& state) {
    const std::uint64_t empty = om::bench::liveBytes();
    const auto world = om::test::heavyLogisticsMatch(heavyWarmUpTicks);
    om::bench::measureSave(state, *world, static_cast<double>(om::bench::liveBytes() - empty) / 1e6);
}
BENCHMARK(heavyLogisticsSave)->Unit(benchmark::kMillisecond);

void heavyLogisticsLoad(benchmark::State& state) {
    om::bench::measureLoad(state, *om::test::heavyLogisticsMatch(heavyWarmUpTicks));
}
BENCHMARK(heavyLogisticsLoad)->Unit(benchmark::kMillisecond);

} // namespace
