// Waterways on the map: which water tiles a waterway may cross, and laying one between two shore
// flags as a single segment rowed by a skiff.
#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>

namespace om {
namespace {

// The most steps of water one waterway may span.
constexpr std::int64_t maxWaterwaySteps = 17;

} // namespace

bool Simulation::isWaterwayFree(Tile t) const {
    const auto i = state.tileIndex(t);
    return i && isOwned(t) && isWater(state.terrain.biome[*i]) && state.nodeAt[*i] == 0 &&
           state.roadAt[*i] == 0;
}

std::variant<std::vector<std::int64_t>, RoadError> Simulation::buildWaterway(const std::vector<Tile>& path) {
    bool across = path.size() >= 3;
    for (std::size_t k = 1; across && k < path.size(); ++k)
        across = path[k].hexDistance(path[k - 1]) == 1;
    if (across) {
        // A path that comes back to a tile it left would tie a flag to itself.
        std::vector<Tile> sorted = path;
        std::sort(sorted.begin(), sorted.end());
        across = std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
    }
    if (!across) return RoadError::waterway("A waterway needs a path across the water");

    for (const Tile& end : {path.front(), path.back()}) {
        const auto i = state.tileIndex(end);
        if (!i || isWater(state.terrain.biome[*i]) || !isOwned(end) || !canAnchorRoad(end))
            return RoadError::waterway("A waterway must start and end on your shore");
    }
    for (std::size_t k = 1; k + 1 < path.size(); ++k)
        if (!isWaterwayFree(path[k]))
            return RoadError::waterway("Waterways cross open water on your own land");
    if (static_cast<std::int64_t>(path.size()) - 1 > maxWaterwaySteps)
        return RoadError::waterway("That waterway is too long — 17 tiles of water at most");

    for (const Tile& end : {path.front(), path.back()})
        if (!ensureNode(end)) createNode(end);
    std::vector<std::int64_t> ids = addSegments(path, true);
    topologyChanged();
    return ids;
}

} // namespace om
