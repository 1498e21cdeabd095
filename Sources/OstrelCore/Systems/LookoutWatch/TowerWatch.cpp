// TowerWatch: the per-tick routine of a soldier posted on a tower or holding one.
#include "OstrelCore/Systems/LookoutWatch/LookoutWatch.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>

namespace om::TowerWatch {
namespace {

// Within this of the tower's centre a soldier stands on it; within the other of its flag he climbs up.
constexpr double aboardDistance = 0.5;
constexpr double flagDistance = 1.6;

void lapse(SoldierState& s) {
    s.tower.reset();
    s.holds.reset();
}

} // namespace

void tend(Simulation& sim, Worker& w, SoldierState& s) {
    if (!s.tower && !s.holds) return;
    if (!isRanged(w.profession)) return lapse(s);
    const Building* tower = sim.postedTower(&s);
    if (!tower) return lapse(s);
    if (w.isMoving()) return;
    const Vec2 centre = tower->tile.center();
    if (w.pos.distance(centre) >= aboardDistance &&
        w.pos.distance(tower->flagTile().center()) >= flagDistance)
        return lapse(s);
    const std::vector<std::int64_t>& crew =
        s.holds ? sim.heldGarrison(*s.holds) : sim.towerGarrison(tower->id);
    const auto at = std::ranges::lower_bound(crew, w.id);
    const std::size_t place =
        at != crew.end() && *at == w.id ? static_cast<std::size_t>(at - crew.begin()) : 0;
    w.pos = centre + LookoutWatch::slots[place % LookoutWatch::slots.size()];
    w.prevPos = w.pos;
}

} // namespace om::TowerWatch
