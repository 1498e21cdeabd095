// The pile layout of the goods lying at a flag, and the hit test on it.
#include "OstrelCore/Roads/RoadNetwork/FlagPiles.hpp"

#include "OstrelCore/Core/Math/DetMath.hpp"
#include "OstrelCore/Roads/RoadNetwork/Logistics.hpp"

#include <map>
#include <numbers>
#include <utility>

namespace om::Logistics {

std::vector<PileEntry> flagPiles(std::span<const Good> goods) {
    std::map<Good, std::pair<std::int64_t, std::int64_t>> open; // good → (pile, goods on it)
    std::int64_t piles = 0;
    std::vector<PileEntry> entries;
    entries.reserve(goods.size());
    for (const Good g : goods) {
        std::int64_t pile = 0;
        std::int64_t level = 0;
        const auto it = open.find(g);
        if (it != open.end() && it->second.second < flagPileHeight) {
            pile = it->second.first;
            level = it->second.second;
        } else {
            pile = piles;
            ++piles;
        }
        open[g] = {pile, level + 1};
        const double angle = static_cast<double>(pile % 8) * (2.0 * std::numbers::pi / 8.0) + 0.4;
        const double r = static_cast<double>(pile / 8) * 0.12 + 0.28;
        entries.push_back({{DetMath::cos(angle) * r, DetMath::sin(angle) * r}, angle, level});
    }
    return entries;
}

std::optional<std::size_t> flagPileHit(std::span<const Good> goods, Vec2 at, double radius) {
    const std::vector<PileEntry> entries = flagPiles(goods);
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].offset.distance(at) < radius) return i;
    return std::nullopt;
}

} // namespace om::Logistics
