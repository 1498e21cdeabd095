// The order waiting for the player's confirmation: a building's demolition asked for, and each order
// carried out or dropped.
#include "OstrelGame/Session/WaitingOrder.hpp"

#include "OstrelCore/Buildings/Building.hpp"
#include "OstrelCore/Buildings/BuildingType.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Session/GameSession.hpp"

namespace om {

void WaitingOrder::requestDemolish(EntityRef ref) {
    if (ref.kind != EntityRef::Kind::building) {
        session_.tools().demolish(ref);
        return;
    }
    // A selection can outlive its building for a moment: a building that is gone asks nothing.
    const Building* b = session_.realm().state.buildings.find(ref.id);
    if (!b) return;
    if (b->type == BuildingType::ostrelHall) {
        session_.flash("The Ostrel Hall can't be demolished");
        return;
    }
    pending_.demolish = b->id;
}

void WaitingOrder::confirm() {
    if (pending_.demolish) {
        confirmDemolish();
    } else if (const std::optional<std::int64_t> realm = pending_.war) {
        pending_.war.reset();
        session_.orders().changeRelation(DiploStatus::war, *realm);
    } else if (pending_.advance) {
        pending_.advance = false;
        session_.orders().advanceChapter();
    }
}

void WaitingOrder::confirmDemolish() {
    if (!pending_.demolish) return;
    const std::int64_t id = *pending_.demolish;
    pending_.demolish.reset();
    session_.tools().demolish(EntityRef::building(id));
}

bool WaitingOrder::stepBack() {
    if (pending_.demolish) {
        pending_.demolish.reset();
        session_.flash("Demolish cancelled");
        return true;
    }
    if (!pending_.waiting()) return false;
    pending_.drop();
    return true;
}

} // namespace om
