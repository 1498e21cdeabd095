// KeepSystem: the finished keep serving its garrison.
// Not built yet: the keep's record (KeepState) is saved and loaded, but no garrison is served.
#pragma once

#include <cstdint>
#include <string>

namespace om {

class Simulation;

namespace KeepSystem {

// Not built yet: will serve the garrison of one finished keep; does nothing today.
void serve(Simulation& sim, std::int64_t keep);
// Not built yet: pours the posted soldier a drink from the keep's stock; never today.
bool drink(Simulation& sim, std::int64_t keep, const std::string& name);

} // namespace KeepSystem
} // namespace om
