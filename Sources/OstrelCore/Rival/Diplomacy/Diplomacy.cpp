// Diplomacy: the per-tick operations.
#include "OstrelCore/Rival/Diplomacy/Diplomacy.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"

namespace om::Diplomacy {

void update(Simulation&) {}

} // namespace om::Diplomacy
