// KeepSystem: the per-tick operations. Not built yet: they do nothing today.
#include "OstrelCore/Systems/OstrelwardKeep/KeepSystem.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"

namespace om::KeepSystem {

void serve(Simulation&, std::int64_t) {
    // Not built yet: the garrison eats nothing; the meals and drink delivered stay in the keep.
}

bool drink(Simulation&, std::int64_t, const std::string&) { return false; }

} // namespace om::KeepSystem
