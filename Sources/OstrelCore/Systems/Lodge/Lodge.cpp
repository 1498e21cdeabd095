// Lodge: the per-tick operations. Not built yet: they do nothing today.
#include "OstrelCore/Systems/Lodge/Lodge.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"

namespace om::Lodge {

void update(Simulation&) {
    // Not built yet: no meal is served, no grace runs out and no watchman leaves.
}

} // namespace om::Lodge
