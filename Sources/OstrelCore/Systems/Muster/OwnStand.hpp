// OwnStand: the own-land tile a soldier can stand on nearest to a point, ring by ring, shared by the
// soldiers' way home and the rival's reckoning of how far a spot lies beyond its border.
#pragma once

#include "OstrelCore/Core/Basics/Tile.hpp"

#include <cstdint>
#include <optional>

namespace om {

class Simulation;

namespace OwnStand {

// The own tile on the ring of that radius around `from` where a soldier can stand, nearest to `from`'s
// centre (the first in Tile::ring order on a tie); radius 0 is `from` itself.
std::optional<Tile> onRing(const Simulation& sim, Tile from, std::int64_t radius);

} // namespace OwnStand
} // namespace om
