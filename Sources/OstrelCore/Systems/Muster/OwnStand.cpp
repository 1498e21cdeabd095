// The nearest own tile a soldier can stand on, one ring at a time.
#include "OstrelCore/Systems/Muster/OwnStand.hpp"

#include "OstrelCore/Core/Basics/HexGrid.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

namespace om::OwnStand {

std::optional<Tile> onRing(const Simulation& sim, Tile from, std::int64_t radius) {
    if (radius <= 0)
        return sim.isOwned(from) && sim.soldierCanStand(from, false) ? std::optional(from) : std::nullopt;
    const auto& owned = sim.state.owned;
    if (owned.size() < sim.state.tileCount()) return std::nullopt;
    const std::int64_t width = sim.state.terrain.width;
    const std::int64_t w = width - 1;
    const std::int64_t h = sim.state.terrain.height - 1;
    const Vec2 centre = from.center();
    std::optional<Tile> best;
    double bestDistance = 0;
    // The ring in Tile::ring's order, walked in axial steps without building the list.
    std::int64_t q = from.q() - radius;
    std::int64_t r = from.r();
    for (const auto& step : HexGrid::axialDirs) {
        for (std::int64_t k = 0; k < radius; ++k, q += step[0], r += step[1]) {
            const Tile t = Tile::axial(q, r);
            if (t.x < 0 || t.x > w || t.y < 0 || t.y > h ||
                !owned[static_cast<std::size_t>(t.y * width + t.x)])
                continue;
            if (!sim.soldierCanStand(t, false)) continue;
            const double d = t.center().distance(centre);
            if (!best || d < bestDistance) {
                best = t;
                bestDistance = d;
            }
        }
    }
    return best;
}

} // namespace om::OwnStand
