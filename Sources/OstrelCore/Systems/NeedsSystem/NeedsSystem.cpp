// NeedsSystem: the per-tick operations.
#include "OstrelCore/Systems/NeedsSystem/NeedsSystem.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"

namespace om::NeedsSystem {

void update(Simulation&) {}

} // namespace om::NeedsSystem
