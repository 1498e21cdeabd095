// WolfSystem: wolves roaming the valley at night.
#pragma once

#include <cstdint>

namespace om {

class Simulation;

namespace WolfSystem {

// Moves the wolves one tick.
void update(Simulation& sim);

} // namespace WolfSystem
} // namespace om
