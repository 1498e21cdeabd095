// Fixtures for the AI brain's tests: a flat owned meadow whose hall starts empty, with goods, idle
// settlers, finished or staffed buildings and soldiers put in exactly where a test needs them.
#pragma once

#include "OstrelCore/Rival/RivalBrain/RivalBrainState.hpp"
#include "OstrelCoreTests/Rival/RivalHand/RivalHandFixture.hpp"
#include "OstrelCoreTests/Simulation/RealmFixture.hpp"

#include <cstdint>
#include <memory>

namespace om::test {

// The hand realm with an empty hall store, no settlers waiting and its chapter given.
inline std::unique_ptr<Simulation> brainRealm(std::int64_t chapter = 0) {
    auto sim = handRealm();
    Building& hall = *sim->state.buildings.find(sim->state.hall);
    hall.storage.clear();
    hall.population = 0;
    sim->state.chapter = chapter;
    return sim;
}

inline void idle(Simulation& sim, std::int64_t settlers) { hallOf(sim).population = settlers; }

// A building of the type at the tile: finished or a construction site, with a worker when `staffed`.
inline std::int64_t building(Simulation& sim, BuildingType type, Tile at, bool finished = true,
                             bool staffed = false) {
    const std::int64_t id = sim.placeBuildingUnchecked(type, at, finished, Facing::south);
    if (staffed) sim.state.buildings.find(id)->workers.push_back(999);
    return id;
}

// Rock with `amount` stone on each tile of the row from `from` over `length` tiles eastward.
inline void rocks(Simulation& sim, Tile from, std::int64_t length, std::uint8_t amount = 10) {
    for (std::int64_t i = 0; i < length; ++i)
        floraAt(sim, from + Tile{i, 0}) = Flora{FloraKind::rock, 0, 0, amount};
}

inline RivalBrainState memoryAt(RivalDifficulty level = RivalDifficulty::steady) {
    return RivalBrainState(level);
}

} // namespace om::test
