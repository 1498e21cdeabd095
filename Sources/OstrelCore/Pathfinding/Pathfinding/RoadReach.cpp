// The flood of a road reach and the answers the road searches read from it.
#include "OstrelCore/Pathfinding/Pathfinding/RoadReach.hpp"

#include "OstrelCore/Pathfinding/Pathfinding/TerrainPathfinder.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>
#include <optional>

namespace om {

namespace {

RoadReach& reachOf(TerrainPathfinder& pathfinder) {
    if (!pathfinder.reach) pathfinder.reach = std::make_unique<RoadReach>();
    return *pathfinder.reach;
}

} // namespace

RoadReach::Scope::Scope(TerrainPathfinder& pathfinder, Tile from, std::int64_t maxLength)
    : reach(reachOf(pathfinder)), outer{reach.armed, reach.start, reach.length} {
    reach.armed = true;
    reach.flooded = false;
    reach.start = from;
    reach.length = maxLength;
}

RoadReach::Scope::~Scope() {
    // An enclosing scope gets its reach back, flooded afresh.
    reach.armed = outer.armed;
    reach.flooded = false;
    reach.start = outer.start;
    reach.length = outer.length;
}

void RoadReach::Scope::forget() { reach.flooded = false; }

void RoadReach::flood(const Simulation& sim) {
    if (flooded) return;
    flooded = true;
    const Terrain& terrain = sim.state.terrain;
    const auto n = static_cast<std::size_t>(terrain.width * terrain.height);
    if (stamp.size() != n) {
        stamp.assign(n, 0);
        steps.assign(n, 0);
        height.assign(n, 0.0);
        gen = 0;
    }
    if (++gen == 0) {
        std::fill(stamp.begin(), stamp.end(), 0u);
        gen = 1;
    }
    queue.clear();
    if (!terrain.contains(start)) return;

    const auto look = [&](std::int64_t index, Tile t, std::int32_t distance) {
        const auto i = static_cast<std::size_t>(index);
        stamp[i] = gen;
        height[i] = terrain.elevation(t.center());
        steps[i] = sim.isRoadFree(t, std::nullopt) ? distance : blocked;
    };
    const std::int64_t first = terrain.index(start);
    look(first, start, 0);
    startFree = steps[static_cast<std::size_t>(first)] == 0;
    steps[static_cast<std::size_t>(first)] = 0; // the start is searched from whatever stands on it
    queue.push_back(first);
    // Breadth first, so each free tile gets its fewest steps; a tile as far as the length is looked
    // at but not searched from, as a road search never expands it.
    for (std::size_t k = 0; k < queue.size(); ++k) {
        const std::int64_t u = queue[k];
        const std::int32_t d = steps[static_cast<std::size_t>(u)];
        if (d >= length) continue;
        for (const Tile& vt : terrain.tile(u).neighbors()) {
            if (!terrain.contains(vt)) continue;
            const std::int64_t v = terrain.index(vt);
            if (stamp[static_cast<std::size_t>(v)] == gen) continue;
            look(v, vt, d + 1);
            if (steps[static_cast<std::size_t>(v)] != blocked) queue.push_back(v);
        }
    }
}

bool RoadReach::isRoadFree(const Simulation& sim, std::int64_t index, Tile t) const {
    const auto i = static_cast<std::size_t>(index);
    if (stamp[i] != gen) return sim.isRoadFree(t, std::nullopt);
    return t == start ? startFree : steps[i] != blocked;
}

double RoadReach::elevation(const Simulation& sim, std::int64_t index, Tile t) const {
    const auto i = static_cast<std::size_t>(index);
    if (stamp[i] != gen) return sim.state.terrain.elevation(t.center());
    return height[i];
}

bool RoadReach::mayReach(const Simulation& sim, Tile goal) const {
    const Terrain& terrain = sim.state.terrain;
    for (const Tile& n : goal.neighbors()) {
        if (!terrain.contains(n)) continue;
        const auto i = static_cast<std::size_t>(terrain.index(n));
        if (stamp[i] == gen && steps[i] != blocked && steps[i] < length) return true;
    }
    return false;
}

} // namespace om
