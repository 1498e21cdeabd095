// The walking and road-planning searches of the terrain pathfinder, sharing generation-stamped
// scratch arrays so that a search touches only the tiles it reaches.
#include "OstrelCore/Pathfinding/TerrainPathfinder.hpp"

#include "OstrelCore/Core/Basics/Vec2.hpp"
#include "OstrelCore/Pathfinding/RoadReach.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/Walls/Walls.hpp"

#include <algorithm>
#include <cmath>

namespace om {

TerrainPathfinder::TerrainPathfinder() = default;
TerrainPathfinder::~TerrainPathfinder() = default;
TerrainPathfinder::TerrainPathfinder(TerrainPathfinder&&) noexcept = default;
TerrainPathfinder& TerrainPathfinder::operator=(TerrainPathfinder&&) noexcept = default;

void TerrainPathfinder::begin(std::int64_t tileCount, std::int64_t start, double priority) {
    const auto n = static_cast<std::size_t>(tileCount);
    if (g.size() != n) {
        g.assign(n, 0.0);
        from.assign(n, -1);
        stamp.assign(n, 0);
        closed.assign(n, 0);
        gen = 1;
    } else {
        ++gen;
        if (gen == 0) {
            std::fill(stamp.begin(), stamp.end(), 0u);
            std::fill(closed.begin(), closed.end(), 0u);
            gen = 1;
        }
    }
    heap.removeAll();
    const auto s = static_cast<std::size_t>(start);
    g[s] = 0.0;
    stamp[s] = gen;
    from[s] = -1;
    heap.push(priority, start);
}

bool TerrainPathfinder::relax(std::int64_t u, std::int64_t v, double cost) {
    const auto i = static_cast<std::size_t>(v);
    if (stamp[i] == gen && g[i] <= cost) return false;
    stamp[i] = gen;
    g[i] = cost;
    from[i] = static_cast<std::int32_t>(u);
    return true;
}

std::optional<std::vector<Tile>> TerrainPathfinder::chainTo(std::int64_t end, std::int64_t width,
                                                            std::int64_t tileCount) const {
    std::vector<Tile> path;
    for (std::int64_t i = end; i != -1; i = from[static_cast<std::size_t>(i)]) {
        if (static_cast<std::int64_t>(path.size()) >= tileCount) return std::nullopt;
        path.emplace_back(i % width, i / width);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

std::optional<std::vector<Tile>> TerrainPathfinder::findPath(const Simulation& sim, Tile start, Tile goal,
                                                             std::int64_t maxExpansions, bool wolves,
                                                             bool climbWalls) {
    const WorldState& state = sim.state;
    const Terrain& terrain = state.terrain;
    if (!terrain.contains(start) || !terrain.contains(goal)) return std::nullopt;
    if (start == goal) return std::vector<Tile>{start};

    const std::int64_t width = terrain.width;
    const std::int64_t tileCount = width * terrain.height;
    const std::int64_t startIndex = terrain.index(start);
    const std::int64_t goalIndex = terrain.index(goal);
    begin(tileCount, startIndex, 0.7 * static_cast<double>(start.hexDistance(goal)));

    std::int64_t expansions = 0;
    while (const auto top = heap.pop()) {
        const std::int64_t u = top->second;
        const auto ui = static_cast<std::size_t>(u);
        if (closed[ui] == gen) continue;
        closed[ui] = gen;
        if (u == goalIndex) return chainTo(goalIndex, width, tileCount);
        if (++expansions > maxExpansions) return std::nullopt;

        const Tile ut = terrain.tile(u);
        const bool uMountain = terrain.biome[ui] == Biome::mountain;
        std::optional<double> uHeight; // the ground height at u's centre, read once when a slope needs it
        for (const Tile& vt : ut.neighbors()) {
            if (!terrain.contains(vt)) continue;
            const std::int64_t v = terrain.index(vt);
            const auto vi = static_cast<std::size_t>(v);
            if (v != goalIndex && v != startIndex) {
                if (wolves ? !sim.isWalkable(v) : !sim.isClimbable(v)) continue;
                if (state.buildingAt[vi] != 0) continue;
                if (!climbWalls && Walls::wallBlocks(sim, v, wolves)) continue;
                if (sim.isForeignSolid(v)) continue;
            }
            if (closed[vi] == gen) continue;
            double step = 1.0;
            if (state.roadAt[vi] != 0 || state.nodeAt[vi] != 0)
                step = 0.7;
            else if (state.flora[vi].kind == FloraKind::tree)
                step = 1.35;
            if (!wolves && (uMountain || terrain.biome[vi] == Biome::mountain)) {
                if (!uHeight) uHeight = terrain.elevation(ut.center());
                const double dz = std::fabs(terrain.elevation(vt.center()) - *uHeight);
                if (dz > 1.0 && !(sim.isWalkable(u) && sim.isWalkable(v))) continue;
                step = step * (dz * 1.2 + 1.0);
            }
            const double ng = step + g[ui];
            if (relax(u, v, ng)) heap.push(ng + 0.7 * static_cast<double>(vt.hexDistance(goal)), v);
        }
    }
    return std::nullopt;
}

std::optional<std::vector<Tile>> TerrainPathfinder::planRoad(const Simulation& sim, Tile start, Tile goal,
                                                             std::int64_t maxLength, bool water) {
    const WorldState& state = sim.state;
    const Terrain& terrain = state.terrain;
    if (!terrain.contains(start) || !terrain.contains(goal) || start == goal) return std::nullopt;
    if (!sim.canAnchorRoad(start) || !sim.canAnchorRoad(goal) || !sim.isOwned(goal)) return std::nullopt;

    RoadReach* const known = !water && reach && reach->serves(start, maxLength) ? reach.get() : nullptr;
    if (known) {
        known->flood(sim);
        if (!known->mayReach(sim, goal)) return std::nullopt;
    }

    const std::int64_t width = terrain.width;
    const std::int64_t tileCount = width * terrain.height;
    const std::int64_t goalIndex = terrain.index(goal);
    begin(tileCount, terrain.index(start), static_cast<double>(start.hexDistance(goal)));
    const auto limit = static_cast<double>(maxLength);

    std::int64_t expanded = 0;
    while (const auto top = heap.pop()) {
        const std::int64_t u = top->second;
        const auto ui = static_cast<std::size_t>(u);
        if (closed[ui] == gen) continue;
        closed[ui] = gen;
        if (u == goalIndex) return chainTo(goalIndex, width, tileCount);
        if (expanded == planBudget) return std::nullopt;
        ++expanded;
        if (g[ui] >= limit) continue;

        const Tile ut = terrain.tile(u);
        const double uHeight = known ? known->elevation(sim, ut) : terrain.elevation(ut.center());
        for (const Tile& vt : ut.neighbors()) {
            if (!terrain.contains(vt)) continue;
            const std::int64_t v = terrain.index(vt);
            if (v != goalIndex) {
                const bool free = water   ? sim.isWaterwayFree(vt)
                                  : known ? known->isRoadFree(sim, vt)
                                          : sim.isRoadFree(vt);
                if (!free) continue;
            }
            if (closed[static_cast<std::size_t>(v)] == gen) continue;
            const double vHeight = known ? known->elevation(sim, vt) : terrain.elevation(vt.center());
            const double dz = std::fabs(vHeight - uHeight);
            const double ng = (g[ui] + 1.0) + 0.8 * dz;
            if (relax(u, v, ng)) heap.push(ng + static_cast<double>(vt.hexDistance(goal)), v);
        }
    }
    return std::nullopt;
}

std::vector<std::vector<Tile>>
TerrainPathfinder::planJoins(const Simulation& sim, Tile start, std::int64_t maxLength, std::int64_t limit,
                             const std::function<std::optional<double>(const Tile&)>& join) {
    const WorldState& state = sim.state;
    const Terrain& terrain = state.terrain;
    if (!terrain.contains(start) || limit <= 0) return {};

    struct End {
        double cost;
        Tile tile;
        std::int64_t prev;
    };
    // Lexicographic order of (cost, row, column).
    const auto before = [](double cost, const Tile& t, const End& e) {
        if (cost != e.cost) return cost < e.cost;
        if (t.y != e.tile.y) return t.y < e.tile.y;
        return t.x < e.tile.x;
    };

    RoadReach* const known = reach && reach->serves(start, maxLength) ? reach.get() : nullptr;
    if (known) known->flood(sim);

    const std::int64_t width = terrain.width;
    const std::int64_t tileCount = width * terrain.height;
    const std::int64_t startIndex = terrain.index(start);
    begin(tileCount, startIndex, 0.0);
    const auto cap = static_cast<std::size_t>(limit);
    const auto lengthLimit = static_cast<double>(maxLength);
    std::vector<End> ends;
    ends.reserve(cap + 1);

    std::int64_t expansions = 0;
    while (const auto top = heap.pop()) {
        const auto [d, u] = *top;
        const auto ui = static_cast<std::size_t>(u);
        if (closed[ui] == gen) continue;
        closed[ui] = gen;
        if (ends.size() == cap && d >= ends.back().cost) break;
        // Past the budget nothing more is expanded, so nothing can change any more.
        if (++expansions > planBudget) break;
        if (g[ui] >= lengthLimit) continue;

        const Tile ut = terrain.tile(u);
        const double uHeight = known ? known->elevation(sim, ut) : terrain.elevation(ut.center());
        for (const Tile& vt : ut.neighbors()) {
            if (!terrain.contains(vt)) continue;
            const std::int64_t v = terrain.index(vt);
            if (v == startIndex) continue;
            if (closed[static_cast<std::size_t>(v)] == gen) continue;
            const double vHeight = known ? known->elevation(sim, vt) : terrain.elevation(vt.center());
            const double ng = (g[ui] + 1.0) + 0.8 * std::fabs(vHeight - uHeight);
            if (known ? known->isRoadFree(sim, vt) : sim.isRoadFree(vt)) {
                if (relax(u, v, ng)) heap.push(ng, v);
                continue;
            }
            const std::optional<double> extra = join(vt);
            if (!extra) continue;
            const double cost = ng + *extra;
            const auto known =
                std::find_if(ends.begin(), ends.end(), [&](const End& e) { return e.tile == vt; });
            if (known != ends.end()) {
                if (known->cost > cost)
                    ends.erase(known);
                else
                    continue;
            }
            std::size_t k = 0;
            while (k < ends.size() && !before(cost, vt, ends[k]))
                ++k;
            if (k >= cap) continue;
            ends.insert(ends.begin() + static_cast<std::ptrdiff_t>(k), End{cost, vt, u});
            if (ends.size() > cap) ends.pop_back();
        }
    }

    std::vector<std::vector<Tile>> paths;
    paths.reserve(ends.size());
    for (const End& e : ends) {
        auto path = chainTo(e.prev, width, tileCount).value_or(std::vector<Tile>{});
        path.push_back(e.tile);
        paths.push_back(std::move(path));
    }
    return paths;
}

} // namespace om
