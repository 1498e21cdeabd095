// TomorrowsPromise: keeping or breaking the rations promise.
#pragma once

#include <cstdint>

namespace om {

class Simulation;

namespace TomorrowsPromise {

// Settles the running promise when it is kept or broken.
void check(Simulation& sim);

} // namespace TomorrowsPromise
} // namespace om
