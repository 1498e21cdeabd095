// Soldiers' test realms: a meadow realm with finished barracks, soldiers spawned where a test needs
// them, and land owned only near the hall.
#pragma once

#include "OstrelCore/Simulation/Simulation.hpp"

#include "../../Simulation/RealmFixture.hpp"

#include <cstdint>
#include <memory>

namespace om::test {

// A finished barracks on the tile; its drillmaster counts as present when `staffed`.
inline std::int64_t barracksAt(Simulation& sim, Tile at, bool staffed = true) {
    const std::int64_t id = sim.placeBuildingUnchecked(BuildingType::barracks, at, true, Facing::south);
    if (staffed) sim.state.buildings.find(id)->workers.push_back(999);
    return id;
}

// Only the tiles within `radius` of the hall stay the realm's land.
inline void ownNearHall(Simulation& sim, std::int64_t radius) {
    const Tile hall = sim.hall()->tile;
    for (std::size_t i = 0; i < sim.state.tileCount(); ++i)
        sim.state.owned[i] = sim.state.terrain.tile(static_cast<std::int64_t>(i)).hexDistance(hall) <= radius;
}

// Items of the goods in the building's inputs.
inline void stock(Simulation& sim, std::int64_t building, std::initializer_list<Good> goods) {
    for (const Good g : goods)
        stockItem(sim, building, g);
}

} // namespace om::test
