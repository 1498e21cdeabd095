// Lodge: the roadwatch lodges and their watchmen.
// Not built yet: a lodge's record (LodgeState) is saved and loaded, but no lodge is supplied or run.
#pragma once

#include "OstrelCore/Core/Basics/Tile.hpp"

#include <cstdint>
#include <string>

namespace om {

class Simulation;
struct Building;
struct SoldierState;

namespace Lodge {

// Not built yet: will supply and run every roadwatch lodge; does nothing today.
void update(Simulation& sim);

// The radius around a lodge within which its soldiers are supplied, in world units.
inline constexpr double supplyRing = 5.0;

// Not built yet: the lodge the soldier is posted to when its service supplies; none today, since no
// lodge service runs.
const Building* servingLodge(const Simulation& sim, const SoldierState& soldier);
// How far the tile's centre lies beyond the lodge's supply ring; 0 inside it.
double ringDistance(const Building& lodge, Tile tile);
// Not built yet: the soldier drinks at his lodge; never today.
bool drink(Simulation& sim, const SoldierState& soldier, Tile at, const std::string& name);

} // namespace Lodge
} // namespace om
