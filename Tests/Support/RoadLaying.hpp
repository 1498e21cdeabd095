// Laying a road that a fixture needs: a refusal means the fixture itself is wrong, so it throws.
#pragma once

#include "OstrelCore/Roads/RoadNetwork/RoadError.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace om::test {

inline void layRoad(Simulation& sim, const std::vector<Tile>& path) {
    const auto laid = sim.buildRoad(path);
    if (const RoadError* refused = std::get_if<RoadError>(&laid))
        throw std::runtime_error("fixture road refused: " + refused->description());
}

} // namespace om::test
