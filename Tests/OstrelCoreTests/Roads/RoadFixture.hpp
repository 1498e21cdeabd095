// A small flat realm for road tests: meadow everywhere, all of it owned, nothing growing, and
// helpers to lay straight roads and look records up.
#pragma once

#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCoreTests/Roads/LayRoad.hpp"
#include "Support/TilePaths.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <variant>
#include <vector>

namespace om::test {

inline std::shared_ptr<Simulation> flatRealm(std::int64_t width = 16, std::int64_t height = 16) {
    WorldState state;
    const auto n = static_cast<std::size_t>(width * height);
    state.terrain.width = width;
    state.terrain.height = height;
    state.terrain.biome.assign(n, Biome::meadow);
    state.terrain.cornerElevation.assign(static_cast<std::size_t>((width + 1) * (height + 1)), 0.0f);
    state.terrain.fertility.assign(n, 0.0f);
    state.flora.assign(n, Flora::empty);
    state.owned.assign(n, true);
    state.explored.assign(n, true);
    state.deposits.assign(n, Deposit{});
    state.surveyed.assign(n, false);
    state.nodeAt.assign(n, 0);
    state.roadAt.assign(n, 0);
    state.buildingAt.assign(n, 0);
    auto sim = Simulation::load(std::move(state));
    sim->state.routeCheckDue.reset();
    return sim;
}

inline RoadSegment& segment(Simulation& sim, std::int64_t id) { return *sim.state.segments.find(id); }
inline RoadNode& flag(Simulation& sim, std::int64_t id) { return *sim.state.nodes.find(id); }
inline std::int64_t flagAt(const Simulation& sim, Tile t) { return sim.nodeID(t).value_or(0); }

// A good lying at a flag, put there directly.
inline std::int64_t goodAt(Simulation& sim, std::int64_t node, Good good = Good::log) {
    const std::int64_t id = sim.state.items.insert([&](std::int64_t newID) {
        Item item;
        item.id = newID;
        item.good = good;
        item.location = ItemLocation::node(node);
        item.sinceTick = sim.state.tick;
        return item;
    });
    sim.state.nodes.find(node)->items.push_back(id);
    return id;
}

// A bare worker record posted as a carrier on a road.
inline std::int64_t carrierOn(Simulation& sim, std::int64_t road,
                              WorkerPhase phase = WorkerPhase::waitingAtPost) {
    const std::int64_t id = sim.state.workers.insert([&](std::int64_t newID) {
        Worker w;
        w.id = newID;
        w.job = WorkerJob::carrier(road);
        w.phase = phase;
        w.speed = 0.044;
        const RoadSegment& s = *sim.state.segments.find(road);
        w.pos = s.tiles[s.tiles.size() / 2].center();
        return w;
    });
    sim.state.segments.find(road)->carriers.push_back(id);
    return id;
}

// The hall at the top and a storehouse at the bottom of a road down column 3 from (3,2) to (3,8),
// raised `levels` times, with `count` goods at the storehouse's flag bound for the hall; the hall has
// settlers to hire carriers from.
struct HallRoad {
    std::shared_ptr<Simulation> sim = flatRealm();
    std::int64_t hall = 0;
    std::int64_t store = 0;
    std::int64_t road = 0;
    std::int64_t storeFlag = 0;
    std::vector<std::int64_t> goods;

    HallRoad(int levels, int count) {
        hall = sim->placeBuildingUnchecked(BuildingType::ostrelHall, {3, 1}, true, Facing::south);
        sim->state.hall = hall;
        sim->state.buildings.find(hall)->population = 4;
        store = sim->placeBuildingUnchecked(BuildingType::storehouse, {3, 9}, true, Facing::north);
        road = lay(*sim, columnTiles(3, 2, 8)).at(0);
        for (int level = 0; level < levels; ++level)
            sim->upgradeSegment(road);
        storeFlag = sim->state.buildings.find(store)->flagNode;
        for (int i = 0; i < count; ++i) {
            goods.push_back(goodAt(*sim, storeFlag));
            sim->assign(goods.back(), hall, "needed", 0, 0);
        }
    }
};

} // namespace om::test
