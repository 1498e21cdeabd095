// The tick figures of a busy match.
#include "TickFigures.hpp"

#include "AllocationCounter.hpp"
#include "SystemShares.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace om::bench {
namespace {

// The processor time the program has spent, in milliseconds.
double processorMillis() { return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// The counts that describe the match as it stands, averaged over its realms.
void describeMatch(benchmark::State& state, const Simulation& world) {
    double settlers = 0, carriers = 0, inHall = 0, flags = 0, roads = 0, buildings = 0, goods = 0, bound = 0;
    const std::vector<const Simulation*> realms = world.realmsBySeat();
    for (const Simulation* realm : realms) {
        const WorldState& s = realm->state;
        settlers += static_cast<double>(s.workers.count());
        s.workers.forEach([&](std::int64_t, const Worker& worker) {
            if (worker.profession == Profession::carrier) carriers += 1;
        });
        if (const Building* hall = s.buildings.find(s.hall)) inHall += static_cast<double>(hall->population);
        flags += static_cast<double>(s.nodes.count());
        roads += static_cast<double>(s.segments.count());
        buildings += static_cast<double>(s.buildings.count());
        goods += static_cast<double>(s.items.count());
        s.items.forEach([&](std::int64_t, const Item& item) {
            if (item.destination) bound += 1;
        });
    }
    const auto n = static_cast<double>(realms.size());
    state.counters["realms"] = n;
    state.counters["settlersPerRealm"] = settlers / n;
    state.counters["carriersPerRealm"] = carriers / n;
    state.counters["inHallPerRealm"] = inHall / n;
    state.counters["flagsPerRealm"] = flags / n;
    state.counters["roadsPerRealm"] = roads / n;
    state.counters["buildingsPerRealm"] = buildings / n;
    state.counters["goodsPerRealm"] = goods / n;
    state.counters["boundGoodsPerRealm"] = bound / n;
}

} // namespace

void measureTicks(benchmark::State& state, Simulation& world) {
    std::vector<double> millis;
    millis.reserve(static_cast<std::size_t>(state.max_iterations));
    std::vector<std::uint64_t> allocations;
    allocations.reserve(static_cast<std::size_t>(state.max_iterations));
    const std::int64_t deliveredBefore = world.state.counters.deliveries;
    const Allocations before = allocationsSoFar();
    // Dispatch ticks apart from the others: their mean time and the allocations of the others.
    const TickSlot dispatch = TickSchedule::standard().dispatch;
    double dispatchMillis = 0, otherMillis = 0;
    std::uint64_t dispatchTicks = 0, otherAllocations = 0;
    const auto wallStart = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const bool dispatching = dispatch.due(world.state.tick);
        const std::uint64_t allocated = allocationsSoFar().count;
        const double start = processorMillis();
        world.step();
        const double ms = processorMillis() - start;
        const std::uint64_t made = allocationsSoFar().count - allocated;
        millis.push_back(ms);
        allocations.push_back(made);
        (dispatching ? dispatchMillis : otherMillis) += ms;
        if (dispatching)
            dispatchTicks += 1;
        else
            otherAllocations += made;
    }
    const double wall =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
    const Allocations after = allocationsSoFar();
    const auto ticks = static_cast<double>(millis.size());
    double total = 0;
    for (const double ms : millis)
        total += ms;
    std::ranges::sort(millis);
    std::ranges::sort(allocations);
    const auto at = [&](const auto& sorted, double share) {
        return static_cast<double>(
            sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(share * ticks))]);
    };
    state.SetItemsProcessed(state.iterations()); // items per second = world ticks per second
    state.counters["ticksPerSecond"] = ticks / (total / 1000.0);
    state.counters["wallTicksPerSecond"] = ticks / (wall / 1000.0);
    state.counters["p50ms"] = at(millis, 0.50);
    state.counters["p99ms"] = at(millis, 0.99);
    state.counters["maxms"] = millis.back();
    state.counters["allocsPerTick"] = static_cast<double>(after.count - before.count) / ticks;
    state.counters["allocsP50"] = at(allocations, 0.50);
    state.counters["allocsMax"] = static_cast<double>(allocations.back());
    const auto others = ticks - static_cast<double>(dispatchTicks);
    const double dispatchMs = dispatchTicks ? dispatchMillis / static_cast<double>(dispatchTicks) : 0;
    const double otherMs = others > 0 ? otherMillis / others : 0;
    state.counters["dispatchTickMs"] = dispatchMs;
    state.counters["otherTickMs"] = otherMs;
    state.counters["dispatchOverOther"] = otherMs > 0 ? dispatchMs / otherMs : 0;
    state.counters["allocsPerOtherTick"] = others > 0 ? static_cast<double>(otherAllocations) / others : 0;
    state.counters["allocKBPerTick"] = static_cast<double>(after.bytes - before.bytes) / 1024.0 / ticks;
    state.counters["worldDeliveries"] =
        static_cast<double>(world.state.counters.deliveries - deliveredBefore);
    // The match's fingerprint, to see at a glance that a faster tick computes the same world.
    char fingerprint[32];
    std::snprintf(fingerprint, sizeof fingerprint, "fingerprint %016llx",
                  static_cast<unsigned long long>(world.fingerprint()));
    state.SetLabel(fingerprint);
    describeMatch(state, world);
}

void measureShares(benchmark::State& state, Simulation& world) {
    const std::vector<Simulation*> realms = world.realmsBySeat();
    for (Simulation* realm : realms)
        realm->systems = &timedSystems();
    resetSystemTimes();
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world.step();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    double systems = 0;
    for (const SystemShare& share : systemTimes()) {
        systems += share.millis;
        if (share.millis >= 0.001 * total)
            state.counters[std::string(share.system)] = 100 * share.millis / total;
    }
    state.counters["stepItself"] = 100 * (total - systems) / total;
    state.counters["tickMs"] = total / static_cast<double>(state.iterations());
    for (Simulation* realm : realms)
        realm->systems = &TickSystems::standard();
}

} // namespace om::bench
