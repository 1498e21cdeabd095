// Small realms for the economy tests: a meadow realm whose hall can be emptied, and helpers that lay
// roads, man them, place buildings and put goods where a test needs them.
#pragma once

#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCoreTests/Roads/LayRoad.hpp"
#include "OstrelCoreTests/Simulation/RealmFixture.hpp"
#include "Support/TilePaths.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace om::test {

inline Building& building(Simulation& sim, std::int64_t id) { return *sim.state.buildings.find(id); }
inline Item& item(Simulation& sim, std::int64_t id) { return *sim.state.items.find(id); }

// Takes every good out of the hall's store and, with `settlers`, leaves that many free settlers in it.
inline void emptyHall(Simulation& sim, std::int64_t settlers = 0) {
    Building& hall = hallOf(sim);
    for (const std::int64_t id : hall.storage)
        sim.consumeItem(id, "Cleared for the test");
    hall.storage.clear();
    hall.population = settlers;
}

// A meadow realm (hall at (8, 8), its flag at (8, 9)) with an empty hall and no free settler.
inline std::shared_ptr<Simulation> bareRealm(std::int64_t width = 40, std::int64_t height = 40) {
    auto sim = meadowRealm(width, height, {8, 8});
    sim->state.routeCheckDue.reset();
    emptyHall(*sim);
    return sim;
}

inline std::int64_t place(Simulation& sim, BuildingType type, Tile at, bool constructed = true) {
    return sim.placeBuildingUnchecked(type, at, constructed, Facing::south);
}

// A new settler with the job, standing at the hall and going nowhere (the hall need hold nobody).
inline std::int64_t newcomer(Simulation& sim, WorkerJob job = WorkerJob::none()) {
    building(sim, sim.state.hall).population += 1;
    return settler(sim, std::move(job));
}

// Puts a settler on the road as its carrier (standing at the hall, going nowhere).
inline std::int64_t man(Simulation& sim, std::int64_t segment) {
    const std::int64_t id = newcomer(sim, WorkerJob::carrier(segment));
    sim.state.segments.find(segment)->carriers.push_back(id);
    return id;
}

// Lays the road and mans every segment of it.
inline std::vector<std::int64_t> layManned(Simulation& sim, const std::vector<Tile>& path) {
    const std::vector<std::int64_t> segments = lay(sim, path);
    for (const std::int64_t s : segments)
        man(sim, s);
    return segments;
}

// A new good lying at the flag.
inline std::int64_t atFlag(Simulation& sim, Good good, std::int64_t flag) {
    const std::int64_t id = sim.createItem(good, std::nullopt, ItemLocation::node(flag));
    sim.putAtNode(id, flag);
    return id;
}

// The flag on the tile, which must stand there.
inline std::int64_t flagAt(Simulation& sim, Tile at) {
    const std::optional<std::int64_t> id = sim.nodeID(at);
    EXPECT_TRUE(id) << "no flag at " << at.x << "," << at.y;
    return id.value_or(0);
}

inline std::int64_t flagOf(Simulation& sim, std::int64_t b) { return building(sim, b).flagNode; }

inline std::string lastLine(Simulation& sim, std::int64_t id) {
    const Item& it = item(sim, id);
    return it.history.empty() ? std::string() : it.history.back().text;
}

} // namespace om::test
