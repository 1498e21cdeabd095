// StaffSystem: the work cycle of every staffed building, from the first step through the door to
// goods carried out to the flag: workshops, mines, gatherers, fields, pastures, the tavern, the
// village green, stables, pavers and masons.
#pragma once

#include "OstrelCore/Buildings/BuildingType.hpp"
#include "OstrelCore/Buildings/Facing.hpp"
#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Core/Basics/Vec2.hpp"
#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelCore/World/Terrain/Deposit.hpp"
#include "OstrelCore/World/Walls/Wall.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace om {

class Simulation;
struct Building;
struct Worker;

namespace StaffSystem {

// ---- The common cycle ----

// One step of a workplace's worker by the building's production kind.
void update(Simulation& sim, std::int64_t worker, std::int64_t building);
// Sends the worker inside to rest after a cycle: the building's rest ticks, longer at a slower work rate.
void rest(Simulation& sim, Worker& worker, const Building& building, std::int64_t tick);
// The worker goes inside, out of sight at the building's centre, and rests before the next cycle.
void restInside(Simulation& sim, Worker& worker, const Building& building);
// Hands finished goods over to a sharer's building at a shared flag, or carries one out to the flag;
// true when the worker set off with a good.
bool tryCarryOut(Simulation& sim, Worker& worker, Building& building);
// Hands every output whose destination waits at the same flag straight into that building.
void deliverSharedOutput(Simulation& sim, Building& building);
// Where a worker stands at its bench: the building tile's centre plus a fixed offset.
Vec2 workSpot(const Building& building);
// Starts a village festival held at the green.
void startFestival(Simulation& sim, std::int64_t green);

// ---- Mines, pastures, apiaries and orchards ----

// A tile within the mine's reach holding a deposit of the kind with some left, not on another realm's land.
std::optional<Tile> findDeposit(const Simulation& sim, const Building& building, DepositKind kind);
// The open grass a pasture needs: 8 for cattle, 6 otherwise.
std::int64_t pastureMinGrazing(BuildingType type);
// Meadow or forest tiles within the work radius with no flag, road or building and no plant but fields.
std::int64_t grazingAround(const Simulation& sim, const Building& building);
// Meadow tiles within the work radius with no building or road and no plant but fields.
std::int64_t meadowAround(const Simulation& sim, const Building& building);
// One tile of those counts, given with its index in the per-tile lists (the tile lies on the map).
bool grazes(const Simulation& sim, Tile t, std::size_t index);
bool blooms(const Simulation& sim, Tile t, std::size_t index);

// ---- Field work: gatherers, foresters, farms, fishers, clay diggers and hunters ----

// Chooses a target for the worker's next trip out and sets off; false when none was found (the
// building's status then says why).
bool startFieldWork(Simulation& sim, Worker& worker, Building& building);
// One step of a trip out: walking to the target, working there, bringing the product home.
void stepFieldWork(Simulation& sim, Worker& worker, Building& building);
// Ends a woodcutter's felling (the tree falls) or a paver's work on a road (the road goes up a level).
void finishHarvest(Simulation& sim, Worker& worker, Building& building);
// The tiles around a footprint in the order in which fields are tried.
std::vector<Tile> fieldRadiusTiles(const Simulation& sim, Tile at, std::int64_t size, std::int64_t radius,
                                   Facing facing);
std::vector<Tile> fieldRadiusTiles(const Simulation& sim, const Building& building);
// A forester may plant a sapling on the tile: own meadow, forest or rocky ground with nothing on it.
bool canPlant(const Simulation& sim, Tile tile);
// A field may be sown on the tile.
bool canSow(const Simulation& sim, Tile tile, std::span<const Tile> footprint, Tile flagTile,
            bool allowField);

// ---- Pavers and masons ----

// A paver's or mason's trip: the tile walked to and the ticks of work there.
struct Trip {
    Tile to;
    std::int64_t workTicks = 0;
};
// Claims the next road for the paver (or wall tile for the mason, with its materials) and gives the
// trip; none when there is nothing to do, with the building's status saying why.
std::optional<Trip> planPaving(Simulation& sim, Worker& worker, Building& hut);
std::optional<Trip> planWalling(Simulation& sim, Worker& worker, Building& masonry);
// The road a paver raises next; none when no road qualifies.
std::optional<std::int64_t> findRoadToPave(const Simulation& sim, const Worker& worker, const Building& hut);
// The paver's work on its road is done: the stone is laid into it and the road goes up a level.
void finishPaving(Simulation& sim, Worker& worker, Building& hut);
// Items of the goods the building's workers hold as wall materials; 0 with no workers.
std::int64_t wallMaterialsOut(const Simulation& sim, const Building& building, std::span<const Good> goods);
// The material units a wall of the kind needs on the tile: doubled where a road or flag crosses it.
std::int64_t wallCost(const Simulation& sim, Tile tile, WallKind kind);
// Raises the wall of the mason's queued tile with the materials it holds.
void raiseWallTile(Simulation& sim, Worker& worker, Building& masonry);

} // namespace StaffSystem
} // namespace om
