// Moving a building's flag to another tile or onto a neighbour's flag, putting road-less flags back
// before their doors after loading, and the way down from a mine's flag.
#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>
#include <set>

namespace om {

bool Simulation::relocateFlag(std::int64_t of, Tile to, std::optional<std::int64_t> sharing) {
    const Building* building = state.buildings.find(of);
    if (!building) return false;
    const std::int64_t old = building->flagNode;
    const RoadNode* oldNode = state.nodes.find(old);
    if (!oldNode) return false;
    if (!state.terrain.contains(to)) return false;
    const bool shared = !flagSharers(old, of).empty();
    const Tile oldTile = oldNode->tile;

    const auto leaveOld = [&] {
        if (shared) {
            releaseFlag(of);
        } else {
            if (const auto i = state.tileIndex(oldTile)) state.nodeAt[*i] = 0;
            state.nodes.remove(old);
        }
    };
    const auto setFlag = [&](std::int64_t flag) {
        state.buildings.modify(of, [&](Building& b) { b.flagNode = flag; });
    };

    if (sharing) {
        const RoadNode* target = state.nodes.find(*sharing);
        if (*sharing == old || !target || target->tile != to) return false;
        leaveOld();
        setFlag(*sharing);
    } else if (isRoadFree(to)) {
        if (shared) {
            leaveOld();
            const std::int64_t flag = createNode(to);
            state.nodes.modify(flag, [&](RoadNode& node) { node.building = of; });
            setFlag(flag);
        } else {
            if (const auto i = state.tileIndex(oldTile)) state.nodeAt[*i] = 0;
            state.nodes.modify(old, [&](RoadNode& node) {
                node.tile = to;
                node.segments.clear();
                node.building = of;
                node.items.clear();
                node.incoming = 0;
                node.removalPending.reset();
            });
            if (const auto i = state.tileIndex(to)) state.nodeAt[*i] = static_cast<std::int32_t>(old);
        }
    } else {
        if (const auto flag = nodeID(to)) {
            const RoadNode* node = state.nodes.find(*flag);
            if (node && node->building) return false;
        }
        if (const auto road = segmentID(to)) {
            if (const RoadSegment* segment = state.segments.find(*road)) {
                if (segment->upgradeOrdered.value_or(false)) return false;
                if (segment->paver) {
                    const Worker* paver = state.workers.find(*segment->paver);
                    if (paver && paver->pavingSegment == *road) return false;
                }
            }
        }
        if (!nodeID(to) && !segmentID(to)) return false;
        const auto flag = ensureNode(to);
        if (!flag) return false;
        adoptFlag(*flag, of);
        leaveOld();
        setFlag(*flag);
    }
    state.buildings.modify(of, [&](Building& b) { b.flagAt = to; });
    return true;
}

std::int64_t Simulation::moveStubFlagsToDoor() {
    std::int64_t moved = 0;
    for (const std::int64_t id : state.buildings.ids()) {
        const Building* building = state.buildings.find(id);
        if (!building || building->flagAtDoor()) continue;
        const RoadNode* flag = state.nodes.find(building->flagNode);
        if (!flag || flag->building != id || !flag->segments.empty() || !flag->items.empty() ||
            flag->incoming != 0)
            continue;
        if (isSharedFlag(building->flagNode)) continue;
        if (relocateFlag(id, building->tile + om::step(building->facing()), std::nullopt)) ++moved;
    }
    if (moved > 0) topologyChanged();
    return moved;
}

bool Simulation::mineFlagHasWayDown(Tile flag, const std::vector<Tile>& footprint,
                                    std::span<const CornerHeight> moved) const {
    std::set<Tile> seen{flag};
    std::vector<Tile> stack{flag};
    while (!stack.empty()) {
        const Tile t = stack.back();
        stack.pop_back();
        for (const Tile& n : t.neighbors()) {
            if (seen.contains(n) || std::find(footprint.begin(), footprint.end(), n) != footprint.end() ||
                !state.terrain.contains(n))
                continue;
            seen.insert(n);
            if (nodeID(n) || segmentID(n)) return true;
            if (isRoadFree(n, moved)) {
                if (isBuildable(state.terrain.biomeAt(n))) return true;
                stack.push_back(n);
            }
        }
    }
    return false;
}

} // namespace om
