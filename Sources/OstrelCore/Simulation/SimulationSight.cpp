// What a realm knows of the others on the shared valley: their land and solid structures in its foreign
// mask, who holds a tile, the corners it holds itself, and what it has seen.
#include "OstrelCore/Simulation/Simulation.hpp"

namespace om {

bool Simulation::holdsCorner(std::int64_t cx, std::int64_t cy) const {
    for (const Tile& t : Terrain::tilesAround(cx, cy))
        if (!isOwned(t)) return false;
    return true;
}

bool Simulation::isForeignLand(Tile t) const {
    const auto i = state.tileIndex(t);
    return state.foreign && i && *i < state.foreign->size() && ((*state.foreign)[*i] & 1) != 0;
}

bool Simulation::isForeignSolid(std::int64_t index) const {
    return state.foreign && index >= 0 && index < static_cast<std::int64_t>(state.foreign->size()) &&
           ((*state.foreign)[static_cast<std::size_t>(index)] & 2) != 0;
}

const Simulation* Simulation::realmHolding(Tile t) const {
    const auto i = state.tileIndex(t);
    if (!i) return nullptr;
    const Simulation& w = worldSim();
    const auto holds = [&](const Simulation& realm) {
        return &realm != this && *i < realm.state.owned.size() && realm.state.owned[*i];
    };
    if (holds(w)) return &w;
    for (const auto& rival : w.rivals)
        if (holds(*rival)) return rival.get();
    return nullptr;
}

bool Simulation::sees(Tile t) const {
    const auto i = state.tileIndex(t);
    if (!i) return false;
    if (state.explored.empty()) return true;
    return *i < state.explored.size() && state.explored[*i];
}

} // namespace om
