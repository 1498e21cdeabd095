// Walls: the wall rules of a realm: reading and writing the wall byte of a tile, planning and
// removing walls, which walkers they stop, and the test whether a wolf can still reach the hall.
#pragma once

#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/World/Walls/Wall.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace om {

class Simulation;

namespace Walls {

// The wall on the tile; none off the map, without a walls list or where no wall stands.
std::optional<WallTile> wall(const Simulation& sim, Tile at);
// Writes the wall byte of a tile index (the list made on first use), forgets the tile's damage and
// raises the wall version.
void setWall(Simulation& sim, std::int64_t index, std::optional<WallTile> tile);
// A wall may be planned here: own walkable land with no building, rock or mature tree.
bool canPlanWall(const Simulation& sim, Tile t);
// Plans walls of the kind on the tiles in order (a built palisade is ordered up to stone); the
// number of tiles written.
std::int64_t planWall(Simulation& sim, const std::vector<Tile>& tiles, WallKind kind);
// Takes every wall, planned or built, off the tiles; the road graph counts as changed.
void removeWall(Simulation& sim, const std::vector<Tile>& tiles);
// A built wall stops this walker: wolves and deer always, others unless a road or flag makes a gate.
bool wallBlocks(const Simulation& sim, std::int64_t index, bool wolves);
// A built wall with a road or flag through it.
bool isGate(const Simulation& sim, Tile t);
std::int64_t builtWallCount(const Simulation& sim);
// Wall tiles waiting for masons: planned walls and built palisades ordered up to stone.
std::int64_t plannedWallCount(const Simulation& sim);
// The hit points left and the maximum of a built wall; none where no built wall stands.
std::optional<std::pair<std::int64_t, std::int64_t>> wallHP(const Simulation& sim, Tile at);
// The way a wolf would take from the map's edge to the hall; none without a hall or without a way.
std::optional<std::vector<Tile>> hallWolfPath(const Simulation& sim);
// The hall-enclosure report; none without a hall.
std::optional<HallGap> hallGap(const Simulation& sim);
// A hall, at least one built wall, and no way for a wolf to reach the hall.
bool hallEnclosed(const Simulation& sim);
// One line on the wall of the tile, from this realm or else the first rival that has one there.
std::optional<std::string> wallSummary(const Simulation& sim, Tile at);

} // namespace Walls
} // namespace om
