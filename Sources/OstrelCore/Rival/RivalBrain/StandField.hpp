// StandField: for every tile off the realm's land, how many rings away the nearest own tile a soldier
// can stand on lies, worked out once per pass by a breadth-first walk from all of them at once (up to a
// ring limit); own tiles a soldier can stand on are ring 0.
#pragma once

#include "OstrelCore/Core/Basics/Tile.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace om {

class Simulation;

class StandField {
  public:
    // The rings from each tile of the realm's map to its nearest own standing tile, up to `maxRings`.
    StandField(const Simulation& sim, std::int64_t maxRings);

    // The ring the nearest own standing tile lies on, for a tile off the own land or one a soldier can
    // stand on (own tiles farther than the limit from other land count as 0: ask only of tiles to stand
    // on there); none off the map or beyond the limit.
    std::optional<std::int64_t> rings(Tile t) const;
    // Whether the rings spread beyond the standing tiles themselves (they do not on a realm whose
    // ownership grid is short, where a nearest-stand search only ever looks at the tile itself).
    bool spreads() const { return spreads_; }

  private:
    std::int64_t width_ = 0;
    std::int64_t height_ = 0;
    std::vector<std::int32_t> rings_; // −1: beyond the limit
    bool spreads_ = false;
};

} // namespace om
