// The realm's day clock: the day number, the hour and the night, all read from the current tick.
#include "OstrelCore/Simulation/Simulation.hpp"

#include "OstrelCore/Systems/RestSystem/DayClock.hpp"

namespace om {

static_assert(RestSystem::dayOf(Simulation::dayTicks - 1) == 1 &&
                  RestSystem::dayOf(Simulation::dayTicks) == 2,
              "the day clock and the realm agree on the length of a day");

std::int64_t Simulation::day() const { return RestSystem::dayOf(state.tick); }

double Simulation::hourOfDay() const { return RestSystem::hourOfDay(state.tick); }

bool Simulation::isNight() const { return RestSystem::isNight(state.tick); }

} // namespace om
