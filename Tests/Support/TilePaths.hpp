// Straight tile paths for laying roads in tests and benchmarks.
#pragma once

#include "OstrelCore/Core/Basics/Tile.hpp"

#include <cstdint>
#include <vector>

namespace om::test {

// The tiles (x0, y) … (x1, y) along one row; neighbours in either direction.
inline std::vector<Tile> rowTiles(std::int64_t y, std::int64_t x0, std::int64_t x1) {
    std::vector<Tile> tiles;
    const std::int64_t step = x0 <= x1 ? 1 : -1;
    for (std::int64_t x = x0;; x += step) {
        tiles.emplace_back(x, y);
        if (x == x1) break;
    }
    return tiles;
}

// The tiles (x, y0) … (x, y1) down or up one column.
inline std::vector<Tile> columnTiles(std::int64_t x, std::int64_t y0, std::int64_t y1) {
    std::vector<Tile> tiles;
    const std::int64_t step = y0 <= y1 ? 1 : -1;
    for (std::int64_t y = y0;; y += step) {
        tiles.emplace_back(x, y);
        if (y == y1) break;
    }
    return tiles;
}

} // namespace om::test
