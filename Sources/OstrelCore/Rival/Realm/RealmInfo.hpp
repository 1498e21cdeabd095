// RealmInfo: who a realm is: its name, whether the AI plays it, its AI level, whether a person
// plays it against seat 0, its team and the colour its seat chose; and the names new realms are given.
#pragma once

#include "OstrelCore/Core/Json/JsonFields.hpp"
#include "OstrelCore/RealmColour.hpp"
#include "OstrelCore/Rival/RivalDifficulty.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace om {

struct RealmInfo {
    // The names the founding of a match gives its realms, in this order.
    static constexpr auto names =
        std::to_array<std::string_view>({"Oakmere", "Fernhollow", "Brackenford", "Willowby", "Thornwick",
                                         "Mossgate", "Ashcombe", "Heathervale"});

    std::string name;
    bool isAI = false;
    std::optional<RivalDifficulty> difficulty; // absent for a realm a person plays
    std::optional<bool> humanOpponent;
    std::optional<std::int64_t> team;
    std::optional<RealmColour> colour{}; // absent when the match was made without seat colours

    friend bool operator==(const RealmInfo&, const RealmInfo&) = default;

    static constexpr auto jsonFields() {
        return json::Fields{json::field("name", &RealmInfo::name),
                            json::field("isAI", &RealmInfo::isAI),
                            json::field("difficulty", &RealmInfo::difficulty),
                            json::field("humanOpponent", &RealmInfo::humanOpponent),
                            json::field("team", &RealmInfo::team),
                            json::field("colour", &RealmInfo::colour)};
    }
};

} // namespace om
