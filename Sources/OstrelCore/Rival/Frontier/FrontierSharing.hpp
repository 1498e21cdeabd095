// The frontier's shared nature in one pass per realm: the per-tile holders grid of the hub, renewed
// after each realm's step, stands in for the list of tiles the other realms hold.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "OstrelCore/Rival/Frontier/TileChanges.hpp"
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

// The same two passes on the tiles of the hub's list noted since `mark` only, moving `mark` on: every
// other tile still holds what the pass last left on it, so the result is the whole pass's. A fresh
// mark, a list run over or the hub's `everyTile` switch visit every tile.
void renewHolderChanged(const Simulation& world, FrontierHub& hub, const Simulation& realm,
                        TileChanges::Mark& mark);
void pushNatureChanged(const Simulation& from, Simulation& to, std::vector<Flora>& base, FrontierHub& hub,
                       std::uint8_t bits, TileChanges::Mark& mark);
// Drops the changes every spoke's passes have seen.
void forgetSeen(FrontierHub& hub);

} // namespace Frontier::Sharing
} // namespace om
