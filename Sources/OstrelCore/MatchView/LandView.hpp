// MatchView: what the presentation reads of a realm's land and roads: its walls and the hall's
// enclosure, goods that wait on the roads and flags that jam, how goods pile at a flag, and a sawyer's
// stroke.
#pragma once

#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Core/Basics/Vec2.hpp"
#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelCore/Roads/RoadNetwork/FlagPiles.hpp"
#include "OstrelCore/Systems/WaitingRoad/WaitingRoad.hpp"
#include "OstrelCore/World/Walls/Wall.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace om {
class RouteReader;
class Simulation;

namespace MatchView {
// ---- Walls ----
// The wall on the tile; none where no wall stands.
std::optional<WallTile> wallAt(const Simulation& sim, Tile at);
// A wall may be planned on the tile.
bool canPlanWall(const Simulation& sim, Tile at);
// The hall-enclosure report; none without a hall.
std::optional<HallGap> hallGap(const Simulation& sim);
// One line on the wall of the tile, from this realm or else the first rival with one there.
std::optional<std::string> wallSummary(const Simulation& sim, Tile at);

// ---- Roads ----
// Why no road leads from `from` to `to` inside the land, for the player: "No road possible here" and
// what stands on the first tile of the straight way that a road cannot take (the goal may be a flag or
// a road; the way between may not), such as "No road possible here — trees are in the way".
std::string roadRefusal(const Simulation& sim, Tile from, Tile to);

// ---- Goods that wait ----
// A good counts as stuck after this many ticks at a flag.
inline constexpr std::int64_t stuckAfterTicks = WaitingRoad::stuckAfterTicks;
// At most `limit` blocked goods that waited at least `minWait` ticks, longest wait first; the routes
// come from the reader's own RouteReader.
std::vector<StuckShipment> waitingRoad(const Simulation& sim, RouteReader& routes, std::int64_t limit,
                                       std::int64_t minWait);
// Advice for a flag whose goods do not move; none when nothing is stuck there.
std::optional<FlagJam> flagJam(const Simulation& sim, RouteReader& routes, std::int64_t flag);
// The jammed flags, ascending, into a list kept by the caller.
void jammedFlags(const Simulation& sim, RouteReader& routes, std::vector<std::int64_t>& into);

// ---- Goods at a flag ----
using PileEntry = Logistics::PileEntry;
// Where each good at a flag lies, into a list kept by the caller.
void flagPiles(std::span<const Good> goods, std::vector<PileEntry>& out);
// The first good whose pile lies closer than `radius` to the offset from the flag; none when none does.
std::optional<std::size_t> flagPileHit(std::span<const Good> goods, Vec2 at, double radius);

// ---- Work shown on figures ----
// How far a sawyer's blade is pushed, −1 to 1.
double sawDisplacement(std::int64_t tick, std::int64_t worker);
} // namespace MatchView
} // namespace om
