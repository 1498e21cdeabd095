// The pantry reserve's level, its count of stored food in half meals, the levels offered and the buildings
// it holds back.
#include "OstrelCore/Systems/EconomySystem/PantryReserve.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/EconomySystem/EconomySystem.hpp"
#include "OstrelCore/Systems/EconomySystem/Stores.hpp"

#include <algorithm>

namespace om::PantryReserve {

std::int64_t level(const Simulation& sim) {
    const std::optional<std::int64_t> set = sim.state.pantryReserve;
    return set && *set > 0 ? *set : 0;
}

bool applies(const EconomySystem::Request& request, const Building& building) {
    return contains(Goods::meals, request.good) && building.type != BuildingType::ostrelHall;
}

std::int64_t freeHalves(const Simulation& sim) {
    const StockCounts::ByGood stored = Stores::storedByGood(sim);
    std::int64_t halvesStored = 0;
    for (std::size_t k = 0; k < stored.size(); ++k) {
        const auto good = static_cast<Good>(k);
        if (isFood(good))
            halvesStored += 2 * stored[k];
        else if (isLightFood(good))
            halvesStored += stored[k];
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

std::int64_t lower(std::int64_t level) {
    std::int64_t below = 0;
    for (const std::int64_t step : steps)
        if (step < level) below = step;
    return below;
}

std::int64_t spare(const Simulation& sim) {
    return std::max<std::int64_t>(freeHalves(sim) / 2 - level(sim), 0);
}

std::vector<Waiting> waiting(const Simulation& sim) {
    std::vector<Waiting> held;
    for (const std::int64_t id : sim.caches.reserveHeld) {
        if (const Building* building = sim.state.buildings.find(id))
            held.push_back({id, std::string(building->displayName()) + " #" + std::to_string(id)});
    }
    return held;
}

} // namespace om::PantryReserve
