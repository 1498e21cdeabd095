// Removing roads and flags: a road with its carriers, a flag (merging the two roads of a waypost),
// orphaned flags, and the flag removals that waited for their goods to leave.
#include "OstrelCore/Simulation/Simulation.hpp"

#include "OstrelCore/Roads/RoadNetwork/Logistics.hpp"

#include <algorithm>

namespace om {

namespace {

constexpr std::string_view buildingFlagText = "A building flag can only be removed with its building";

void eraseAll(std::vector<std::int64_t>& ids, std::int64_t id) { std::erase(ids, id); }

} // namespace

void Simulation::removeSegment(std::int64_t segmentID) {
    const RoadSegment* found = state.segments.find(segmentID);
    if (!found) return;
    const std::vector<std::int64_t> carriers = found->carriers;
    for (const std::int64_t carrier : carriers)
        releaseCarrier(carrier, std::nullopt);

    const RoadSegment road = *state.segments.find(segmentID);
    for (const Tile& t : road.interior())
        if (const auto i = state.tileIndex(t)) state.roadAt[*i] = 0;
    for (const std::int64_t end : {road.a, road.b})
        state.nodes.modify(end, [&](RoadNode& flag) { eraseAll(flag.segments, segmentID); });
    state.segments.remove(segmentID);
    removeNodeIfOrphan(road.a);
    removeNodeIfOrphan(road.b);
    topologyChanged();
}

void Simulation::removeNodeIfOrphan(std::int64_t flag) {
    const RoadNode* node = state.nodes.find(flag);
    if (!node || !node->segments.empty() || !node->items.empty() || node->building || node->incoming != 0)
        return;
    if (isTradeFlag(flag)) return;
    if (const auto i = state.tileIndex(node->tile)) state.nodeAt[*i] = 0;
    state.nodes.remove(flag);
    topologyChanged();
}

std::optional<RoadError> Simulation::removeNode(std::int64_t flag) {
    const RoadNode* found = state.nodes.find(flag);
    if (!found) return std::nullopt;
    if (found->building) return RoadError::notRemovable(std::string(buildingFlagText));
    const bool pending = found->removalPending.value_or(false);

    // Nothing changes until the flag is known to go: a flag whose removal waits is asked again every
    // tick, and is read where it lies.
    bool busy = false;
    for (const std::int64_t s : found->segments) {
        const RoadSegment* road = state.segments.find(s);
        if (!road) continue;
        for (const std::int64_t c : road->carriers) {
            const Worker* carrier = state.workers.find(c);
            if (carrier && (carrier->carrying || carrier->pendingItem)) busy = true;
        }
    }
    if (state.donkeys) {
        for (const PackDonkey& donkey : *state.donkeys) {
            if (!donkey.load.empty() && std::find(found->segments.begin(), found->segments.end(),
                                                  donkey.segment) != found->segments.end())
                busy = true;
        }
    }

    if (!found->items.empty() || found->incoming > 0) {
        if (pending) return std::nullopt;
        state.nodes.modify(flag, [](RoadNode& n) { n.removalPending = true; });
        topologyChanged();
        return std::nullopt;
    }
    if (busy && pending) return std::nullopt;
    const RoadNode node = *found;

    // A waypost between two different flags: its two roads become one that keeps the first's id.
    if (node.segments.size() == 2) {
        const std::int64_t id1 = node.segments[0];
        const std::int64_t id2 = node.segments[1];
        const RoadSegment* s1 = state.segments.find(id1);
        const RoadSegment* s2 = state.segments.find(id2);
        if (s1 && s2 && s1->other(flag) != s2->other(flag) && !s1->isWaterway() && !s2->isWaterway()) {
            const std::int64_t o1 = s1->other(flag);
            const std::int64_t o2 = s2->other(flag);
            const std::vector<std::int64_t> secondCarriers = s2->carriers;
            for (const std::int64_t carrier : secondCarriers)
                releaseCarrier(carrier, std::nullopt);

            const RoadSegment first = *state.segments.find(id1);
            const RoadSegment second = *state.segments.find(id2);
            RoadSegment joined = first;
            joined.a = o1;
            joined.b = o2;
            joined.tiles = first.tilesFrom(o1);
            const std::vector<Tile> rest = second.tilesFrom(flag);
            joined.tiles.insert(joined.tiles.end(), rest.begin() + 1, rest.end());
            joined.level = std::min(first.level, second.level);
            if (joined.level == RoadLevel::highRoad && joined.length() > Logistics::maxHighRoadLength)
                joined.level = RoadLevel::paved;
            joined.oneWayFrom.reset();
            if (first.oneWayFrom == o1 && second.oneWayFrom == flag)
                joined.oneWayFrom = o1;
            else if (first.oneWayFrom == flag && second.oneWayFrom == o2)
                joined.oneWayFrom = o2;
            const WorkPriority priority = std::max(first.workPriority(), second.workPriority());
            joined.workPrioritySetting =
                priority == WorkPriority::normal ? std::nullopt : std::optional<WorkPriority>(priority);

            state.segments.set(id1, joined);
            state.segments.remove(id2);
            for (const Tile& t : state.segments.find(id1)->interior())
                if (const auto i = state.tileIndex(t)) state.roadAt[*i] = static_cast<std::int32_t>(id1);
            state.nodes.modify(o2, [&](RoadNode& far) {
                const auto listed = std::find(far.segments.begin(), far.segments.end(), id2);
                if (listed != far.segments.end()) *listed = id1;
            });
            if (const auto i = state.tileIndex(node.tile)) state.nodeAt[*i] = 0;
            state.nodes.remove(flag);
            // The flag is gone, so it can no longer be one of the realm's trade flags.
            if (state.trade) eraseAll(state.trade->flags, flag);
            topologyChanged();
            return std::nullopt;
        }
    }

    for (const std::int64_t s : node.segments)
        removeSegment(s);
    if (state.trade) eraseAll(state.trade->flags, flag);
    removeNodeIfOrphan(flag);
    return std::nullopt;
}

void Simulation::finishFlagRemovals() {
    const auto due = [&](std::int64_t id) {
        const RoadNode* node = state.nodes.find(id);
        return node && node->removalPending.value_or(false) && node->items.empty() && node->incoming == 0;
    };
    // Only a removal changes what is due: without a flag due now the walk would remove nothing.
    if (std::ranges::none_of(state.nodes.liveIds(), due)) return;
    // The flags that lived when the walk began, in ascending order: each next one is found again in the
    // live list, as removals change it, and those removed on the way are passed over.
    const std::int64_t lastAtStart = state.nodes.liveIds().back();
    for (std::int64_t id = 0;;) {
        const std::vector<std::int64_t>& live = state.nodes.liveIds();
        const auto next = std::upper_bound(live.begin(), live.end(), id);
        if (next == live.end() || *next > lastAtStart) break;
        id = *next;
        if (due(id)) removeNode(id);
    }
}

void Simulation::adoptFlag(std::int64_t flag, std::int64_t building) {
    bool wasPending = false;
    state.nodes.modify(flag, [&](RoadNode& node) {
        node.building = building;
        wasPending = node.removalPending.value_or(false);
        node.removalPending.reset();
    });
    // A pending flag was closed to goods; it routes again now.
    if (wasPending) topologyChanged();
}

} // namespace om
