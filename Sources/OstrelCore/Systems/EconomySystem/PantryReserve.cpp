// The pantry reserve's level and its count of stored food in half meals.
#include "OstrelCore/Systems/EconomySystem/PantryReserve.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/EconomySystem/EconomySystem.hpp"

namespace om::PantryReserve {

std::int64_t level(const Simulation& sim) {
    const std::optional<std::int64_t> set = sim.state.pantryReserve;
    return set && *set > 0 ? *set : 0;
}

bool applies(const EconomySystem::Request& request, const Building& building) {
    return contains(Goods::meals, request.good) && building.type != BuildingType::ostrelHall;
}

std::int64_t freeHalves(const Simulation& sim) {
    const WorldState& state = sim.state;
    std::int64_t halvesStored = 0;
    for (const std::int64_t id : state.buildings.liveIds()) {
        const Building& store = *state.buildings.find(id);
        if (store.construction || !store.spec().isStorage) continue;
        for (const std::int64_t itemId : store.storage) {
            const Item* item = state.items.find(itemId);
            if (!item) continue;
            if (isFood(item->good))
                halvesStored += 2;
            else if (isLightFood(item->good))
                halvesStored += 1;
        }
    }
    return halvesStored;
}

std::int64_t halves(Good good) {
    return contains(Goods::meals, good) ? Goods::weight(good, Goods::meals) : 0;
}

bool isStored(const Simulation& sim, const ItemLocation& location) {
    if (!location.isBuilding() || location.slot != ItemSlot::storage) return false;
    const Building* building = sim.state.buildings.find(location.id);
    return building && !building->construction && building->spec().isStorage;
}

} // namespace om::PantryReserve
