// Fixtures for the rival hand's tests: a flat owned meadow with a hall, items put straight into
// buildings, and the hand of a realm against itself.
#pragma once

#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "Support/FlatMeadow.hpp"
#include "Support/TileIndex.hpp"

#include <memory>

namespace om::test {

// A 32 × 40 meadow, all owned and seen, with its hall at (16, 20).
inline std::unique_ptr<Simulation> handRealm() { return flatMeadowRealm(32, 40, {16, 20}, 11); }

inline RivalHand selfHand(Simulation& sim) { return RivalHand(sim, sim); }

// A good put into a building's list (storage, inputs or outputs), with nothing else touched.
inline std::int64_t itemIn(Simulation& sim, std::int64_t building, Good good,
                           ItemSlot slot = ItemSlot::storage) {
    const std::int64_t id = sim.state.items.insert([&](std::int64_t newID) {
        Item item;
        item.id = newID;
        item.good = good;
        item.location = ItemLocation::building(building, slot);
        item.sinceTick = sim.state.tick;
        return item;
    });
    Building& b = *sim.state.buildings.find(building);
    (slot == ItemSlot::storage ? b.storage : slot == ItemSlot::input ? b.inputs : b.outputs).push_back(id);
    return id;
}

// `count` items of the good lying free in the hall's store.
inline void stock(Simulation& sim, Good good, std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i)
        itemIn(sim, sim.state.hall, good);
}

} // namespace om::test
