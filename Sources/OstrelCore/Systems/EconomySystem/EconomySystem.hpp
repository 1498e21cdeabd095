// EconomySystem: demand, goods dispatch, hiring, population growth and road traffic.
#pragma once

#include <cstdint>

namespace om {

class Simulation;

namespace EconomySystem {

inline constexpr std::int64_t growthTicks = 250;

// Checks every waiting good's route after the road graph changed.
void validateRoutes(Simulation& sim);
// Matches free goods with open demands.
void dispatch(Simulation& sim);
// Hires settlers out of the hall for sites and workplaces.
void assignWorkers(Simulation& sim);
// Lets the traffic counts of roads fade.
void decayTraffic(Simulation& sim);
// Brings newcomers to the hall as the population cap allows.
void growPopulation(Simulation& sim);
// Offers a unit its building has just made straight to the open demand it suits best (with
// `sameFlagOnly`, only to a consumer on the same flag); true when it assigned the item.
bool directHaul(Simulation& sim, std::int64_t item, std::int64_t from, bool sameFlagOnly);

} // namespace EconomySystem
} // namespace om
