// Diplomacy: peace, war and treaties between the realms of a match.
// Not built yet: the relations (DiplomacyState) are saved and loaded, but nothing changes them.
#pragma once

#include <cstdint>

namespace om {

class Simulation;

namespace Diplomacy {

// Not built yet: will run out treaties and settle pending offers; does nothing today.
void update(Simulation& sim);

} // namespace Diplomacy
} // namespace om
