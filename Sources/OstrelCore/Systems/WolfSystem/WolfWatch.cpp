// WolfSystem: what drives wolves off: soldiers with a wolf within their reach, and finished lookout
// towers with a warden inside.
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/Walls/Walls.hpp"
#include "OstrelCore/Systems/WolfSystem/WolfSystem.hpp"

#include <limits>

namespace om::WolfSystem {
namespace {

// Reach of a soldier by kind, in tiles, off a wall and on a built wall.
struct KindReach {
    double ground;
    double wall;
};

KindReach kindReach(Profession p) {
    switch (p) {
    case Profession::archer:
        return {6.0, 10.0};
    case Profession::crossbowman:
        return {7.0, 10.0};
    case Profession::spearman:
        return {3.0, 4.0};
    default:
        return {2.5, 4.0};
    }
}

// A ranged soldier's reach from the platform: 11 tiles, 14 from a Stone Watchtower.
double platformReach(std::int64_t level) { return level <= 0 ? 11.0 : 14.0; }

// The finished own tower the soldier stands on, having stopped within half a tile of its centre.
const Building* towerAboard(const Simulation& sim, const Worker& w) {
    if (w.isMoving() || !w.soldier || !w.soldier->tower) return nullptr;
    const Building* b = sim.state.buildings.find(*w.soldier->tower);
    if (!b || b->type != BuildingType::watchtower || b->construction) return nullptr;
    return w.pos.distance(b->tile.center()) < 0.5 ? b : nullptr;
}

// A finished lookout tower with a warden inside stands within its watch of the point.
bool towerWatches(const Simulation& sim, Vec2 at) {
    bool watched = false;
    sim.state.buildings.forEach([&](std::int64_t, const Building& b) {
        if (watched || b.type != BuildingType::watchtower || b.construction || b.workers.empty()) return;
        if (b.tile.center().distance(at) <= towerWatchRange) watched = true;
    });
    return watched;
}

} // namespace

double soldierReach(const Simulation& sim, const Worker& soldier) {
    if (isRanged(soldier.profession))
        if (const Building* tower = towerAboard(sim, soldier)) return platformReach(tower->level);
    const std::optional<WallTile> wall = Walls::wall(sim, soldier.pos.tile());
    const KindReach reach = kindReach(soldier.profession);
    return wall && wall->built ? reach.wall : reach.ground;
}

bool driveOff(Simulation& sim, std::int64_t wolfId) {
    WorldState& state = sim.state;
    const Wolf* wolf = state.wolves ? state.wolves->find(wolfId) : nullptr;
    if (!wolf) return false;
    const Vec2 at = wolf->pos;

    std::optional<std::int64_t> soldier;
    double nearest = std::numeric_limits<double>::infinity();
    state.workers.forEach([&](std::int64_t id, const Worker& w) {
        if (!isSoldier(w.profession) || !w.soldier) return;
        const double d = w.pos.distance(at);
        if (d < nearest && d <= soldierReach(sim, w)) {
            nearest = d;
            soldier = id;
        }
    });
    if (!soldier && !towerWatches(sim, at)) return false;

    state.wolves->remove(wolfId);
    WorldState::Counters::add(state.counters.wolvesDriven);
    if (soldier) state.workers.find(*soldier)->soldier->wolvesDriven += 1;
    return true;
}

} // namespace om::WolfSystem
