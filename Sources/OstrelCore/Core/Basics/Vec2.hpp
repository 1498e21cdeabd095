// Vec2: a point or vector in continuous world space, where settlers, animals and goods move.
#pragma once

#include "OstrelCore/Core/Json/JsonFields.hpp"

#include <cmath>

namespace om {

struct Tile;

struct Vec2 {
    double x = 0;
    double y = 0;

    static const Vec2 zero;

    friend constexpr bool operator==(const Vec2&, const Vec2&) = default;
    friend constexpr Vec2 operator+(const Vec2& a, const Vec2& b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(const Vec2& a, const Vec2& b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator*(const Vec2& v, double s) { return {v.x * s, v.y * s}; }

    double length() const { return std::sqrt(x * x + y * y); }
    double distance(const Vec2& other) const {
        const double dx = other.x - x;
        const double dy = other.y - y;
        return std::sqrt(dx * dx + dy * dy);
    }
    Vec2 lerp(const Vec2& other, double t) const { return *this + (other - *this) * t; }
    // The tile whose hexagon contains this point.
    Tile tile() const;

    static constexpr auto jsonFields() {
        return json::Fields{json::field("x", &Vec2::x), json::field("y", &Vec2::y)};
    }
};

inline const Vec2 Vec2::zero{0, 0};

} // namespace om
