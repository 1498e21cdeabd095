// The tick of a six-realm huge match in its middle game (Support/MidGameMatch.hpp): ticks per second,
// the median, 99th-percentile and longest tick, the heap allocations of a tick, and each system's share.
#include "Support/MidGameMatch.hpp"
#include "TickFigures.hpp"

#include <benchmark/benchmark.h>

namespace {

constexpr std::int64_t midGameWarmUpTicks = 2000;
constexpr std::int64_t midGameTimedTicks = 6000;

void midGameTick(benchmark::State& state) {
    static const std::shared_ptr<om::Simulation> world = om::test::midGameMatch(midGameWarmUpTicks);
    om::bench::measureTicks(state, *world);
}
BENCHMARK(midGameTick)->Iterations(midGameTimedTicks)->Unit(benchmark::kMicrosecond);

void midGameTickShares(benchmark::State& state) {
    static const std::shared_ptr<om::Simulation> world = om::test::midGameMatch(midGameWarmUpTicks);
    om::bench::measureShares(state, *world);
}
BENCHMARK(midGameTickShares)->Iterations(midGameTimedTicks)->Unit(benchmark::kMicrosecond);

} // namespace
