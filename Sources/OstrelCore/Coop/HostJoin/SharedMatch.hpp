// SharedMatch: the mark of a co-op world: the rules its match was started with, the seats of host and
// guest, and in a save, whose machine wrote it.
#pragma once

#include "OstrelCore/Core/Json/JsonFields.hpp"
#include "OstrelCore/GameRules.hpp"

#include <cstdint>
#include <optional>

namespace om {

struct SharedMatch {
    GameRules rules;
    std::int64_t hostSeat = 0;
    std::int64_t joinSeat = 1;
    // The seat of the player whose machine wrote the save: who hosts the match again keeps that realm.
    std::optional<std::int64_t> savedBySeat{};

    friend bool operator==(const SharedMatch&, const SharedMatch&) = default;

    static constexpr auto jsonFields() {
        return json::Fields{json::field("rules", &SharedMatch::rules),
                            json::field("hostSeat", &SharedMatch::hostSeat),
                            json::field("joinSeat", &SharedMatch::joinSeat),
                            json::field("savedBySeat", &SharedMatch::savedBySeat)};
    }
};

} // namespace om
