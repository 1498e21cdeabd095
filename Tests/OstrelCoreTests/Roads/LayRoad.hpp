// Laying a road that a test needs: a refusal fails the test, which goes on with no segments.
#pragma once

#include "OstrelCore/Roads/RoadNetwork/RoadError.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <variant>
#include <vector>

namespace om::test {

// Lays a road that must succeed; its segment ids in path order.
inline std::vector<std::int64_t> lay(Simulation& sim, const std::vector<Tile>& path) {
    auto result = sim.buildRoad(path);
    if (const RoadError* refused = std::get_if<RoadError>(&result)) {
        ADD_FAILURE() << "road refused: " << refused->description();
        return {};
    }
    return std::get<std::vector<std::int64_t>>(result);
}

} // namespace om::test
