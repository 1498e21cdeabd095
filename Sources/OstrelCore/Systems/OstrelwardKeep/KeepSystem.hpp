// KeepSystem: the finished keep serving its garrison.
#pragma once

#include <cstdint>

namespace om {

class Simulation;

namespace KeepSystem {

// Serves the garrison of one finished keep.
void serve(Simulation& sim, std::int64_t keep);

} // namespace KeepSystem
} // namespace om
