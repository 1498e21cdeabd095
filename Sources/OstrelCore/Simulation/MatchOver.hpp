// When a seat's war against another is over for it.
#pragma once

#include <cstdint>

namespace om {

class Simulation;

// The seat has nothing left to fight for against the enemy seat: the enemy's front against it has an
// outcome, or the enemy's whole match is decided (its hall taken, or every foe of it beaten). Asked of any
// realm of the match.
bool matchOverWith(const Simulation& sim, std::int64_t seat, std::int64_t enemy);

} // namespace om
