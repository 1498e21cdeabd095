// Chronicle: the per-tick operations.
#include "OstrelCore/Systems/Chronicle/Chronicle.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"

namespace om::Chronicle {

void update(Simulation&) {}

} // namespace om::Chronicle
