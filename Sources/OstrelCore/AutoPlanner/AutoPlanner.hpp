// AutoPlanner: the site planner for everyone who places buildings without a player's click: where a
// building may go near a tile, where trees stand thickest and rock lies richest, and how heavily each
// flag's way to the hall is loaded. It keeps no state and only reads the world; it changes it only by
// the player's own placing operations.
#pragma once

#include "OstrelCore/Buildings/BuildingType.hpp"
#include "OstrelCore/Core/Basics/Tile.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace om {

class Simulation;

namespace AutoPlanner {

// The first acceptable tile for the building near `near`: rings 0 … maxRadius around it, nearest
// first, within a ring the lower row and then the lower column; a tile must lie at least
// `minDistanceFromHall` from the hall (from `near` without a hall), pass the placement rules
// (Simulation::checkPlacement, which reads a mine's ground as the mine would level it) facing
// south, keep a ring of one tile free of buildings around its footprint and have room to work.
std::optional<Tile> findSite(Simulation& sim, BuildingType type, Tile near, std::int64_t minDistanceFromHall,
                             std::int64_t maxRadius);
// The acceptable tiles in the same order, stopping once `limit` are found.
std::vector<Tile> sites(Simulation& sim, BuildingType type, Tile near, std::int64_t minDistanceFromHall,
                        std::int64_t maxRadius, std::int64_t limit);
// No building on the footprint facing south nor on any neighbour of it (off the map counts as free).
bool hasBreathingRoom(const Simulation& sim, BuildingType type, Tile at);
// Room to work: a building that sows, plants or grazes around itself is placed only where its work
// disc, facing south, holds the ground its cycle needs, counted as the cycle counts it, without the
// building's own footprint and flag:
// - a farm, its 8 fields: meadow tiles it may sow now (existing fields belong to other farms);
// - a forester, 6 free tiles to plant saplings on, two tiles or more from its door;
// - an orchard 6 and an apiary 4 open meadow tiles; a pasture the grazing its herd needs (8 or 6).
// Every other building has room anywhere. The planner, the AI's hand and the authored opening all place
// through `sites`, which asks this.
bool hasRoomToWork(const Simulation& sim, BuildingType type, Tile at);
// The tiles of that ground the site holds, and how many the type needs (0 for types that need none).
std::int64_t groundToWork(const Simulation& sim, BuildingType type, Tile at);
std::int64_t groundNeeded(BuildingType type);
// Over the square of offsets −radius … radius around the tile, the one with the most mature trees in
// its 7 × 7 window (the first in scan order on a tie); none on treeless land.
std::optional<Tile> densestTrees(const Simulation& sim, Tile around, std::int64_t radius);
// Over the same square, the realm's own rock tile with the least d² − ⌊3 × richness / 5⌋ (richness: the
// rock in its 9 × 9 window); none when there is none.
std::optional<Tile> nearestRock(const Simulation& sim, Tile around, std::int64_t radius);
// Joins the building's flag to the network that leads to the hall by laying at most one road whose
// carriers fit the budget (short stubs first when `shortJoin`); true when the flag is joined afterwards.
// Roads are planned and laid as a player's road order would be (Simulation::planRoad, ::placeRoad).
bool connect(Simulation& sim, std::int64_t building, std::int64_t carrierBudget, bool shortJoin);
// Short road paths from the tile onto the hall's network, best first; none without a hall.
std::vector<std::vector<Tile>> shortJoins(Simulation& sim, Tile from);
// Places a site of the type at the first site findSite gives (radius 10) and joins it to the hall with
// an unlimited budget; a site that cannot be joined is demolished again. Its id when both worked.
std::optional<std::int64_t> placeJoined(Simulation& sim, BuildingType type, Tile near,
                                        std::int64_t minDistanceFromHall);
// Joins a site just placed to the hall's network with an unlimited budget, or demolishes it again.
std::optional<std::int64_t> joinOrDemolish(Simulation& sim, std::int64_t site);

// How near on the ground (in tiles) two flags must stand for `linkNearFlags` to join them, how many road
// steps beyond twice that their way along the roads must take, and how often it looks again.
inline constexpr std::int64_t nearFlagReach = 4;
inline constexpr std::int64_t nearFlagDetour = 3;
inline constexpr std::int64_t nearFlagLinkPasses = 4;
// Closes the loops of the hall's network: two of its flags 2 to 4 tiles apart on the ground whose way
// along the roads takes at least twice that plus 3 steps get a road of their own, when one of at most
// one step more than their distance can be laid (as a player's road order would lay it). Flags in id
// order, each pair at most once a pass, until a pass lays none. The roads laid.
std::int64_t linkNearFlags(Simulation& sim);

// Stakes out the realm's first production sites around its hall: the wood chain where mature trees
// stand thickest, a quarry toward the best rock and, with food, the bread chain on the far side. Each
// is an ordinary construction site joined to the hall's network (one that cannot be joined is
// demolished again). The ids placed and joined, in placement order; empty without a hall.
std::vector<std::int64_t> setupDemo(Simulation& sim, bool includeFood);
// A new game's first sites: the opening above with food, and the hall's porters set to be hired before
// every road and site. No good leaves the hall without a porter, and hiring serves roads, then sites,
// then workplaces, so the opening's roads and sites would otherwise take every first settler and leave
// its goods inside until newcomers come. The roads that carry the goods of two or more of the sites
// work at high priority too: the opening has more roads than the hall has settlers, and a road laid
// late (or split off by a later road) would otherwise wait for a carrier while the hall keeps its last
// settler back from normal roads and workplaces and sites take every newcomer, its goods filling the
// crossroads before it that the other sites' goods pass. The ids placed, as `setupDemo`.
std::vector<std::int64_t> stakeOutNewGame(Simulation& sim);
// Per road: how many of the sites the goods leaving the hall's flag travel over it to, by the goods'
// route as it stands; empty without a hall.
std::map<std::int64_t, std::int64_t> sitesServedByRoad(Simulation& sim,
                                                       const std::vector<std::int64_t>& sites);
// Per flag id (index 0 unused): the crowded cost of its way to the hall, +∞ where goods cannot travel
// both ways; empty without a hall.
std::vector<double> loadedToHall(const Simulation& sim);

} // namespace AutoPlanner
} // namespace om
