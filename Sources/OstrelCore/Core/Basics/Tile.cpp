// Neighbours, rings, lines and world positions of tiles.
#include "OstrelCore/Core/Basics/Tile.hpp"

#include "OstrelCore/Core/Basics/HexGrid.hpp"
#include "OstrelCore/Core/Basics/Vec2.hpp"

#include <algorithm>
#include <limits>

namespace om {

Tile Tile::neighbor(std::int64_t k) const {
    const auto& step = HexGrid::axialDirs[static_cast<std::size_t>(wrapDirection(k))];
    return axial(q() + step[0], r() + step[1]);
}

std::array<Tile, 6> Tile::neighbors() const {
    std::array<Tile, 6> result;
    for (int k = 0; k < 6; ++k)
        result[static_cast<std::size_t>(k)] = neighbor(k);
    return result;
}

std::optional<int> Tile::direction(const Tile& other) const {
    for (int k = 0; k < 6; ++k)
        if (neighbor(k) == other) return k;
    return std::nullopt;
}

std::vector<Tile> Tile::ring(std::int64_t radius) const {
    if (radius < 1) return {*this};
    std::vector<Tile> result;
    result.reserve(static_cast<std::size_t>(6 * radius));
    Tile current = axial(q() - radius, r());
    for (int direction = 0; direction < 6; ++direction) {
        for (std::int64_t step = 0; step < radius; ++step) {
            result.push_back(current);
            current = current.neighbor(direction);
        }
    }
    return result;
}

std::vector<Tile> Tile::within(std::int64_t radius) const {
    std::vector<Tile> result{*this};
    if (radius < 1) return result;
    result.reserve(static_cast<std::size_t>(1 + 3 * radius * (radius + 1)));
    for (std::int64_t k = 1; k <= radius; ++k) {
        const std::vector<Tile> band = ring(k);
        result.insert(result.end(), band.begin(), band.end());
    }
    return result;
}

std::vector<Tile> Tile::line(const Tile& other) const {
    return line(other, std::numeric_limits<std::size_t>::max());
}

std::vector<Tile> Tile::line(const Tile& other, std::size_t limit) const {
    const std::int64_t n = hexDistance(other);
    std::vector<Tile> result;
    if (limit == 0) return result;
    result.push_back(*this);
    if (n <= 0) return result;
    result.reserve(std::min(static_cast<std::size_t>(n) + 1, limit));
    const Vec2 a = center();
    const Vec2 b = other.center();
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    for (std::int64_t i = 1; i <= n; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(n);
        // The small nudges send points exactly on a border always the same way.
        const Tile sample = Vec2{dx * t + a.x + 0.000001, dy * t + a.y + 0.000002}.tile();
        if (sample == result.back()) continue;
        result.push_back(sample);
        if (result.size() >= limit) break;
    }
    return result;
}

Vec2 Tile::center() const {
    const double h = (x & 1) == 1 ? 0.5 : 0.0;
    return {(static_cast<double>(x) + 0.5) * HexGrid::colPitch, (static_cast<double>(y) + 0.5) + h};
}

Vec2 Tile::corner(std::int64_t k) const {
    return center() + HexGrid::corners()[static_cast<std::size_t>(wrapDirection(k))];
}

std::pair<Vec2, Vec2> Tile::edge(std::int64_t k) const { return {corner(1 - k), corner(2 - k)}; }

std::string Tile::description() const { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }

} // namespace om
