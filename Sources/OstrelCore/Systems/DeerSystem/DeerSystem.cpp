// DeerSystem: the per-tick operations.
#include "OstrelCore/Systems/DeerSystem/DeerSystem.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"

namespace om::DeerSystem {

void update(Simulation&) {}

} // namespace om::DeerSystem
