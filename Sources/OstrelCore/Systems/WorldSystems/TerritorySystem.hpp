// TerritorySystem: the land a realm owns and the tiles it has seen.
#pragma once

#include "OstrelCore/Core/Basics/Tile.hpp"

#include <cstdint>
#include <vector>

namespace om {

class Simulation;
struct WorldState;

namespace TerritorySystem {

// The land the realm's finished buildings claim, one flag per tile; another realm's land is never
// claimed.
std::vector<bool> claimed(const Simulation& sim);
// Makes the claimed land the realm's land, raises the topology version and reveals the surroundings
// of every claiming building.
void recompute(Simulation& sim);
// Marks the round disc of the radius around the tile explored, counting each newly explored tile.
void reveal(Simulation& sim, Tile around, std::int64_t radius);
// Settlers out of doors on unexplored land, and geologists anywhere, reveal the land around them.
void exploreAroundWorkers(Simulation& sim);
// Whether the realm has seen the tile: false off the map; an empty explored list counts as all seen.
bool isExplored(const WorldState& state, Tile t);

} // namespace TerritorySystem
} // namespace om
