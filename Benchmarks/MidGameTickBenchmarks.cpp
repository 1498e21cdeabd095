// The tick of a six-realm huge match in its middle game (Support/MidGameMatch.hpp): ticks per second,
// the median, 99th-percentile and longest tick, and the heap allocations of a tick.
#include "AllocationCounter.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "Support/MidGameMatch.hpp"
#include "SystemShares.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

namespace {

using namespace om;

constexpr std::int64_t midGameWarmUpTicks = 2000;
constexpr std::int64_t timedTicks = 6000;

// The counts that describe the match as it stands, averaged over its realms.
void describe(benchmark::State& state, Simulation& world) {
    std::vector<Simulation*> realms{&world};
    for (auto& rival : world.rivals)
        realms.push_back(rival.get());
    double settlers = 0, flags = 0, buildings = 0, goods = 0, bound = 0;
    for (const Simulation* realm : realms) {
        settlers += static_cast<double>(realm->state.workers.count());
        flags += static_cast<double>(realm->state.nodes.count());
        buildings += static_cast<double>(realm->state.buildings.count());
        goods += static_cast<double>(realm->state.items.count());
        realm->state.items.forEach([&](std::int64_t, const Item& item) {
            if (item.destination) bound += 1;
        });
    }
    const auto n = static_cast<double>(realms.size());
    state.counters["realms"] = n;
    state.counters["settlersPerRealm"] = settlers / n;
    state.counters["flagsPerRealm"] = flags / n;
    state.counters["buildingsPerRealm"] = buildings / n;
    state.counters["goodsPerRealm"] = goods / n;
    state.counters["boundGoodsPerRealm"] = bound / n;
}

// Each iteration is one world tick (all six realms); the tick times are kept for the percentiles.
void midGameTick(benchmark::State& state) {
    static const std::shared_ptr<Simulation> world = test::midGameMatch(midGameWarmUpTicks);
    std::vector<double> millis;
    millis.reserve(static_cast<std::size_t>(timedTicks));
    const std::int64_t deliveredBefore = world->state.counters.deliveries;
    const bench::Allocations before = bench::allocationsSoFar();
    // Dispatch ticks apart from the others: their mean time and the allocations of the others.
    const TickSlot dispatch = TickSchedule::standard().dispatch;
    double dispatchMillis = 0, otherMillis = 0;
    std::uint64_t dispatchTicks = 0, otherAllocations = 0;
    for (auto _ : state) {
        const bool dispatching = dispatch.due(world->state.tick);
        const std::uint64_t allocated = bench::allocationsSoFar().count;
        const auto start = std::chrono::steady_clock::now();
        world->step();
        const auto end = std::chrono::steady_clock::now();
        const double ms = std::chrono::duration<double, std::milli>(end - start).count();
        millis.push_back(ms);
        (dispatching ? dispatchMillis : otherMillis) += ms;
        if (dispatching)
            dispatchTicks += 1;
        else
            otherAllocations += bench::allocationsSoFar().count - allocated;
    }
    const bench::Allocations after = bench::allocationsSoFar();
    const auto ticks = static_cast<double>(millis.size());
    double total = 0;
    for (const double ms : millis)
        total += ms;
    std::ranges::sort(millis);
    const auto at = [&](double share) {
        return millis[std::min(millis.size() - 1, static_cast<std::size_t>(share * ticks))];
    };
    state.SetItemsProcessed(state.iterations()); // items per second = world ticks per second
    state.counters["ticksPerSecond"] = ticks / (total / 1000.0);
    state.counters["p50ms"] = at(0.50);
    state.counters["p99ms"] = at(0.99);
    state.counters["maxms"] = millis.back();
    state.counters["allocsPerTick"] = static_cast<double>(after.count - before.count) / ticks;
    const auto others = ticks - static_cast<double>(dispatchTicks);
    state.counters["dispatchTickMs"] =
        dispatchTicks ? dispatchMillis / static_cast<double>(dispatchTicks) : 0;
    state.counters["otherTickMs"] = others > 0 ? otherMillis / others : 0;
    state.counters["allocsPerOtherTick"] = others > 0 ? static_cast<double>(otherAllocations) / others : 0;
    state.counters["allocKBPerTick"] = static_cast<double>(after.bytes - before.bytes) / 1024.0 / ticks;
    state.counters["worldDeliveries"] =
        static_cast<double>(world->state.counters.deliveries - deliveredBefore);
    // The match's fingerprint, to see at a glance that a faster tick computes the same world.
    char fingerprint[32];
    std::snprintf(fingerprint, sizeof fingerprint, "fingerprint %016llx",
                  static_cast<unsigned long long>(world->fingerprint()));
    state.SetLabel(fingerprint);
    describe(state, *world);
}
BENCHMARK(midGameTick)->Iterations(timedTicks)->Unit(benchmark::kMicrosecond);

// The share of each system in the tick, in per cent, each net of the systems it calls: the frontier
// step's share is its sharing of nature, ground and masks, the realms' meetings and the AI's thinking;
// `stepItself` is what a realm's tick spends outside its systems. Timing every system costs time of its
// own, so this runs apart from the figures above.
void midGameTickShares(benchmark::State& state) {
    static const std::shared_ptr<Simulation> world = test::midGameMatch(midGameWarmUpTicks);
    world->systems = &bench::timedSystems();
    for (auto& rival : world->rivals)
        rival->systems = &bench::timedSystems();
    bench::resetSystemTimes();
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world->step();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    double systems = 0;
    for (const bench::SystemShare& share : bench::systemTimes()) {
        systems += share.millis;
        if (share.millis >= 0.001 * total)
            state.counters[std::string(share.system)] = 100 * share.millis / total;
    }
    state.counters["stepItself"] = 100 * (total - systems) / total;
    state.counters["tickMs"] = total / static_cast<double>(state.iterations());
    world->systems = &TickSystems::standard();
    for (auto& rival : world->rivals)
        rival->systems = &TickSystems::standard();
}
BENCHMARK(midGameTickShares)->Iterations(timedTicks)->Unit(benchmark::kMicrosecond);

} // namespace
