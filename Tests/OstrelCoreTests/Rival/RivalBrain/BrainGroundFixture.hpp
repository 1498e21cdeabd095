// Fixtures for the AI's ground steps: the hand realm with buildings dropped in, goods in the hall,
// trees and rock put on the ground, and the settled state the growth and wall steps ask for.
#pragma once

#include "OstrelCoreTests/Rival/RivalHand/RivalHandFixture.hpp"

namespace om::test {

inline std::int64_t drop(Simulation& sim, BuildingType type, Tile at, bool finished = true) {
    return sim.placeBuildingUnchecked(type, at, finished, Facing::south);
}

// The hall's store emptied: the goods a fixture needs are then exactly the ones it puts in.
inline void clearHallStore(Simulation& sim) { sim.state.buildings.find(sim.state.hall)->storage.clear(); }

// One of each tool kind in the hall, for the workers of new workplaces.
inline void toolsInHall(Simulation& sim, std::int64_t each = 2) {
    for (const Good tool : Goods::toolKinds)
        stock(sim, tool, each);
}

inline void matureTree(Simulation& sim, Tile t) {
    floraAt(sim, t) = Flora{FloraKind::tree, 0, Flora::mature};
}

inline void rockAt(Simulation& sim, Tile t, std::uint8_t amount = 20) {
    floraAt(sim, t) = Flora{FloraKind::rock, 0, 0, amount};
}

} // namespace om::test
