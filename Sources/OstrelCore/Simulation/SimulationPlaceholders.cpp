// Stand-in: operations whose own systems are not built yet. Each one moves to the files of its own
// system, in full, and is deleted from here; nothing here is the finished behaviour.
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/WorldSystems/TerritorySystem.hpp"

#include <algorithm>

namespace om {

// Stand-in: for the trade and realms code, used by the road network. They read the saved trade flags
// and foreign-tile bits, which nothing writes until trade and the realms' borders are built.
bool Simulation::isTradeFlag(std::int64_t flag) const {
    return state.trade &&
           std::find(state.trade->flags.begin(), state.trade->flags.end(), flag) != state.trade->flags.end();
}

bool Simulation::isForeignSolid(std::int64_t index) const {
    return state.foreign && index >= 0 && index < static_cast<std::int64_t>(state.foreign->size()) &&
           ((*state.foreign)[static_cast<std::size_t>(index)] & 2) != 0;
}

} // namespace om
