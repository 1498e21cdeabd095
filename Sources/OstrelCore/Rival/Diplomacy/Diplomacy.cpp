// Diplomacy: the per-tick operations. Not built yet: they do nothing today.
#include "OstrelCore/Rival/Diplomacy/Diplomacy.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"

namespace om::Diplomacy {

void update(Simulation&) {
    // Not built yet: treaties never run out and offers are never settled.
}

} // namespace om::Diplomacy
