// TomorrowsPromise: the per-tick operations.
#include "OstrelCore/Systems/TomorrowsPromise/TomorrowsPromise.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"

namespace om::TomorrowsPromise {

void check(Simulation&) {}

} // namespace om::TomorrowsPromise
