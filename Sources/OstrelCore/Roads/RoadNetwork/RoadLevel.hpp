// RoadLevel: the four levels of a road, from trail to high road, with what each level gives its
// walkers, carriers, routes and upgrades; saved as the integer 0 to 3.
#pragma once

#include "OstrelCore/Core/Enum.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace om {

enum class RoadLevel : std::uint8_t { trail = 0, road = 1, paved = 2, highRoad = 3 };

template <>
struct EnumTraits<RoadLevel> {
    static constexpr auto names = std::to_array<std::string_view>({"trail", "road", "paved", "highRoad"});
    static constexpr bool integerRaw = true;
};

namespace detail {

struct RoadLevelRow {
    std::string_view name;
    double speed;
    double routeFactor;
    std::int64_t lanes;
    std::int64_t carrierSlots;
    std::int64_t upgradeStoneFactor;
};

inline constexpr std::array<RoadLevelRow, 4> roadLevelRows{{
    {"Trail", 1.0, 1.0, 1, 1, 1},
    {"Road", 1.3, 1.0, 1, 1, 2},
    {"Paved Road", 1.5, 1.0, 1, 1, 3},
    {"High Road", 1.7, 0.8, 2, 2, 0},
}};

constexpr const RoadLevelRow& row(RoadLevel level) {
    return roadLevelRows[enumIndex(level) % roadLevelRows.size()];
}

} // namespace detail

constexpr std::int64_t rawValue(RoadLevel level) { return enumRawInteger(level); }
// "Trail", "Road", "Paved Road", "High Road".
constexpr std::string_view name(RoadLevel level) { return detail::row(level).name; }
// The factor on a walker's pace along a road of this level.
constexpr double speed(RoadLevel level) { return detail::row(level).speed; }
// The factor on a road's travel cost when routing goods.
constexpr double routeFactor(RoadLevel level) { return detail::row(level).routeFactor; }
// Walking lanes: two on a high road, one on every other level.
constexpr std::int64_t lanes(RoadLevel level) { return detail::row(level).lanes; }
// Carriers a two-way road of this level takes.
constexpr std::int64_t carrierSlots(RoadLevel level) { return detail::row(level).carrierSlots; }
// The multiplier of the stone an upgrade to the next level needs; 0 for a high road.
constexpr std::int64_t upgradeStoneFactor(RoadLevel level) { return detail::row(level).upgradeStoneFactor; }
// The level an upgrade leads to; none for a high road.
constexpr std::optional<RoadLevel> next(RoadLevel level) {
    if (level == RoadLevel::highRoad) return std::nullopt;
    return enumAt<RoadLevel>(enumIndex(level) + 1);
}

} // namespace om
