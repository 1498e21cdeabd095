// Lodge: the roadwatch lodges and their watchmen.
// Not built yet: a lodge's record (LodgeState) is saved and loaded, but no lodge is supplied or run.
#pragma once

#include <cstdint>

namespace om {

class Simulation;

namespace Lodge {

// Not built yet: will supply and run every roadwatch lodge; does nothing today.
void update(Simulation& sim);

} // namespace Lodge
} // namespace om
