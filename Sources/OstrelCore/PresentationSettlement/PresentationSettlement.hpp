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

// The seed of the settlement the main menu's visit shows, and of the --settlement start when its seed is
// left at the default 7. Its land reaches the water, so it grows the whole settlement; seed 7's hall
// stands 17 tiles from the nearest water, out of its land's reach, and gets no clay pit, no bricks and
// no finished longhouse.
constexpr std::uint64_t shownSeed = 26;

// The same seed always gives the same settlement: first buildings finished (a forester by the woodcutter
// where the opening found no place for one), homes and a brick kiln standing, three farms, two bakeries and
// two wells to feed the homes, a clay pit (and a fishery where there is room) by the water when the realm's
// land comes within 4 tiles of it, work under way in daylight.
std::unique_ptr<Simulation> make(std::uint64_t seed);

// Where the clay pit may go: the realm's own tiles within hex distance 4 of water, nearest the hall
// first, then by row and column.
std::vector<Tile> clayPitCandidates(const Simulation& sim, Tile hall);

} // namespace PresentationSettlement
} // namespace om
