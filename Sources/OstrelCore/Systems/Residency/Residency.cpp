// Residency: the per-tick operations.
#include "OstrelCore/Systems/Residency/Residency.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"

namespace om::Residency {

void update(Simulation&) {}

} // namespace om::Residency
