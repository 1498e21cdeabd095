// Stock counts: each storage building's lists counted once and kept up to date at every move.
#include "OstrelCore/Systems/EconomySystem/StockCounts.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace om {

namespace {

constexpr std::array<StockList, 4> allLists{StockList::input, StockList::output, StockList::storage,
                                            StockList::incoming};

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

StockList stockListOf(ItemSlot slot) {
    switch (slot) {
    case ItemSlot::storage:
        return StockList::storage;
    case ItemSlot::output:
        return StockList::output;
    case ItemSlot::input:
        break;
    }
    return StockList::input;
}

StockCounts::Lists StockCounts::count(const Simulation& sim, const Building& building) {
    Lists counts;
    for (const StockList list : allLists)
        counts[list] = countList(sim, itemList(building, list));
    return counts;
}

StockCounts::Entry& StockCounts::recount(const Simulation& sim, const Building& building, Entry& entry) {
    entry.counts = count(sim, building);
    for (const StockList list : allLists)
        entry.lengths[static_cast<std::size_t>(list)] = itemList(building, list).size();
    return entry;
}

const StockCounts::Lists& StockCounts::of(const Simulation& sim, const Building& building) {
    const auto id = static_cast<std::size_t>(std::max<std::int64_t>(building.id, 0));
    if (id >= at_.size()) at_.resize(id + 1, 0);
    std::uint32_t& at = at_[id];
    if (at == 0) {
        entries_.emplace_back();
        at = static_cast<std::uint32_t>(entries_.size());
        return recount(sim, building, entries_.back()).counts;
    }
    Entry& entry = entries_[at - 1];
    bool inStep = true;
    for (const StockList list : allLists)
        inStep = inStep && entry.lengths[static_cast<std::size_t>(list)] == itemList(building, list).size();
    if (verify && (!inStep || !(count(sim, building).byList == entry.counts.byList)))
        throw std::logic_error("Stock counts of building #" + std::to_string(building.id) +
                               " differ from its lists");
    if (!inStep) recount(sim, building, entry);
    return entry.counts;
}

void StockCounts::moved(const Simulation& sim, std::int64_t building, StockList list, std::int64_t item,
                        std::int64_t copies) {
    if (copies == 0 || !kept(building)) return;
    Entry& entry = entries_[at_[static_cast<std::size_t>(building)] - 1];
    const auto k = static_cast<std::size_t>(list);
    entry.lengths[k] = static_cast<std::size_t>(static_cast<std::int64_t>(entry.lengths[k]) + copies);
    if (const Item* it = sim.state.items.find(item))
        entry.counts[list][static_cast<std::size_t>(it->good)] += copies;
}

void StockCounts::dying(const Simulation& sim, const Item& item) {
    const auto forget = [&](std::int64_t building, StockList list) {
        if (!kept(building)) return;
        const Building* b = sim.state.buildings.find(building);
        if (!b) return;
        const auto copies = static_cast<std::int64_t>(std::ranges::count(itemList(*b, list), item.id));
        entries_[at_[static_cast<std::size_t>(building)] - 1]
            .counts[list][static_cast<std::size_t>(item.good)] -= copies;
    };
    if (item.location.isBuilding()) forget(item.location.id, stockListOf(item.location.slot));
    if (item.destination) forget(*item.destination, StockList::incoming);
}

void StockCounts::relisted(const Simulation& sim, const Building& building) {
    if (kept(building.id)) recount(sim, building, entries_[at_[static_cast<std::size_t>(building.id)] - 1]);
}

void listItem(Simulation& sim, Building& building, StockList list, std::int64_t item) {
    itemList(building, list).push_back(item);
    sim.caches.stockCounts.moved(sim, building.id, list, item, 1);
}

std::int64_t unlistItem(Simulation& sim, Building& building, StockList list, std::int64_t item) {
    const auto removed = static_cast<std::int64_t>(std::erase(itemList(building, list), item));
    sim.caches.stockCounts.moved(sim, building.id, list, item, -removed);
    return removed;
}

void unlistItems(Simulation& sim, Building& building, StockList list, std::span<const std::int64_t> items) {
    const auto removed = std::erase_if(itemList(building, list), [&](std::int64_t id) {
        return std::find(items.begin(), items.end(), id) != items.end();
    });
    if (removed > 0) sim.caches.stockCounts.relisted(sim, building);
}

namespace {

// The kept counts of a storehouse or the hall; null for other buildings, whose few goods are read faster
// from their lists than counted in all four.
const StockCounts::Lists* storeCounts(const Simulation& sim, const Building& building) {
    return building.spec().isStorage ? &sim.caches.stockCounts.of(sim, building) : nullptr;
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

std::int64_t storedInRealm(const Simulation& sim, Good good) {
    std::int64_t n = 0;
    for (const std::int64_t id : sim.state.buildings.liveIds()) {
        const Building& b = *sim.state.buildings.find(id);
        if (b.spec().isStorage)
            n += sim.caches.stockCounts.of(sim, b)[StockList::storage][static_cast<std::size_t>(good)];
    }
    return n;
}

} // namespace om
