// The frontier's shared nature in one pass per realm: the per-tile holders grid of the hub, renewed
// after each realm's step, stands in for the list of tiles the other realms hold.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "OstrelCore/World/Terrain/Flora.hpp"

namespace om {

class Simulation;
class FrontierHub;

namespace Frontier::Sharing {

// Renews every realm's bit of the holders grid (sized to the world's map).
void renewHolders(const Simulation& world, FrontierHub& hub);
// Renews one realm's bit of the holders grid.
void renewHolder(const Simulation& world, FrontierHub& hub, const Simulation& realm);
// The bits of every seat of the match but the given ones.
std::uint8_t seatBits(const Simulation& world, std::initializer_list<std::int64_t> without);
// pushNature, with the tiles other realms hold read from the holders grid under `bits`.
void pushNatureHeld(const Simulation& from, Simulation& to, std::vector<Flora>& base,
                    const std::vector<std::uint8_t>& holders, std::uint8_t bits);

} // namespace Frontier::Sharing
} // namespace om
