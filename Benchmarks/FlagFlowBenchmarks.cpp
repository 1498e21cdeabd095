// Goods flowing flag to flag, left to themselves: for the authored settlement and for a new game from the
// preplanned opening, the longest any flag held more goods than it has room for, and the longest a good
// lay at one flag while a carrier of the road it waits for stood free. That wait is told apart by why
// the carrier leaves the good: it could take it (a carrier idling beside work it may do), or the flag
// ahead is full and holds nothing to bring back (the good waits for room, not for a carrier), the latter
// also counted by day alone. Sampled every 10 ticks; reports each as a counter in ticks, with the flag
// and good where it happened. One pass: this measures behaviour, not speed.
#include "OstrelCore/AutoPlanner/AutoPlanner.hpp"
#include "OstrelCore/PresentationSettlement/PresentationSettlement.hpp"
#include "OstrelCore/Roads/RoadNetwork/Logistics.hpp"
#include "OstrelCore/Simulation/InputRoom.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/CarrierSystem/CarrierSystem.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

using namespace om;

constexpr std::int64_t samplePeriod = 10;

// Whether a carrier of the road stands at its post or walks back to it with empty hands, awake.
bool hasFreeCarrier(const Simulation& sim, const RoadSegment& road) {
    return std::any_of(road.carriers.begin(), road.carriers.end(), [&](std::int64_t id) {
        const Worker* w = sim.state.workers.find(id);
        return w && !w->carrying && !w->pendingItem && !w->rest &&
               (w->phase == WorkerPhase::waitingAtPost || w->phase == WorkerPhase::returningToPost);
    });
}

// The road a good lying at the flag waits for: its next road, or for a good at its destination's flag
// the first road of the flag that has carriers. None for a good at its destination's flag that waits for
// room inside: it waits for the building, not for a carrier.
const RoadSegment* roadWaitedFor(const Simulation& sim, const RoadNode& flag, std::int64_t flagId,
                                 const Item& item) {
    const Building* destination = item.destination ? sim.state.buildings.find(*item.destination) : nullptr;
    if (destination && destination->flagNode == flagId) {
        if (!sim.hasInputRoom(item, *destination)) return nullptr;
        for (const std::int64_t s : flag.segments)
            if (const RoadSegment* road = sim.state.segments.find(s); road && !road->carriers.empty())
                return road;
        return nullptr;
    }
    return item.nextSegment ? sim.state.segments.find(*item.nextSegment) : nullptr;
}

// Whether the good, bound over the road from the flag, is held there because the flag ahead is full
// and holds no good to bring back (and the good does not go straight into a building there).
bool heldByFullFlagAhead(const Simulation& sim, const RoadSegment& road, std::int64_t flagId,
                         const Item& item) {
    const Building* destination = item.destination ? sim.state.buildings.find(*item.destination) : nullptr;
    if (destination && destination->flagNode == flagId) return false;
    const RoadNode* ahead = sim.state.nodes.find(road.other(flagId));
    if (!ahead) return false;
    if (destination && destination->flagNode == ahead->id && hasRoomToBringIn(sim, item, *destination))
        return false;
    return CarrierSystem::isFull(*ahead) && !CarrierSystem::returnLoad(sim, *ahead, road.id);
}

struct Worst {
    std::int64_t ticks = 0;
    std::int64_t at = 0;   // the tick it ended, or the last sample
    std::int64_t flag = 0; // the flag
    std::int64_t good = 0; // the good, for waits
};

class FlowWatch {
  public:
    void sample(const Simulation& sim) {
        const std::int64_t now = sim.state.tick;
        std::map<std::int64_t, std::int64_t> overSince;
        std::map<std::int64_t, std::pair<std::int64_t, std::int64_t>> idleSince; // item -> (flag, since)
        std::map<std::int64_t, std::pair<std::int64_t, std::int64_t>> heldSince;
        std::map<std::int64_t, std::pair<std::int64_t, std::int64_t>> heldDaySince;
        const bool night = sim.isNight();
        sim.state.nodes.forEach([&](std::int64_t id, const RoadNode& flag) {
            if (static_cast<std::int64_t>(flag.items.size()) > Logistics::nodeCapacity) {
                const auto was = overSince_.find(id);
                const std::int64_t since = was == overSince_.end() ? now : was->second;
                overSince[id] = since;
                note(over, now - since, now, id, 0);
            }
            for (const std::int64_t itemId : flag.items) {
                const Item* item = sim.state.items.find(itemId);
                if (!item || item->claimedBy) continue;
                const RoadSegment* road = roadWaitedFor(sim, flag, id, *item);
                if (!road || !hasFreeCarrier(sim, *road)) continue;
                const bool held = heldByFullFlagAhead(sim, *road, id, *item);
                auto& before = held ? heldSince_ : idleSince_;
                auto& after = held ? heldSince : idleSince;
                const auto was = before.find(itemId);
                const std::int64_t since =
                    was != before.end() && was->second.first == id ? was->second.second : now;
                after[itemId] = {id, since};
                note(held ? heldWait : wait, now - since, now, id, itemId);
                if (!held || night) continue;
                const auto byDay = heldDaySince_.find(itemId);
                const std::int64_t dawn =
                    byDay != heldDaySince_.end() && byDay->second.first == id ? byDay->second.second : now;
                heldDaySince[itemId] = {id, dawn};
                note(heldDayWait, now - dawn, now, id, itemId);
            }
        });
        overSince_ = std::move(overSince);
        idleSince_ = std::move(idleSince);
        heldSince_ = std::move(heldSince);
        heldDaySince_ = std::move(heldDaySince);
    }

    Worst over;
    Worst wait;     // beside a free carrier that may take it
    Worst heldWait; // beside a free carrier, held by a full flag ahead
    // The same counted by day only: a carrier asleep at night holds a whole chain of full flags behind
    // its road until the morning.
    Worst heldDayWait;

  private:
    static void note(Worst& worst, std::int64_t ticks, std::int64_t now, std::int64_t flag,
                     std::int64_t good) {
        if (ticks > worst.ticks) worst = {ticks, now, flag, good};
    }

    std::map<std::int64_t, std::int64_t> overSince_;
    std::map<std::int64_t, std::pair<std::int64_t, std::int64_t>> idleSince_;
    std::map<std::int64_t, std::pair<std::int64_t, std::int64_t>> heldSince_;
    std::map<std::int64_t, std::pair<std::int64_t, std::int64_t>> heldDaySince_;
};

void report(benchmark::State& state, const char* what, const FlowWatch& watch) {
    std::fprintf(
        stderr,
        "%s seed %lld: longest above capacity %lld ticks (flag #%lld, tick %lld); longest wait "
        "with a free carrier %lld ticks (good #%lld at flag #%lld, tick %lld); longest wait with a "
        "free carrier behind a full flag %lld ticks (good #%lld at flag #%lld, tick %lld), by day %lld "
        "ticks (good #%lld at flag #%lld, tick %lld)\n",
        what, static_cast<long long>(state.range(0)), static_cast<long long>(watch.over.ticks),
        static_cast<long long>(watch.over.flag), static_cast<long long>(watch.over.at),
        static_cast<long long>(watch.wait.ticks), static_cast<long long>(watch.wait.good),
        static_cast<long long>(watch.wait.flag), static_cast<long long>(watch.wait.at),
        static_cast<long long>(watch.heldWait.ticks), static_cast<long long>(watch.heldWait.good),
        static_cast<long long>(watch.heldWait.flag), static_cast<long long>(watch.heldWait.at),
        static_cast<long long>(watch.heldDayWait.ticks), static_cast<long long>(watch.heldDayWait.good),
        static_cast<long long>(watch.heldDayWait.flag), static_cast<long long>(watch.heldDayWait.at));
    state.counters["aboveCapacityTicks"] = static_cast<double>(watch.over.ticks);
    state.counters["freeCarrierWaitTicks"] = static_cast<double>(watch.wait.ticks);
    state.counters["fullFlagAheadWaitTicks"] = static_cast<double>(watch.heldWait.ticks);
    state.counters["fullFlagAheadDayWaitTicks"] = static_cast<double>(watch.heldDayWait.ticks);
}

// Runs the realm for the given days, watching its flags, and reports what it saw.
void watchFor(benchmark::State& state, const char* what, Simulation& sim) {
    FlowWatch watch;
    const std::int64_t end = sim.state.tick + state.range(1) * Simulation::dayTicks;
    while (sim.state.tick < end) {
        sim.run(samplePeriod);
        watch.sample(sim);
    }
    report(state, what, watch);
}

// The authored settlement of the main menu's visit on land of the given seed, over the given days.
void authoredSettlementFlags(benchmark::State& state) {
    for (auto _ : state)
        watchFor(state, "authored settlement",
                 *PresentationSettlement::make(static_cast<std::uint64_t>(state.range(0))));
}

// A new game on a standard map with the first sites staked out, as the new-game page starts it.
void preplannedGameFlags(benchmark::State& state) {
    for (auto _ : state) {
        std::shared_ptr<Simulation> sim = Simulation::newGame(static_cast<std::uint64_t>(state.range(0)),
                                                              MapSize::standard, std::nullopt, false);
        AutoPlanner::stakeOutNewGame(*sim);
        watchFor(state, "preplanned game", *sim);
    }
}

// Seeds 1 to 16, three game days each.
BENCHMARK(authoredSettlementFlags)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 16, 1), {3}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(preplannedGameFlags)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 16, 1), {3}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace
