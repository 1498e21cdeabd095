// Small realms for the simulation tests: a realm founded on a flat, empty meadow, and helpers that
// put goods and settlers where a test needs them.
#pragma once

#include "OstrelCore/Simulation/Simulation.hpp"
#include "Support/FlatMeadow.hpp"

#include <cstdint>
#include <memory>

namespace om::test {

// A realm founded with its hall at `hall` on a flat meadow of the given size: nothing grows, nothing
// lies underground, every tile is owned and explored.
inline std::unique_ptr<Simulation> meadowRealm(std::int64_t width = 32, std::int64_t height = 32,
                                               Tile hall = {8, 8}, std::uint64_t seed = 11) {
    return flatMeadowRealm(width, height, hall, seed);
}

inline Building& hallOf(Simulation& sim) { return *sim.state.buildings.find(sim.state.hall); }

// How many items of the good the hall's store holds.
inline std::int64_t hallCount(const Simulation& sim, Good good) {
    std::int64_t count = 0;
    for (const std::int64_t id : sim.state.buildings.find(sim.state.hall)->storage)
        if (sim.state.items.find(id)->good == good) ++count;
    return count;
}

// A new item of the good listed in one of the building's lists.
inline std::int64_t stockItem(Simulation& sim, std::int64_t building, Good good,
                              ItemSlot slot = ItemSlot::input) {
    const std::int64_t id = sim.createItem(good, std::nullopt, ItemLocation::building(building, slot));
    listItem(sim, *sim.state.buildings.find(building), stockListOf(slot), id);
    return id;
}

// `count` new items of the good in the hall's store.
inline void stockHall(Simulation& sim, Good good, std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i)
        stockItem(sim, sim.state.hall, good, ItemSlot::storage);
}

// A settler sent out of the hall with the job, standing at the hall and going nowhere.
inline std::int64_t settler(Simulation& sim, WorkerJob job = WorkerJob::none(),
                            Profession profession = Profession::carrier) {
    return *sim.spawnWorker(profession, std::move(job), sim.state.hall, {}, "Testing");
}

// A new item in the worker's hands (its first hand when free, else its second).
inline std::int64_t handTo(Simulation& sim, std::int64_t worker, Good good) {
    const std::int64_t id = sim.createItem(good, std::nullopt, ItemLocation::carried(worker));
    Worker* w = sim.state.workers.find(worker);
    (w->carrying ? w->carryingSecond : w->carrying) = id;
    return id;
}

} // namespace om::test
