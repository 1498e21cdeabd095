// WolfSystem: the per-tick operations.
#include "OstrelCore/Systems/WolfSystem/WolfSystem.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"

namespace om::WolfSystem {

void update(Simulation&) {}

} // namespace om::WolfSystem
