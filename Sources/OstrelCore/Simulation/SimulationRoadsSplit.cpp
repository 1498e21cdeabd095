// Splitting a road at a new flag: the near part keeps the road's id, settings and carriers, the far
// part becomes a new road, and a carrier bound for the far flag is turned back.
#include "OstrelCore/Simulation/Simulation.hpp"

#include "OstrelCore/Systems/CarrierSystem/CarrierSystem.hpp"

#include <algorithm>

namespace om {

std::optional<std::int64_t> Simulation::splitSegment(std::int64_t segmentID, Tile at) {
    const RoadSegment* found = state.segments.find(segmentID);
    if (!found || found->isWaterway()) return std::nullopt;
    const auto it = std::find(found->tiles.begin(), found->tiles.end(), at);
    if (it == found->tiles.end()) return std::nullopt;
    const auto k = static_cast<std::size_t>(it - found->tiles.begin());
    if (k == 0 || k + 1 == found->tiles.size()) return std::nullopt;
    const std::int64_t oldB = found->b;

    // Exchanges across the road end here: the flag a carrier set out from may not stay on its road.
    for (const std::int64_t carrier : std::vector<std::int64_t>(found->carriers))
        if (Worker* worker = state.workers.find(carrier)) CarrierSystem::dropExchange(*this, *worker);

    const std::int64_t node = createNode(at);

    RoadSegment near = *state.segments.find(segmentID);
    std::vector<Tile> farTiles(near.tiles.begin() + static_cast<std::ptrdiff_t>(k), near.tiles.end());
    near.b = node;
    near.tiles.resize(k + 1);

    std::optional<std::int64_t> farOneWay;
    if (near.oneWayFrom) {
        if (*near.oneWayFrom == oldB) {
            near.oneWayFrom = node;
            farOneWay = oldB;
        } else {
            farOneWay = node;
        }
    }

    bool ordered = near.upgradeOrdered.value_or(false);
    if (!ordered && near.paver) {
        const Worker* paver = state.workers.find(*near.paver);
        ordered = paver && paver->pavingSegment == segmentID;
    }
    state.segments.set(segmentID, near);

    const std::int64_t farID = state.segments.insert([&](std::int64_t newID) {
        RoadSegment far;
        far.id = newID;
        far.a = node;
        far.b = oldB;
        far.tiles = std::move(farTiles);
        far.level = near.level;
        far.createdTick = state.tick;
        far.oneWayFrom = farOneWay;
        far.workPrioritySetting = near.workPrioritySetting;
        if (ordered && far.canUpgrade()) far.upgradeOrdered = true;
        return far;
    });
    for (const Tile& t : state.segments.find(farID)->interior())
        if (const auto i = state.tileIndex(t)) state.roadAt[*i] = static_cast<std::int32_t>(farID);

    state.nodes.modify(oldB, [&](RoadNode& flag) {
        const auto listed = std::find(flag.segments.begin(), flag.segments.end(), segmentID);
        if (listed != flag.segments.end()) *listed = farID;
    });
    state.nodes.modify(node, [&](RoadNode& flag) { flag.segments = {segmentID, farID}; });

    // Carriers walking to the far flag for a good turn back: that flag is no longer on their road.
    const RoadSegment nearPart = *state.segments.find(segmentID);
    for (const std::int64_t carrier : nearPart.carriers) {
        const Worker* current = state.workers.find(carrier);
        if (!current || current->phase != WorkerPhase::toPickup || current->targetNode != oldB ||
            !current->pendingItem)
            continue;
        Worker worker = *current;
        state.items.modify(*worker.pendingItem, [&](Item& item) {
            if (item.claimedBy == worker.id) item.claimedBy.reset();
        });
        worker.pendingItem.reset();
        CarrierSystem::goBackToPost(*this, worker, nearPart);
        state.workers.set(worker.id, worker);
    }

    topologyChanged();
    return node;
}

} // namespace om
