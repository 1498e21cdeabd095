// The index of a tile in a realm's per-tile lists, for tests that read or set those lists directly.
#pragma once

#include "OstrelCore/Simulation/Simulation.hpp"

#include <cstddef>

namespace om::test {

// The tile's index into the terrain's and the world state's per-tile lists; the tile must be on the map.
inline std::size_t tileIndex(const Simulation& sim, Tile t) {
    return static_cast<std::size_t>(sim.state.terrain.index(t));
}

} // namespace om::test
