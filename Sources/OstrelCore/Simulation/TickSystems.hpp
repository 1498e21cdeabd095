// TickSystems: the game systems one tick of a realm calls, in the order of the schedule. The
// standard table names the real systems; a test may substitute its own to watch the schedule.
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

} // namespace om
