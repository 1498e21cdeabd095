// MatchView: land and roads, answered by the systems' own queries.
#include "OstrelCore/MatchView/LandView.hpp"

#include "OstrelCore/Systems/SawCycle/SawCycle.hpp"
#include "OstrelCore/Systems/Walls/Walls.hpp"

namespace om::MatchView {
std::optional<WallTile> wallAt(const Simulation& sim, Tile at) { return Walls::wall(sim, at); }
bool canPlanWall(const Simulation& sim, Tile at) { return Walls::canPlanWall(sim, at); }
std::optional<HallGap> hallGap(const Simulation& sim) { return Walls::hallGap(sim); }
std::optional<std::string> wallSummary(const Simulation& sim, Tile at) { return Walls::wallSummary(sim, at); }

std::vector<StuckShipment> waitingRoad(const Simulation& sim, RouteReader& routes, std::int64_t limit,
                                       std::int64_t minWait) {
    return WaitingRoad::waitingRoad(sim, routes, limit, minWait);
}
std::optional<FlagJam> flagJam(const Simulation& sim, RouteReader& routes, std::int64_t flag) {
    return WaitingRoad::flagJam(sim, routes, flag);
}
void jammedFlags(const Simulation& sim, RouteReader& routes, std::vector<std::int64_t>& into) {
    WaitingRoad::jammedFlags(sim, routes, into);
}

void flagPiles(std::span<const Good> goods, std::vector<PileEntry>& out) { Logistics::flagPiles(goods, out); }
std::optional<std::size_t> flagPileHit(std::span<const Good> goods, Vec2 at, double radius) {
    return Logistics::flagPileHit(goods, at, radius);
}

double sawDisplacement(std::int64_t tick, std::int64_t worker) {
    return SawCycle::displacement(tick, worker);
}
} // namespace om::MatchView
