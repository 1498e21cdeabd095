// The demand list: every building's open demands (site materials, the hall's provisions and tool
// stock, workplace inputs, the keep's and trade posts' supplies), scored and sorted, and the two
// measures of how much a slot still lacks.
#include "OstrelCore/Buildings/BuildingCatalog.hpp"
#include "OstrelCore/Economy/Trade/TradeSystem.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/EconomySystem/EconomySystem.hpp"
#include "OstrelCore/Systems/EconomySystem/StockCounts.hpp"
#include "OstrelCore/Systems/Muster/Barracks.hpp"
#include "OstrelCore/Systems/OstrelwardKeep/KeepSystem.hpp"
#include "OstrelCore/Systems/StaffSystem/StaffSystem.hpp"
#include "OstrelCore/Systems/WorldSystems/StagedConstruction.hpp"

#include <algorithm>
#include <array>
#include <span>

namespace om::EconomySystem {
namespace {

constexpr double siteBaseScore = 50;
constexpr double siteWaitDivisor = 200;
constexpr double siteWaitBonusLimit = 20;
constexpr double workplaceBaseScore = 50;
constexpr double emptySlotBonus = 8;
constexpr double hallToolsBaseScore = 48;

// Base score of a request for one of the hall's provisions.
double provisionBaseScore(Good good) {
    switch (good) {
    case Good::mead:
        return 47;
    case Good::cider:
        return 46;
    case Good::fruit:
        return 44;
    default:
        return 45;
    }
}

using GoodCounts = StockCounts::ByGood;

// `stillMissing` of a storage slot for goods on their way, from the slot's and the incoming counts.
std::int64_t storageStillMissing(const GoodCounts& stored, const GoodCounts& coming,
                                 std::span<const Good> pool, std::int64_t cap) {
    return cap * Goods::scale(pool) - unitsOf(stored, pool) - unitsOf(coming, pool);
}

// The materials a site (its construction, else its enlargement) still lacks.
void siteRequests(const Simulation& sim, const Building& b, const ConstructionState& site, bool upgrade,
                  std::vector<Request>& into) {
    const double weight =
        om::weight(sim.state.priority(PriorityCategory::construction)) * om::weight(b.priority);
    // The type's whole cost is read in place; an enlargement's and a staged site's are worked out.
    std::vector<GoodAmount> worked;
    if (upgrade)
        worked = b.upgradeCost().value_or(std::vector<GoodAmount>{});
    else if (BuildingCatalog::constructionStages(b.type))
        worked = StagedConstruction::allowed(b, site);
    const std::vector<GoodAmount>& cost =
        upgrade || BuildingCatalog::constructionStages(b.type) ? worked : b.spec().cost;
    const double waited = static_cast<double>(sim.state.tick - b.placedTick) / siteWaitDivisor;
    const double score = siteBaseScore * weight + std::min(waited, siteWaitBonusLimit);
    for (const GoodAmount& need : cost) {
        const auto used = std::ranges::find(site.used, need.good, &GoodAmount::good);
        const std::int64_t built = used == site.used.end() ? 0 : used->count;
        std::int64_t onSite = countIn(sim, b, StockList::input, need.good);
        if (upgrade) onSite += countIn(sim, b, StockList::storage, need.good);
        std::int64_t coming = 0;
        for (const std::int64_t id : b.incoming) {
            const Item* item = sim.state.items.find(id);
            if (item && item->good == need.good && item->purpose == 1) coming += 1;
        }
        const std::int64_t missing = need.count - built - onSite - coming;
        if (missing > 0)
            into.push_back({b.id, need.good, missing, score, PriorityCategory::construction, {}, 0});
    }
}

// The hall's pantry of provisions and its stock of tools and weapons.
void hallRequests(const Simulation& sim, const Building& hall, std::vector<Request>& into) {
    const std::int64_t pantry = pantrySize(hall);
    // The hall's storage and incoming lists are counted once for all its requests.
    const GoodCounts stored = countsIn(sim, hall, StockList::storage);
    const GoodCounts coming = countsIn(sim, hall, StockList::incoming);
    const std::int64_t missing = storageStillMissing(stored, coming, Goods::provisions, pantry);
    if (missing > 0) {
        const double weight =
            om::weight(sim.state.priority(PriorityCategory::food)) * om::weight(hall.priority);
        const GoodPool pool(Goods::provisions);
        for (const Good good : Goods::provisions) {
            if (hall.policy(good) == StoragePolicy::reject) continue;
            const std::int64_t n = requestable(sim, hall, good, Goods::provisions, pantry, missing);
            if (n > 0)
                into.push_back({hall.id, good, std::min(n, provisionsPerRequest),
                                provisionBaseScore(good) * weight, PriorityCategory::food, pool, pantry});
        }
    }
    const double toolsScore =
        hallToolsBaseScore * om::weight(sim.state.priority(PriorityCategory::equipment));
    for (const auto& [good, keep] : hallKeeps) {
        if (hall.policy(good) == StoragePolicy::reject) continue;
        const Good single[] = {good};
        const std::int64_t m = storageStillMissing(stored, coming, single, keep);
        if (m > 0) into.push_back({hall.id, good, m, toolsScore, PriorityCategory::equipment, {good}, keep});
    }
}

// The inputs of a standing workplace, line by line of its recipe.
void workplaceRequests(const Simulation& sim, const Building& b, std::vector<Request>& into) {
    const BuildingSpec& spec = b.spec();
    const bool barracks = b.type == BuildingType::barracks;
    PriorityCategory category = PriorityCategory::production;
    if (barracks) {
        category = PriorityCategory::equipment;
    } else {
        for (const Ingredient& line : spec.recipe)
            if (std::ranges::any_of(line.goods, [](Good g) { return isFood(g); }))
                category = PriorityCategory::food;
    }
    const double weight = om::weight(sim.state.priority(category)) * om::weight(b.priority);
    for (const Ingredient& line : spec.recipe) {
        if (line.goods.empty()) continue;
        std::int64_t cap = barracks ? Barracks::inputCap(sim, b, line.goods.front()) : spec.inputCapacity;
        // The wall materials a masonry's workers hold still lie in its inputs but are spoken for.
        if (b.type == BuildingType::masonry) cap += StaffSystem::wallMaterialsOut(sim, b, line.goods);
        const std::int64_t missing = stillMissing(sim, b, line.goods, cap, ItemSlot::input, true);
        if (missing <= 0) continue;
        const double score = workplaceBaseScore * weight +
                             (unitsIn(sim, b, StockList::input, line.goods) == 0 ? emptySlotBonus : 0);
        for (const Good good : line.goods) {
            const std::int64_t n = requestable(sim, b, good, line.goods, cap, missing);
            if (n > 0) into.push_back({b.id, good, n, score, category, line.goods, cap});
        }
    }
}

} // namespace

std::int64_t stillMissing(const Simulation& sim, const Building& building, std::span<const Good> pool,
                          std::int64_t cap, ItemSlot slot, bool inFlight) {
    const std::int64_t scaled = cap * Goods::scale(pool);
    const std::int64_t have = unitsIn(sim, building, stockListOf(slot), pool);
    const std::int64_t coming = unitsIn(sim, building, StockList::incoming, pool);
    const std::int64_t buffer = building.type == BuildingType::masonry
                                    ? BuildingCatalog::spec(BuildingType::masonry).inputCapacity
                                    : scaled;
    const std::int64_t extra = slot == ItemSlot::input && inFlight ? buffer / 2 : 0;
    return scaled + extra - have - coming;
}

std::int64_t requestable(const Simulation& sim, const Building& building, Good good,
                         std::span<const Good> pool, std::int64_t cap, std::int64_t missing) {
    std::int64_t count = missing / Goods::weight(good, pool);
    if (good == Good::cider && contains(pool, Good::beer))
        count = std::min(count, cap - countIn(sim, building, StockList::input, Good::cider) -
                                    countIn(sim, building, StockList::incoming, Good::cider));
    return count;
}

namespace {

// The open demands of one building, in the order the list is built in.
void buildingRequests(const Simulation& sim, const Building& b, std::vector<Request>& list) {
    const ConstructionState* site = b.construction ? &*b.construction : b.upgrade ? &*b.upgrade : nullptr;
    if (site && (site->isBlueprint || site->isPaused())) return;
    if (site) siteRequests(sim, b, *site, !b.construction, list);

    switch (b.type) {
    case BuildingType::ostrelHall:
        hallRequests(sim, b, list);
        break;
    case BuildingType::ostrelwardKeep:
        if (!b.construction) KeepSystem::requests(sim, b, list);
        break;
    case BuildingType::tradePost:
        if (!b.construction) TradeSystem::requests(sim, b, list);
        break;
    default:
        if (!b.construction && !b.spec().recipe.empty() && !b.isWorkStopped())
            workplaceRequests(sim, b, list);
        break;
    }
}

// `demand.unsorted` into `demand.requests`, urgent first, sorted through a list of positions, the earlier
// first among equals, as a stable sort would.
void sortRequests(DemandList& demand) {
    const std::vector<Request>& list = demand.unsorted;
    std::vector<std::uint32_t>& order = demand.order;
    order.resize(list.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        order[k] = static_cast<std::uint32_t>(k);
    std::ranges::sort(order, [&](std::uint32_t i, std::uint32_t j) {
        const Request& x = list[i];
        const Request& y = list[j];
        if (x.score != y.score) return x.score > y.score;
        if (x.building != y.building) return x.building < y.building;
        if (x.good != y.good) return sortIndex(x.good) < sortIndex(y.good);
        return i < j;
    });
    demand.requests.clear();
    for (const std::uint32_t k : order)
        demand.requests.push_back(list[k]);
}

} // namespace

void collectRequests(const Simulation& sim, DemandList& demand) {
    demand.unsorted.clear();
    for (const std::int64_t id : sim.state.buildings.liveIds())
        buildingRequests(sim, *sim.state.buildings.find(id), demand.unsorted);
    sortRequests(demand);
}

std::vector<Request> requests(const Simulation& sim, const Building& building) {
    DemandList list;
    buildingRequests(sim, building, list.unsorted);
    sortRequests(list);
    return std::move(list.requests);
}

std::vector<Request> requests(const Simulation& sim) {
    DemandList list;
    collectRequests(sim, list);
    return std::move(list.requests);
}

} // namespace om::EconomySystem
