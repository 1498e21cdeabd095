// PresentationSettlement: the authored settlement of the main menu's visit and the --settlement start:
// a realm already under way, grown from a seed with ordinary operations and ticks.
#pragma once

#include "OstrelCore/Core/Basics/Tile.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace om {

class Simulation;

namespace PresentationSettlement {

// The same seed always gives the same settlement: first buildings finished, homes and a brick kiln
// standing, a clay pit by the water, work under way in daylight.
std::unique_ptr<Simulation> make(std::uint64_t seed);

// Where the clay pit may go: the realm's own tiles within hex distance 4 of water, nearest the hall
// first, then by row and column.
std::vector<Tile> clayPitCandidates(const Simulation& sim, Tile hall);

} // namespace PresentationSettlement
} // namespace om
