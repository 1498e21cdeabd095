// WolfSystem: what drives wolves off: soldiers with a wolf within their reach, and finished lookout
// towers with a warden inside.
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/WolfSystem/WolfSystem.hpp"

#include <limits>

namespace om::WolfSystem {
namespace {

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

bool driveOff(Simulation& sim, std::int64_t wolfId) {
    WorldState& state = sim.state;
    const Wolf* wolf = state.wolves ? state.wolves->find(wolfId) : nullptr;
    if (!wolf) return false;
    const Vec2 at = wolf->pos;

    std::optional<std::int64_t> soldier;
    double nearest = std::numeric_limits<double>::infinity();
    for (const std::int64_t id : sim.caches.soldierRoster.everyone(state)) {
        const Worker& w = *state.workers.find(id);
        if (!isSoldier(w.profession) || !w.soldier) continue;
        const double d = w.pos.distance(at);
        if (d < nearest && d <= sim.soldierReach(w)) {
            nearest = d;
            soldier = id;
        }
    }
    if (!soldier && !towerWatches(sim, at)) return false;

    state.wolves->remove(wolfId);
    WorldState::Counters::add(state.counters.wolvesDriven);
    if (soldier) state.workers.find(*soldier)->soldier->wolvesDriven += 1;
    return true;
}

} // namespace om::WolfSystem
