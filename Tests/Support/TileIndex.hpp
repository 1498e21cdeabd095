// The index of a tile in a realm's per-tile lists, and the tile's flora and biome through it, for tests
// that read or set those lists directly.
#pragma once

#include "OstrelCore/Simulation/Simulation.hpp"

#include <cstddef>

namespace om::test {

// The tile's index into the terrain's and the world state's per-tile lists; the tile must be on the map.
inline std::size_t tileIndex(const Simulation& sim, Tile t) {
    return static_cast<std::size_t>(sim.state.terrain.index(t));
}

inline Flora& floraAt(Simulation& sim, Tile t) { return sim.state.flora[tileIndex(sim, t)]; }

inline void setBiome(Simulation& sim, Tile t, Biome b) { sim.state.terrain.biome[tileIndex(sim, t)] = b; }

} // namespace om::test
