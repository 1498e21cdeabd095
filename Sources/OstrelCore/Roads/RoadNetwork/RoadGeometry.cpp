// Road geometry: a segment's tiles seen from either end and the lane points walkers follow on it.
#include "OstrelCore/Roads/RoadNetwork/RoadSegment.hpp"

#include <algorithm>
#include <cmath>

namespace om {

std::vector<Tile> RoadSegment::tilesFrom(std::int64_t flag) const {
    if (flag == a) return tiles;
    return {tiles.rbegin(), tiles.rend()};
}

std::span<const Tile> RoadSegment::interior() const {
    if (tiles.size() < 3) return {};
    return std::span<const Tile>(tiles).subspan(1, tiles.size() - 2);
}

Vec2 RoadSegment::lanePoint(std::int64_t k, std::int64_t lane, double width) const {
    const auto last = static_cast<std::int64_t>(tiles.size()) - 1;
    const Vec2 c = tiles[static_cast<std::size_t>(k)].center();
    if (level != RoadLevel::highRoad) return c;
    const Vec2 p = tiles[static_cast<std::size_t>(std::max<std::int64_t>(k - 1, 0))].center();
    const Vec2 n = tiles[static_cast<std::size_t>(std::min<std::int64_t>(k + 1, last))].center();
    const Vec2 d = n - p;
    const double len = d.length();
    if (len <= 1e-9) return c;
    const double side = (lane % 2 != 0) ? width : -width;
    return {c.x - d.y * side / len, c.y + d.x * side / len};
}

std::vector<Vec2> RoadSegment::lanePath(std::int64_t from, std::int64_t to, std::int64_t lane,
                                        double width) const {
    std::vector<Vec2> points;
    lanePathInto(points, from, to, lane, width);
    return points;
}

void RoadSegment::lanePathInto(std::vector<Vec2>& points, std::int64_t from, std::int64_t to,
                               std::int64_t lane, double width) const {
    points.clear();
    const std::int64_t stepBy = from <= to ? 1 : -1;
    // Room for the road's whole length, so that a walker's path storage, once it has served one walk
    // along this road, serves every later one without growing.
    points.reserve(std::max(tiles.size(), static_cast<std::size_t>((to - from) * stepBy + 1)));
    for (std::int64_t i = from;; i += stepBy) {
        points.push_back(lanePoint(i, lane, width));
        if (i == to) break;
    }
}

} // namespace om
