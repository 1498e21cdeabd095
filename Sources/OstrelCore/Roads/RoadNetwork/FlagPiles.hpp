// Flag piles: how the goods lying at a flag are drawn around it (piles of five, eight piles to a
// ring) and which good a point near the flag hits.
#pragma once

#include "OstrelCore/Core/Basics/Vec2.hpp"
#include "OstrelCore/Economy/Goods/Good.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace om::Logistics {

// Where one good lies: its offset from the flag's centre, the direction of its pile in radians and
// its height in the pile (0 at the bottom).
struct PileEntry {
    Vec2 offset;
    double angle = 0;
    std::int64_t level = 0;
    friend bool operator==(const PileEntry&, const PileEntry&) = default;
};

// One entry per good, in the list's order; the same list always gives the same layout.
std::vector<PileEntry> flagPiles(std::span<const Good> goods);
// The same into a list kept by the caller.
void flagPiles(std::span<const Good> goods, std::vector<PileEntry>& out);
// The index of the first good whose pile lies closer than `radius` to the offset; none when none does.
std::optional<std::size_t> flagPileHit(std::span<const Good> goods, Vec2 at, double radius);

} // namespace om::Logistics
