// Fresh output sent straight to its nearest consumer the moment it is made, and output handed to a
// consumer that shares the producer's flag.
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/EconomySystem/EconomySystem.hpp"
#include "OstrelCore/Systems/EconomySystem/PantryReserve.hpp"

#include <cmath>

namespace om::EconomySystem {

bool directHaul(Simulation& sim, std::int64_t itemId, std::int64_t from, bool sameFlagOnly) {
    WorldState& state = sim.state;
    const Building* source = state.buildings.find(from);
    const Item* item = state.items.find(itemId);
    if (!source || !item) return false;
    const std::int64_t reserve = PantryReserve::level(sim);
    const std::int64_t sourceFlag = source->flagNode;
    const Tile sourceTile = source->tile;

    // The best consumer so far: on the source's flag first, then nearer in tiles, then the lower id.
    const Request* best = nullptr;
    bool bestOnFlag = false;
    std::int64_t bestDistance = 0;
    // Nothing below changes the demand list until the item is assigned.
    collectRequests(sim, sim.caches.haulDemand);
    for (const Request& request : sim.caches.haulDemand.requests) {
        if (request.good != item->good || request.building == from ||
            request.category == PriorityCategory::construction)
            continue;
        const Building* consumer = state.buildings.find(request.building);
        if (!consumer || consumer->spec().isStorage || consumer->isHeldByEnemy()) continue;
        if (!consumer->spec().acceptsInput(item->good)) continue;
        if (reserve > 0 && PantryReserve::applies(request, *consumer) &&
            PantryReserve::freeHalves(sim) < 2 * reserve)
            continue;
        const bool onFlag = consumer->flagNode == sourceFlag;
        if (sameFlagOnly
                ? !onFlag
                : !std::isfinite(sim.caches.router.distance(sourceFlag, consumer->flagNode, sim, false)))
            continue;
        const std::int64_t distance = consumer->tile.distanceSquared(sourceTile);
        const bool better =
            !best || (onFlag && !bestOnFlag) ||
            (onFlag == bestOnFlag &&
             (distance < bestDistance || (distance == bestDistance && request.building < best->building)));
        if (better) {
            best = &request;
            bestOnFlag = onFlag;
            bestDistance = distance;
        }
    }
    if (!best) return false;
    if (item->destination)
        sim.unassign(itemId, "A consumer on the same flag has room — not storing after all");
    sim.assign(itemId, best->building, "Fresh output for nearest available consumer",
               std::llround(best->score), 0);
    return true;
}

bool claimSharedFlag(Simulation& sim, const Building& building) {
    if (building.outputs.empty() || sim.flagSharers(building.flagNode, building.id).empty()) return false;
    const std::int64_t id = building.id;
    const std::vector<std::int64_t> outputs = building.outputs;
    bool claimed = false;
    for (const std::int64_t itemId : outputs) {
        const Item* item = sim.state.items.find(itemId);
        if (!item || item->claimedBy) continue;
        const Building* destination =
            item->destination ? sim.state.buildings.find(*item->destination) : nullptr;
        if (item->destination && destination && !destination->spec().isStorage) continue;
        if (directHaul(sim, itemId, id, true)) claimed = true;
    }
    return claimed;
}

} // namespace om::EconomySystem
