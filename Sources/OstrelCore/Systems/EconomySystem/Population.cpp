// The population cap with its breakdown, the hall's pantry, newcomers arriving at the hall, and the
// fading of road traffic.
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/Contentment/Contentment.hpp"
#include "OstrelCore/Systems/EconomySystem/EconomySystem.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace om::EconomySystem {
namespace {

// Items of gold in the hall's store.
std::int64_t goldInHall(const Simulation& sim, const Building& hall) {
    std::int64_t gold = 0;
    for (const std::int64_t id : hall.storage) {
        const Item* item = sim.state.items.find(id);
        if (item && item->good == Good::gold) gold += 1;
    }
    return gold;
}

std::int64_t goldAllowance(const Simulation& sim, const Building& hall) {
    return std::min(goldAllowancePerItem * goldInHall(sim, hall), goldAllowanceLimit);
}

// Whether one of the building's inputs is an item of the good.
bool holds(const Simulation& sim, const Building& building, Good good) {
    for (const std::int64_t id : building.inputs) {
        const Item* item = sim.state.items.find(id);
        if (item && item->good == good) return true;
    }
    return false;
}

} // namespace

std::int64_t effectivePopulationCap(const Simulation& sim) {
    const Building* hall = sim.state.buildings.find(sim.state.hall);
    if (!hall) return sim.state.populationCap;
    return sim.state.populationCap + goldAllowance(sim, *hall) + hallAllowancePerLevel * hall->level;
}

std::string capacityBreakdown(const Simulation& sim) {
    std::string text;
    capacityBreakdown(sim, text);
    return text;
}

void capacityBreakdown(const Simulation& sim, std::string& text) {
    const std::int64_t base = sim.state.populationCap;
    text.assign(std::to_string(std::min(base, startAllowance))).append(" to start");
    const auto part = [&text](std::int64_t n, const char* label) {
        if (n > 0) text.append(" · +").append(std::to_string(n)).append(label);
    };
    part(base - startAllowance, " homes");
    if (const Building* hall = sim.state.buildings.find(sim.state.hall)) {
        part(goldAllowance(sim, *hall), " gold");
        part(hallAllowancePerLevel * hall->level, " Great Hall");
    }
}

std::int64_t pantrySize(const Building& hall) {
    return hall.level <= 0 ? basePantrySize : greatHallPantrySize;
}

void growPopulation(Simulation& sim) {
    WorldState& state = sim.state;
    const Building* found = state.buildings.find(state.hall);
    if (!found) return;
    const std::int64_t hallId = found->id;
    const std::int64_t total = state.workers.count() + found->population;
    const std::int64_t every = interval(Contentment::migration(sim));
    const std::int64_t cycle = state.tick / growthTicks;
    if (cycle % every != 0 || total >= effectivePopulationCap(sim)) return;

    // The village greens and taverns, built or being built, that still lack their drinks.
    bool greenWantsMead = false;
    bool tavernWantsCider = false;
    for (const std::int64_t id : state.buildings.liveIds()) {
        const Building& venue = *state.buildings.find(id);
        if (venue.construction && venue.construction->isBlueprint) continue;
        if (venue.type == BuildingType::villageGreen && !holds(sim, venue, Good::mead)) greenWantsMead = true;
        if (venue.type == BuildingType::tavern && !holds(sim, venue, Good::mead) &&
            !holds(sim, venue, Good::cider)) {
            greenWantsMead = true;
            tavernWantsCider = true;
        }
    }

    const Building& hall = *state.buildings.find(hallId);
    std::optional<std::int64_t> mead;
    std::optional<std::int64_t> cider;
    std::optional<std::int64_t> food;
    std::array<std::int64_t, 2> fruit{}; // the first two pieces of fruit
    std::size_t fruits = 0;
    for (const std::int64_t id : hall.storage) {
        const Item* item = state.items.find(id);
        if (!item) continue;
        if (item->good == Good::mead && !mead && !greenWantsMead) mead = id;
        if (item->good == Good::cider && !cider && !tavernWantsCider) cider = id;
        if (item->good == Good::fruit && fruits < fruit.size()) fruit[fruits++] = id;
        if (isFood(item->good) && !food) food = id;
    }
    std::array<std::int64_t, 2> welcomeGoods{};
    std::size_t welcomed = 0;
    if (mead) {
        welcomeGoods[welcomed++] = *mead;
    } else if (cider) {
        welcomeGoods[welcomed++] = *cider;
    } else if (food) {
        welcomeGoods[welcomed++] = *food;
    } else if (fruits >= 2) {
        welcomeGoods = fruit;
        welcomed = 2;
    }
    const std::span<const std::int64_t> welcome(welcomeGoods.data(), welcomed);

    if (welcome.empty()) {
        if ((cycle / every) % 2 == 0) {
            Building& h = *state.buildings.find(hallId);
            h.population += 1;
            h.lastArrivalFed = false;
        }
        return;
    }
    {
        Building& h = *state.buildings.find(hallId);
        unlistItems(sim, h, StockList::storage, welcome);
    }
    for (const std::int64_t id : welcome) {
        if (const Item* item = state.items.find(id))
            state.counters.eaten[std::string(rawValue(item->good))] += 1;
        sim.consumeItem(id, "Enjoyed by newcomers");
    }
    Building& h = *state.buildings.find(hallId);
    h.population += mead ? newcomersWithMead : 1;
    h.lastArrivalFed = true;
}

void decayTraffic(Simulation& sim) {
    for (const std::int64_t id : sim.state.segments.liveIds())
        sim.state.segments.find(id)->traffic *= trafficDecay;
}

} // namespace om::EconomySystem
