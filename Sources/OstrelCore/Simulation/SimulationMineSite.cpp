// Levelling the ground of a mine site: the corners under the mine and its flag move to their mean
// height and the corners around them ease toward it.
#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>
#include <cmath>

namespace om {
namespace {

// Whether the reshaping may move corner (i, j): every tile meeting there is on the map, owned, dry
// ground, free of other buildings and of walls.
bool cornerMayBeReshaped(const Simulation& sim, std::int64_t i, std::int64_t j, Tile mine) {
    const WorldState& state = sim.state;
    for (const Tile& t : Terrain::tilesAround(i, j)) {
        if (!state.terrain.contains(t)) return false;
        if (!sim.isOwned(t)) return false;
        const auto index = static_cast<std::size_t>(state.terrain.index(t));
        if (static_cast<std::uint8_t>(state.terrain.biome[index]) < static_cast<std::uint8_t>(Biome::meadow))
            return false;
        if (state.buildingAt[index] != 0 && t != mine) return false;
        if (state.walls && index < state.walls->size() && (*state.walls)[index] != 0) return false;
    }
    return true;
}

} // namespace

MineSiteReshape Simulation::mineSiteReshape(Tile mine) const {
    const Terrain& terrain = state.terrain;
    const Tile flag = mine + om::step(Facing::south);
    std::int64_t minI = 0, maxI = 0, minJ = 0, maxJ = 0;
    bool first = true;
    for (const Tile& t : {mine, flag}) {
        for (const LatticePoint& p : terrain.corners(t)) {
            if (first) {
                minI = maxI = p.i;
                minJ = maxJ = p.j;
                first = false;
            }
            minI = std::min(minI, p.i);
            maxI = std::max(maxI, p.i);
            minJ = std::min(minJ, p.j);
            maxJ = std::max(maxJ, p.j);
        }
    }
    if (first) return {};

    float sum = 0;
    float count = 0;
    for (std::int64_t j = minJ; j <= maxJ; ++j) {
        for (std::int64_t i = minI; i <= maxI; ++i) {
            sum += terrain.corner(i, j);
            count += 1;
        }
    }
    const float mean = sum / count;
    const float tolerance = static_cast<float>(maxJ - minJ) * 1.6f * 0.5f;

    MineSiteReshape reshape;
    for (std::int64_t j = minJ - 2; j <= maxJ + 2; ++j) {
        for (std::int64_t i = minI - 2; i <= maxI + 2; ++i) {
            if (i < 0 || j < 0 || i > terrain.width || j > terrain.height) continue;
            if (!cornerMayBeReshaped(*this, i, j, mine)) continue;
            const float h = terrain.corner(i, j);
            const std::int64_t ring = std::max(std::max({minI - i, i - maxI, std::int64_t{0}}),
                                               std::max({minJ - j, j - maxJ, std::int64_t{0}}));
            const float diff = std::fabs(h - mean);
            if (ring == 0 ? diff > tolerance : diff > 1.2f) continue;
            const float w = static_cast<float>(ring) / -3.0f + 1.0f;
            const float moved = (mean - h) * w + h;
            if (moved == h) continue;
            reshape.push_back({j * (terrain.width + 1) + i, moved});
        }
    }
    return reshape;
}

void Simulation::reshapeMineSite(Tile mine) {
    const MineSiteReshape reshape = mineSiteReshape(mine);
    if (reshape.empty()) return;
    for (const CornerHeight& c : reshape)
        state.terrain.cornerElevation[static_cast<std::size_t>(c.index)] = c.height;
    state.terrainVersion = state.terrainVersion.value_or(0) + 1;
}

} // namespace om
