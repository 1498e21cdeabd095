// EconomySystem: the per-tick operations.
#include "OstrelCore/Systems/EconomySystem/EconomySystem.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"

namespace om::EconomySystem {

void validateRoutes(Simulation&) {}

void dispatch(Simulation&) {}

void assignWorkers(Simulation&) {}

void decayTraffic(Simulation&) {}

void growPopulation(Simulation&) {}

} // namespace om::EconomySystem
