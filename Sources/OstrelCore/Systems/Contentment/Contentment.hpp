// Contentment: meals, drinks, pottery, tithe and the settlers' popularity.
#pragma once

#include <cstdint>

namespace om {

class Simulation;

namespace Contentment {

inline constexpr std::int64_t periodTicks = 100;

// Settlers eat the meals due this period.
void eat(Simulation& sim);
// Homes with drink serve it.
void drinkAtHome(Simulation& sim);
// Pottery in use wears and cracks.
void wearPottery(Simulation& sim);
// Collects the tithe of the period.
void collectTithe(Simulation& sim);
// The popularity the settlers' mood draws towards.
double targetPopularity(const Simulation& sim);
// The work added or taken per tick by popularity, −1 to +1.
std::int64_t workBonusTick(const Simulation& sim);

} // namespace Contentment
} // namespace om
