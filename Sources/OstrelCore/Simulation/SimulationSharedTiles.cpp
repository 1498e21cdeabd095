// Noting the tiles whose plants or land changed, for the frontier hub that shares them between realms.
#include "OstrelCore/Rival/Frontier/FrontierHub.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

namespace om {

Flora& Simulation::plantAt(std::size_t tile) {
    tileChanged(tile);
    return state.flora[tile];
}

void Simulation::tileChanged(std::size_t tile) {
    if (FrontierHub* hub = worldSim().frontierHub.get()) hub->changes.note(tile);
}

void Simulation::tilesChanged() {
    if (FrontierHub* hub = worldSim().frontierHub.get()) hub->changes.noteAll();
}

} // namespace om
