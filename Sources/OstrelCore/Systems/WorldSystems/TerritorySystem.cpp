// TerritorySystem: claiming land round finished buildings and revealing land round buildings and
// settlers, both over the round disc of a radius.
#include "OstrelCore/Systems/WorldSystems/TerritorySystem.hpp"

#include "OstrelCore/Core/Basics/HexGrid.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>

namespace om::TerritorySystem {
namespace {

// Calls `visit(tile, index)` for every map tile of the round disc of radius r around the centre:
// the entries of the disc of r + 1 within squared distance r × r + r, in the disc's order.
template <class Visit>
void forEachDiscTile(const WorldState& state, Tile center, std::int64_t r, Visit&& visit) {
    const std::int64_t limit = r * r + r;
    for (const DiscEntry& entry : HexGrid::disc(r + 1)) {
        if (entry.d2 > limit) continue;
        const Tile t = center + entry.off;
        if (!state.terrain.contains(t)) continue;
        visit(t, static_cast<std::size_t>(state.terrain.index(t)));
    }
}

} // namespace

std::vector<bool> claimed(const Simulation& sim) {
    const WorldState& state = sim.state;
    std::vector<bool> land(state.tileCount(), false);
    const auto& foreign = state.foreign;
    for (const std::int64_t id : state.buildings.liveIds()) {
        const Building& b = *state.buildings.find(id);
        if (b.construction) continue;
        const std::int64_t r = b.territoryRadius();
        if (r <= 0) continue;
        forEachDiscTile(state, b.tile, r, [&](const Tile&, std::size_t i) {
            if (foreign && i < foreign->size() && ((*foreign)[i] & 1) != 0) return;
            land[i] = true;
        });
    }
    return land;
}

void recompute(Simulation& sim) {
    std::vector<bool> land = claimed(sim);
    std::vector<bool>& owned = sim.state.owned;
    if (land.size() != owned.size()) {
        sim.tilesChanged();
    } else {
        for (std::size_t i = 0; i < land.size(); ++i)
            if (land[i] != owned[i]) sim.tileChanged(i);
    }
    owned = std::move(land);
    sim.state.topologyVersion += 1;
    for (const std::int64_t id : sim.state.buildings.liveIds()) {
        const Building* b = sim.state.buildings.find(id);
        if (!b || b->construction) continue;
        const std::int64_t r = b->territoryRadius();
        if (r > 0) reveal(sim, b->tile, r + 5);
    }
}

void reveal(Simulation& sim, Tile around, std::int64_t radius) {
    WorldState& state = sim.state;
    // An empty list means every tile has been seen already.
    if (state.explored.empty()) return;
    if (state.explored.size() != state.tileCount()) {
        state.explored.assign(state.tileCount(), false);
        state.exploredCount = 0;
    }
    forEachDiscTile(state, around, radius, [&](const Tile&, std::size_t i) {
        if (state.explored[i]) return;
        state.explored[i] = true;
        state.exploredCount += 1;
    });
}

void exploreAroundWorkers(Simulation& sim) {
    for (const std::int64_t id : sim.state.workers.liveIds()) {
        const Worker* worker = sim.state.workers.find(id);
        if (!worker || !worker->visible) continue;
        const Tile t = worker->pos.tile();
        if (!sim.state.terrain.contains(t)) continue;
        // A soldier beyond the realm's land looks about him wherever he stands, as a geologist does:
        // a scout sent to the edge of what the realm has seen would otherwise see nothing new.
        const bool looksAbout =
            worker->profession == Profession::geologist || (worker->soldier && !sim.isOwned(t));
        if (!isExplored(sim.state, t) || looksAbout) reveal(sim, t, 3);
    }
}

bool isExplored(const WorldState& state, Tile t) {
    if (!state.terrain.contains(t)) return false;
    if (state.explored.empty()) return true;
    const auto i = static_cast<std::size_t>(state.terrain.index(t));
    return i < state.explored.size() && state.explored[i];
}

} // namespace om::TerritorySystem
