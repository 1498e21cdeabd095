// StandField: for every tile, how many rings away the nearest own tile a soldier can stand on lies,
// worked out once per pass by a breadth-first walk from all of them at once (up to a ring limit).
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

    // The ring the nearest own standing tile lies on; none off the map or beyond the limit.
    std::optional<std::int64_t> rings(Tile t) const;

  private:
    std::int64_t width_ = 0;
    std::int64_t height_ = 0;
    std::vector<std::int32_t> rings_; // −1: beyond the limit
};

} // namespace om
