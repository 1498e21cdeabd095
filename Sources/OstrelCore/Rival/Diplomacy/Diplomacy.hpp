// Diplomacy: peace, war and treaties between the realms of a match.
#pragma once

#include <cstdint>

namespace om {

class Simulation;

namespace Diplomacy {

// Runs out treaties and settles pending offers.
void update(Simulation& sim);

} // namespace Diplomacy
} // namespace om
