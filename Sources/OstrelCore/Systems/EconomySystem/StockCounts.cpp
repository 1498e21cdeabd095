// Stock counts: each building's lists counted once per dispatch and kept up to date by its assignments.
#include "OstrelCore/Systems/EconomySystem/StockCounts.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace om {

namespace {

template <class B>
auto& listOf(B& building, StockList list) {
    switch (list) {
    case StockList::input:
        return building.inputs;
    case StockList::output:
        return building.outputs;
    case StockList::storage:
        return building.storage;
    case StockList::incoming:
        break;
    }
    return building.incoming;
}

StockCounts::ByGood countList(const Simulation& sim, const std::vector<std::int64_t>& items) {
    StockCounts::ByGood counts{};
    for (const std::int64_t id : items)
        if (const Item* item = sim.state.items.find(id)) counts[static_cast<std::size_t>(item->good)] += 1;
    return counts;
}

} // namespace

const std::vector<std::int64_t>& itemList(const Building& building, StockList list) {
    return listOf(building, list);
}
std::vector<std::int64_t>& itemList(Building& building, StockList list) { return listOf(building, list); }

void StockCounts::open(std::int64_t buildingIds) {
    at_.assign(static_cast<std::size_t>(std::max<std::int64_t>(buildingIds, 0)), 0);
    lists_.clear();
    lists_.reserve(at_.size()); // answers stay where they are while the dispatch runs
    open_ = true;
}

StockCounts::Lists StockCounts::count(const Simulation& sim, const Building& building) {
    Lists counts;
    for (const StockList list :
         {StockList::input, StockList::output, StockList::storage, StockList::incoming})
        counts[list] = countList(sim, itemList(building, list));
    return counts;
}

const StockCounts::Lists* StockCounts::of(const Simulation& sim, const Building& building) {
    if (!open_ || building.id < 0 || building.id >= static_cast<std::int64_t>(at_.size())) return nullptr;
    std::uint32_t& at = at_[static_cast<std::size_t>(building.id)];
    if (at == 0) {
        lists_.push_back(count(sim, building));
        at = static_cast<std::uint32_t>(lists_.size());
    } else if (verify && !(count(sim, building).byList == lists_[at - 1].byList)) {
        throw std::logic_error("Stock counts of building #" + std::to_string(building.id) +
                               " differ from its lists");
    }
    return &lists_[at - 1];
}

void StockCounts::moved(std::int64_t building, StockList list, Good good, std::int64_t delta) {
    if (!open_ || building < 0 || building >= static_cast<std::int64_t>(at_.size())) return;
    if (const std::uint32_t at = at_[static_cast<std::size_t>(building)])
        lists_[at - 1][list][static_cast<std::size_t>(good)] += delta;
}

namespace {

// The open counts of a storehouse or the hall; null for other buildings, whose few goods are read faster
// from their lists than counted in all four.
const StockCounts::Lists* storeCounts(const Simulation& sim, const Building& building) {
    return building.spec().isStorage ? sim.caches.stockCounts.of(sim, building) : nullptr;
}

} // namespace

StockCounts::ByGood countsIn(const Simulation& sim, const Building& building, StockList list) {
    if (const StockCounts::Lists* counted = storeCounts(sim, building)) return (*counted)[list];
    return countList(sim, itemList(building, list));
}

std::int64_t countIn(const Simulation& sim, const Building& building, StockList list, Good good) {
    if (const StockCounts::Lists* counted = storeCounts(sim, building))
        return (*counted)[list][static_cast<std::size_t>(good)];
    std::int64_t n = 0;
    for (const std::int64_t id : itemList(building, list)) {
        const Item* item = sim.state.items.find(id);
        if (item && item->good == good) n += 1;
    }
    return n;
}

std::int64_t unitsOf(const StockCounts::ByGood& counts, std::span<const Good> pool) {
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < pool.size(); ++i) {
        const Good good = pool[i];
        if (std::find(pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(i), good) !=
            pool.begin() + static_cast<std::ptrdiff_t>(i))
            continue; // a good named twice counts once
        sum += counts[static_cast<std::size_t>(good)] * Goods::weight(good, pool);
    }
    return sum;
}

std::int64_t unitsIn(const Simulation& sim, const Building& building, StockList list,
                     std::span<const Good> pool) {
    if (const StockCounts::Lists* counted = storeCounts(sim, building))
        return unitsOf((*counted)[list], pool);
    return sim.units(itemList(building, list), pool);
}

} // namespace om
