// Facing: the six ways a building can face, numbered in grid direction order, with turning,
// the neighbour step toward the front, and the model's angle and rotation.
#pragma once

#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Core/Basics/Vec2.hpp"
#include "OstrelCore/Core/Enum.hpp"

#include <cstdint>
#include <string_view>

namespace om {

// Raw i faces the neighbour in grid direction i; saved as the raw integer.
enum class Facing : std::uint8_t {
    south = 0,
    southEast = 1,
    northEast = 2,
    north = 3,
    northWest = 4,
    southWest = 5
};

template <>
struct EnumTraits<Facing> {
    static constexpr auto names = std::to_array<std::string_view>(
        {"south", "southEast", "northEast", "north", "northWest", "southWest"});
    static constexpr bool integerRaw = true;
};

constexpr std::int64_t rawValue(Facing f) { return static_cast<std::int64_t>(f); }

// The lower-case compass name: "south", "south-east", …
std::string_view name(Facing f);

constexpr Facing turnedRight(Facing f) { return static_cast<Facing>((rawValue(f) + 1) % 6); }
constexpr Facing turnedLeft(Facing f) { return static_cast<Facing>((rawValue(f) + 5) % 6); }
constexpr Facing opposite(Facing f) { return static_cast<Facing>((rawValue(f) + 3) % 6); }

// The offset of the neighbour in front; add it with the axial Tile +.
Tile step(Facing f);

// The model's turn in radians: raw × π ÷ 3.
double yaw(Facing f);

// Turns a model-space vector by the facing's yaw: (x cos θ + y sin θ, y cos θ − x sin θ).
Vec2 rotate(Facing f, const Vec2& v);

} // namespace om
