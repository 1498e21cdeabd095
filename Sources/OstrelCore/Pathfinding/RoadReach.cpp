// The flood of a road reach and the answers the road searches read from it.
#include "OstrelCore/Pathfinding/RoadReach.hpp"

#include "OstrelCore/Pathfinding/TerrainPathfinder.hpp"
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

std::optional<std::size_t> RoadReach::slot(Tile t) const {
    if (t.x < left || t.x >= left + columns || t.y < top || t.y >= top + rows) return std::nullopt;
    return static_cast<std::size_t>((t.y - top) * columns + (t.x - left));
}

void RoadReach::flood(const Simulation& sim) {
    if (flooded) return;
    flooded = true;
    const Terrain& terrain = sim.state.terrain;
    // Each step moves at most one row and one column, so the flood stays in the square of the length
    // (one more for the tiles looked at next to its edge) around the start, cut to the map.
    const std::int64_t reachOut = std::clamp<std::int64_t>(length, 0, terrain.width + terrain.height) + 1;
    left = std::max<std::int64_t>(0, start.x - reachOut);
    top = std::max<std::int64_t>(0, start.y - reachOut);
    columns = std::max<std::int64_t>(0, std::min(terrain.width, start.x + reachOut + 1) - left);
    rows = std::max<std::int64_t>(0, std::min(terrain.height, start.y + reachOut + 1) - top);
    const auto n = static_cast<std::size_t>(columns * rows);
    if (stamp.size() < n) {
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

    const auto look = [&](std::size_t i, Tile t, std::int32_t distance) {
        stamp[i] = gen;
        height[i] = terrain.elevation(t.center());
        steps[i] = sim.isRoadFree(t) ? distance : blocked;
    };
    const std::size_t first = *slot(start);
    look(first, start, 0);
    startFree = steps[first] == 0;
    steps[first] = 0; // the start is searched from whatever stands on it
    queue.push_back(start);
    // Breadth first, so each free tile gets its fewest steps; a tile as far as the length is looked
    // at but not searched from, as a road search never expands it.
    for (std::size_t k = 0; k < queue.size(); ++k) {
        const Tile u = queue[k];
        const std::int32_t d = steps[*slot(u)];
        if (d >= length) continue;
        for (const Tile& vt : u.neighbors()) {
            if (!terrain.contains(vt)) continue;
            const std::size_t v = *slot(vt);
            if (stamp[v] == gen) continue;
            look(v, vt, d + 1);
            if (steps[v] != blocked) queue.push_back(vt);
        }
    }
}

bool RoadReach::isRoadFree(const Simulation& sim, Tile t) const {
    const auto i = slot(t);
    if (!i || stamp[*i] != gen) return sim.isRoadFree(t);
    return t == start ? startFree : steps[*i] != blocked;
}

double RoadReach::elevation(const Simulation& sim, Tile t) const {
    const auto i = slot(t);
    if (!i || stamp[*i] != gen) return sim.state.terrain.elevation(t.center());
    return height[*i];
}

bool RoadReach::mayReach(const Simulation& sim, Tile goal) const {
    for (const Tile& n : goal.neighbors()) {
        if (!sim.state.terrain.contains(n)) continue;
        const auto i = slot(n);
        if (i && stamp[*i] == gen && steps[*i] != blocked && steps[*i] < length) return true;
    }
    return false;
}

} // namespace om
