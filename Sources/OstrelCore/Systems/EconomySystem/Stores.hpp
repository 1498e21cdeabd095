// Stores: the goods kept in the realm's stores, the storage of its finished storehouses and hall, one
// by one or counted by kind.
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

// The live goods in the storage of the finished storage buildings, by kind, from their stock counts:
// what `forEachStored` would count, without reading a good.
inline StockCounts::ByGood storedByGood(const Simulation& sim) {
    StockCounts::ByGood total{};
    const WorldState& state = sim.state;
    for (const std::int64_t id : state.buildings.liveIds()) {
        const Building& store = *state.buildings.find(id);
        if (store.construction || !store.spec().isStorage) continue;
        const StockCounts::ByGood& held = sim.caches.stockCounts.of(sim, store)[StockList::storage];
        for (std::size_t k = 0; k < total.size(); ++k)
            total[k] += held[k];
    }
    return total;
}

} // namespace om::Stores
