// The contentment period's upkeep: meals, cider at home, pottery wear and the tithe.
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/Contentment/Contentment.hpp"

#include <algorithm>

namespace om::Contentment {
namespace {

void countEaten(Simulation& sim, Good good) { sim.state.counters.eaten[std::string(rawValue(good))] += 1; }

// Gold a minute for every 60 settlers at the level: a tithe brings it in, gifts hand it out.
double goldPerSixtySettlers(Tithe tithe) {
    switch (tithe) {
    case Tithe::gifts:
        return -0.5;
    case Tithe::none:
        return 0.0;
    case Tithe::light:
        return 0.5;
    case Tithe::fair:
        return 1.0;
    case Tithe::heavy:
        return 2.0;
    }
    return 0.0;
}

// Hands the ids of the gold bars in the hall's stock that nobody has claimed to `visit`, in stock order,
// while it answers true.
template <class Visit>
void forEachFreeGold(const Simulation& sim, const Visit& visit) {
    const Building* hall = sim.state.buildings.find(sim.state.hall);
    if (!hall) return;
    for (const std::int64_t id : hall->storage) {
        const Item* item = sim.state.items.find(id);
        if (item && item->good == Good::gold && !item->destination && !item->claimedBy && !visit(id)) return;
    }
}

} // namespace

void eat(Simulation& sim) {
    WorldState& state = sim.state;
    double due = state.hunger.value_or(0.0);
    const std::int64_t minutes = minutesPerMeal(state.rations.value_or(Rations::normal));
    if (minutes > 0)
        due += static_cast<double>(settlers(sim)) / static_cast<double>(minutes * periodsPerMinute);
    const bool mealDue = due >= 1.0;
    bool ate = false;
    if (mealDue) {
        // The meals are taken from the front of the stores, food first, then fruit two for a meal.
        const auto food = [](Good g) { return isFood(g); };
        const auto fruit = [](Good g) { return isLightFood(g); };
        const auto eatOne = [&](const StoredItem& meal) {
            countEaten(sim, meal.good);
            takeFromStore(sim, meal, "Eaten by the settlers");
        };
        while (due >= 1.0) {
            if (const std::optional<StoredItem> meal = firstStored(sim, food)) {
                eatOne(*meal);
                due -= 1.0;
            } else if (const std::optional<StoredItem> first = firstStored(sim, fruit)) {
                eatOne(*first);
                if (const std::optional<StoredItem> second = firstStored(sim, fruit)) {
                    eatOne(*second);
                    due -= 1.0;
                } else {
                    due -= 0.5;
                }
            } else {
                break;
            }
            ate = true;
        }
    }
    if (due > 0)
        state.hunger = std::min(due, 2.0);
    else
        state.hunger.reset();
    if (mealDue && !ate)
        state.starving = true;
    else
        state.starving.reset();
}

void drinkAtHome(Simulation& sim) {
    if ((sim.state.tick / periodTicks) % periodsPerMinute != 0) return;
    const std::int64_t uncovered = uncoveredAtHome(sim);
    if (uncovered <= 0) return;
    std::int64_t cups = (uncovered + 19) / 20;
    for (; cups > 0; cups -= 1) {
        const std::optional<StoredItem> cider = firstStored(sim, [](Good g) { return g == Good::cider; });
        if (!cider) break;
        countEaten(sim, cider->good);
        takeFromStore(sim, *cider, "Drunk at home");
    }
}

void wearPottery(Simulation& sim) {
    WorldState& state = sim.state;
    const auto pottery = [](Good g) { return g == Good::pottery; };
    if (!firstStored(sim, pottery)) {
        state.potteryWear.reset();
        return;
    }
    double wear = state.potteryWear.value_or(0.0) +
                  static_cast<double>(settlers(sim)) / 100.0 / static_cast<double>(periodsPerMinute);
    while (wear >= 1.0) {
        const std::optional<StoredItem> pot = firstStored(sim, pottery);
        if (!pot) break;
        takeFromStore(sim, *pot, "Cracked with use");
        WorldState::Counters::add(state.counters.potsCracked);
        wear -= 1.0;
    }
    state.potteryWear = wear;
}

void collectTithe(Simulation& sim) {
    WorldState& state = sim.state;
    const double rate = goldPerSixtySettlers(state.tithe.value_or(Tithe::none));
    const std::int64_t hallId = state.hall;
    if (rate == 0.0 || !state.buildings.find(hallId)) return;
    const double perMinute = static_cast<double>(settlers(sim)) / 60.0 * rate;
    double gold = state.titheGold.value_or(0.0) + perMinute / static_cast<double>(periodsPerMinute);
    while (gold >= 1.0) {
        const std::int64_t id = sim.createItem(
            Good::gold, std::nullopt, ItemLocation::building(hallId, ItemSlot::storage), ItemSource::tithe);
        state.items.modify(id, [&](Item& item) { item.log(state.tick, "Tithe from the settlers"); });
        state.buildings.modify(hallId, [&](Building& hall) { listItem(sim, hall, StockList::storage, id); });
        gold -= 1.0;
    }
    if (gold <= -1.0) {
        const std::vector<std::int64_t> free = freeGoldInHall(sim);
        std::size_t next = 0;
        for (; gold <= -1.0 && next < free.size(); ++next) {
            takeFromStore(sim, {hallId, free[next], Good::gold}, "Handed out as a gift");
            gold += 1.0;
        }
        if (gold <= -1.0) gold = -1.0; // no gold left to give: the gifts wait for it
    }
    state.titheGold = gold;
}

std::vector<std::int64_t> freeGoldInHall(const Simulation& sim) {
    std::vector<std::int64_t> gold;
    forEachFreeGold(sim, [&](std::int64_t id) {
        gold.push_back(id);
        return true;
    });
    return gold;
}

bool anyFreeGoldInHall(const Simulation& sim) {
    bool found = false;
    forEachFreeGold(sim, [&](std::int64_t) {
        found = true;
        return false;
    });
    return found;
}

} // namespace om::Contentment
