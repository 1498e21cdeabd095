// DiplomacyState: the relations between the realms of a match with diplomacy on (peace, war or a
// treaty per pair of seats, DiploRelation), kept by the world realm.
#pragma once

#include "OstrelCore/Core/Enum.hpp"
#include "OstrelCore/Core/Json/JsonFields.hpp"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace om {

// Saved as "peace", "war" or "treaty".
enum class DiploStatus : std::uint8_t { peace, war, treaty };

template <>
struct EnumTraits<DiploStatus> {
    static constexpr auto names = std::to_array<std::string_view>({"peace", "war", "treaty"});
};

constexpr std::string_view rawValue(DiploStatus s) { return caseName(s); }

// The relation of one pair of realms since a tick, lasting or until `expiresTick`.
struct DiploRelation {
    DiploStatus status = DiploStatus::peace;
    std::int64_t sinceTick = 0;
    std::optional<std::int64_t> expiresTick; // when it falls back to peace; absent for a lasting relation

    friend bool operator==(const DiploRelation&, const DiploRelation&) = default;

    static constexpr auto jsonFields() {
        return json::Fields{json::field("status", &DiploRelation::status),
                            json::field("sinceTick", &DiploRelation::sinceTick),
                            json::field("expiresTick", &DiploRelation::expiresTick)};
    }
};

struct DiplomacyState {
    // The default length of a treaty: 20 minutes of game time.
    static constexpr std::int64_t treatyTicks = 24000;

    // By pair key; a pair without an entry is at peace since tick 0.
    std::map<std::string, DiploRelation> relations;

    // The pair key of two seats: the smaller number, "-", the larger ("0-2" for 2 and 0).
    static std::string key(std::int64_t a, std::int64_t b);

    friend bool operator==(const DiplomacyState&, const DiplomacyState&) = default;

    static constexpr auto jsonFields() {
        return json::Fields{json::field("relations", &DiplomacyState::relations)};
    }
};

} // namespace om
