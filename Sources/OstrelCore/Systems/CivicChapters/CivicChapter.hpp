// CivicChapter: the three chapters of a settlement's growth, each opening more building types;
// saved as the integer 0 to 2. Their display names, order and blurbs.
#pragma once

#include "OstrelCore/Core/Enum.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace om {

enum class CivicChapter : std::uint8_t { homestead = 0, crafts = 1, community = 2 };

template <>
struct EnumTraits<CivicChapter> {
    static constexpr auto names = std::to_array<std::string_view>({"homestead", "crafts", "community"});
    static constexpr bool integerRaw = true;
};

// The display name: "Homestead", "Crafts", "Community".
constexpr std::string_view name(CivicChapter chapter) {
    constexpr std::array<std::string_view, 3> names{"Homestead", "Crafts", "Community"};
    return names[static_cast<std::size_t>(chapter)];
}

// The chapter after this one; none after community.
constexpr std::optional<CivicChapter> next(CivicChapter chapter) {
    switch (chapter) {
    case CivicChapter::homestead:
        return CivicChapter::crafts;
    case CivicChapter::crafts:
        return CivicChapter::community;
    case CivicChapter::community:
        break;
    }
    return std::nullopt;
}

// One line on what the chapter brings, as the chapter card shows it.
constexpr std::string_view blurb(CivicChapter chapter) {
    switch (chapter) {
    case CivicChapter::homestead:
        return "Enough to eat, build and wall: wood, stone, wells, bread, fish, cottages, roads and towers.";
    case CivicChapter::crafts:
        return "Industry beyond basic food: clay and bricks (and brick longhouses), honey and mead, meat, "
               "wool and "
               "cloth, mines and smiths, and pack donkeys for the roads.";
    case CivicChapter::community:
        break;
    }
    return "Village life: tavern, shrine, gardens, statue and the village green for festivals.";
}

} // namespace om
