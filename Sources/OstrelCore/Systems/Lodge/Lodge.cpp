// Lodge: the per-tick operations.
#include "OstrelCore/Systems/Lodge/Lodge.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"

namespace om::Lodge {

void update(Simulation&) {}

} // namespace om::Lodge
