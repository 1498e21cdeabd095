// Contentment: the per-tick operations.
#include "OstrelCore/Systems/Contentment/Contentment.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"

namespace om::Contentment {

void eat(Simulation&) {}

void drinkAtHome(Simulation&) {}

void wearPottery(Simulation&) {}

void collectTithe(Simulation&) {}

double targetPopularity(const Simulation& sim) {
    // Until moods are weighed, the settlers stay as content as they are.
    return sim.state.popularity.value_or(60.0);
}

std::int64_t workBonusTick(const Simulation&) { return 0; }

} // namespace om::Contentment
