// The figures of a busy match's tick, shared by the tick benchmarks of the mid-game and the
// heavy-logistics matches: each benchmark iteration is one world tick (all realms).
#pragma once

#include "OstrelCore/Simulation/Simulation.hpp"

#include <benchmark/benchmark.h>

namespace om::bench {

// Ticks per second, the median, 99th-percentile and longest tick, the dispatch tick against the
// others, and the heap allocations of a tick, over the benchmark's iterations. The times are the
// processor time the program spent (the machine may be shared), with the wall-clock rate beside them.
void measureTicks(benchmark::State& state, Simulation& world);
// The share of each system in the tick, in per cent, each net of the systems it calls: the frontier
// step's share is its sharing of nature, ground and masks, the realms' meetings and the AI's thinking;
// `stepItself` is what a realm's tick spends outside its systems. Timing every system costs time of its
// own, so this runs apart from `measureTicks`.
void measureShares(benchmark::State& state, Simulation& world);

} // namespace om::bench
