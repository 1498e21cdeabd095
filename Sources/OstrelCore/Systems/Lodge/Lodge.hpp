// Lodge: the roadwatch lodges and their watchmen.
#pragma once

#include <cstdint>

namespace om {

class Simulation;

namespace Lodge {

// Supplies and runs every roadwatch lodge.
void update(Simulation& sim);

} // namespace Lodge
} // namespace om
