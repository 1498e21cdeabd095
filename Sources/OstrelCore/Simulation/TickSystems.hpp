// TickSystems: the game systems one tick of a realm calls, in the order of the schedule, and the
// schedule of those that run only on some ticks. The standard table names the real systems; a test may
// substitute its own to watch the schedule.
#pragma once

#include <cstdint>
#include <span>

namespace om {

class Simulation;

struct TickSystems {
    void (*applyDueSeatOrders)(Simulation&);
    void (*validateRoutes)(Simulation&);
    void (*dispatch)(Simulation&);
    void (*assignWorkers)(Simulation&);
    void (*residency)(Simulation&);
    void (*workers)(Simulation&);
    void (*donkeys)(Simulation&);
    void (*finishFlagRemovals)(Simulation&);
    void (*trade)(std::span<Simulation* const> realms);
    void (*lodges)(Simulation&);
    void (*fallingTrees)(Simulation&);
    void (*growPlants)(Simulation&, std::int64_t ticks);
    void (*decayTraffic)(Simulation&);
    void (*exploreAroundWorkers)(Simulation&);
    void (*growPopulation)(Simulation&);
    void (*chronicle)(Simulation&);
    void (*eat)(Simulation&);
    void (*drinkAtHome)(Simulation&);
    void (*checkPromise)(Simulation&);
    void (*wearPottery)(Simulation&);
    void (*collectTithe)(Simulation&);
    double (*targetPopularity)(const Simulation&);
    void (*needs)(Simulation&);
    void (*serveKeep)(Simulation&, std::int64_t keep);
    void (*wolves)(Simulation&);
    void (*deer)(Simulation&);
    void (*diplomacy)(Simulation&);
    void (*frontier)(Simulation&);

    // The real systems.
    static const TickSystems& standard();
};

// The ticks a periodic system runs on: those whose number leaves `phase` over when divided by `period`.
struct TickSlot {
    std::int64_t period = 1;
    std::int64_t phase = 0;

    bool due(std::int64_t tick) const { return tick % period == phase; }
};

// When the periodic systems of a tick run; every system not named here runs on every tick.
struct TickSchedule {
    TickSlot dispatch;
    TickSlot assignWorkers;
    TickSlot residency;
    TickSlot lodges;
    TickSlot plants;               // plants grow (in the world realm) and road traffic decays
    TickSlot exploreAroundWorkers; // on a tick the plants slot does not take
    TickSlot growPopulation;
    TickSlot chronicle;
    TickSlot contentment; // eating, drinking, the promise, pottery, the tithe and popularity
    TickSlot needs;
    TickSlot serveKeep;

    // The schedule every realm follows.
    static const TickSchedule& standard();
};

} // namespace om
