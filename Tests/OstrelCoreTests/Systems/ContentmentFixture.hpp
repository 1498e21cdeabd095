// Small realms for the contentment and promise tests: a meadow realm whose hall holds only the settlers
// and goods a test puts there, and a tick table that runs nothing but the contentment period.
#pragma once

#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCoreTests/Simulation/RealmFixture.hpp"

#include <cstdint>
#include <memory>

namespace om::test {

// A meadow realm with an empty hall stock and `population` settlers waiting in the hall.
inline std::shared_ptr<Simulation> quietRealm(std::int64_t population) {
    auto sim = meadowRealm();
    Building* hall = sim->state.buildings.find(sim->state.hall);
    for (const std::int64_t id : hall->storage)
        sim->state.items.remove(id);
    hall->storage.clear();
    hall->population = population;
    return sim;
}

// `count` new items of the good in the building's stock (the hall's when none is named).
inline void store(Simulation& sim, Good good, std::int64_t count, std::int64_t building = 0) {
    for (std::int64_t i = 0; i < count; ++i)
        stockItem(sim, building ? building : sim.state.hall, good, ItemSlot::storage);
}

// Items of the good in the building's stock (the hall's when none is named).
inline std::int64_t inStore(const Simulation& sim, Good good, std::int64_t building = 0) {
    const Building* b = sim.state.buildings.find(building ? building : sim.state.hall);
    std::int64_t n = 0;
    for (const std::int64_t id : b->storage)
        if (const Item* item = sim.state.items.find(id); item && item->good == good) n += 1;
    return n;
}

// The standard systems with everything but the contentment period (meals, drinks, promise, pottery,
// tithe and popularity) switched off.
inline const TickSystems& contentmentOnly() {
    static const TickSystems table = [] {
        TickSystems t = TickSystems::standard();
        const auto idle = [](Simulation&) {};
        t.applyDueSeatOrders = idle;
        t.validateRoutes = idle;
        t.dispatch = idle;
        t.assignWorkers = idle;
        t.residency = idle;
        t.workers = idle;
        t.donkeys = idle;
        t.finishFlagRemovals = idle;
        t.trade = [](std::span<Simulation* const>) {};
        t.lodges = idle;
        t.fallingTrees = idle;
        t.growPlants = [](Simulation&, std::int64_t) {};
        t.decayTraffic = idle;
        t.exploreAroundWorkers = idle;
        t.growPopulation = idle;
        t.chronicle = idle;
        t.needs = idle;
        t.serveKeep = [](Simulation&, std::int64_t) {};
        t.wolves = idle;
        t.deer = idle;
        t.diplomacy = idle;
        t.frontier = idle;
        return t;
    }();
    return table;
}

} // namespace om::test
