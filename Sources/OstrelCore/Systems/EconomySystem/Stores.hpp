// Stores: the goods kept in the realm's stores, the storage of its finished storehouses and hall.
#pragma once

#include "OstrelCore/Simulation/Simulation.hpp"

namespace om::Stores {

// Calls `visit(store, item)` for every live item in the storage of a finished storage building, in
// ascending building id and list order, until `visit` returns false.
template <class Visit>
void forEachStored(const Simulation& sim, Visit&& visit) {
    const WorldState& state = sim.state;
    for (const std::int64_t id : state.buildings.liveIds()) {
        const Building& store = *state.buildings.find(id);
        if (store.construction || !store.spec().isStorage) continue;
        for (const std::int64_t itemId : store.storage) {
            const Item* item = state.items.find(itemId);
            if (item && !visit(store, *item)) return;
        }
    }
}

} // namespace om::Stores
