// Tile: a map cell in offset coordinates of the flat-topped, odd-column-lowered hex grid,
// with the distance, neighbour, ring and line arithmetic done in axial form.
#pragma once

#include "OstrelCore/Core/Json/JsonFields.hpp"

#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace om {

struct Vec2;

// Floor of x / 2 (rounding towards negative infinity, also for negative x).
constexpr std::int64_t floorHalf(std::int64_t x) { return x >= 0 ? x / 2 : -((-x + 1) / 2); }

// k modulo 6, moved into 0 … 5.
constexpr int wrapDirection(std::int64_t k) {
    const std::int64_t m = k % 6;
    return static_cast<int>(m < 0 ? m + 6 : m);
}

struct Tile {
    std::int64_t x = 0;
    std::int64_t y = 0;

    constexpr Tile() = default;
    constexpr Tile(std::int64_t x_, std::int64_t y_) : x(x_), y(y_) {}
    static constexpr Tile axial(std::int64_t q, std::int64_t r) { return Tile(q, r + floorHalf(q)); }

    constexpr std::int64_t q() const { return x; }
    constexpr std::int64_t r() const { return y - floorHalf(x); }

    friend constexpr bool operator==(const Tile&, const Tile&) = default;
    // Row-major order (y, then x), the order of per-tile lists; for ordered containers.
    friend constexpr std::strong_ordering operator<=>(const Tile& a, const Tile& b) {
        if (const auto c = a.y <=> b.y; c != 0) return c;
        return a.x <=> b.x;
    }

    // Axial addition and subtraction (not component-wise on x and y).
    friend constexpr Tile operator+(const Tile& a, const Tile& b) {
        return axial(a.q() + b.q(), a.r() + b.r());
    }
    friend constexpr Tile operator-(const Tile& a, const Tile& b) {
        return axial(a.q() - b.q(), a.r() - b.r());
    }

    constexpr std::int64_t hexDistance(const Tile& other) const {
        const std::int64_t dq = q() - other.q();
        const std::int64_t dr = r() - other.r();
        const auto abs = [](std::int64_t v) { return v < 0 ? -v : v; };
        return (abs(dq) + abs(dr) + abs(dq + dr)) / 2;
    }
    constexpr std::int64_t distanceSquared(const Tile& other) const {
        const std::int64_t d = hexDistance(other);
        return d * d;
    }
    // The squared Euclidean length of this tile read as an axial vector, in neighbour spacings.
    constexpr std::int64_t norm2() const { return q() * q() + q() * r() + r() * r(); }

    Tile neighbor(std::int64_t k) const;
    std::array<Tile, 6> neighbors() const;
    // The direction k with neighbor(k) == other, or none when other is not adjacent.
    std::optional<int> direction(const Tile& other) const;

    std::vector<Tile> ring(std::int64_t radius) const;
    std::vector<Tile> within(std::int64_t radius) const;
    // The tiles whose hexagons the straight segment between the two centres passes, from this to other.
    std::vector<Tile> line(const Tile& other) const;
    // The first `limit` tiles of that line, without working out the rest.
    std::vector<Tile> line(const Tile& other, std::size_t limit) const;

    Vec2 center() const;
    Vec2 corner(std::int64_t k) const;
    // The edge shared with neighbor(k), from its first to its second corner.
    std::pair<Vec2, Vec2> edge(std::int64_t k) const;

    // "(x,y)".
    std::string description() const;

    static constexpr auto jsonFields() {
        return json::Fields{json::field("x", &Tile::x), json::field("y", &Tile::y)};
    }
};

} // namespace om

template <>
struct std::hash<om::Tile> {
    std::size_t operator()(const om::Tile& t) const noexcept {
        const std::uint64_t h =
            static_cast<std::uint64_t>(t.x) * 0x9e3779b97f4a7c15ULL ^ static_cast<std::uint64_t>(t.y);
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};
