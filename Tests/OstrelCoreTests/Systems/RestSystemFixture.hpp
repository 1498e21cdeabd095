// A small village for the rest, residency and needs tests: a woodcutter's hut and a cottage joined
// by a road, on a flat meadow with the hall at (8, 8), and helpers for hands, carriers and homes.
#pragma once

#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCoreTests/Roads/RoadFixture.hpp"
#include "OstrelCoreTests/Simulation/RealmFixture.hpp"

#include <cstdint>
#include <memory>

namespace om::test {

// 21:00 of day 1, the first tick of the first night.
inline constexpr std::int64_t firstNight = 9000;

struct RestVillage {
    std::shared_ptr<Simulation> sim = meadowRealm();
    // The hut at (4, 14) and the cottage at (12, 14) have their flags at (4, 15) and (12, 15).
    std::int64_t hut = place(BuildingType::woodcutter, {4, 14});
    std::int64_t cottage = place(BuildingType::cottage, {12, 14});
    std::vector<std::int64_t> roads = lay(*sim, rowTiles(15, 4, 12));

    std::int64_t place(BuildingType type, Tile at, bool finished = true) {
        return sim->placeBuildingUnchecked(type, at, finished, Facing::south);
    }
    Building& building(std::int64_t id) { return *sim->state.buildings.find(id); }
    Worker& worker(std::int64_t id) { return *sim->state.workers.find(id); }

    // A hand of the workplace, inside between two cycles.
    std::int64_t hand(std::int64_t workplace, std::optional<std::int64_t> home = std::nullopt) {
        const std::int64_t id = settler(*sim, WorkerJob::staff(workplace), Profession::woodcutter);
        Worker& w = worker(id);
        w.phase = WorkerPhase::inside;
        w.visible = false;
        w.activity = Activity::hidden;
        w.pos = building(workplace).tile.center();
        w.home = home;
        building(workplace).workers.push_back(id);
        return id;
    }
    // A carrier idle at the middle of the road long enough to go to bed.
    std::int64_t carrier(std::int64_t road, std::optional<std::int64_t> home = std::nullopt) {
        const std::int64_t id = carrierOn(*sim, road);
        worker(id).idleTicks = 100;
        worker(id).home = home;
        return id;
    }
};

} // namespace om::test
