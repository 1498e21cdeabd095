// The names, steps, angles and rotation of building facings.
#include "OstrelCore/Buildings/Facing.hpp"

#include "OstrelCore/Core/Basics/HexGrid.hpp"
#include "OstrelCore/Core/Math/DetMath.hpp"

#include <array>
#include <numbers>

namespace om {

std::string_view name(Facing f) {
    static constexpr std::array<std::string_view, 6> names{"south", "south-east", "north-east",
                                                           "north", "north-west", "south-west"};
    return names[static_cast<std::size_t>(rawValue(f)) % 6];
}

Tile step(Facing f) {
    const auto& d = HexGrid::axialDirs[static_cast<std::size_t>(rawValue(f)) % 6];
    return Tile::axial(d[0], d[1]);
}

double yaw(Facing f) { return static_cast<double>(rawValue(f)) * std::numbers::pi / 3.0; }

Vec2 rotate(Facing f, const Vec2& v) {
    const double theta = yaw(f);
    const double c = DetMath::cos(theta);
    const double s = DetMath::sin(theta);
    return {v.x * c + v.y * s, v.y * c - v.x * s};
}

} // namespace om
