// Laying roads: the tile tests for roads and walkers, planting flags, cutting a drawn path into
// segments, and the checks of a road request.
#include "OstrelCore/Simulation/Simulation.hpp"

#include "OstrelCore/Roads/RoadNetwork/Logistics.hpp"

#include <algorithm>
#include <cmath>

namespace om {

namespace {

bool isStump(const Flora& flora) { return flora.kind == FloraKind::stump; }

// Whether a tile's corner heights differ by at most 1.0; true when it has none.
bool gentle(const InlineList<float, 6>& heights) {
    if (heights.empty()) return true;
    const auto [low, high] = std::minmax_element(heights.begin(), heights.end());
    return static_cast<double>(*high) - static_cast<double>(*low) <= 1.0;
}

} // namespace

bool Simulation::isRoadClimbable(Tile t, std::span<const CornerHeight> moved) const {
    if (moved.empty()) return gentle(state.terrain.heights(t));
    const Terrain& terrain = state.terrain;
    return gentle(terrain.heightsBy(t, [&](std::int64_t i, std::int64_t j) {
        const float h = terrain.corner(i, j);
        const std::int64_t index = std::clamp<std::int64_t>(j, 0, terrain.height) * (terrain.width + 1) +
                                   std::clamp<std::int64_t>(i, 0, terrain.width);
        const auto at = std::find_if(moved.begin(), moved.end(),
                                     [index](const CornerHeight& c) { return c.index == index; });
        return at == moved.end() ? h : at->height;
    }));
}

bool Simulation::isRoadFree(Tile t, std::span<const CornerHeight> moved) const {
    const auto i = state.tileIndex(t);
    if (!i) return false;
    if (!isOwned(t)) return false;
    const Biome biome = state.terrain.biome[*i];
    if (!isBuildable(biome) && !(biome == Biome::mountain && isRoadClimbable(t, moved))) return false;
    if (state.nodeAt[*i] != 0 || state.roadAt[*i] != 0 || state.buildingAt[*i] != 0) return false;
    return !state.flora[*i].blocksConstruction();
}

bool Simulation::isWalkable(std::int64_t index) const {
    const auto i = static_cast<std::size_t>(index);
    const Biome biome = state.terrain.biome[i];
    if (om::isWalkable(biome)) return true;
    return biome == Biome::mountain && (state.nodeAt[i] != 0 || state.roadAt[i] != 0);
}

bool Simulation::isClimbable(std::int64_t index) const {
    if (isWalkable(index)) return true;
    if (state.terrain.biome[static_cast<std::size_t>(index)] != Biome::mountain) return false;
    return gentle(state.terrain.heights(state.terrain.tile(index)));
}

bool Simulation::canAnchorRoad(Tile t) const {
    if (nodeID(t)) return true;
    if (const auto road = segmentID(t)) {
        const RoadSegment* segment = state.segments.find(*road);
        return !(segment && segment->isWaterway());
    }
    return isRoadFree(t);
}

std::int64_t Simulation::roadCarrierCost(const std::vector<Tile>& path) const {
    if (path.empty()) return 0;
    std::int64_t cost = std::max<std::int64_t>(1, (static_cast<std::int64_t>(path.size()) + 4) / 6);
    for (const Tile& end : {path.front(), path.back()}) {
        if (const auto road = segmentID(end))
            if (const RoadSegment* segment = state.segments.find(*road)) cost += segment->carrierSlots();
    }
    return cost;
}

std::int64_t Simulation::createNode(Tile at) {
    const std::int64_t id = state.nodes.insert([&](std::int64_t newID) {
        RoadNode node;
        node.id = newID;
        node.tile = at;
        node.createdTick = state.tick;
        return node;
    });
    if (const auto i = state.tileIndex(at)) {
        state.nodeAt[*i] = static_cast<std::int32_t>(id);
        state.roadAt[*i] = 0;
        if (isStump(state.flora[*i])) plantAt(*i) = Flora::empty;
    }
    topologyChanged();
    return id;
}

std::optional<std::int64_t> Simulation::ensureNode(Tile at) {
    if (const auto flag = nodeID(at)) return flag;
    if (const auto road = segmentID(at)) return splitSegment(*road, at);
    if (isRoadFree(at)) return createNode(at);
    return std::nullopt;
}

std::vector<std::int64_t> Simulation::addSegments(const std::vector<Tile>& along, bool waterway) {
    std::vector<std::int64_t> ids;
    if (along.empty()) return ids;
    const auto total = static_cast<std::int64_t>(along.size()) - 1;
    const std::int64_t pieces =
        waterway
            ? 1
            : std::max<std::int64_t>(
                  1, static_cast<std::int64_t>(std::ceil(static_cast<double>(total) /
                                                         static_cast<double>(Logistics::maxSegmentLength))));
    const auto bound = [&](std::int64_t i) {
        return static_cast<std::int64_t>(
            std::round(static_cast<double>(i) * static_cast<double>(total) / static_cast<double>(pieces)));
    };

    std::int64_t start = nodeID(along.front()).value_or(0);
    for (std::int64_t k = 0; k < pieces; ++k) {
        const std::int64_t from = bound(k);
        const std::int64_t to = bound(k + 1);
        const Tile endTile = along[static_cast<std::size_t>(to)];
        const std::int64_t end = nodeID(endTile) ? *nodeID(endTile) : createNode(endTile);
        const std::int64_t id = state.segments.insert([&](std::int64_t newID) {
            RoadSegment segment;
            segment.id = newID;
            segment.a = start;
            segment.b = end;
            segment.tiles.assign(along.begin() + from, along.begin() + to + 1);
            segment.createdTick = state.tick;
            if (waterway) segment.waterway = true;
            return segment;
        });
        for (std::int64_t j = from + 1; j < to; ++j) {
            if (const auto i = state.tileIndex(along[static_cast<std::size_t>(j)])) {
                state.roadAt[*i] = static_cast<std::int32_t>(id);
                if (isStump(state.flora[*i])) plantAt(*i) = Flora::empty;
            }
        }
        state.nodes.modify(start, [&](RoadNode& node) { node.segments.push_back(id); });
        state.nodes.modify(end, [&](RoadNode& node) { node.segments.push_back(id); });
        ids.push_back(id);
        start = end;
    }
    topologyChanged();
    return ids;
}

std::variant<std::vector<std::int64_t>, RoadError> Simulation::buildRoad(const std::vector<Tile>& path) {
    if (path.size() < 2) return RoadError::tooShort();
    for (std::size_t i = 1; i < path.size(); ++i)
        if (path[i].hexDistance(path[i - 1]) != 1) return RoadError::notContiguous();
    {
        std::vector<Tile> sorted = path;
        std::sort(sorted.begin(), sorted.end());
        if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
            return RoadError::notContiguous();
    }
    const auto interior = std::span<const Tile>(path).subspan(1, path.size() - 2);
    for (const Tile& t : interior) {
        const auto i = state.tileIndex(t);
        if (i && isWater(state.terrain.biome[*i])) return buildWaterway(path);
    }
    for (const Tile& end : {path.front(), path.back()}) {
        if (!isOwned(end)) return RoadError::outsideTerritory(end);
        if (!canAnchorRoad(end)) return RoadError::blocked(end);
    }
    for (const Tile& t : interior) {
        if (!isOwned(t)) return RoadError::outsideTerritory(t);
        if (!isRoadFree(t)) return RoadError::blocked(t);
    }
    if (path.size() == 2) {
        const auto first = nodeID(path[0]);
        const auto second = nodeID(path[1]);
        if (first && second) {
            if (const RoadNode* node = state.nodes.find(*first)) {
                for (const std::int64_t s : node->segments) {
                    const RoadSegment* segment = state.segments.find(s);
                    if (segment && segment->other(*first) == *second && segment->tiles.size() == 2)
                        return RoadError::duplicate();
                }
            }
        }
        const auto roadA = segmentID(path[0]);
        const auto roadB = segmentID(path[1]);
        if (roadA && roadB && *roadA == *roadB) return RoadError::duplicate();
    }
    const auto first = ensureNode(path.front());
    const auto last = ensureNode(path.back());
    if (!first || !last) return RoadError::blocked(path.front());
    return addSegments(path, false);
}

} // namespace om
