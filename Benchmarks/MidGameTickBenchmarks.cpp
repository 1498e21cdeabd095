// The tick of a six-realm huge match in its middle game (Support/MidGameMatch.hpp): ticks per second,
// the median, 99th-percentile and longest tick, the heap allocations of a tick, and each system's share.
#include "Support/MidGameMatch.hpp"
#include "TickFigures.hpp"

#include <benchmark/benchmark.h>

namespace {

constexpr std::int64_t warmUpTicks = 2000;
constexpr std::int64_t timedTicks = 6000;

void midGameTick(benchmark::State& state) {
    static const std::shared_ptr<om::Simulation> world = om::test::midGameMatch(warmUpTicks);
    om::bench::measureTicks(state, *world);
}
BENCHMARK(midGameTick)->Iterations(timedTicks)->Unit(benchmark::kMicrosecond);

void midGameTickShares(benchmark::State& state) {
    static const std::shared_ptr<om::Simulation> world = om::test::midGameMatch(warmUpTicks);
    om::bench::measureShares(state, *world);
}
BENCHMARK(midGameTickShares)->Iterations(timedTicks)->Unit(benchmark::kMicrosecond);

} // namespace
