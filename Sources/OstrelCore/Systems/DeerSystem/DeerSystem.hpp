// DeerSystem: the deer of the valley.
#pragma once

#include <cstdint>

namespace om {

class Simulation;

namespace DeerSystem {

// Moves the herd one tick.
void update(Simulation& sim);

} // namespace DeerSystem
} // namespace om
