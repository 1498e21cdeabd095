// WorldGenerator: the seed, size and layout a valley is made from, its start anchors, and the
// generation of the whole valley: terrain, flora, deposits and one start tile per realm.
#pragma once

#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/World/Terrain/Deposit.hpp"
#include "OstrelCore/World/Terrain/Flora.hpp"
#include "OstrelCore/World/Terrain/Terrain.hpp"
#include "OstrelCore/World/WorldGenerator/WorldLayout.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace om {

struct WorldGenerator {
    std::uint64_t seed = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
    WorldLayout layout;

    struct Result {
        Terrain terrain;
        std::vector<Flora> flora;      // one per tile, index y × width + x
        std::vector<Tile> starts;      // one per anchor, in seat order
        std::vector<Deposit> deposits; // one per tile

        // The first realm's start; there must be at least one.
        const Tile& start() const { return starts.front(); }
        // The second realm's start, when there is one.
        std::optional<Tile> rivalStart() const {
            if (starts.size() < 2) return std::nullopt;
            return starts[1];
        }

        friend bool operator==(const Result&, const Result&) = default;
    };

    // One anchor per realm, in seat order: the tiles around which the starts are chosen. Pure;
    // the phase of a ring comes from a hash of the seed.
    std::vector<Tile> anchors() const;

    // The valley of this seed, size and layout; the same on every machine and every call.
    // Needs width and height of at least 8.
    Result generate() const;

    friend constexpr bool operator==(const WorldGenerator&, const WorldGenerator&) = default;
};

} // namespace om
