// The road graph's version, the lookups that find a flag, road or building on a tile, and the
// walking points along a chain of flags.
#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>

namespace om {

namespace {

std::optional<std::int64_t> gridID(const WorldState& state, const std::vector<std::int32_t>& grid, Tile at) {
    const auto i = state.tileIndex(at);
    if (!i || *i >= grid.size() || grid[*i] == 0) return std::nullopt;
    return grid[*i];
}

} // namespace

void Simulation::topologyChanged() {
    state.topologyVersion += 1;
    state.routeCheckDue = true;
    noteRouteCosts();
}

void Simulation::noteRouteCosts() {
    if (!state.routeCosts) state.routeCosts.emplace();
    RoadRouter::noteCosts(state, *state.routeCosts);
}

std::optional<std::int64_t> Simulation::nodeID(Tile at) const { return gridID(state, state.nodeAt, at); }

std::optional<std::int64_t> Simulation::segmentID(Tile at) const { return gridID(state, state.roadAt, at); }

std::optional<std::int64_t> Simulation::buildingID(Tile at) const {
    return gridID(state, state.buildingAt, at);
}

bool Simulation::isOwned(Tile t) const {
    const auto i = state.tileIndex(t);
    return i && *i < state.owned.size() && state.owned[*i];
}

std::vector<Vec2> Simulation::tilePath(const std::vector<std::int64_t>& alongNodes) const {
    std::vector<Vec2> points;
    if (alongNodes.empty()) return points;
    if (alongNodes.size() == 1) {
        if (const RoadNode* node = state.nodes.find(alongNodes.front()))
            points.push_back(node->tile.center());
        return points;
    }
    for (std::size_t i = 0; i + 1 < alongNodes.size(); ++i) {
        const std::int64_t from = alongNodes[i];
        const std::int64_t to = alongNodes[i + 1];
        const RoadNode* node = state.nodes.find(from);
        if (!node) continue;
        const RoadSegment* road = nullptr;
        for (const std::int64_t s : node->segments) {
            const RoadSegment* candidate = state.segments.find(s);
            if (candidate && candidate->other(from) == to) {
                road = candidate;
                break;
            }
        }
        if (!road) continue;
        for (std::size_t k = 0; k < road->tiles.size(); ++k) {
            if (k == 0 && !points.empty()) continue;
            points.push_back(road->tileFrom(from, k).center());
        }
    }
    return points;
}

std::vector<std::int64_t> Simulation::roadSegments(std::int64_t atNode) const {
    std::vector<std::int64_t> ids;
    const RoadNode* node = state.nodes.find(atNode);
    if (!node) return ids;
    for (const std::int64_t s : node->segments)
        if (state.segments.contains(s)) ids.push_back(s);
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace om
