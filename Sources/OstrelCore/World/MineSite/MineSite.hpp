// Mine-site reshaping: the corner heights a mine's placement levels, as a list of lattice points and
// their new heights.
#pragma once

#include <cstdint>
#include <vector>

namespace om {

// One corner of the height lattice and the height it takes.
struct CornerHeight {
    std::int64_t index = 0; // j × (width + 1) + i
    float height = 0;
    friend bool operator==(const CornerHeight&, const CornerHeight&) = default;
};

// The corners a mine site moves, ordered by rows and within a row by column; each at most once.
using MineSiteReshape = std::vector<CornerHeight>;

} // namespace om
