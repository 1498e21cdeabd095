// The corner offsets, direction vectors and the disc cache of the hex grid.
#include "OstrelCore/Core/Basics/HexGrid.hpp"

#include "OstrelCore/Core/Math/DetMath.hpp"

namespace om::HexGrid {
namespace {

constexpr double pi = 3.141592653589793;

std::vector<DiscEntry> buildDisc(std::int64_t radius) {
    const std::int64_t bound = radius + radius / 6 + 1;
    const std::int64_t limit = radius * radius;
    std::vector<DiscEntry> entries;
    for (std::int64_t y = -bound; y <= bound; ++y) {
        for (std::int64_t x = -bound; x <= bound; ++x) {
            const Tile off(x, y);
            const std::int64_t d2 = off.norm2();
            if (d2 <= limit) entries.push_back({off, d2});
        }
    }
    return entries;
}

const std::array<std::vector<DiscEntry>, cachedDiscRadius + 1>& discCache() {
    static const auto cache = [] {
        std::array<std::vector<DiscEntry>, cachedDiscRadius + 1> lists;
        for (int r = 0; r <= cachedDiscRadius; ++r)
            lists[static_cast<std::size_t>(r)] = buildDisc(r);
        return lists;
    }();
    return cache;
}

} // namespace

const std::array<Vec2, 6>& corners() {
    static const auto list = [] {
        std::array<Vec2, 6> c;
        for (int k = 0; k < 6; ++k) {
            const double angle = static_cast<double>(k) * pi / 3;
            c[static_cast<std::size_t>(k)] = {radius * DetMath::cos(angle), radius * DetMath::sin(angle)};
        }
        return c;
    }();
    return list;
}

Vec2 direction(std::int64_t k) {
    const double angle = static_cast<double>(wrapDirection(k)) * (-pi) / 3 + pi / 2;
    return {DetMath::cos(angle), DetMath::sin(angle)};
}

DiscView disc(std::int64_t radius) {
    if (radius < 0) radius = 0;
    if (radius <= cachedDiscRadius) return DiscView(discCache()[static_cast<std::size_t>(radius)]);
    return DiscView(buildDisc(radius));
}

} // namespace om::HexGrid
