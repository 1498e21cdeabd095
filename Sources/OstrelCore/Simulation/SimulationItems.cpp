// Items in motion: creating and consuming goods, setting them down at flags and taking them up,
// giving them destinations and routes, and counting and taking units out of stock lists.
#include "OstrelCore/Simulation/Simulation.hpp"

#include "OstrelCore/Core/Text/TextInPlace.hpp"
#include "OstrelCore/Roads/RoadNetwork/Logistics.hpp"

#include "OstrelCore/Systems/EconomySystem/EconomySystem.hpp"

#include <algorithm>
#include <limits>

namespace om {
std::int64_t Simulation::createItem(Good good, std::optional<std::int64_t> origin, ItemLocation at,
                                    std::optional<ItemSource> source) {
    const std::int64_t tick = state.tick;
    if (ledger) {
        // The source given, else production for goods a building made and unknown for the rest.
        ItemLedger::Entry entry{good, source.value_or(origin ? ItemSource::production : ItemSource::unknown),
                                std::nullopt, false, tick};
        if (origin && *origin > 0) {
            if (const Building* maker = state.buildings.find(*origin)) {
                entry.building = maker->type;
                entry.buildingConstructed = maker->isConstructed();
            }
        }
        ledger->entries.push_back(entry);
    }
    const std::int64_t id = state.items.insert([&](std::int64_t newId) {
        Item item;
        item.id = newId;
        item.good = good;
        item.origin = origin;
        item.createdTick = tick;
        item.sinceTick = tick;
        item.location = at;
        return item;
    });
    if (origin && (!source || *source == ItemSource::production))
        EconomySystem::directHaul(*this, id, *origin, false);
    return id;
}

void Simulation::consumeItem(std::int64_t item, std::string_view) {
    if (const Item* it = state.items.find(item)) {
        if (ledger) ledger->consumed(it->good);
        caches.stockCounts.dying(*this, *it);
    }
    state.items.remove(item);
}

void Simulation::putAtNode(std::int64_t item, std::int64_t node) {
    RoadNode* flag = state.nodes.find(node);
    Item* it = state.items.find(item);
    if (!flag || !it) return;
    it->location = ItemLocation::node(node);
    it->sinceTick = state.tick;
    it->flagSince = state.tick;
    it->claimedBy.reset();
    it->hops += 1;
    it->nextSegment = nextHop(*it, node);
    // Room for a full flag at once, so that the list does not grow again as goods come and go.
    if (flag->items.capacity() < static_cast<std::size_t>(Logistics::nodeCapacity))
        flag->items.reserve(static_cast<std::size_t>(Logistics::nodeCapacity));
    flag->items.push_back(item);
}

void Simulation::removeFromNode(std::int64_t item, std::int64_t node) {
    if (RoadNode* flag = state.nodes.find(node)) std::erase(flag->items, item);
}

void Simulation::setLocation(std::int64_t item, ItemLocation location) {
    if (Item* it = state.items.find(item)) {
        it->location = location;
        it->sinceTick = state.tick;
    }
}

std::optional<std::int64_t> Simulation::nextHop(const Item& item, std::int64_t node) {
    if (!item.destination || *item.destination < 1) return std::nullopt;
    const Building* destination = state.buildings.find(*item.destination);
    if (!destination || destination->flagNode == node) return std::nullopt;
    return caches.router.nextSegment(node, destination->flagNode, *this);
}

void Simulation::assign(std::int64_t item, std::int64_t to, const std::string& reason, std::int64_t score,
                        std::uint8_t purpose) {
    Item* it = state.items.find(item);
    Building* target = state.buildings.find(to);
    if (!it || !target) return;
    if (it->destination) {
        if (Building* former = state.buildings.find(*it->destination))
            unlistItem(*this, *former, StockList::incoming, item);
    }
    it->destination = to;
    it->setReason(reason);
    it->priorityScore = score;
    it->purpose = purpose;
    Text::assign(caches.historyText, "Assigned to ", target->spec().name, " #", to, ": ", reason);
    it->log(state.tick, caches.historyText);
    listItem(*this, *target, StockList::incoming, item);
    if (it->location.isBuilding() && it->location.slot == ItemSlot::storage) {
        const std::int64_t storeId = it->location.id;
        if (Building* store = state.buildings.find(storeId)) {
            unlistItem(*this, *store, StockList::storage, item);
            listItem(*this, *store, StockList::output, item);
            it->location = ItemLocation::building(storeId, ItemSlot::output);
        }
    }
    if (it->location.isNode()) it->nextSegment = nextHop(*it, it->location.id);
}

void Simulation::unassign(std::int64_t item, const std::string& reason) {
    Item* it = state.items.find(item);
    if (!it || !it->destination) return;
    if (Building* destination = state.buildings.find(*it->destination))
        unlistItem(*this, *destination, StockList::incoming, item);
    it->destination.reset();
    it->setReason(reason);
    it->priorityScore = 0;
    it->nextSegment.reset();
    it->log(state.tick, reason);
}

void Simulation::releaseReservation(std::int64_t node) {
    if (RoadNode* flag = state.nodes.find(node))
        flag->incoming = std::max<std::int64_t>(flag->incoming - 1, 0);
}

std::int64_t Simulation::units(const std::vector<std::int64_t>& items, std::span<const Good> goods) const {
    std::int64_t sum = 0;
    for (const std::int64_t id : items) {
        const Item* it = state.items.find(id);
        if (it && contains(goods, it->good)) sum += Goods::weight(it->good, goods);
    }
    return sum;
}

std::optional<std::vector<std::int64_t>> Simulation::takeUnit(std::vector<std::int64_t>& items,
                                                              std::span<const Good> goods) const {
    std::vector<std::int64_t> taken;
    if (!takeUnitInto(items, goods, taken)) return std::nullopt;
    return taken;
}

bool Simulation::takeUnitInto(std::vector<std::int64_t>& items, std::span<const Good> goods,
                              std::vector<std::int64_t>& taken) const {
    taken.clear();
    const std::int64_t scale = Goods::scale(goods);
    const auto inPool = [&](std::int64_t id) {
        const Item* it = state.items.find(id);
        return it && contains(goods, it->good) ? it : nullptr;
    };
    for (auto pos = items.begin(); pos != items.end(); ++pos) {
        const Item* it = inPool(*pos);
        if (it && Goods::weight(it->good, goods) == scale) {
            taken.push_back(*pos);
            items.erase(pos);
            return true;
        }
    }
    for (const std::int64_t id : items) {
        if (static_cast<std::int64_t>(taken.size()) == scale) break;
        if (inPool(id)) taken.push_back(id);
    }
    if (static_cast<std::int64_t>(taken.size()) < scale) {
        taken.clear();
        return false;
    }
    std::erase_if(items,
                  [&](std::int64_t id) { return std::find(taken.begin(), taken.end(), id) != taken.end(); });
    return true;
}

std::optional<std::int64_t> Simulation::supplyNode(const Item& item) const {
    const ItemLocation& at = item.location;
    switch (at.kind) {
    case ItemLocation::Kind::node:
        return at.id;
    case ItemLocation::Kind::carried:
        if (const Worker* worker = state.workers.find(at.id)) return worker->targetNode;
        return std::nullopt;
    case ItemLocation::Kind::packed:
        if (state.donkeys) {
            for (const PackDonkey& donkey : *state.donkeys)
                if (donkey.id == at.id) return donkey.to;
        }
        return std::nullopt;
    case ItemLocation::Kind::building:
        if (const Building* building = state.buildings.find(at.id)) return building->flagNode;
        return std::nullopt;
    }
    return std::nullopt;
}

void Simulation::bringAlong(const std::vector<GoodAmount>& goods, const std::string& text) {
    if (!state.buildings.contains(state.hall)) return;
    const std::int64_t hallId = state.hall;
    for (const GoodAmount& amount : goods) {
        for (std::int64_t unit = 0; unit < amount.count; ++unit) {
            const std::int64_t id =
                createItem(amount.good, std::nullopt, ItemLocation::building(hallId, ItemSlot::storage),
                           ItemSource::founding);
            state.items.modify(id, [&](Item& item) { item.log(state.tick, text); });
            state.buildings.modify(hallId,
                                   [&](Building& hall) { listItem(*this, hall, StockList::storage, id); });
        }
    }
}

std::optional<std::int64_t> Simulation::nearestFlag(Vec2 from) const {
    std::optional<std::int64_t> best;
    double bestDistance = std::numeric_limits<double>::infinity();
    state.nodes.forEach([&](std::int64_t id, const RoadNode& node) {
        if (node.removalPending.value_or(false)) return;
        const double d = from.distance(node.tile.center());
        if (d < bestDistance) {
            bestDistance = d;
            best = id;
        }
    });
    return best;
}

void Simulation::setDownOrLose(std::int64_t item, std::optional<std::int64_t> flag, const std::string& why,
                               const std::string& lostText) {
    const Item* it = state.items.find(item);
    if (!it) return;
    if (flag) {
        putAtNode(item, *flag);
        if (Item* down = state.items.find(item))
            down->log(state.tick, "Set down at node #" + std::to_string(*flag) + ": " + why);
        return;
    }
    if (it->destination) {
        if (Building* destination = state.buildings.find(*it->destination))
            unlistItem(*this, *destination, StockList::incoming, item);
    }
    consumeItem(item, lostText);
    WorldState::Counters::add(state.counters.goodsLost);
}

} // namespace om
