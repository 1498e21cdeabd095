// Chronicle: the realm's goals and their completion.
#pragma once

#include <cstdint>

namespace om {

class Simulation;

namespace Chronicle {

// Completes every open goal whose condition holds.
void update(Simulation& sim);

} // namespace Chronicle
} // namespace om
