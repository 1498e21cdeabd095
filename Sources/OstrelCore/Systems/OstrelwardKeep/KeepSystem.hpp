// KeepSystem: the finished keep serving its garrison.
// Not built yet: the keep's record (KeepState) is saved and loaded, but no garrison is served.
#pragma once

#include <cstdint>

namespace om {

class Simulation;

namespace KeepSystem {

// Not built yet: will serve the garrison of one finished keep; does nothing today.
void serve(Simulation& sim, std::int64_t keep);

} // namespace KeepSystem
} // namespace om
