// DonkeySystem: the per-tick operations.
#include "OstrelCore/Systems/DonkeySystem/DonkeySystem.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"

namespace om::DonkeySystem {

void update(Simulation&) {}

} // namespace om::DonkeySystem
