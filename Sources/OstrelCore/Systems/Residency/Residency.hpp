// Residency: settlers' homes.
#pragma once

#include <cstdint>

namespace om {

class Simulation;

namespace Residency {

// Moves settlers into free room in the nearest homes.
void update(Simulation& sim);

} // namespace Residency
} // namespace om
