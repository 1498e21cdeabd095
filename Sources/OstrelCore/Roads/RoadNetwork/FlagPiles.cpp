// The pile layout of the goods lying at a flag, and the hit test on it.
#include "OstrelCore/Roads/RoadNetwork/FlagPiles.hpp"

#include "OstrelCore/Core/Math/DetMath.hpp"
#include "OstrelCore/Roads/RoadNetwork/Logistics.hpp"

#include <array>
#include <numbers>
#include <utility>

namespace om::Logistics {

std::vector<PileEntry> flagPiles(std::span<const Good> goods) {
    std::vector<PileEntry> entries;
    flagPiles(goods, entries);
    return entries;
}

void flagPiles(std::span<const Good> goods, std::vector<PileEntry>& entries) {
    // Per good (by raw value) its open pile and the goods on it; 0 goods for a good without a pile yet.
    std::array<std::pair<std::int64_t, std::int64_t>, 256> open{};
    std::int64_t piles = 0;
    entries.clear();
    entries.reserve(goods.size());
    for (const Good g : goods) {
        std::int64_t pile = 0;
        std::int64_t level = 0;
        std::pair<std::int64_t, std::int64_t>& o = open[static_cast<std::size_t>(g)];
        if (o.second > 0 && o.second < flagPileHeight) {
            pile = o.first;
            level = o.second;
        } else {
            pile = piles;
            ++piles;
        }
        o = {pile, level + 1};
        const double angle = static_cast<double>(pile % 8) * (2.0 * std::numbers::pi / 8.0) + 0.4;
        const double r = static_cast<double>(pile / 8) * 0.12 + 0.28;
        entries.push_back({{DetMath::cos(angle) * r, DetMath::sin(angle) * r}, angle, level});
    }
}

std::optional<std::size_t> flagPileHit(std::span<const Good> goods, Vec2 at, double radius) {
    const std::vector<PileEntry> entries = flagPiles(goods);
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].offset.distance(at) < radius) return i;
    return std::nullopt;
}

} // namespace om::Logistics
