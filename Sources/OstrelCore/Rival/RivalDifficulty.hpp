// RivalDifficulty: the level of an AI realm, gentle, steady or bold, with the numbers the AI
// reads for each level; saved as its case name.
#pragma once

#include "OstrelCore/Core/Basics/SimClock.hpp"
#include "OstrelCore/Core/Enum.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace om {

enum class RivalDifficulty : std::uint8_t { gentle, steady, bold };

template <>
struct EnumTraits<RivalDifficulty> {
    static constexpr auto names = std::to_array<std::string_view>({"gentle", "steady", "bold"});
};

namespace detail {

struct RivalDifficultyRow {
    std::string_view name;
    std::int64_t firstRaidDay;
    std::int64_t raidParty;
    std::int64_t towers;
    std::int64_t savingExtras;
    std::int64_t raidCooldownMinutes;
    bool scoutsAtOnce;
    std::string_view blurb;
};

inline constexpr std::array<RivalDifficultyRow, 3> rivalDifficultyRows{{
    {"Gentle", 6, 3, 3, 1, 36, false, "A quiet neighbour: small, rare raids, never before day 6."},
    {"Steady", 4, 5, 4, 1, 18, true, "Grows steadily and tests your edges from day 4."},
    {"Bold", 3, 8, 6, 2, 12, false, "Pushes its frontier hard and raids from day 3."},
}};

constexpr const RivalDifficultyRow& row(RivalDifficulty level) {
    return rivalDifficultyRows[enumIndex(level) % rivalDifficultyRows.size()];
}

} // namespace detail

constexpr std::string_view rawValue(RivalDifficulty level) { return caseName(level); }
// "Gentle", "Steady", "Bold".
constexpr std::string_view name(RivalDifficulty level) { return detail::row(level).name; }
// The one-line description of the level.
constexpr std::string_view blurb(RivalDifficulty level) { return detail::row(level).blurb; }
// The game day (from 1) from which an AI realm of this level may raid.
constexpr std::int64_t firstRaidDay(RivalDifficulty level) { return detail::row(level).firstRaidDay; }
// Soldiers in an AI raid party.
constexpr std::int64_t raidParty(RivalDifficulty level) { return detail::row(level).raidParty; }
// The most lookout towers the AI economy builds.
constexpr std::int64_t towers(RivalDifficulty level) { return detail::row(level).towers; }
// The count the AI growth step reads while it saves for its next civic chapter.
constexpr std::int64_t savingExtras(RivalDifficulty level) { return detail::row(level).savingExtras; }
// Whether, once an AI realm of this level may raid and knows no spot in reach on its enemy's land, its
// scouts go out one after another: a steady realm looks for the enemy's edges, a bold one pushes its
// frontier to them.
constexpr bool scoutsAtOnce(RivalDifficulty level) { return detail::row(level).scoutsAtOnce; }
// The ticks an AI realm waits between raids: 43200, 21600 or 14400.
constexpr std::int64_t raidCooldownTicks(RivalDifficulty level) {
    return detail::row(level).raidCooldownMinutes * 60 * SimClock::ticksPerSecond;
}

} // namespace om
