// Goods whose way is gone: route checks after the road layout changed, goods bound for stopped or
// jammed buildings, goods that waited too long at a flag, and re-routing them elsewhere.
#include "OstrelCore/Core/Text/TextInPlace.hpp"
#include "OstrelCore/Roads/RoadNetwork/Logistics.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/EconomySystem/EconomySystem.hpp"
#include "OstrelCore/Systems/EconomySystem/EconomyTexts.hpp"

#include <cmath>

namespace om::EconomySystem {
namespace {

using EconomyTexts::nameAndId;

bool finite(double cost) { return std::isfinite(cost); }

} // namespace

void validateRoutes(Simulation& sim) {
    WorldState& state = sim.state;
    // Unassigning and re-routing make and remove no goods and no flags: both live lists stay as they are.
    for (const std::int64_t id : state.items.liveIds()) {
        const Item* item = state.items.find(id);
        if (!item || !item->destination) continue;
        const Building* destination = state.buildings.find(*item->destination);
        if (!destination) {
            sim.unassign(id, "Destination was demolished");
            continue;
        }
        std::optional<std::int64_t> start;
        switch (item->location.kind) {
        case ItemLocation::Kind::node:
            start = item->location.id;
            break;
        case ItemLocation::Kind::building:
            if (const Building* holder = state.buildings.find(item->location.id)) start = holder->flagNode;
            break;
        default:
            continue; // carried or packed: its bearer knows the way
        }
        if (item->claimedBy) continue;
        if (start && *start == destination->flagNode) continue;
        if (start && finite(sim.caches.router.distance(*start, destination->flagNode, sim, false))) continue;
        Text::assign(sim.caches.text, "Route to ", destination->name(), " #", destination->id,
                     " was cut — looking for a new destination");
        sim.unassign(id, sim.caches.text);
    }
    for (const std::int64_t flagId : state.nodes.liveIds()) {
        const RoadNode* flag = state.nodes.find(flagId);
        if (!flag) continue;
        for (const std::int64_t id : flag->items) {
            Item* item = state.items.find(id);
            if (!item || item->claimedBy) continue;
            const std::optional<std::int64_t> hop = sim.nextHop(*item, flagId);
            state.items.find(id)->nextSegment = hop;
        }
    }
}

void unstick(Simulation& sim) {
    // Re-routing gives goods new destinations but makes or consumes none: the live list stays as it is.
    unstick(sim, sim.state.items.liveIds());
}

void unstick(Simulation& sim, std::span<const std::int64_t> goods) {
    WorldState& state = sim.state;
    const std::int64_t now = state.tick;
    for (const std::int64_t id : goods) {
        Item* item = state.items.find(id);
        if (!item || item->claimedBy) continue;
        const Building* destination = item->destination ? state.buildings.find(*item->destination) : nullptr;
        const bool stopped = item->purpose != 1 && destination && destination->isWorkStopped();
        if (!item->location.isNode()) {
            if (stopped && item->location.isBuilding() && item->location.slot == ItemSlot::output)
                sim.unassign(id, nameAndId(*destination) + " is stopped — looking for a new destination");
            continue;
        }
        const std::int64_t flagId = item->location.id;
        if (!item->flagSince) {
            item->flagSince = item->sinceTick;
            if (stopped) reroute(sim, id, flagId, nameAndId(*destination) + " is stopped");
            continue;
        }
        const RoadNode* flag = state.nodes.find(flagId);
        const bool full = flag && static_cast<std::int64_t>(flag->items.size()) >= Logistics::nodeCapacity;
        if (stopped) {
            reroute(sim, id, flagId, nameAndId(*destination) + " is stopped");
        } else if (destination && destination->flagNode == flagId && full &&
                   !sim.hasInputRoom(*item, *destination)) {
            reroute(sim, id, flagId, nameAndId(*destination) + " is full and its flag is jammed");
        } else if (now - *item->flagSince >= flagTimeout) {
            item->flagSince = now;
            reroute(sim, id, flagId, "Waited too long at node #" + std::to_string(flagId));
        }
    }
}

void reroute(Simulation& sim, std::int64_t itemId, std::int64_t atNode, const std::string& why) {
    WorldState& state = sim.state;
    const Item* item = state.items.find(itemId);
    if (!item) return;
    const Good good = item->good;
    const std::optional<std::int64_t> current = item->destination;

    std::optional<std::int64_t> target;
    bool toStore = false;
    double best = RoadRouter::infinity;
    for (const std::int64_t id : state.buildings.liveIds()) {
        const Building* store = state.buildings.find(id);
        if (!store || store->construction || !store->spec().isStorage || store->isHeldByEnemy() ||
            store->policy(good) == StoragePolicy::reject)
            continue;
        const double cost = sim.caches.router.distance(atNode, store->flagNode, sim, false);
        if (!finite(cost)) continue;
        if (cost < best) {
            best = cost;
            target = id;
            toStore = true;
        }
    }
    if (!target) {
        for (const Request& request : requests(sim)) {
            if (request.good != good || request.missing <= 0 ||
                request.category == PriorityCategory::construction || request.building == current)
                continue;
            const Building* consumer = state.buildings.find(request.building);
            if (!consumer || consumer->isHeldByEnemy()) continue;
            if (consumer->flagNode == atNode && !sim.hasInputRoom(*state.items.find(itemId), *consumer))
                continue;
            const double cost = sim.caches.router.distance(atNode, consumer->flagNode, sim, false);
            if (!finite(cost)) continue;
            if (cost < best) {
                best = cost;
                target = request.building;
            }
        }
    }

    if (!target) {
        if (!current) return;
        const Building* destination = state.buildings.find(*current);
        if (!destination || destination->isWorkStopped() || destination->flagNode == atNode) {
            sim.unassign(itemId, why + " — waiting here for somewhere to go");
            if (Item* it = state.items.find(itemId)) it->purpose = 0;
        }
        return;
    }
    if (target == current) return;
    if (current) sim.unassign(itemId, why + " — sent elsewhere");
    const Building& chosen = *state.buildings.find(*target);
    const std::string reason = toStore ? why + " — storing at nearest " + nameAndId(chosen)
                                       : why + " — " + nameAndId(chosen) + " can take it";
    const auto score = static_cast<std::int64_t>(20 * weight(state.priority(PriorityCategory::storage)));
    sim.assign(itemId, *target, reason, score, 0);
}

} // namespace om::EconomySystem
