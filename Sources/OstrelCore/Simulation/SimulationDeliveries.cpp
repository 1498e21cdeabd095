// Deliveries into buildings: whether a building's input pool has room for a good, and the hand-over
// of a good at the building's flag into its inputs or its storage.
#include "OstrelCore/Simulation/InputRoom.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include "OstrelCore/Core/Text/TextInPlace.hpp"
#include "OstrelCore/Economy/Trade/TradeSystem.hpp"
#include "OstrelCore/Systems/Muster/Barracks.hpp"
#include "OstrelCore/Systems/OstrelwardKeep/OstrelwardKeep.hpp"
#include "OstrelCore/Systems/StaffSystem/StaffSystem.hpp"

#include <algorithm>
#include <span>

namespace om {
namespace {

// The pool of interchangeable goods a building measures a good against, with its capacity in units.
struct InputPool {
    std::span<const Good> goods;
    std::int64_t capacity = 0;
};

// The first recipe line of the type that names the good; none when no line does.
const Ingredient* recipeLine(const BuildingSpec& spec, Good good) {
    for (const Ingredient& line : spec.recipe)
        if (contains(line.goods, good)) return &line;
    return nullptr;
}

// Whether the building's input pool for the item stays within capacity with what is inside, what
// carriers bring to its flag and the item; with `countWaiting`, also what waits at its flag to go in.
bool inputRoom(const Simulation& sim, const Item& item, const Building& building, bool countWaiting) {
    const WorldState& state = sim.state;
    if (building.construction) return true;
    if (item.purpose == 1) return true;

    const BuildingSpec& spec = building.spec();
    const Good good = item.good;
    std::span<const Good> single(&item.good, 1);
    InputPool pool;
    switch (building.type) {
    case BuildingType::tradePost:
        pool = {single, TradeSystem::supplyCap};
        break;
    case BuildingType::ostrelwardKeep:
        pool = contains(Goods::meals, good) ? InputPool{Goods::meals, OstrelwardKeep::mealTarget}
                                            : InputPool{Goods::soldiersDrink, OstrelwardKeep::beerTarget};
        break;
    default: {
        const Ingredient* line = recipeLine(spec, good);
        if (!line) return true;
        const std::int64_t capacity = building.type == BuildingType::barracks
                                          ? Barracks::inputCap(sim, building, good)
                                          : spec.inputCapacity;
        pool = {line->goods, capacity};
        break;
    }
    }

    const std::int64_t held = sim.units(building.inputs, pool.goods);
    std::int64_t onTheWay = 0;
    for (const std::int64_t id : building.incoming) {
        if (id == item.id) continue;
        const Item* other = state.items.find(id);
        if (!other || !contains(pool.goods, other->good)) continue;
        if (countWaiting && other->location == ItemLocation::node(building.flagNode)) {
            onTheWay += Goods::weight(other->good, pool.goods);
            continue;
        }
        if (!other->location.isCarried()) continue;
        const Worker* carrier = state.workers.find(other->location.id);
        if (carrier && carrier->targetNode == building.flagNode)
            onTheWay += Goods::weight(other->good, pool.goods);
    }
    const std::int64_t wallOut =
        building.type == BuildingType::masonry ? StaffSystem::wallMaterialsOut(sim, building, pool.goods) : 0;
    const std::int64_t need = held + onTheWay - wallOut + Goods::weight(good, pool.goods);
    return need <= pool.capacity * Goods::scale(pool.goods);
}

} // namespace

bool Simulation::hasInputRoom(const Item& item, const Building& building) const {
    return inputRoom(*this, item, building, false);
}

bool hasRoomToBringIn(const Simulation& sim, const Item& item, const Building& building) {
    return inputRoom(sim, item, building, true);
}

void Simulation::deliverIntoBuilding(std::int64_t item, std::int64_t building) {
    Item* it = state.items.find(item);
    Building* target = state.buildings.find(building);
    if (!it || !target) return;

    if (!hasInputRoom(*it, *target)) {
        putAtNode(item, target->flagNode);
        it->log(state.tick, "Waiting at flag — input buffer is full");
        return;
    }

    // A good handed into another building than its destination (the hall, for goods a settler brings
    // home) no longer goes to its destination: withdraw it there, or that building under-requests.
    if (it->destination && *it->destination != building) {
        if (Building* former = state.buildings.find(*it->destination))
            unlistItem(*this, *former, StockList::incoming, item);
    }
    unlistItem(*this, *target, StockList::incoming, item);

    const BuildingSpec& spec = target->spec();
    const bool intoInputs = target->construction || it->purpose == 1 ||
                            target->type == BuildingType::ostrelwardKeep ||
                            target->type == BuildingType::tradePost || !spec.inputs.empty();
    if (intoInputs) {
        listItem(*this, *target, StockList::input, item);
        it->location = ItemLocation::building(building, ItemSlot::input);
        Text::assign(caches.historyText, "Delivered into ", spec.name, " #", building);
        it->log(state.tick, caches.historyText);
    } else {
        listItem(*this, *target, StockList::storage, item);
        it->location = ItemLocation::building(building, ItemSlot::storage);
        it->destination.reset();
        it->reason.reset();
        it->priorityScore = 0;
        Text::assign(caches.historyText, "Stored in ", spec.name, " #", building);
        it->log(state.tick, caches.historyText);
    }
    it->sinceTick = state.tick;
    it->nextSegment.reset();
    state.counters.deliveries += 1;
}

} // namespace om
