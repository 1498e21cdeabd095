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

} // namespace om::test
