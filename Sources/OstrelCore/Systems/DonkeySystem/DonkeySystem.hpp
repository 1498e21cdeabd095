// DonkeySystem: pack donkeys on the roads.
#pragma once

#include <cstdint>

namespace om {

class Simulation;

namespace DonkeySystem {

// Moves every pack donkey one tick.
void update(Simulation& sim);

} // namespace DonkeySystem
} // namespace om
