// Line of sight across the walls of two realms, and the wall beside a soldier.
#include "OstrelCore/Systems/Conflict/LineOfSight.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"

#include <cmath>

namespace om::Frontier {
namespace {

constexpr double sightStep = 0.15;
constexpr double nudgeSize = 0.0001;
constexpr double wallStrikeReach = 1.6;

bool builtWallAt(const Simulation& sim, std::int64_t index) {
    if (!sim.state.walls || index < 0 || index >= static_cast<std::int64_t>(sim.state.walls->size()))
        return false;
    return ((*sim.state.walls)[static_cast<std::size_t>(index)] & WallTile::builtBit) != 0;
}

} // namespace

bool solidWall(const Sides& sims, Tile t) {
    const Terrain& map = sims[0]->state.terrain;
    if (!map.contains(t)) return false;
    for (const Simulation* sim : sims) {
        if (builtWallAt(*sim, sim->state.terrain.index(t))) return true;
    }
    return false;
}

bool clearLine(const Sides& sims, Vec2 a, Vec2 b) {
    const Tile ta = a.tile();
    const Tile tb = b.tile();
    if (ta == tb) return true;
    const double d = a.distance(b);
    const auto n = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(d / sightStep)));
    const Vec2 nudge = d > 0 ? Vec2{-(b.y - a.y) / d * nudgeSize, (b.x - a.x) / d * nudgeSize} : Vec2{};
    const auto blocks = [&](Tile t) { return t != ta && t != tb && solidWall(sims, t); };
    for (std::int64_t i = 1; i < n; ++i) {
        const Vec2 p = a + (b - a) * (static_cast<double>(i) / static_cast<double>(n));
        if (blocks((p + nudge).tile()) || blocks((p - nudge).tile())) return false;
    }
    return true;
}

std::optional<std::int64_t> enemyWall(Vec2 pos, const Simulation& owner) {
    if (!owner.state.walls) return std::nullopt;
    const Terrain& map = owner.state.terrain;
    const Tile c = pos.tile();
    std::optional<std::int64_t> best;
    double bestDistance = 0;
    for (std::int64_t dy = -1; dy <= 1; ++dy) {
        for (std::int64_t dx = -1; dx <= 1; ++dx) {
            const Tile t(c.x + dx, c.y + dy);
            if (!map.contains(t)) continue;
            const std::int64_t index = map.index(t);
            if (!builtWallAt(owner, index)) continue;
            const double d = t.center().distance(pos);
            if (d > wallStrikeReach) continue;
            if (!best || d < bestDistance || (d == bestDistance && index < *best)) {
                best = index;
                bestDistance = d;
            }
        }
    }
    return best;
}

} // namespace om::Frontier
