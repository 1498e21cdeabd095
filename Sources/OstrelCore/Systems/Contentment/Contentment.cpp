// Who eats, what the stores hold for them, the shares of taverns, home drinks and shrines, and what
// popularity does to work, to newcomers and to the supper forecast.
#include "OstrelCore/Systems/Contentment/Contentment.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/EconomySystem/PantryReserve.hpp"
#include "OstrelCore/Systems/EconomySystem/Stores.hpp"

#include <algorithm>

namespace om::Contentment {
namespace {

// Finished buildings of the type whose staff is at its post.
std::int64_t staffed(const Simulation& sim, BuildingType type) {
    const WorldState& state = sim.state;
    std::int64_t count = 0;
    for (const std::int64_t id : state.buildings.liveIds()) {
        const Building& b = *state.buildings.find(id);
        if (b.type == type && !b.construction && staffAtPost(sim, b)) count += 1;
    }
    return count;
}

// The building's own staff worker of that id; null when the id names no worker of its staff.
const Worker* ownStaff(const Simulation& sim, const Building& building, std::int64_t id) {
    const Worker* w = sim.state.workers.find(id);
    if (!w) return nullptr;
    const auto* staff = w->job.as<WorkerJob::Staff>();
    return staff && staff->building == building.id ? w : nullptr;
}

// Whether any item of the good lies in a finished storage building's stock.
bool anyStored(const Simulation& sim, Good good) {
    return Stores::storedByGood(sim)[static_cast<std::size_t>(good)] > 0;
}

// The share of the settlers that `served` of them make, 0 to 1; 0 when nobody eats.
double share(const Simulation& sim, std::int64_t served) {
    const std::int64_t population = settlers(sim);
    if (population <= 0 || served <= 0) return 0.0;
    return std::min(1.0, static_cast<double>(served) / static_cast<double>(population));
}

} // namespace

std::int64_t settlers(const Simulation& sim) {
    const WorldState& state = sim.state;
    std::int64_t count = 0;
    if (const Building* hall = state.buildings.find(state.hall)) count += hall->population;
    for (const std::int64_t id : state.workers.liveIds())
        if (state.workers.find(id)->job.isCivilian()) count += 1;
    return count;
}

bool staffAtPost(const Simulation& sim, const Building& building) {
    return std::ranges::any_of(building.workers, [&](std::int64_t id) {
        const Worker* w = ownStaff(sim, building, id);
        return w && w->phase != WorkerPhase::goingToPost && w->phase != WorkerPhase::goingHome;
    });
}

std::int64_t pouringTaverns(const Simulation& sim) {
    const WorldState& state = sim.state;
    std::int64_t count = 0;
    for (const std::int64_t id : state.buildings.liveIds()) {
        const Building& b = *state.buildings.find(id);
        if (b.type != BuildingType::tavern || b.construction) continue;
        const bool pouring = std::ranges::any_of(b.workers, [&](std::int64_t w) {
            const Worker* innkeeper = ownStaff(sim, b, w);
            return innkeeper && innkeeper->phase == WorkerPhase::crafting;
        });
        if (pouring) count += 1;
    }
    return count;
}

std::int64_t uncoveredAtHome(const Simulation& sim) {
    const WorldState& state = sim.state;
    std::int64_t housed = 0;
    for (const std::int64_t id : state.workers.liveIds())
        if (state.workers.find(id)->home) housed += 1;
    return housed - tavernServes * pouringTaverns(sim);
}

double tavernShare(const Simulation& sim) { return share(sim, tavernServes * pouringTaverns(sim)); }

double homeDrinkShare(const Simulation& sim) {
    const std::int64_t uncovered = uncoveredAtHome(sim);
    if (uncovered <= 0 || !anyStored(sim, Good::cider)) return 0.0;
    return share(sim, uncovered);
}

double shrineShare(const Simulation& sim) {
    return share(sim, shrineServes * staffed(sim, BuildingType::shrine));
}

std::optional<StoredItem> firstStored(const Simulation& sim, bool (*pick)(Good)) {
    std::optional<StoredItem> found;
    Stores::forEachStored(sim, [&](const Building& store, const Item& item) {
        if (pick(item.good)) found = StoredItem{store.id, item.id, item.good};
        return !found;
    });
    return found;
}

std::int64_t storedCount(const Simulation& sim, bool (*pick)(Good)) {
    const StockCounts::ByGood stored = Stores::storedByGood(sim);
    std::int64_t count = 0;
    for (std::size_t k = 0; k < stored.size(); ++k)
        if (pick(static_cast<Good>(k))) count += stored[k];
    return count;
}

void takeFromStore(Simulation& sim, const StoredItem& stored, std::string_view reason) {
    if (Building* b = sim.state.buildings.find(stored.building))
        unlistItem(sim, *b, StockList::storage, stored.item);
    sim.consumeItem(stored.item, reason);
}

std::int64_t workBonusTick(const Simulation& sim) {
    const double p = sim.state.popularity.value_or(60.0);
    const std::int64_t t = sim.state.tick;
    if (p >= 80) return t % 6 == 0 ? 1 : 0;
    if (p >= 50) return 0;
    if (p >= 35) return t % 10 == 0 ? -1 : 0;
    if (p >= 20) return t % 4 == 0 ? -1 : 0;
    return t % 3 == 0 ? -1 : 0;
}

MigrationPace migration(const Simulation& sim) {
    const std::optional<double> p = sim.state.popularity;
    if (!p || *p >= 50) return MigrationPace::arriving;
    if (*p >= 35) return MigrationPace::slow;
    return MigrationPace::trickle;
}

SupperForecast supperForecast(const Simulation& sim) {
    SupperForecast forecast;
    forecast.meals = PantryReserve::freeHalves(sim) / 2;
    forecast.population = settlers(sim);
    forecast.rations = sim.state.rations.value_or(Rations::normal);
    const std::int64_t minutes = minutesPerMeal(forecast.rations);
    if (minutes > 0)
        forecast.perMinute = static_cast<double>(forecast.population) / static_cast<double>(minutes);
    return forecast;
}

} // namespace om::Contentment
