// WolfSystem: a settler carried off by a wolf: its goods set down at a flag, its post, site, road,
// plant and claims given up, and its record gone.
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/CarrierSystem/CarrierSystem.hpp"
#include "OstrelCore/Systems/WolfSystem/WolfSystem.hpp"

#include <algorithm>

namespace om::WolfSystem {
namespace {

// Sets the goods in the settler's hands down at the flag it was heading for, else at the nearest flag;
// with no flag anywhere they are lost.
void dropGoods(Simulation& sim, Worker& w) {
    WorldState& state = sim.state;
    // Only a carrier bringing goods along its road holds places at the flag it walks to.
    const bool reserved = CarrierSystem::holdsReservation(w);
    const bool headingExists = w.targetNode && state.nodes.contains(*w.targetNode);
    for (std::optional<std::int64_t>* hand : {&w.carrying, &w.carryingSecond}) {
        if (!*hand) continue;
        const std::int64_t item = **hand;
        hand->reset();
        if (!state.items.contains(item)) continue;
        const std::optional<std::int64_t> flag = headingExists ? w.targetNode : sim.nearestFlag(w.pos);
        if (flag && reserved && headingExists) sim.releaseReservation(*flag);
        sim.setDownOrLose(item, flag, "its bearer was carried off by a wolf",
                          "Lost: its bearer was carried off by a wolf");
    }
}

} // namespace

void carryOff(Simulation& sim, std::int64_t worker) {
    WorldState& state = sim.state;
    Worker* w = state.workers.find(worker);
    if (!w) return;
    dropGoods(sim, *w);

    if (w->pendingItem) {
        Item* pending = state.items.find(*w->pendingItem);
        if (pending && pending->claimedBy == worker) pending->claimedBy.reset();
    }
    if (w->targetTile) {
        if (const auto i = state.tileIndex(*w->targetTile); i && state.flora[*i].reservedBy == worker)
            sim.plantAt(*i).reservedBy = 0;
    }
    for (const std::int64_t id : state.buildings.liveIds()) {
        Building& b = *state.buildings.find(id);
        std::erase(b.workers, worker);
        for (std::optional<ConstructionState>* site : {&b.construction, &b.upgrade})
            if (*site && (*site)->builder == worker) (*site)->builder.reset();
    }
    for (const std::int64_t id : state.segments.liveIds()) {
        RoadSegment& road = *state.segments.find(id);
        std::erase(road.carriers, worker);
        if (road.paver == worker) road.paver.reset();
    }
    state.workers.remove(worker);
}

} // namespace om::WolfSystem
