// KeepSystem: the per-tick operations.
#include "OstrelCore/Systems/OstrelwardKeep/KeepSystem.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"

namespace om::KeepSystem {

void serve(Simulation&, std::int64_t) {}

} // namespace om::KeepSystem
