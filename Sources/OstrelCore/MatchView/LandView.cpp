// MatchView: land and roads, answered by the systems' own queries.
#include "OstrelCore/MatchView/LandView.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/SawCycle/SawCycle.hpp"
#include "OstrelCore/Systems/Walls/Walls.hpp"
#include "OstrelCore/World/Terrain/Biome.hpp"
#include "OstrelCore/World/Terrain/Flora.hpp"

#include <string_view>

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

std::string roadRefusal(const Simulation& realm, Tile from, Tile to) {
    constexpr std::string_view refused = "No road possible here";
    const WorldState& state = realm.state;
    const auto blocker = [&](Tile t) -> std::string_view {
        const std::optional<std::size_t> i = state.tileIndex(t);
        if (!i) return {};
        const bool goal = t == to;
        if (!realm.isOwned(t)) return "the way leaves your land";
        if (state.buildingAt[*i] != 0) return "a building is in the way";
        if (!goal && (state.nodeAt[*i] != 0 || state.roadAt[*i] != 0)) return "another road is in the way";
        switch (state.flora[*i].kind) {
        case FloraKind::tree:
        case FloraKind::fallingTree:
            return "trees are in the way";
        case FloraKind::rock:
            return "rocks are in the way";
        case FloraKind::field:
            return "a field is in the way";
        default:
            break;
        }
        const Biome biome = state.terrain.biome[*i];
        if (isWater(biome)) return "water is in the way";
        if (biome == Biome::mountain && !realm.isRoadClimbable(t)) return "the slope is too steep";
        if (!isBuildable(biome) && biome != Biome::mountain) return "the ground takes no road";
        return {};
    };
    // A road can go round what stands on its way but not round its own end: what blocks the end is the
    // reason; else the first thing in the way along the straight line.
    std::string_view why = blocker(to);
    for (const Tile& t : from.line(to)) {
        if (!why.empty() || !state.tileIndex(t)) break;
        if (t != from) why = blocker(t);
    }
    return why.empty() ? std::string(refused) : std::string(refused) + " \u2014 " + std::string(why);
}
} // namespace om::MatchView
