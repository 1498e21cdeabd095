// Lodge: the per-tick operations. Not built yet: they do nothing today.
#include "OstrelCore/Systems/Lodge/Lodge.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>

namespace om::Lodge {

void update(Simulation&) {
    // Not built yet: no meal is served, no grace runs out and no watchman leaves.
}

const Building* servingLodge(const Simulation&, const SoldierState&) { return nullptr; }

double ringDistance(const Building& lodge, Tile tile) {
    return std::max(0.0, lodge.tile.center().distance(tile.center()) - supplyRing);
}

bool drink(Simulation&, const SoldierState&, Tile, const std::string&) { return false; }

} // namespace om::Lodge
