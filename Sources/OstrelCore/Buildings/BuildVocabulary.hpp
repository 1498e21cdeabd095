// The small vocabularies of buildings: the build-menu tabs, the work pace a player sets on a
// producing building and the claim on scarce settlers a player sets on a building or road.
#pragma once

#include "OstrelCore/Core/Enum.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace om {

// The eight tabs of the build menu; never saved.
enum class BuildCategory : std::uint8_t { basics, woodStone, food, mining, crafts, village, defense, muster };

template <>
struct EnumTraits<BuildCategory> {
    static constexpr auto names = std::to_array<std::string_view>(
        {"basics", "woodStone", "food", "mining", "crafts", "village", "defense", "muster"});
};

constexpr std::string_view rawValue(BuildCategory c) { return caseName(c); }
// The tab's title, "Wood & Stone" for woodStone.
std::string_view name(BuildCategory c);

// The pace of a producing building, saved as its per-cent value.
enum class WorkRate : std::uint8_t { full = 100, half = 50, quarter = 25 };

template <>
struct EnumTraits<WorkRate> {
    static constexpr auto names = std::to_array<std::string_view>({"full", "half", "quarter"});
    static constexpr std::array<std::int64_t, 3> values{100, 50, 25};
    static constexpr bool integerRaw = true;
};

constexpr std::int64_t rawValue(WorkRate r) { return enumRawInteger(r); }
// How many times longer each work cycle takes at this rate (100 / per cent).
constexpr std::int64_t slowdown(WorkRate r) { return 100 / rawValue(r); }
// The per cent with a "%" sign: "50%".
std::string_view name(WorkRate r);

// Which site, workplace or road gets settlers first when they are short; ordered low < normal < high.
enum class WorkPriority : std::uint8_t { low = 0, normal = 1, high = 2 };

template <>
struct EnumTraits<WorkPriority> {
    static constexpr auto names = std::to_array<std::string_view>({"low", "normal", "high"});
    static constexpr bool integerRaw = true;
};

constexpr std::int64_t rawValue(WorkPriority p) { return enumRawInteger(p); }
// "Low", "Normal", "High".
std::string_view name(WorkPriority p);

namespace WorkPriorities {

// The help texts shown next to the priority control of a building and of a road.
inline constexpr std::string_view buildingHelp =
    "When settlers are short, higher work priority gets its builder or workers first. High is marked with a "
    "gold ring at the flag.";
inline constexpr std::string_view roadHelp =
    "When settlers are short, a higher work priority gets its carrier "
    "first — a High road even before a Normal building site.";

} // namespace WorkPriorities

} // namespace om
