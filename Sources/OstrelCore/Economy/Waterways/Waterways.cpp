// Waterways: counting the realm's skiffs, those being rowed and the yards that build them, and the
// test of open water near a site.
#include "OstrelCore/Economy/Waterways/Waterways.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"

namespace om::Waterways {

std::int64_t skiffs(const Simulation& sim) { return sim.state.skiffs.value_or(0); }

std::int64_t inUse(const Simulation& sim) {
    std::int64_t rowed = 0;
    for (const std::int64_t id : sim.state.segments.liveIds()) {
        const RoadSegment& segment = *sim.state.segments.find(id);
        if (segment.isWaterway()) rowed += static_cast<std::int64_t>(segment.carriers.size());
    }
    return rowed;
}

std::int64_t freeSkiffs(const Simulation& sim) { return skiffs(sim) - inUse(sim); }

std::int64_t yards(const Simulation& sim) {
    std::int64_t count = 0;
    for (const std::int64_t id : sim.state.buildings.liveIds()) {
        const Building& building = *sim.state.buildings.find(id);
        if (building.type == BuildingType::shipwright && !building.construction) count += 1;
    }
    return count;
}

bool isByWater(const Simulation& sim, std::span<const Tile> tiles) {
    const WorldState& state = sim.state;
    for (const Tile& t : tiles) {
        const bool oddColumn = (t.x & 1) != 0;
        for (std::int64_t x = t.x - 2; x <= t.x + 2; ++x) {
            // Around a tile of an odd column, the odd columns of the block sit one row lower.
            const std::int64_t shift = oddColumn && (x & 1) != 0 ? 1 : 0;
            for (std::int64_t y = t.y - 2 + shift; y <= t.y + 2 + shift; ++y) {
                const auto i = state.tileIndex(Tile(x, y));
                if (i && isWater(state.terrain.biome[*i])) return true;
            }
        }
    }
    return false;
}

} // namespace om::Waterways
