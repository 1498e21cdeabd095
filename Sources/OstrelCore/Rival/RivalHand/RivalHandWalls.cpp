// The rival hand's core walls: the ring to close around the hall core, the masonry within reach of it,
// and the clean-up of walls that lie on no complete ring.
#include "OstrelCore/AutoPlanner/AutoPlanner.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/StaffSystem/StaffSystem.hpp"
#include "OstrelCore/Systems/Walls/Walls.hpp"

#include <algorithm>
#include <set>

namespace om {

std::int64_t RivalHand::plannedWallCount() const { return Walls::plannedWallCount(sim); }

std::optional<std::vector<Tile>> RivalHand::coreWallRing() const {
    const std::optional<Tile> hall = hallTile();
    if (!hall) return std::nullopt;
    std::int64_t reach = -1;
    sim.state.buildings.forEach([&](std::int64_t, const Building& b) {
        if (!b.isConstructed() || b.tile.hexDistance(*hall) >= 6) return;
        for (const Tile t : b.footprint())
            reach = std::max(reach, t.hexDistance(*hall));
    });
    if (reach < 0) reach = 3;
    for (std::int64_t r = std::max<std::int64_t>(4, reach + 1); r <= 9; ++r) {
        std::vector<Tile> ring = hall->ring(r);
        if (std::all_of(ring.begin(), ring.end(), [&](const Tile& t) { return Walls::canPlanWall(sim, t); }))
            return ring;
    }
    return std::nullopt;
}

bool RivalHand::canPlanWall(Tile t) const { return Walls::canPlanWall(sim, t) && !Walls::wall(sim, t); }

std::int64_t RivalHand::wallCost(Tile t, WallKind kind) const { return StaffSystem::wallCost(sim, t, kind); }

std::int64_t RivalHand::planWall(const std::vector<Tile>& tiles, WallKind kind) {
    edited();
    return Walls::planWall(sim, tiles, kind);
}

bool RivalHand::buildCoreMasonry(const std::vector<Tile>& ring) {
    const std::optional<Tile> hall = hallTile();
    if (!hall) return false;
    const std::int64_t reach = BuildingCatalog::spec(BuildingType::masonry).workRadius;
    for (const Tile t : AutoPlanner::sites(sim, BuildingType::masonry, *hall, 2, 3, 24)) {
        const bool covers = std::all_of(ring.begin(), ring.end(),
                                        [&](const Tile& w) { return t.distanceSquared(w) <= reach * reach; });
        if (covers && build(BuildingType::masonry, t, 2, 0, nullptr, 3.0)) return true;
    }
    return false;
}

void RivalHand::removeMisplacedWalls() {
    // A seat a person plays keeps its walls even while the AI minds its economy.
    const auto& realm = sim.state.realm;
    if (realm && !realm->isAI) return;
    const std::optional<Tile> hall = hallTile();
    if (!hall || !sim.state.walls) return;
    std::set<std::int64_t> rings;
    for (std::int64_t r = 4; r <= 9; ++r) {
        const std::vector<Tile> ring = hall->ring(r);
        if (std::all_of(ring.begin(), ring.end(),
                        [&](const Tile& t) { return Walls::wall(sim, t).has_value(); }))
            rings.insert(r);
    }
    std::vector<Tile> misplaced;
    const std::vector<std::uint8_t>& walls = *sim.state.walls;
    const std::int64_t width = sim.state.terrain.width;
    for (std::size_t i = 0; i < walls.size() && width > 0; ++i) {
        if (walls[i] == 0) continue;
        const Tile t{static_cast<std::int64_t>(i) % width, static_cast<std::int64_t>(i) / width};
        if (!rings.contains(t.hexDistance(*hall))) misplaced.push_back(t);
    }
    for (const Tile t : misplaced)
        perform(Orders::RemoveWall{t});
}

} // namespace om
